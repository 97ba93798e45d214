#include "player/playback/NowPlayingDisplays.h"

#include "common/PlayerSettings.h"
#include "common/SystemInfo.h"
#include "common/TagProbes.h"
#include "common/TextHelpers.h"
#include "platform/TagFile.h"
#include "player/playback/LyricData.h"
#include "player/playback/PlainLyrics.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/RatingDisplay.h"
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

void FillLyrics(const QString& fileName)
{
    ClearLyricsList();
    CopyDeferredLyrics(fileName);
    const bool sync = HasSynchronizedLyrics(fileName);
    // Read once here: the tick looks its second up in these lines.
    SyncLyricLines timed = sync ? LoadSynchronizedLyrics(fileName) : SyncLyricLines{};
    QString text = GetTagLyrics(fileName);
    if (text.isEmpty() && !timed.empty()) {
        // The side file's lines stand in for the tag's; they go into the
        // tag once this file is no longer about to be played.
        text = SyncLyricsPlainText(timed);
        DeferLyricsCopy(fileName);
    }
    if (!text.isEmpty()) {
        ShowPlainLyrics(text);
        SetLyricsAvailable(true);
    } else {
        ShowLyricsNotAvailable();
        SetLyricsAvailable(false);
    }
    if (sync)
        SetLyricsAvailable(true);
    SetSyncLyricLines(std::move(timed));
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
    if (gQueue.empty())
        return;
    const QueueEntry entry = gQueue.front();
    NowPlaying().Update([&](NowPlayingState& s) { SetHeadCaptions(s, entry); });
}

void ShowQueueHead()
{
    const QueueEntry head = gQueue.empty() ? QueueEntry{} : gQueue.front();
    NowPlaying().Update([&](NowPlayingState& s) {
        s.artist = QueueCaption(QueueDisplayArtist(head.Artist));
        s.artistTag = QueueCaption(head.Artist);
        s.title = QueueCaption(head.Title);
        s.album = QueueCaption(head.Album);
        if (!gblnFullScreen)
            s.nowPlayingWindowTitle = NowPlayingWindowTitle(s.artist, head.Title);
    });
}

void FillNowPlayingDisplays()
{
    if (gQueue.empty())
        return;
    const QueueEntry entry = gQueue.front();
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
