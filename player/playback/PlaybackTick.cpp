#include "player/playback/PlaybackTick.h"

#include "player/base/OperatorWork.h"

#include "player/base/WindowsInFront.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "common/TimeHelpers.h"
#include "platform/AudioControl.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlainLyrics.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/VideoObjects.h"
#include "player/playback/frmFullScreenVideo.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueState.h"
#include "player/base/ScreenInterface.h"
#include "player/playback/PlaybackScreens.h"

#include <cmath>

namespace {

constexpr int kPlaying = AudioControl::StatusPlaying;
// The idle count grows by 0.2 on each 100 ms progress tick, 2 a second of
// play: the switch to Now Playing comes after half of NowPlayingSeconds of
// real time (30 gives 15 s), before a screen saver set to the same seconds.
constexpr double kIdleGrowthPerTick = 0.2;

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

// The queue's total left, in the model.
void SetQueueTotal(NowPlayingState& s)
{
    s.queueSeconds = QueueSecondsRemaining(ThePlayQueue().Entries(), qint32(glngSecondsLeft));
    s.queueTime = SecondsToTime(s.queueSeconds);
}

void CountIdle()
{
    gdblNowPlayingIdle += kIdleGrowthPerTick;
    if (!gblnAutoDJContinuous)
        gsngAutoDJIdle = 0;
}

void SetUpNext(NowPlayingState& s)
{
    const PlayQueue& queue = ThePlayQueue();
    if (queue.Count() < 2) {
        s.upNextShown = false;
        return;
    }
    const QueueEntry& next = queue.At(1);
    s.upNextShown = gblnShowUpNext;
    if (gblnShowUpNext) {
        gstrUpNextFile = next.FileName;
        // The cover loads a picture: caption and cover change only when
        // entry 1 changed.
        if (gstrUpNextFile != gstrUpNextShown) {
            s.upNextFile = next.FileName;
            s.upNextCaption = FormatCaption(next.Artist) + QStringLiteral(" - ") + FormatCaption(next.Title);
            s.upNextAlbum = FormatCaption(next.Album);
        }
    }
    gstrUpNextShown = next.FileName;
}

void FollowLyrics(int player)
{
    const SyncLyricLine* line = SyncLyricAt(gRor3ez1->GetCurrentPos(player));
    if (!line)
        return;
    gintLyricLine = line->LineNumber;
    if (line->LyricLine.isEmpty())
        return;
    const QString text = line->LyricLine;
    NowPlaying().Update([&](NowPlayingState& s) {
        s.lyricLine = gintLyricLine;
        if (text != g_lastLyric) {
            s.currentLyric = text;
            s.currentLyricA.clear();
            g_lastLyric = text;
        }
        if (gintLyricLine % kLyricsLinesPerPage == 0)
            s.lyricsPage = gintLyricLine / kLyricsLinesPerPage;
    });
}

bool LyricsScreenVisible()
{
    const PlaybackScreens* screens = ScreenOf<PlaybackScreens>();
    return screens && screens->LyricsInFront();
}

} // namespace

void ForgetLastLyric()
{
    g_lastLyric.clear();
}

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
    // The elements and the queue's total follow the queue, paused or not;
    // settings the views read may have changed.
    NowPlaying().Update([](NowPlayingState& s) {
        s.hasSong = !ThePlayQueue().Empty();
        SetQueueTotal(s);
    });
}

void tmrNowPlaying_Timer()
{
    if (!(gdblNowPlayingIdle > gintNowPlayingSeconds))
        return;
    if (LyricsScreenVisible() || FullScreenVideoVisible() || !gblnNowPlayingScreen)
        return;
    // The operator's open editor, dialog or menu is never replaced.
    if (OperatorWorkOpen())
        return;
    if (!AnyPlayerPlays() && !gblnPlaying)
        return;
    // Without a Now Playing screen the current screen stays in view.
    PlaybackScreens* screens = ScreenOf<PlaybackScreens>();
    if (!screens || !screens->CanShowNowPlaying())
        return;
    // Once per idle period.
    gdblNowPlayingIdle = 0;
    screens->ShowNowPlayingScreen();
}

void ShowSongProgress(const AudioProgressReading& reading)
{
    gblnPlaying = true;
    const qint64 length = RoundHalfEven(double(reading.durationMs) / 1000.0);
    glngSecondsLeft = length - reading.position;
    const QString remaining = RemainingTimeText(glngSecondsLeft);
    // Nothing shows in a song's first second.
    const bool started = reading.minute > 0 || reading.second > 0;
    if (started)
        CountIdle();
    NowPlaying().Update([&](NowPlayingState& s) {
        s.seekEnabled = !gblnLockSongScroll;
        SetQueueTotal(s);
        // From the first tick on the label tells this song's time, never
        // the end of the song before it.
        s.timeText = gblnShowTimeRemaining ? remaining : ElapsedMinuteSecondText(reading.minute, reading.second);
        if (started) {
            s.songLength = double(reading.durationMs) / 1000.0;
            s.songPosition = double(reading.position);
        }
        SetUpNext(s);
    });
}

void ShowVideoProgress(double duration, double position)
{
    const qint64 length = RoundHalfEven(duration);
    glngSecondsLeft = length - RoundHalfEven(position);
    const QString remaining = RemainingTimeText(glngSecondsLeft);
    const bool running = glngSecondsLeft > 0;
    if (running)
        CountIdle();
    NowPlaying().Update([&](NowPlayingState& s) {
        SetQueueTotal(s);
        if (running) {
            s.timeText = gblnShowTimeRemaining ? remaining : SecondsToTime(qint32(RoundHalfEven(position)));
            s.songLength = duration;
            s.songPosition = position;
        }
        SetUpNext(s);
    });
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
