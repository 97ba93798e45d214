#pragma once
// The steps of the worker form's three timers, free of any window so tests
// can drive them tick by tick.
#include <functional>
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

// One Auto DJ tick: grows gsngAutoDJIdle by 0.008 and, once it exceeds
// AutoDJMinutes while the Auto DJ is on and nothing plays (a paused player
// or video counts as playing), marks the start as the Auto DJ's, runs
// `start` (queue an Auto DJ song and play it) and resets the count unless
// AutoDJContinuous is on. True when it started.
bool AutoDJTickStep(const PlayerActivity& activity, const std::function<void()>& start);

// One credit tick: moves positive pending credits into the count (which
// stops at the largest 32-bit value); true when the credit display must be
// refreshed.
bool CreditTickStep();

// One screen-saver tick: counts an idle second unless the full-screen video
// shows or the screen saver is off, and returns the stage to show now
// (1 the saver window, 2 the page-turning cover browser), or nothing. The
// caller shows the stage, then calls EnterScreenSaverStage: showing a
// screen counts as activity, which would otherwise end the saver's period
// at once.
std::optional<int> ScreenSaverTickStep(bool fullScreenVideoVisible);
// The saver is showing a stage: the next one comes after the change time.
void EnterScreenSaverStage();
