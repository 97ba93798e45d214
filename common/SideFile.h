#pragma once
// The tag side file of a medium without ID3 tags: "<media path>.tag", a
// small XML text with the root NonMP3Tag and one element per field. The
// song editor and the side-file tool write it; the library build reads it,
// and the player reads the plain lyrics of such a medium from it.
#include <QByteArray>
#include <QString>
#include <optional>

// The fields of a side file, as text.
struct NonMp3Tag {
    QString Artist;
    QString Title;
    QString Album;
    QString Band;
    QString Track;
    QString Year;
    QString Genre;
    QString Rating;
    QString CommentTitle;
    QString CommentText;
    QString Seconds;   // whole seconds
    QString Duration;  // "m:ss"
    // The plain lyrics: an element after Duration, written only when there
    // are lyrics, so a file without them keeps its fourteen lines.
    QString Lyrics;
};

// Largest side file the reader accepts; a real one is a few hundred bytes.
inline constexpr qint64 kMaxSideFileBytes = 256 * 1024;

// The side file of a medium: its full path with ".tag" appended.
QString SideFilePath(const QString& mediaPath);

enum class SideFileStatus {
    Ok,
    Missing,    // no side file (or a folder of that name)
    TooLarge,   // over kMaxSideFileBytes
    NotXml,     // empty or not well-formed (or carries a DTD)
    Unreadable, // exists but cannot be read (or is not a regular file)
};

struct SideFileRead {
    SideFileStatus status = SideFileStatus::Missing;
    NonMp3Tag tag;
};

// Reads and parses a side file: UTF-8 (a BOM stripped), Windows-1252 when
// the bytes are not UTF-8. Only the root's child elements count, by exact
// name; the last of a repeated element wins; a missing one stays empty.
// Rating is read only so that a rewrite can keep it; the build ignores it.
SideFileRead ReadSideFile(const QString& sideFilePath);

// The plain lyrics of a medium's side file, trimmed of blanks; "" when it
// has none or no readable side file.
QString SideFileLyrics(const QString& mediaPath);

// The same for text already read; nothing when it is not a side file.
std::optional<NonMp3Tag> ParseSideFileText(const QByteArray& bytes);

// Escapes every "&" that does not begin an entity or character reference,
// so that a raw "&" typed into a side file does not make it unreadable
// while "&amp;" stays one "&".
QString EscapeStrayAmpersands(const QString& text);

// The side file's text as the writers produce it: "<NonMP3Tag>", one line
// per field ("   <Artist>value</Artist>") in the fixed order, values
// escaped with XMLEncode, "</NonMP3Tag>"; lines end in CRLF; UTF-8.
QByteArray SideFileText(const NonMp3Tag& tag);

// Writes the side file beside the medium (replacing it atomically).
bool WriteSideFile(const QString& mediaPath, const NonMp3Tag& tag, QString* error = nullptr);
