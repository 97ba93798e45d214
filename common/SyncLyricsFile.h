#pragma once
// The synchronized-lyrics side file beside a song: its path, its reader and
// its writer, and the Lyrics table it fills. The player reads it, the lyrics
// editor writes it; both go through these functions so that they agree on
// the format.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One timed line: its number in the plain-lyrics list (from 1), its time in
// whole seconds from the start of the song, and its text.
struct SyncLyricLine {
    qint32 LineNumber = 0;
    qint64 TimeMarker = 0;
    QString LyricLine;
    bool operator==(const SyncLyricLine&) const = default;
};
using SyncLyricLines = std::vector<SyncLyricLine>;

// The largest side file read; a larger one counts as none.
inline constexpr qint64 kSyncLyricsMaxBytes = 1024 * 1024;

// The side file of a song: its path with the extension replaced by ".xml".
// "" when no side file can belong to it (no file name, no extension, or a
// song that is itself an .xml file).
QString SyncLyricsPath(const QString& songPath);
// The side file exists and is a readable file.
bool SyncLyricsFileExists(const QString& songPath);

// The timed lines of a side file's text, in document order. nullopt for a
// text that is not a side file: malformed XML, a DTD, a comment or stray
// text among the lines, or a line number outside -32768..32767. A line whose
// time is not a number is left out; a missing LineNumber, TimeMarker or
// LyricLine repeats the line before's value, and an unknown element sets the
// time to 0 and the text to "".
std::optional<SyncLyricLines> ParseSyncLyrics(const QByteArray& xml);
// Reads the song's side file; nullopt when it is missing, too large or not
// a side file.
std::optional<SyncLyricLines> ReadSyncLyrics(const QString& songPath);

// What the editor saves: the song's title, artist and path, and its lines.
struct SyncLyricsDocument {
    QString title;
    QString artist;
    QString fileName;
    SyncLyricLines lines;
};
// The side file's text (UTF-8, declaration with standalone="yes").
QByteArray SyncLyricsXml(const SyncLyricsDocument& document);
// Writes the side file of document.fileName (beside it, replacing it
// whole). False with the reason when it cannot be written.
bool WriteSyncLyrics(const SyncLyricsDocument& document, QString* error = nullptr);

// The lines of a plain-lyrics text as the lyrics list numbers them: split at
// each line feed, each piece trimmed of spaces and then stripped of control
// characters; empty pieces are kept.
QStringList SplitPlainLyricsText(const QString& text);
// The plain-lyrics text of timed lines: every line's text followed by a
// line feed.
QString SyncLyricsPlainText(const SyncLyricLines& lines);

// Empties the main database's Lyrics table and fills it with the lines of
// the song, in one transaction. False when the database refused.
bool FillLyricsTable(const QString& songPath, const SyncLyricLines& lines);
