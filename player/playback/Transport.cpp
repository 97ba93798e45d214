/*
 * Restarts, pauses, mutes, seeks and changes the volume of whatever plays, driving two audio
 * players and four video objects. The state of the full-screen video decides for the video side,
 * and the silent copies follow it without being asked for their own state. Volume steps and muting
 * start from the slider value in the now-playing model, and what they change goes back there
 * through Update. The pause flags carry over from one PlayPauseSong call to the next: the pause
 * notes which players it halted, and the resume wakes only those.
 */
#include "player/playback/Transport.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/AudioControl.h"
#include "player/playback/LyricData.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/VideoObjects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kPlaying = AudioControl::StatusPlaying;
constexpr int kVideoRunning = 1;
constexpr int kVideoPaused = 2;
constexpr int kVolumeStep = 4;

// False as well when there is no audio control, so after a true result the caller may use gRor3ez1
// without a test of its own.
bool PlayerPlays(int player)
{
    return gRor3ez1 && gRor3ez1->GetPlayerStatus(player) == kPlaying;
}

double VolumeSlider()
{
    return NowPlaying().State().volume;
}

// The silent copies, in the order the transport drives them after the one
// with sound.
std::array<QPointer<clsMusic>*, 3> VideoCopies()
{
    // Addresses of the QPointers, not of the objects: a QPointer turns null when its object is
    // deleted, so a test inside a loop sees the state at that moment.
    return {&gobjVideoNowPlaying, &gobjVideoArtists, &gobjVideoQueue};
}

// The one with sound first, then the copies.
std::array<QPointer<clsMusic>*, 4> AllVideos()
{
    return {&gobjVideoFullScreen, &gobjVideoNowPlaying, &gobjVideoArtists, &gobjVideoQueue};
}

void SetPaused(bool paused)
{
    gblnPaused = paused;
    NowPlaying().Update([paused](NowPlayingState& s) { s.paused = paused; });
}

void StepVolume(int delta)
{
    // The step starts from the slider value in the model, not from the last gintVolumeLevel.
    gintVolumeLevel = SteppedVolumeLevel(VolumeSlider(), delta);
    // While muted, a step leaves the players and the model alone; only gintVolumeLevel and the
    // stored setting take the new level.
    if (!gblnMuted) {
        if (gRor3ez1) {
            gRor3ez1->SetPlayerVolume(0, gintVolumeLevel);
            gRor3ez1->SetPlayerVolume(1, gintVolumeLevel);
        }
        const int level = gintVolumeLevel;
        NowPlaying().Update([level](NowPlayingState& s) {
            s.volume = level;
            s.volumeCaption = VolumeCaption(level);
        });
    }
    WriteSetting(QStringLiteral("VolumeLevel"), QString::number(gintVolumeLevel));
}

} // namespace

// The fraction is cut off before the step: 47.9 and +4 give 51. The ends hold: 98 and +4 stop at
// 100, 2 and -4 at 0.
int SteppedVolumeLevel(double sliderValue, int delta)
{
    const int level = int(std::trunc(sliderValue)) + delta;
    return std::clamp(level, 0, 100);
}

QString VolumeCaption(int level)
{
    return QStringLiteral("Volume - %1%").arg(level);
}

void RestartSong()
{
    gdblNowPlayingIdle = 0;
    ResetLyricsDisplay();

    // During a crossfade both play: only player 0 starts again.
    for (int player : {0, 1}) {
        if (PlayerPlays(player)) {
            gRor3ez1->StopSound(player);
            gRor3ez1->PlaySound(player);
            break;
        }
    }

    // A paused or stopped video is left alone.
    if (gobjVideoFullScreen && gobjVideoFullScreen->State() == kVideoRunning) {
        // The running state was tested once, before this loop stops the full-screen video itself;
        // a test for each object would ask a video that has just been restarted.
        for (QPointer<clsMusic>* video : AllVideos()) {
            if (*video) {
                (*video)->StopPlaying();
                (*video)->setPosition(0);
                (*video)->Play();
            }
        }
    }
}

void PlayPauseSong()
{
    // Example: with only player 1 playing, the first call sets gblnPlayer1Paused alone, and the
    // second resumes player 1 and never touches player 0.
    if (gblnPaused) {
        if (gblnPlayer0Paused && gRor3ez1) {
            gRor3ez1->ResumeSound(0);
            gblnPlayer0Paused = false;
        }
        if (gblnPlayer1Paused && gRor3ez1) {
            gRor3ez1->ResumeSound(1);
            gblnPlayer1Paused = false;
        }
        if (gobjVideoFullScreen && gobjVideoFullScreen->State() == kVideoPaused) {
            gobjVideoFullScreen->Play();
            for (QPointer<clsMusic>* copy : VideoCopies()) {
                if (*copy)
                    (*copy)->Play();
            }
        }
        SetPaused(false);
        return;
    }

    // A player that refuses to pause keeps its flag clear, so the resume
    // leaves it alone.
    if (PlayerPlays(0) && gRor3ez1->PauseSound(0) == 0)
        gblnPlayer0Paused = true;
    if (PlayerPlays(1) && gRor3ez1->PauseSound(1) == 0)
        gblnPlayer1Paused = true;
    if (gobjVideoFullScreen && gobjVideoFullScreen->State() == kVideoRunning) {
        gobjVideoFullScreen->Pause();
        for (QPointer<clsMusic>* copy : VideoCopies()) {
            if (*copy)
                (*copy)->Pause();
        }
    }
    // Set even when nothing was playing, so the next call takes the resume branch in any case.
    SetPaused(true);
}

void ToggleMute()
{
    // Muting leaves the model's volume as it is, so the slider still holds the level to return to.
    // The audio players get it rounded and the caption gets it cut off: 47.6 plays at 48 and reads
    // 47%.
    const double slider = VolumeSlider();
    gintVolumeLevel = int(std::trunc(slider));
    gblnMuted = !gblnMuted;

    // The silent copies stay silent; nothing is stored.
    const int audioVolume = gblnMuted ? 0 : int(std::nearbyint(slider));
    if (gRor3ez1) {
        gRor3ez1->SetPlayerVolume(0, audioVolume);
        gRor3ez1->SetPlayerVolume(1, audioVolume);
    }
    if (gobjVideoFullScreen)
        gobjVideoFullScreen->setVolume(gblnMuted ? -10000 : VideoVolumeForSlider(slider, false));
    const bool muted = gblnMuted;
    NowPlaying().Update([&](NowPlayingState& s) {
        s.muted = muted;
        s.volumeCaption = muted ? QStringLiteral("Muted") : VolumeCaption(gintVolumeLevel);
    });
}

void VolumeUp()
{
    StepVolume(kVolumeStep);
}

void VolumeDown()
{
    StepVolume(-kVolumeStep);
}

void SetVideoVolumeFromSlider(double sliderValue)
{
    if (gobjVideoFullScreen)
        gobjVideoFullScreen->setVolume(VideoVolumeForSlider(sliderValue, false));
}

void SeekRunningVideo(double seconds)
{
    if (!gobjVideoFullScreen || gobjVideoFullScreen->State() != kVideoRunning)
        return;
    // The copies get the same position as the video with sound, so that all of them show the same
    // moment.
    for (QPointer<clsMusic>* video : AllVideos()) {
        if (*video) {
            (*video)->setPosition(seconds);
            (*video)->Play();
        }
    }
}
