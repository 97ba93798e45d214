#pragma once
// The plain lyric lines of the song playing and the synchronized lines that
// the playback tick highlights.
#include <QString>
#include <QStringList>

#include <vector>

inline constexpr int kLyricsLinesPerPage = 30;

// The lines of a lyrics text: split at each line feed, each piece trimmed of
// spaces and then stripped of control characters; empty pieces are kept.
QStringList SplitPlainLyrics(const QString& text);
// Pages of 30 lines, rounded up.
int LyricsPageCount(int lineCount);
// The lyric lines of the song playing and their paging, in the model.
void ShowPlainLyrics(const QString& text);
// Empties the lyric lines and the current-line banners.
void ClearLyricsList();
// Adds the single line "Lyrics Not Available".
void ShowLyricsNotAvailable();

// One timed line of the song playing.
struct SyncLyricLine {
    qint32 LineNumber = 0;
    qint64 TimeMarker = 0;  // whole seconds from the start
    QString LyricLine;
};
// The song's timed lines, read once per song start.
void LoadSyncLyricLines(const QString& fileName);
// The first timed line at exactly that second, or nullptr.
const SyncLyricLine* SyncLyricAt(qint64 second);
