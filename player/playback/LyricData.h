#pragma once
// A song's lyrics as playback uses them: the plain lyrics of its tag and
// the timed lines of its synchronized-lyrics side file. The side file is
// read once when the song starts; malformed, it counts as none and the song
// plays on.
#include "common/SyncLyricsFile.h"

#include <QString>

// The tag's plain lyrics trimmed of spaces (a medium other than MP3: its
// side file's); "" for a file without them.
QString GetTagLyrics(const QString& fileName);
// The song has a readable side file.
bool HasSynchronizedLyrics(const QString& fileName);
// Fills the Lyrics table from the side file and answers its lines (none
// for a missing or malformed file, which empties the table all the same).
SyncLyricLines LoadSynchronizedLyrics(const QString& fileName);
// Writes the side file's lines into an MP3 file's tag as its plain lyrics
// and marks the library row; the mark follows only a saved tag. Nothing is
// written for another medium, a side file without lines, or the file given
// as playing. False when nothing was written.
bool CopySynchronizedLyricsToTag(const QString& fileName, const QString& playingFile = {});
// Its two halves: the tag write (any thread), then the row's mark.
bool WriteSynchronizedLyricsToTag(const QString& fileName, const QString& playingFile = {});
void MarkLyricsInLibrary(const QString& fileName);
// A song whose copy waits until it is no longer about to play; the next
// song start takes it (unless that song is the same file) and makes it.
void DeferLyricsCopy(const QString& fileName);
QString TakeDeferredLyricsCopy(const QString& startingFile);
// Takes the highlight and the banner off the lyrics display.
void ResetLyricsDisplay();

// Forgets the deferred copy (tests).
void ResetLyricDataState();
