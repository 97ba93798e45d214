#include "player/playback/SongEnd.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "platform/AudioControl.h"
#include "player/playback/NowPlayingDisplays.h"
#include "player/playback/LyricData.h"
#include "player/playback/PlainLyrics.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/PlaybackTick.h"
#include "player/playback/RandomPicks.h"
#include "player/playback/SongStartReads.h"
#include "player/playback/VideoObjects.h"
#include "player/queue/QueueState.h"
#include "player/playback/PlaybackScreens.h"

namespace {

bool AudioStopped(const AudioControl* control)
{
    return !control || (control->GetPlayerStatus(0) == AudioControl::StatusStopped &&
                        control->GetPlayerStatus(1) == AudioControl::StatusStopped);
}

bool AnyVideoRunning()
{
    for (const clsMusic* video : {gobjVideoFullScreen.data(), gobjVideoNowPlaying.data(), gobjVideoArtists.data(),
                                  gobjVideoQueue.data()})
        if (video && video->State() == 1)
            return true;
    return false;
}

// The Now Playing and Lyrics windows' titles for the new head.
void SetWindowCaptions(NowPlayingState& s, const QueueEntry& head)
{
    if (!gblnFullScreen)
        s.nowPlayingWindowTitle = QStringLiteral("Now Playing - ") + s.artist + QStringLiteral(" - ") +
                                  FormatCaption(head.Title);
    if (gblnUseAllCaps)
        s.lyricsWindowTitle = FormatCaption(s.artist).toUpper() + QStringLiteral(" - ") +
                              FormatCaption(s.title).toUpper();
    else if (!gblnFullScreen)
        s.lyricsWindowTitle = FormatCaption(head.Artist) + QStringLiteral(" - ") + FormatCaption(head.Title);
}

// The lyric lines and banners emptied, then the new head's plain lyrics shown.
// A head that the song start has just filled keeps its lines: they may come
// from its side file, or read "Lyrics Not Available".
void ShowHeadLyrics(const QString& fileName)
{
    const NowPlayingState& shown = NowPlaying().State();
    if (!fileName.isEmpty() && shown.hasSong && shown.fileName == fileName) {
        NowPlaying().Update([](NowPlayingState& s) {
            s.currentLyric.clear();
            s.currentLyricA.clear();
        });
        return;
    }
    ClearLyricsList();
    if (fileName.isEmpty())
        return;
    // The tag is read off the UI thread; its lines come when it is read,
    // unless a song started meanwhile.
    const auto song = shown.songNumber;
    StartSongStartRead(fileName, {}, [song](const SongStartRead& read) {
        if (NowPlaying().State().songNumber == song && !read.lyrics.trimmed().isEmpty())
            ShowPlainLyrics(read.lyrics);
    });
}

} // namespace

void SongDone(int nPlayer)
{
    if (gRor3ez1)
        gRor3ez1->StopSound(nPlayer);
    StopVideoObjects();
    HideFullScreenButtons();
    if (!gblnAutoDJContinuous)
        gsngAutoDJIdle = 0.0f;
    if (AudioStopped(gRor3ez1) && !AnyVideoRunning()) {
        gblnPlaying = false;
        ResetSongSlider();
    } else {
        gblnPlaying = true;
    }
    ReleaseVideoObjects();

    NextSong();

    const QueueEntry head = ThePlayQueue().Head().value_or(QueueEntry{});
    WriteNowPlayingLabels();
    NowPlaying().Update([&](NowPlayingState& s) { SetWindowCaptions(s, head); });
    ShowHeadLyrics(head.FileName);

    PrePickUpNext();
    gsngAutoDJIdle = 0.0f;
    ClearPlaybackStatus();
}

void VideoEndTick()
{
    clsMusic* video = gobjVideoFullScreen;
    if (!video || video->State() != 1)
        return;
    UpdateVideoProgress();
    gsngAutoDJIdle = 0.0f;
    if (video->Position() >= video->Duration())
        SongDone(0);
}
