/*
 * Puts a song's plain lyrics into the now-playing model and keeps its timed lines in a list
 * private to this code. The plain lines reach the views through the model's change signal; the
 * timed lines raise no signal and are looked up by second. Each load or set replaces the previous
 * song's timed lines.
 */
#include "player/playback/PlainLyrics.h"

#include "common/Database.h"
#include "common/SqlText.h"
#include "common/TextHelpers.h"
#include "player/playback/NowPlayingModel.h"

namespace {
SyncLyricLines g_syncLines;

} // namespace

QStringList SplitPlainLyrics(const QString& text)
{
    return SplitPlainLyricsText(text);
}

int LyricsPageCount(int lineCount)
{
    // Whole pages plus one for a remainder: 60 lines give 2 pages, 61 give 3, and 0 give 0.
    return lineCount / kLyricsLinesPerPage + (lineCount % kLyricsLinesPerPage != 0 ? 1 : 0);
}

void ShowPlainLyrics(const QString& text)
{
    ClearLyricsList();
    const QStringList lines = SplitPlainLyrics(text);
    NowPlaying().Update([&](NowPlayingState& s) {
        s.lyricLines = lines;
        s.lyricsPage = 1;
        s.lyricsPageCount = LyricsPageCount(int(lines.size()));
    });
}

void ShowLyricsNotAvailable()
{
    NowPlaying().Update([](NowPlayingState& s) {
        // Appends, so the list must be cleared first or the text would follow the old lines.
        s.lyricLines.append(QStringLiteral("Lyrics Not Available"));
        s.lyricsPageCount = LyricsPageCount(int(s.lyricLines.size()));
    });
}

void ClearLyricsList()
{
    NowPlaying().Update([](NowPlayingState& s) {
        s.lyricLines.clear();
        s.lyricLine = 0;
        s.lyricsPage = 1;
        s.lyricsPageCount = 0;
        s.currentLyric.clear();
        s.currentLyricA.clear();
    });
}

void LoadSyncLyricLines(const QString& fileName)
{
    // Read once per song: the tick looks its second up in memory instead of
    // asking the Lyrics table ten times a second.
    g_syncLines.clear();
    if (fileName.isEmpty())
        return;
    const auto rows = GetRecordset(
        QStringLiteral("SELECT LineNumber, TimeMarker, LyricLine FROM Lyrics WHERE FileName = ? ORDER BY rowid"),
        Db::Main, {fileName});
    // The list was emptied above, so a failed query leaves no timed lines.
    if (!rows)
        return;
    for (const QVariantList& row : rows->Rows()) {
        SyncLyricLine line;
        line.LineNumber = qint32(NullToNumber(row.value(0)));
        line.TimeMarker = qint64(NullToNumber(row.value(1)));
        line.LyricLine = NullToString(row.value(2));
        g_syncLines.push_back(std::move(line));
    }
}

void SetSyncLyricLines(SyncLyricLines lines)
{
    g_syncLines = std::move(lines);
}

const SyncLyricLine* SyncLyricAt(qint64 second)
{
    // The pointer returned is good only until the list is next replaced.
    for (const SyncLyricLine& line : g_syncLines) {
        if (line.TimeMarker == second)
            return &line;
    }
    return nullptr;
}
