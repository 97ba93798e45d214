#pragma once
// The plain lyric lines of the song playing and the synchronized lines that
// the playback tick highlights.
#include "common/SyncLyricsFile.h"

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
// Empties the lyric lines, the highlight, the paging and the banners.
void ClearLyricsList();
// Adds the single line "Lyrics Not Available".
void ShowLyricsNotAvailable();

// The song's timed lines, read once per song start from the Lyrics table.
void LoadSyncLyricLines(const QString& fileName);
// The timed lines of the song playing, as read from its side file.
void SetSyncLyricLines(SyncLyricLines lines);
// The first timed line at exactly that second, or nullptr.
const SyncLyricLine* SyncLyricAt(qint64 second);
