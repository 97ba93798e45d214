/*
 * Fades one song into the next across two players, 0 and 1. A tick derives a volume step from the
 * slider and runs one pass in each direction. A pass acts once its outgoing player is within the
 * fade length of its end: it starts the other player if that is not playing, then works out both
 * volumes. When neither pass is fading, the tick calls FadeOver.
 */
#include "player/playback/Crossfade.h"

#include "common/PlayerSettings.h"
#include "platform/AudioControl.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/QueuePlayer.h"
#include "player/queue/PlayQueue.h"

#include <algorithm>
#include <cmath>

namespace {

double SecondsLeft(const AudioControl& control, int player)
{
    const qint64 position = control.GetCurrentPos(player);
    // Integer division drops the part second: 195900 ms into a 200500 ms song counts as 195,
    // leaving 5.5, so the result moves only once a second.
    const qint64 wholeSeconds = control.ScaleUnits() == AudioControl::ScaleSeconds ? position : position / 1000;
    return double(control.GetSoundDuration(player)) / 1000.0 - double(wholeSeconds);
}

bool Playing(const AudioControl& control, int player)
{
    return control.GetPlayerStatus(player) == AudioControl::StatusPlaying;
}

// One player's pass; whether that player is fading out.
bool FadePass(AudioControl& control, int outgoing, int incoming, double slider)
{
    if (!Playing(control, outgoing))
        return false;
    const double left = SecondsLeft(control, outgoing);
    if (left > gintCrossFadeSeconds)
        return false;
    if (!Playing(control, incoming))
        TheQueuePlayer().FadeInNext(control, incoming);
    const FadeVolumes volumes = CrossfadeVolumes(left, gintFadeStep, slider);
    (outgoing == 0 ? gintFadeVolumePlayer0 : gintFadeVolumePlayer1) = volumes.outgoing;
    (incoming == 0 ? gintFadeVolumePlayer0 : gintFadeVolumePlayer1) = volumes.incoming;
    // Muting holds back only the calls to the players; the two volume globals keep following the
    // fade.
    if (!gblnMuted) {
        control.SetPlayerVolume(outgoing, volumes.outgoing);
        control.SetPlayerVolume(incoming, volumes.incoming);
    }
    return true;
}

} // namespace

int CrossfadeStep(double sliderValue, int crossFadeSeconds)
{
    if (crossFadeSeconds <= 0)
        return 0;
    return int(std::nearbyint(sliderValue / crossFadeSeconds));
}

FadeVolumes CrossfadeVolumes(double secondsLeft, int step, double sliderValue)
{
    // The incoming volume complements the outgoing one as sent, so the two
    // never add up to more than the slider.
    const int outgoing = std::clamp(int(std::nearbyint(secondsLeft)) * step, 0, 100);
    // A step rounded up can carry outgoing past the slider: 20 over 3 seconds gives step 7 and an
    // outgoing 21, and the lower bound turns -1 into 0.
    const int incoming = std::clamp(int(std::nearbyint(sliderValue - outgoing)), 0, 100);
    return {outgoing, incoming};
}

void CrossfadeTick()
{
    AudioControl* control = gRor3ez1;
    const PlayQueue& queue = ThePlayQueue();
    if (queue.Empty() || !control || gintCrossFadeSeconds <= 0)
        return;
    if (queue.Count() >= 2 && (!IsMp3File(queue.At(0).FileName) || !IsMp3File(queue.At(1).FileName)))
        return;
    const double slider = VolumeSliderValue();
    gintFadeStep = CrossfadeStep(slider, gintCrossFadeSeconds);
    // Both results are taken before the test, so a fade on player 0 does not skip the pass for
    // player 1.
    const bool fading0 = FadePass(*control, 0, 1, slider);
    const bool fading1 = FadePass(*control, 1, 0, slider);
    if (!fading0 && !fading1)
        TheQueuePlayer().FadeOver();
}
