#include "player/playback/Crossfade.h"

#include "common/PlayerSettings.h"
#include "platform/AudioControl.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/RandomPicks.h"
#include "player/queue/PlayQueue.h"

#include <algorithm>
#include <cmath>

namespace {

// The incoming file that would not load in this fade: tried once, not on
// every tick.
QString gFailedIncoming;

double SecondsLeft(const AudioControl& control, int player)
{
    const qint64 position = control.GetCurrentPos(player);
    const qint64 wholeSeconds = control.ScaleUnits() == AudioControl::ScaleSeconds ? position : position / 1000;
    return double(control.GetSoundDuration(player)) / 1000.0 - double(wholeSeconds);
}

bool Playing(const AudioControl& control, int player)
{
    return control.GetPlayerStatus(player) == AudioControl::StatusPlaying;
}

// Starts queue entry 1 silent on the idle player (a random song first when
// random mode has nothing else queued).
void StartIncoming(AudioControl& control, int incoming)
{
    control.SetPlayerVolume(incoming, 0);
    const PlayQueue& queue = ThePlayQueue();
    if (queue.Count() == 1 && gblnRandomMode)
        QueueRandomSong();
    const std::optional<QueueEntry> next = queue.Next();
    if (!next)
        return;
    const QString file = next->FileName;
    if (file == gFailedIncoming)
        return;
    control.LoadSoundFast(incoming, file);
    if (control.PlaySound(incoming) == AudioControl::Ok) {
        gblnPlaying = true;
        gFailedIncoming.clear();
    } else {
        gFailedIncoming = file;
    }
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
        StartIncoming(control, incoming);
    const FadeVolumes volumes = CrossfadeVolumes(left, gintFadeStep, slider);
    (outgoing == 0 ? gintFadeVolumePlayer0 : gintFadeVolumePlayer1) = volumes.outgoing;
    (incoming == 0 ? gintFadeVolumePlayer0 : gintFadeVolumePlayer1) = volumes.incoming;
    if (!gblnMuted) {
        control.SetPlayerVolume(outgoing, volumes.outgoing);
        control.SetPlayerVolume(incoming, volumes.incoming);
    }
    return true;
}

bool Sounds(const AudioControl& control, int player)
{
    return control.GetPlayerStatus(player) != AudioControl::StatusStopped;
}

// The player of the two that fades in: the one not holding entry 0; when
// both or neither do, the one that has played less (player 1 on a tie), as
// the playback tick tells entry 0's player.
int FadingInPlayer(const AudioControl& control)
{
    const std::optional<QueueEntry> entry = ThePlayQueue().Head();
    const QString head = entry ? entry->FileName : QString();
    const bool head0 = control.LoadedSound(0) == head;
    if (head0 != (control.LoadedSound(1) == head))
        return head0 ? 1 : 0;
    return control.GetCurrentPos(1) > control.GetCurrentPos(0) ? 0 : 1;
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
    const bool fading0 = FadePass(*control, 0, 1, slider);
    const bool fading1 = FadePass(*control, 1, 0, slider);
    if (!fading0 && !fading1)
        gFailedIncoming.clear();
}

void StopFadeInOffTheQueue()
{
    AudioControl* control = gRor3ez1;
    // A paused fade counts too: its resume would bring the old song back.
    if (!control || !Sounds(*control, 0) || !Sounds(*control, 1))
        return;
    const int incoming = FadingInPlayer(*control);
    const std::optional<QueueEntry> next = ThePlayQueue().Next();
    if (next && control->LoadedSound(incoming) == next->FileName)
        return;
    control->StopSound(incoming);
    // The new entry 1 loads meanwhile, so that the tick's start costs no wait.
    PrepareNextSong();
}
