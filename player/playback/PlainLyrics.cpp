#include "player/playback/PlainLyrics.h"

#include "common/Database.h"
#include "common/SqlText.h"
#include "common/TextHelpers.h"
#include "player/playback/NowPlayingModel.h"

namespace {
std::vector<SyncLyricLine> g_syncLines;

} // namespace

QStringList SplitPlainLyrics(const QString& text)
{
    // Spaces are trimmed before control characters go, so a space that
    // stood before a carriage return stays.
    QStringList lines;
    for (const QString& piece : text.split(QLatin1Char('\n'), Qt::KeepEmptyParts))
        lines.append(StripControlChars(TrimBlanks(piece)));
    return lines;
}

int LyricsPageCount(int lineCount)
{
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
    NowPlaying().Update([](NowPlayingState& s) { s.lyricLines.append(QStringLiteral("Lyrics Not Available")); });
}

void ClearLyricsList()
{
    NowPlaying().Update([](NowPlayingState& s) {
        s.lyricLines.clear();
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
        kMainDB, {fileName});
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

const SyncLyricLine* SyncLyricAt(qint64 second)
{
    for (const SyncLyricLine& line : g_syncLines) {
        if (line.TimeMarker == second)
            return &line;
    }
    return nullptr;
}
