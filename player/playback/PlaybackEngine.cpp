#include "player/playback/PlaybackEngine.h"

#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/AudioControl.h"
#include "player/playback/Crossfade.h"
#include "player/playback/MissingSongs.h"
#include "player/playback/NowPlayingDisplays.h"
#include "player/playback/PlaybackController.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/RandomPicks.h"
#include "player/playback/SongEnd.h"
#include "player/playback/VideoObjects.h"
#include "player/playback/frmFullScreenVideo.h"
#include "player/playback/QueuePlayer.h"
#include "player/base/ScreenInterface.h"
#include "player/playback/PlaybackScreens.h"
#include "player/queue/QueueState.h"
#include "player/queue/PlayQueue.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QTimer>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A failed start's move on, after the caller has finished, only while the
// entry that failed is still entry 0: a skip in between must not end the
// next song as well.
void WhileStillHead(quint64 serial, void (*step)())
{
    QTimer::singleShot(0, &ThePlaybackController(), [serial, step] {
        const std::optional<QueueEntry> head = ThePlayQueue().Head();
        if (head && head->Serial == serial)
            step();
    });
}

void SetHidden(QWidget* widget)
{
    if (widget)
        widget->hide();
}

void HideFullScreenVideo()
{
    if (FullScreenVideoVisible())
        FullScreenVideo()->hide();
}

// The History row and, unless the song was picked by random mode or the
// Auto DJ, the library's play count. The entry's own mark decides: an Auto
// DJ song appended behind patrons' songs must not make the next patron's
// song uncounted.
void RecordPlay(const QueueEntry& head)
{
    auto caps = [](const QString& text) { return gblnUseAllCaps ? text.toUpper() : text; };
    const double seconds = std::round(NullToNumberPlayer(QVariant(head.Seconds)));
    const int wholeSeconds =
        int(std::clamp(seconds, double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max())));
    const qint64 count = head.AutoPicked ? 0 : UpdateTimesPlayed(head.FileName);
    if (PlayHistory* history = ScreenOf<PlayHistory>())
        history->SongStarted({caps(head.Artist), caps(head.Title), caps(head.Album), head.FileName, wholeSeconds,
                              qint32(std::min<qint64>(count, std::numeric_limits<qint32>::max())), head.SongYear});
}

// Plays started and not yet written (RecordStartedPlays), oldest first.
std::vector<QueueEntry>& UnrecordedPlays()
{
    static std::vector<QueueEntry> plays;
    return plays;
}

enum class StartResult { Started, Failed, Missing };

StartResult StartResultOf(int loaded, int started)
{
    if (loaded == AudioControl::ErrFileMissing)
        return StartResult::Missing;
    return loaded == AudioControl::Ok && started == AudioControl::Ok ? StartResult::Started : StartResult::Failed;
}

StartResult StartAudio(const QueueEntry& head, SongStart start)
{
    PlaybackController& controller = ThePlaybackController();
    controller.SetPlaybackTickEnabled(true);
    controller.SetVideoEndWatch(false);
    HideFullScreenVideo();
    ApplyCoverLayout(NowPlayingPanel::Artists);
    ApplyCoverLayout(NowPlayingPanel::NowPlaying);
    ApplyCoverLayout(NowPlayingPanel::Queue);

    AudioControl* control = gRor3ez1;
    if (!control)
        return StartResult::Failed;
    const int volume = AudioStartVolume(gblnMuted, gblnAutoDJTriggered, VolumeSliderValue(), gintAutoDJVolumeLevel);
    control->SetPlayerVolume(0, volume);
    control->SetPlayerVolume(1, volume);

    if (!gblnCrossFade || start == SongStart::Cut) {
        control->StopSound(0);
        control->StopSound(1);
        ResetSongSlider();
        const int loaded = control->LoadSoundFast(0, head.FileName);
        const int started = control->PlaySound(0);
        const StartResult result = StartResultOf(loaded, started);
        gblnPlaying = result == StartResult::Started;
        return result;
    }
    // Under crossfade the fade has normally started this entry already on
    // the other player: leave it alone. A player sounding another song (one
    // the queue no longer holds here) gives way: its end would end this one.
    for (int player = 0; player <= 1; ++player)
        if (control->GetPlayerStatus(player) == AudioControl::StatusPlaying &&
            control->LoadedSound(player) == head.FileName) {
            gblnPlaying = true;
            return StartResult::Started;
        }
    StopSoundingPlayers();
    ResetSongSlider();
    const int loaded = control->LoadSoundFast(0, head.FileName);
    const int started = control->PlaySound(0);
    const StartResult result = StartResultOf(loaded, started);
    gblnPlaying = result == StartResult::Started;
    return result;
}

struct VideoCopy {
    bool enabled;
    QPointer<clsMusic>* object;
    NowPlayingPanel panel;
};

// Loads a silent copy and lays its panel out for a video or a cover; the
// file is loaded again with a picture so that it fits the laid-out window.
void LoadVideoCopy(const VideoCopy& copy, const QString& fileName)
{
    if (!copy.enabled) {
        ApplyCoverLayout(copy.panel);
        return;
    }
    clsMusic* video = *copy.object;
    video->setWindow(NowPlaying().VideoSurface(copy.panel));
    video->setFilename(fileName);
    if (video->HasVideo()) {
        ApplyVideoLayout(copy.panel);
        video->setWindow(NowPlaying().VideoSurface(copy.panel));
        video->setFilename(fileName);
    } else {
        ApplyCoverLayout(copy.panel);
    }
    video->setVolume(-10000);
    video->setBalance(50);
    video->setSpeed(1.0);
    video->setPosition(0);
}

void PlayVideoCopy(const VideoCopy& copy)
{
    if (!copy.enabled)
        return;
    clsMusic* video = *copy.object;
    video->setBalance(50);
    video->setSpeed(1.0);
    video->setPosition(0);
    video->Play();
}

bool StartVideo(const QueueEntry& head)
{
    frmFullScreenVideo* fullScreen = FullScreenVideo();
    gobjVideoFullScreen = NewVideoObject();
    gobjVideoNowPlaying = NewVideoObject();
    gobjVideoArtists = NewVideoObject();
    gobjVideoQueue = NewVideoObject();
    ThePlaybackController().SetVideoEndWatch(true);

    const VideoCopy artists{gblnVideoArtists, &gobjVideoArtists, NowPlayingPanel::Artists};
    const VideoCopy nowPlaying{gblnVideoNowPlaying, &gobjVideoNowPlaying, NowPlayingPanel::NowPlaying};
    const VideoCopy queue{gblnVideoQueue, &gobjVideoQueue, NowPlayingPanel::Queue};
    LoadVideoCopy(artists, head.FileName);
    LoadVideoCopy(nowPlaying, head.FileName);
    LoadVideoCopy(queue, head.FileName);

    clsMusic* sound = gobjVideoFullScreen;
    sound->setWindow(fullScreen->picVideo);
    sound->setFilename(head.FileName);
    sound->setVolume(VideoVolumeForSlider(VolumeSliderValue(), gblnMuted));
    sound->setBalance(50);
    sound->setSpeed(1.0);
    sound->setPosition(0);
    sound->Play();
    const bool hasVideo = sound->HasVideo();
    if (gblnVideoFullScreen) {
        if (hasVideo)
            fullScreen->PlaceOnSecondMonitor();
        else
            fullScreen->hide();
    }
    PlayVideoCopy(nowPlaying);
    if (nowPlaying.enabled)
        SetFullScreenButton(NowPlayingPanel::NowPlaying);
    PlayVideoCopy(artists);
    if (artists.enabled)
        SetFullScreenButton(NowPlayingPanel::Artists);
    PlayVideoCopy(queue);
    if (gblnVideoFullScreen)
        fullScreen->setVisible(hasVideo);
    gblnPlaying = true;
    return sound->HasAudio() || hasVideo;
}

// Playback stops after too many failed starts: the broken head goes, the
// rest of the queue waits, and the status line says why.
void StopAfterFailedStarts()
{
    gintFailedStartsInRow = 0;
    ThePlaybackController().SetVideoEndWatch(false);
    ReleaseVideoObjects();
    HideFullScreenVideo();
    if (gRor3ez1) {
        gRor3ez1->StopSound(0);
        gRor3ez1->StopSound(1);
    }
    gblnPlaying = false;
    {
        // The songs after it wait for someone to act: its going starts none.
        const QueuePlayer::Hold stopped(TheQueuePlayer());
        ThePlayQueue().Remove(0);
    }
    ShowQueueHead();
    ShowStatus(kPlaybackStoppedText);
}

void EndFailedStart() { SongDone(0); }

// A start that failed ends like a song end, after the caller has finished
// (a video that fails reaches its end by itself, through the video-end
// tick). The fifth failure in a row stops playback.
void HandleFailedStart(const QueueEntry& head, bool video)
{
    GiveBackUnplayedSong(head);
    ++gintFailedStartsInRow;
    if (gintFailedStartsInRow >= kMaxFailedStartsInRow)
        WhileStillHead(head.Serial, &StopAfterFailedStarts);
    else if (!video)
        WhileStillHead(head.Serial, &EndFailedStart);
}

// A queued file that no longer exists is skipped, its credits given back,
// unless its whole music folder is gone (then the queue waits for it). It
// is not a failed start, so a run of deleted files never stops the jukebox.
StartOutcome DropMissingFile(const QueueEntry& head)
{
    if (HoldForMissingSong(head))
        return StartOutcome::Waits;
    WhileStillHead(head.Serial, &EndFailedStart);
    return StartOutcome::MovesOn;
}

// Nothing is left to play: the now-playing parts go and, when the patron
// was watching the song, a browse screen comes back.
void EndOfQueueReset()
{
    NowPlaying().Update([](NowPlayingState& s) {
        s.hasSong = false;
        s.queueSeconds = 0;
        s.queueTime = QStringLiteral("0:00");
    });

    PlaybackScreens* screens = ScreenOf<PlaybackScreens>();
    const bool watching = screens && screens->NowPlayingViewInFront();
    if (screens)
        screens->ReturnToBrowseScreen(ChooseQueueEndScreen(watching, gblnShowAlbumsByArtistButton, gblnAlbumCoverViewOnStartup,
                                              gblnShowAlbumsByAlbumButton, gblnAlbumCovers12));
}

} // namespace

void ClearPlaybackStatus()
{
    if (PlaybackScreens* screens = ScreenOf<PlaybackScreens>())
        screens->ClearStatus();
}

bool IsMp3File(const QString& fileName)
{
    return fileName.right(3).toUpper() == QLatin1String("MP3");
}

int VideoVolumeForSlider(double sliderValue, bool muted)
{
    if (muted || sliderValue <= 1)
        return -10000;
    return int(std::nearbyint(-(100.0 - sliderValue) * 25.0));
}

double VolumeSliderValue()
{
    return NowPlaying().State().volume;
}

void ResetSongSlider()
{
    NowPlaying().Update([](NowPlayingState& s) { s.songPosition = 0; });
}

int AudioStartVolume(bool muted, bool autoDJTriggered, double sliderValue, int autoDJVolume)
{
    if (muted)
        return 0;
    if (autoDJTriggered)
        return std::clamp(autoDJVolume, 0, 100);
    return int(std::lround(sliderValue));
}

QueueEndScreen ChooseQueueEndScreen(bool nowPlayingOrLyricsVisible, bool showAlbumsByArtistButton,
                                    bool albumCoverViewOnStartup, bool showAlbumsByAlbumButton, bool albumCovers12)
{
    if (!nowPlayingOrLyricsVisible)
        return QueueEndScreen::None;
    const QueueEndScreen covers = albumCovers12 ? QueueEndScreen::Albums : QueueEndScreen::Albums3;
    if (showAlbumsByArtistButton && albumCoverViewOnStartup)
        return covers;
    // Cover view at start-up with only the album button shown also comes
    // back to the cover browser (rather than to an empty main window).
    if (albumCoverViewOnStartup && showAlbumsByAlbumButton)
        return covers;
    return QueueEndScreen::Artists;
}

void StopSoundingPlayers()
{
    if (!gRor3ez1)
        return;
    for (int player = 0; player <= 1; ++player)
        if (gRor3ez1->GetPlayerStatus(player) == 1) {
            gRor3ez1->StopSound(player);
            gblnPlaying = false;
        }
}

void RecordStartedPlays()
{
    // Taken first: a write that lets events run never sees a play twice.
    const std::vector<QueueEntry> plays = std::exchange(UnrecordedPlays(), {});
    for (const QueueEntry& head : plays)
        RecordPlay(head);
}

StartOutcome PlaySong(const HeadToStart& song)
{
    // An earlier start's record goes first, so History keeps the order of play.
    RecordStartedPlays();
    ThePlaybackController().AttachAudioControl(gRor3ez1);
    ReleaseVideoObjects();
    const QueueEntry& head = song.entry;
    const SongStart start = song.start;
    StartOutcome outcome = StartOutcome::MovesOn;
    if (head.FileName.isEmpty()) {
        // Nothing to start: it ends like a failed start so the queue moves on.
        HandleFailedStart(head, false);
        return outcome;
    }

    FillNowPlayingDisplays(head);
    const bool video = !IsMp3File(head.FileName);
    // A video's object cannot tell a missing file from a broken one.
    const StartResult result = video ? (!QFileInfo::exists(head.FileName) ? StartResult::Missing
                                        : StartVideo(head)                ? StartResult::Started
                                                                          : StartResult::Failed)
                                     : StartAudio(head, start);
    if (result == StartResult::Started) {
        outcome = StartOutcome::Started;
        gintFailedStartsInRow = 0;
        NoteSongStarted();
        // The play is written and the next song readied once the event loop
        // runs: off the way from a touch or a song's end to the sound and
        // the song shown.
        UnrecordedPlays().push_back(head);
        QTimer::singleShot(0, &ThePlaybackController(), [] { RecordStartedPlays(); });
        QTimer::singleShot(0, &ThePlaybackController(), [] { PrepareNextSong(); });
    } else if (result == StartResult::Missing) {
        outcome = DropMissingFile(head);
    } else {
        HandleFailedStart(head, video);
    }
    gintLyricLine = 0;
    gblnAutoDJTriggered = false;
    gblnAutoPicked = false;
    return outcome;
}

void PrepareNextSong()
{
    const std::optional<QueueEntry> next = ThePlayQueue().Next();
    if (!gRor3ez1 || !next || !IsMp3File(next->FileName))
        return;
    if (gRor3ez1->PreparedSound() != next->FileName)
        gRor3ez1->PrepareSound(next->FileName);
}

void NextSong(SongStart start)
{
    gblnPlaying = false;
    PlayQueue& queue = ThePlayQueue();
    {
        // The finished song's going and the refill are one change, and the
        // queue's owner starts the new head once it is told.
        const PlayQueue::Batch oneChange(queue);
        if (start == SongStart::Cut)
            TheQueuePlayer().CutAtNextStart();
        if (!queue.Empty())
            queue.Remove(0);

        if (queue.Empty() && gblnRandomMode)
            QueueRandomSong();
        else if (gblnAutoDJ && gblnAutoDJContinuous && !gblnRandomMode)
            QueueAutoDJSong();
        else if (queue.Empty())
            EndOfQueueReset();
        ShowQueueHead();
    }

    if (queue.Empty())
        HideFullScreenVideo();
    ResetSongSlider();
    ClearPlaybackStatus();
}

void PlayQueueHead(SongStart start)
{
    TheQueuePlayer().StartHead(start);
}
