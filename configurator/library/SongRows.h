#pragma once
// The rows of the current library table as the build writes them: the two
// questions the build asks about a file, and the insert and update of one
// song's row. Every value is bound; Filename is stored and compared exactly.
#include "common/ChangeMarker.h"
#include "common/Database.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

class Id3TagComponent;
struct SongTagFields;

// The values of one row as the build writes them.
struct SongRow {
    QString FileName;
    QString Artist;
    QString Title;
    QString Album;
    QString BandName;
    QString Duration;
    qint64 Seconds = 0;
    QString Track;       // text; stored as the number it begins with
    QString SongYear;
    QString SongDecade;
    QString CDYear;
    QString Genre;
    QString Rating;
    QString Compilation;
    QString CommentTitle;
    QString CommentText;
    ChangeMarker Marker;
    QString HasLyrics;   // "Y" or ""
};

// Longest comment title or text the build stores; other text fields are
// held to the same length.
inline constexpr int kMaxCommentLength = 254;

// A value as a one-line field stores it (names, titles, album, genre,
// years): control characters removed, cut to kMaxCommentLength.
QString OneLineValue(const QString& text);
// A comment as stored: line breaks and tabs kept, other control characters
// removed, cut to kMaxCommentLength.
QString CommentValue(const QString& text);

// Rows of the current library whose Filename is `path` and whose marker
// equals `marker`; 0 when the query fails.
qint64 IsSongUnchanged(const QString& path, ChangeMarker marker);
// Rows of the current library whose Filename is `path`.
qint64 IsSongInLibrary(const QString& path);

// Every Filename of the current library with the markers of its rows, read
// in one query, so that a build can answer both questions without a query
// per file (a path is unchanged when any of its rows holds its marker).
QMultiHash<QString, ChangeMarker> ReadLibraryMarkers();

// Writes a new row (DateAdded today, LastUpdated now) or rewrites the
// rows of row.FileName (DateAdded, FileLength, TimesPlayed,
// LastDateTimePlayed and Display kept). Seconds and Track go into their
// number columns in both. False when the write failed (reported by the
// data layer) or the current library is not a library table.
bool InsertSongRow(const SongRow& row);
bool UpdateSongRow(const SongRow& row);

// The same writes in parts, for a writer on another thread: the statements
// of the current library (nothing when it is not a library table), the
// date texts of a row written now, and the values each statement binds.
struct RowStatements {
    QString insert;
    QString update;
};
struct RowTimes {
    QString date;     // DateAdded
    QString dateTime; // LastUpdated
    bool operator==(const RowTimes&) const = default;
};
std::optional<RowStatements> CurrentRowStatements();
RowTimes CurrentRowTimes();
PackedParams InsertRowValues(const SongRow& row, const RowTimes& now);
SqlParams UpdateRowValues(const SongRow& row, const RowTimes& now);

// "Unknown Artist", "Unknown Title", "Unknown Album", "Unknown Band" for
// values that are blank after trimming; "0" for an empty Track.
void ApplySongDefaults(QString& artist, QString& title, QString& album, QString& band, QString& track);

// The number a text begins with (leading blanks skipped, a sign and a
// fraction allowed), rounded half to even; 0 when it begins with none.
qint64 LeadingNumber(const QString& text);
// A whole text as a number of seconds, rounded half to even; 0 when it is
// empty or not a number.
qint64 SecondsFromText(const QString& text);
// The first kMaxCommentLength characters, never splitting a surrogate pair.
QString CutComment(const QString& text);
// The playing-time text the rows store: "m:ss" / "h:mm:ss", "0:00" for 0.
QString DurationText(qint64 seconds);

// True when a path as the file system gives it (bytes) survives the trip
// through the library's text unchanged; a path that does not could never
// be found again and is skipped by the build.
bool IsStorablePath(const QByteArray& nativePath);

// An MP3 file's row from its tag fields: the playing time from the open
// tag (else from the window's audio control), the defaults written back
// into `fields` (so the log shows them), the status label set to
// "Updating Music Library...".
SongRow SongRowFromTag(const Id3TagComponent& tag, const QString& path, SongTagFields& fields, ChangeMarker marker);
// What SongRowFromTag does to the fields of a row made elsewhere: the
// defaults written back (for the log) and the status label set.
void ApplyRowDefaults(SongTagFields& fields);

// A new row's values made ready on another thread as the tag is read, so
// that the scan's thread only hands them to the writer. They stand for the
// row only while the fields stay as read and the date texts are still those
// of the moment of the write; nothing when the tag gives no playing time.
struct PreparedRow {
    PackedParams values; // as InsertRowValues gives them
    RowTimes times;
};
std::optional<PreparedRow> PrepareNewRow(const Id3TagComponent& tag, const QString& path, SongTagFields fields,
                                         ChangeMarker marker);

// That row, then its insert or update. On success the run's added or
// updated count grows by 1.
bool InsertSongRecord(const Id3TagComponent& tag, const QString& path, SongTagFields& fields, ChangeMarker marker);
bool UpdateSongRecord(const Id3TagComponent& tag, const QString& path, SongTagFields& fields, ChangeMarker marker);
