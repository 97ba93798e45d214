#include "player/playback/NowPlayingDisplays.h"

#include "common/PlayerSettings.h"
#include "common/SystemInfo.h"
#include "common/TextHelpers.h"
#include "player/playback/LyricData.h"
#include "player/playback/PlainLyrics.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/RatingDisplay.h"
#include "player/playback/SongStartReads.h"
#include "player/playback/VideoObjects.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueState.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

// A field as a caption: FormatCaption, upper case under UseAllCaps.
QString Caption(const QString& field)
{
    return PrepareCaption(field, gblnUseAllCaps);
}

void SetLyricsAvailable(bool available)
{
    NowPlaying().Update([available](NowPlayingState& s) { s.lyricsAvailable = available; });
}

// Shows the lyrics of the song once its tag was read: the tag's own, else
// the side file's lines, already shown, else "Lyrics Not Available".
void ShowReadLyrics(const QString& tagText, bool timedLines, bool sync)
{
    if (!tagText.isEmpty()) {
        ShowPlainLyrics(tagText);
    } else if (!timedLines) {
        ClearLyricsList();
        ShowLyricsNotAvailable();
    }
    SetLyricsAvailable(!tagText.isEmpty() || timedLines || sync);
}

// The side file is read and its lines shown at once (the tick looks its
// second up in them); they go into the tag, if it has no lyrics of its own,
// once this file is no longer about to be played. The tag is read off the
// UI thread, and its lyrics fill the displays when the read is done and the
// song is still the one shown.
void FillLyrics(const QString& fileName)
{
    ClearLyricsList();
    const QString deferredCopy = TakeDeferredLyricsCopy(fileName);
    const bool sync = HasSynchronizedLyrics(fileName);
    SyncLyricLines timed = sync ? LoadSynchronizedLyrics(fileName) : SyncLyricLines{};
    const bool timedLines = !timed.empty();
    if (timedLines) {
        ShowPlainLyrics(SyncLyricsPlainText(timed));
        DeferLyricsCopy(fileName);
    }
    SetLyricsAvailable(sync);
    SetSyncLyricLines(std::move(timed));
    const auto song = NowPlaying().State().songNumber;
    StartSongStartRead(fileName, deferredCopy, [fileName, deferredCopy, song, timedLines, sync](const SongStartRead& read) {
        if (read.copied)
            MarkLyricsInLibrary(deferredCopy);
        if (NowPlaying().State().songNumber == song && NowPlaying().State().fileName == fileName)
            ShowReadLyrics(read.lyrics, timedLines, sync);
    });
}

void SetLayout(NowPlayingPanel panel, bool video)
{
    NowPlaying().Update([&](NowPlayingState& s) { s.videoLayout[PanelIndex(panel)] = video; });
}

} // namespace

void SetHeadCaptions(NowPlayingState& state, const QueueEntry& entry)
{
    state.artist = Caption(DisplayArtist(entry.Artist, gblnReverseNames));
    state.artistTag = Caption(entry.Artist);
    state.title = Caption(entry.Title);
    state.album = Caption(entry.Album);
}

bool FullScreenButtonShown(bool videoFullScreen, int resolutionClass, int screenHeight, bool hasVideo)
{
    if (videoFullScreen)
        return false;
    if (resolutionClass == 1024 && screenHeight > 768)
        return false;
    return hasVideo;
}

void WriteNowPlayingLabels()
{
    const std::optional<QueueEntry> entry = ThePlayQueue().Head();
    if (!entry)
        return;
    NowPlaying().Update([&](NowPlayingState& s) { SetHeadCaptions(s, *entry); });
}

void ShowQueueHead()
{
    const QueueEntry head = ThePlayQueue().Head().value_or(QueueEntry{});
    NowPlaying().Update([&](NowPlayingState& s) {
        s.artist = QueueCaption(QueueDisplayArtist(head.Artist));
        s.artistTag = QueueCaption(head.Artist);
        s.title = QueueCaption(head.Title);
        s.album = QueueCaption(head.Album);
        if (!gblnFullScreen)
            s.nowPlayingWindowTitle = NowPlayingWindowTitle(s.artist, head.Title);
    });
}

void FillNowPlayingDisplays(const QueueEntry& entry)
{
    NowPlaying().Update([&](NowPlayingState& s) {
        s.hasSong = true;
        s.fileName = entry.FileName;
        s.coverAlbum = FormatCaption(entry.Album);
        s.randomPick = entry.AutoPicked;
        ++s.songNumber;
    });
    FillLyrics(entry.FileName);
    GetRatings(entry.FileName);
    NowPlaying().Update([&](NowPlayingState& s) {
        SetHeadCaptions(s, entry);
        s.year = Caption(entry.SongYear);
        s.genre = Caption(entry.Genre);
        s.commentTitle = Caption(entry.CommentTitle);
        s.commentText = Caption(entry.CommentText);
        s.artistTitle = s.artist + QStringLiteral(" - ") + s.title;
    });
}

void ApplyCoverLayout(NowPlayingPanel panel)
{
    SetLayout(panel, false);
}

void ApplyVideoLayout(NowPlayingPanel panel)
{
    SetLayout(panel, true);
}

void SetFullScreenButton(NowPlayingPanel panel)
{
    if (panel == NowPlayingPanel::Queue)
        return;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const int height = primary ? primary->geometry().height() : 768;
    const bool hasVideo = gobjVideoFullScreen && gobjVideoFullScreen->HasVideo();
    const bool shown = FullScreenButtonShown(gblnVideoFullScreen, gintResolutionClass, height, hasVideo);
    NowPlaying().Update([&](NowPlayingState& s) { s.fullScreenButton[PanelIndex(panel)] = shown; });
}

void HideFullScreenButtons()
{
    NowPlaying().Update([](NowPlayingState& s) { s.fullScreenButton = {}; });
}
