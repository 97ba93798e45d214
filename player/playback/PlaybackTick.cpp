#include "player/playback/PlaybackTick.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "common/TimeHelpers.h"
#include "platform/AudioControl.h"
#include "platform/Slider.h"
#include "player/playback/NowPlayingDisplays.h"
#include "player/playback/NowPlayingWidgets.h"
#include "player/playback/PlainLyrics.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/VideoObjects.h"
#include "player/playback/frmFullScreenVideo.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueState.h"
#include "player/shell/Navigation.h"
#include "player/shell/ScreenRegistry.h"
#include "player/shell/modMDIHost.h"
#include "player/startup/StartupState.h"
#include "skins/CoverRendering.h"

#include <QFont>
#include <QListWidget>

#include <cmath>

namespace {

constexpr int kPlaying = AudioControl::StatusPlaying;
// The idle count is in seconds; it grows on each 100 ms progress tick.
constexpr double kIdleGrowthPerTick = 0.1;
constexpr qint64 kWindowsYellow = 0x00FFFF;

// The banner text last shown; kept across songs.
QString g_lastLyric;

bool AnyPlayerPlays()
{
    return gRor3ez1 && (gRor3ez1->GetPlayerStatus(0) == kPlaying || gRor3ez1->GetPlayerStatus(1) == kPlaying);
}

qint64 RoundHalfEven(double value)
{
    return qint64(std::nearbyint(value));
}

void ShowQueueTotal()
{
    const qint32 total = QueueSecondsRemaining(gQueue, qint32(glngSecondsLeft));
    QueuePanelWidgets& panel = gQueuePanel;
    if (panel.lblTotalSeconds)
        panel.lblTotalSeconds->setText(QString::number(total));
    SetCaptionPair(panel.lblTotalTime, panel.lblTotalTime2, SecondsToTime(total));
}

void ShowTimeText(const QString& text)
{
    SetCaptionPair(gNowPlayingBar.lblProgress, gNowPlayingBar.lblProgress2, text);
    SetCaptionPair(gQueuePanel.lblNowPlayingTime, gQueuePanel.lblNowPlayingTime2, text);
}

void ShowTimeVisibility()
{
    SetShown({gNowPlayingBar.lblProgress, gNowPlayingBar.lblProgress2}, gblnTimeVisible);
    if (gNowPlayingBar.mnuTimeVisible)
        gNowPlayingBar.mnuTimeVisible->setChecked(!gblnTimeVisible);
}

void CountIdle()
{
    gdblNowPlayingIdle += kIdleGrowthPerTick;
    if (!gblnAutoDJContinuous)
        gsngAutoDJIdle = 0;
}

void SetSongSlider(double maximum, double value)
{
    if (Slider* slider = gNowPlayingBar.sldSong) {
        // Set from code: the slider raises no seek for it.
        slider->setMaximum(maximum);
        slider->setValue(value);
    }
}

void ShowUpNextPanel()
{
    NowPlayingScreenWidgets& np = gNowPlayingScreen;
    const std::initializer_list<QWidget*> panel = {np.lblUpNextLabel, np.lblUpNextLabel2, np.lblUpNext, np.lblUpNext2,
                                                   np.imgUpNext};
    if (gQueue.size() < 2) {
        SetShown(panel, false);
        return;
    }
    const QueueEntry& next = gQueue[1];
    if (gblnShowUpNext) {
        gstrUpNextFile = next.FileName;
        SetShown(panel, true);
        // The cover loads a picture: only when entry 1 changed.
        if (gstrUpNextFile != gstrUpNextShown) {
            SetCaptionPair(np.lblUpNext, np.lblUpNext2,
                           FormatCaption(next.Artist) + QStringLiteral(" - ") + FormatCaption(next.Title));
            if (np.imgUpNext) {
                RenderAlbumCover2(np.imgUpNext, next.FileName, FormatCaption(next.Album), std::nullopt, false);
                np.imgUpNext->update();
            }
        }
    } else {
        SetShown(panel, false);
    }
    gstrUpNextShown = next.FileName;
}

void HighlightLyricLine(const QString& text)
{
    LyricsScreenWidgets& screen = gLyricsScreen;
    if (QListWidget* list = screen.lstLyrics) {
        const QColor ownColour = list->palette().color(QPalette::Text);
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            QFont font = item->font();
            font.setBold(false);
            item->setFont(font);
            item->setData(Qt::ForegroundRole, QVariant());
            item->setSelected(false);
        }
        if (QListWidgetItem* current = list->item(gintLyricLine - 1)) {
            QFont font = current->font();
            font.setBold(true);
            current->setFont(font);
            const bool ownIsYellow = ownColour == QColor(255, 255, 0);
            current->setForeground(ownIsYellow ? QColor(255, 255, 255) : QColor(255, 255, 0));
        }
        // Showing the line 29 below brings the current line to the top of
        // a 30-line page; past the end the list stays where it is.
        if (QListWidgetItem* below = list->item(gintLyricLine + kLyricsLinesPerPage - 2))
            list->scrollToItem(below, QAbstractItemView::EnsureVisible);
    }
    if (text != g_lastLyric) {
        for (QLabel* label : {screen.lblCurrentLyric.data(), screen.lblCurrentLyric2.data()}) {
            if (!label)
                continue;
            QFont font = label->font();
            font.setPointSize(LyricBannerFontSize(int(text.size())));
            label->setFont(font);
        }
        SetCaptionPair(screen.lblCurrentLyric, screen.lblCurrentLyric2, text);
        SetShown({screen.lblCurrentLyricA, screen.lblCurrentLyricA2}, false);
        g_lastLyric = text;
    }
    if (gintLyricLine % kLyricsLinesPerPage == 0 && screen.lblPage)
        screen.lblPage->setText(QString::number(gintLyricLine / kLyricsLinesPerPage));
}

void FollowLyrics(int player)
{
    const SyncLyricLine* line = SyncLyricAt(gRor3ez1->GetCurrentPos(player));
    if (!line)
        return;
    gintLyricLine = line->LineNumber;
    if (!line->LyricLine.isEmpty())
        HighlightLyricLine(line->LyricLine);
}

void ShowNowPlayingElements()
{
    ArtistsPanelWidgets& artists = gArtistsPanel;
    NowPlayingBarWidgets& bar = gNowPlayingBar;
    if (gQueue.empty()) {
        SetShown({artists.lblArtist, artists.lblArtist2, artists.lblTitle, artists.lblTitle2, artists.lblAlbum,
                  artists.lblAlbum2, artists.frmMain, artists.lblMain, artists.picFrmAlbum, artists.picAlbum,
                  artists.picAniAlbum, bar.lnPlayback, bar.lblArtistTitle, bar.lblArtistTitle2, bar.cmdNext,
                  bar.cmdPause, bar.cmdRestart, bar.cmdMute, bar.lblVol, bar.lblVol2, bar.sldVol, bar.sldSong,
                  bar.imgNowPlaying, bar.lblProgress, bar.lblProgress2, bar.cmdNowPlaying, bar.cmdLyrics,
                  gQueuePanel.cmdCreatePlaylist},
                 false);
        return;
    }
    NowPlayingScreenWidgets& np = gNowPlayingScreen;
    SetShown({artists.lblArtist, artists.lblArtist2, artists.lblTitle, artists.lblTitle2, artists.lblAlbum,
              artists.lblAlbum2, artists.frmMain, artists.lblMain, artists.picAlbum, np.lblArtist, np.lblArtist2,
              np.lblTitle, np.lblTitle2, np.lblAlbum, np.lblAlbum2, np.frmMain, np.lblMain, np.picAlbum,
              bar.lnPlayback},
             true);
    ShowNowPlayingDetailsBySettings();
    SetShown({bar.lblProgress, bar.lblProgress2}, gblnTimeVisible);
}

bool LyricsScreenVisible()
{
    return (gLyricsScreen.form && gLyricsScreen.form->isVisible()) || IsScreenVisible(QStringLiteral("frmLyrics"));
}

} // namespace

int ChooseActivePlayer(int status0, qint64 pos0, int status1, qint64 pos1)
{
    const bool playing0 = status0 == kPlaying;
    const bool playing1 = status1 == kPlaying;
    if (playing0 && playing1)
        return pos1 > pos0 ? 1 : 0;
    if (playing0)
        return 0;
    if (playing1)
        return 1;
    return -1;
}

int ActiveAudioPlayer()
{
    if (!gRor3ez1)
        return -1;
    return ChooseActivePlayer(gRor3ez1->GetPlayerStatus(0), gRor3ez1->GetCurrentPos(0),
                              gRor3ez1->GetPlayerStatus(1), gRor3ez1->GetCurrentPos(1));
}

void Timer1_Timer()
{
    if (!gblnPaused) {
        const int player = ActiveAudioPlayer();
        if (player >= 0) {
            UpdateSongProgress(player);
            // Asked again: the progress update may have let time pass.
            const int lyricPlayer = ActiveAudioPlayer();
            if (lyricPlayer >= 0)
                FollowLyrics(lyricPlayer);
        }
    }
    ShowNowPlayingElements();
}

void tmrNowPlaying_Timer()
{
    if (!(gdblNowPlayingIdle > gintNowPlayingSeconds))
        return;
    if (LyricsScreenVisible() || FullScreenVideoVisible() || !gblnNowPlayingScreen)
        return;
    if (!AnyPlayerPlays() && !gblnPlaying)
        return;
    // Once per idle period.
    gdblNowPlayingIdle = 0;
    QWidget* form = gNowPlayingScreen.form ? gNowPlayingScreen.form.data() : Screen(QStringLiteral("frmNowPlaying"));
    // Without a Now Playing screen the current screen stays in view.
    if (!form)
        return;
    ResetMDIHostButtons();
    HideOtherScreens(QStringLiteral("frmNowPlaying"));
    PlaceScreen(form, 0, 0);
    form->show();
    form->raise();
}

void ShowSongProgress(const AudioProgressReading& reading)
{
    gblnPlaying = true;
    const qint64 length = RoundHalfEven(double(reading.durationMs) / 1000.0);
    if (gNowPlayingBar.sldSong)
        gNowPlayingBar.sldSong->setEnabled(!gblnLockSongScroll);
    glngSecondsLeft = length - reading.position;
    const QString remaining = RemainingTimeText(glngSecondsLeft);
    ShowQueueTotal();

    // Nothing shows in a song's first second.
    if (reading.minute > 0 || reading.second > 0) {
        ShowTimeText(gblnShowTimeRemaining ? remaining : ElapsedMinuteSecondText(reading.minute, reading.second));
        ShowTimeVisibility();
        CountIdle();
        SetSongSlider(double(reading.durationMs) / 1000.0, double(reading.position));
        NowPlayingBarWidgets& bar = gNowPlayingBar;
        SetShown({bar.sldSong, bar.lblArtistTitle, bar.lblArtistTitle2, bar.imgNowPlaying}, gblnShowProgressBar);
    }
    ShowUpNextPanel();
}

void ShowVideoProgress(double duration, double position)
{
    const qint64 length = RoundHalfEven(duration);
    glngSecondsLeft = length - RoundHalfEven(position);
    const QString remaining = RemainingTimeText(glngSecondsLeft);
    ShowQueueTotal();
    if (glngSecondsLeft > 0) {
        ShowTimeText(gblnShowTimeRemaining ? remaining : SecondsToTime(qint32(RoundHalfEven(position))));
        ShowTimeVisibility();
        CountIdle();
        SetSongSlider(duration, position);
    }
    ShowUpNextPanel();
}

void UpdateSongProgress(int nPlayer)
{
    if (!gRor3ez1)
        return;
    AudioProgressReading reading;
    reading.durationMs = gRor3ez1->GetSoundDuration(nPlayer);
    reading.position = gRor3ez1->GetCurrentPos(nPlayer);
    reading.minute = gRor3ez1->GetCurrentMinute(nPlayer);
    reading.second = gRor3ez1->GetCurrentSecond(nPlayer);
    ShowSongProgress(reading);
}

void UpdateVideoProgress()
{
    if (!gobjVideoFullScreen)
        return;
    ShowVideoProgress(gobjVideoFullScreen->Duration(), gobjVideoFullScreen->Position());
}

QString RemainingTimeText(qint64 secondsLeft)
{
    const QString text = QStringLiteral("-") + SecondsToTime(qint32(secondsLeft));
    return text.trimmed() == QStringLiteral("-") ? QString() : text;
}

QString ElapsedMinuteSecondText(int minute, int second)
{
    return QStringLiteral("%1:%2").arg(minute).arg(second, 2, 10, QLatin1Char('0'));
}

int LyricBannerFontSize(int length)
{
    if (length > 52)
        return 18;
    if (length >= 43)
        return 20;
    return 24;
}
