#pragma once
// Probes that look into a media file's ID3 tag for a comment or for lyrics,
// for the song editors and the playback engine. Nothing is written to the
// file; a file that cannot be opened or read answers false or "".
#include <QString>

// True when the file's tag holds at least one comment.
bool HasComment(const QString& path);

// The description of the first comment, trimmed of spaces; "" when there is none.
QString GetCommentTitle(const QString& path);

// The text of the first comment, trimmed of spaces; "" when there is none.
QString GetCommentText(const QString& path);

// True when the unsynchronised-lyrics frame "USLT", trimmed of spaces, is
// not empty.
bool HasLyrics(const QString& path);
