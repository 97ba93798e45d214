#pragma once
// The steps of the worker form's three timers, free of any window so tests
// can drive them tick by tick.
#include <optional>

// What the Auto DJ tick sees of the players: the two audio players' status
// (1 playing, 2 paused, 3 stopped) and the State of the full-screen video
// object when one exists (0 stopped).
struct PlayerActivity {
    int player0Status = 3;
    int player1Status = 3;
    std::optional<int> videoState;
};

// The players as they are now (audio control and full-screen video).
PlayerActivity CurrentPlayerActivity();

// One Auto DJ tick: grows gsngAutoDJIdle and returns true when an Auto DJ
// song must start now (it has then set gblnAutoDJTriggered and reset the
// count unless AutoDJContinuous is on).
bool AutoDJTickStep(const PlayerActivity& activity);

// One credit tick: moves positive pending credits into the count; true when
// the credit display must be refreshed.
bool CreditTickStep();

// One screen-saver tick: the stage to show now (1 saver, 2 page-turning
// covers), or nothing.
std::optional<int> ScreenSaverTickStep(bool fullScreenVideoVisible);
