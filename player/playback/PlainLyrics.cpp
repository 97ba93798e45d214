#include "player/playback/PlainLyrics.h"

#include "common/Database.h"
#include "common/SqlText.h"
#include "common/TextHelpers.h"
#include "player/playback/NowPlayingWidgets.h"

#include <QFont>

namespace {
std::vector<SyncLyricLine> g_syncLines;

void AddPlainItem(QListWidget* list, const QString& text)
{
    auto* item = new QListWidgetItem(text, list);
    QFont font = item->font();
    font.setBold(false);
    item->setFont(font);
}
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
    LyricsScreenWidgets& screen = gLyricsScreen;
    const QStringList lines = SplitPlainLyrics(text);
    if (screen.lstLyrics) {
        for (const QString& line : lines)
            AddPlainItem(screen.lstLyrics, line);
    }
    const int count = int(lines.size());
    SetShown({screen.cmdLyricsPageDown, screen.cmdLyricsPageUp, screen.sldLyrics}, count > kLyricsLinesPerPage);
    if (screen.lblPage)
        screen.lblPage->setText(QStringLiteral("1"));
    if (screen.lblMaxPage)
        screen.lblMaxPage->setText(QString::number(LyricsPageCount(count)));
}

void ShowLyricsNotAvailable()
{
    if (gLyricsScreen.lstLyrics)
        AddPlainItem(gLyricsScreen.lstLyrics, QStringLiteral("Lyrics Not Available"));
}

void ClearLyricsList()
{
    LyricsScreenWidgets& screen = gLyricsScreen;
    if (screen.lstLyrics)
        screen.lstLyrics->clear();
    SetCaptionPair(screen.lblCurrentLyric, screen.lblCurrentLyric2, QString());
    SetCaptionPair(screen.lblCurrentLyricA, screen.lblCurrentLyricA2, QString());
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
