#include "player/playback/SongEnd.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "platform/AudioControl.h"
#include "player/playback/NowPlayingDisplays.h"
#include "player/playback/NowPlayingWidgets.h"
#include "player/playback/PlainLyrics.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackSeams.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/PlaybackTick.h"
#include "player/playback/RandomPicks.h"
#include "player/playback/VideoObjects.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueState.h"
#include "player/shell/modMDIHost.h"
#include "player/startup/StartupState.h"

namespace {

void SetHidden(QWidget* widget)
{
    if (widget)
        widget->hide();
}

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

// The Now Playing and Lyrics windows' captions for the new head.
void SetWindowCaptions(const QueueEntry& head)
{
    const QString artistCaption = gArtistsPanel.lblArtist ? gArtistsPanel.lblArtist->text() : QString();
    const QString titleCaption = gArtistsPanel.lblTitle ? gArtistsPanel.lblTitle->text() : QString();
    if (gNowPlayingScreen.form && !gblnFullScreen) {
        const QString artist = gNowPlayingScreen.lblArtist ? gNowPlayingScreen.lblArtist->text() : artistCaption;
        gNowPlayingScreen.form->setWindowTitle(QStringLiteral("Now Playing - ") + artist + QStringLiteral(" - ") +
                                               FormatCaption(head.Title));
    }
    if (!gLyricsScreen.form)
        return;
    if (gblnUseAllCaps)
        gLyricsScreen.form->setWindowTitle(FormatCaption(artistCaption).toUpper() + QStringLiteral(" - ") +
                                           FormatCaption(titleCaption).toUpper());
    else if (!gblnFullScreen)
        gLyricsScreen.form->setWindowTitle(FormatCaption(head.Artist) + QStringLiteral(" - ") +
                                           FormatCaption(head.Title));
}

// The Lyrics screen's list and banner emptied, then the new head's plain
// lyrics shown.
void ShowHeadLyrics(const QString& fileName)
{
    if (gLyricsScreen.lstLyrics)
        gLyricsScreen.lstLyrics->clear();
    for (QLabel* label : {gLyricsScreen.lblCurrentLyric.data(), gLyricsScreen.lblCurrentLyric2.data(),
                          gLyricsScreen.lblCurrentLyricA.data(), gLyricsScreen.lblCurrentLyricA2.data()})
        if (label)
            label->clear();
    if (fileName.isEmpty())
        return;
    const QString text = TagLyricsOf(fileName);
    if (!text.trimmed().isEmpty())
        ShowPlainLyrics(text);
}

} // namespace

void SongDone(int nPlayer)
{
    if (gRor3ez1)
        gRor3ez1->StopSound(nPlayer);
    StopVideoObjects();
    SetHidden(gArtistsPanel.cmdFullScreen);
    SetHidden(gNowPlayingScreen.cmdFullScreen);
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

    const QueueEntry head = gQueue.empty() ? QueueEntry{} : gQueue.front();
    WriteNowPlayingLabels();
    SetWindowCaptions(head);
    ShowHeadLyrics(head.FileName);

    PrePickUpNextAndRefreshQueue();
    SetHidden(gQueuePanel.cmdQueueUp);
    SetHidden(gQueuePanel.cmdQueueDown);
    gsngAutoDJIdle = 0.0f;
    ClearStatus();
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
