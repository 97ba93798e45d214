#include "player/playback/PlainLyrics.h"

QStringList SplitPlainLyrics(const QString&) { return {}; }

int LyricsPageCount(int lineCount)
{
    return lineCount / kLyricsLinesPerPage + (lineCount % kLyricsLinesPerPage != 0 ? 1 : 0);
}

void ShowPlainLyrics(const QString&) {}
void LoadSyncLyricLines(const QString&) {}
const SyncLyricLine* SyncLyricAt(qint64) { return nullptr; }
