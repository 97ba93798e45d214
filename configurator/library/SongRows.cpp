/*
 * Turns a song's tag fields into a row of the library table named by gstrCurrentMusicLibrary, and
 * asks that table which files it already holds. Fields get their defaults, become a SongRow, are
 * cleaned by StoredRow, and are then bound in the exact order of the placeholders in the insert or
 * update text. A row is either written here at once through statements cached per thread, or its
 * statement texts and packed values are given out for a writer on another thread. Both ways share
 * the same value builders, so they store the same columns.
 */
#include "configurator/library/SongRows.h"

#include "configurator/library/BuildState.h"
#include "configurator/library/BuildView.h"
#include "configurator/library/Id3TagReader.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/SqlText.h"
#include "common/LibraryNames.h"
#include "common/TimeHelpers.h"
#include "platform/TagFile.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kUnknownArtist = QStringLiteral("Unknown Artist");
const QString kUnknownTitle = QStringLiteral("Unknown Title");
const QString kUnknownAlbum = QStringLiteral("Unknown Album");
const QString kUnknownBand = QStringLiteral("Unknown Band");

// nearbyint follows the thread's rounding mode, by default to the nearest even: 2.5 gives 2 and
// 3.5 gives 4.
qint64 RoundHalfEven(double value)
{
    // Casting a double outside the range of qint64 is undefined, so NaN, infinities and anything
    // beyond 9.0e18 (a little under 2^63) become 0 first.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18)
        return 0;
    return static_cast<qint64>(std::nearbyint(value));
}

// The row as stored: text from tags and side files may hold control
// characters (a side file's tab or line feed) and any length.
SongRow StoredRow(SongRow row)
{
    // FileName is left out on purpose: it must stay exactly the path, or the comparisons by
    // Filename would no longer find the row. Track is left out too, since only its leading number
    // is stored.
    for (QString* field : {&row.Artist, &row.Title, &row.Album, &row.BandName, &row.Duration, &row.SongYear,
                           &row.SongDecade, &row.CDYear, &row.Genre, &row.Rating, &row.Compilation})
        *field = OneLineValue(*field);
    row.CommentTitle = OneLineValue(row.CommentTitle);
    row.CommentText = CommentValue(row.CommentText);
    return row;
}

QString DateText(const QDateTime& t) { return t.date().toString(QStringLiteral("yyyy-MM-dd")); }
QString DateTimeText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

// A build writes thousands of rows a second: the date texts are made again
// only when the second changes (or on every row under a test's clock).
const RowTimes& CurrentRowDates()
{
    // One cache per thread, so no lock is needed. The reference returned is to this cache, and a
    // later call on the same thread may change its texts.
    thread_local RowTimes dates;
    thread_local qint64 second = -1;
    // Under gBuildClock the second is taken as -1, which never counts as cached, so the texts are
    // made anew on each call.
    const qint64 now = gBuildClock ? -1 : QDateTime::currentSecsSinceEpoch();
    if (now < 0 || now != second) {
        const QDateTime t = BuildNow();
        dates = {DateText(t), DateTimeText(t)};
        second = now;
    }
    return dates;
}

// The 21 columns must keep the order in which InsertRowValues adds its values. The values group
// must also stay last and begin with "VALUES (": the row writer finds it by that text and repeats
// everything from the bracket on to insert many rows at once.
QString InsertSql(const QString& table)
{
    return QStringLiteral("INSERT INTO ") + table
           + QStringLiteral(" (Album, Artist, Title, BandName, Duration, Seconds, Track, SongYear, SongDecade, "
                            "CDYear, Genre, Rating, Compilation, CommentTitle, CommentText, FileName, "
                            "FileDateTimeLow, FileDateTimeHigh, DateAdded, LastUpdated, HasLyrics) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

// The order here differs from the insert's (BandName comes first, CDYear and Compilation before
// SongDecade) and must match UpdateRowValues, with the path bound last for the WHERE. DateAdded is
// not set, so an update keeps it.
QString UpdateSql(const QString& table)
{
    return QStringLiteral("UPDATE ") + table
           + QStringLiteral(" SET BandName = ?, Album = ?, Artist = ?, Title = ?, Duration = ?, Seconds = ?, "
                            "Track = ?, SongYear = ?, CDYear = ?, Compilation = ?, SongDecade = ?, Genre = ?, "
                            "Rating = ?, CommentTitle = ?, CommentText = ?, FileDateTimeLow = ?, "
                            "FileDateTimeHigh = ?, LastUpdated = ?, HasLyrics = ? "
                            "WHERE Filename = ? COLLATE BINARY");
}

// The insert and the update of the current library table, made once per
// table (and again after a schema change).
struct RowCommands {
    // These three fields are the key of the cache: a change in any of them makes both commands
    // stale.
    QString library;
    QString databasePath;
    quint64 generation = 0;
    std::optional<RepeatedCommand> insert;
    std::optional<RepeatedCommand> update;
};

const RowCommands* CurrentRowCommands()
{
    thread_local RowCommands commands;
    // insert is empty until the first successful call on this thread, so the key is not relied on
    // before it has been filled.
    if (commands.insert && commands.library == gstrCurrentMusicLibrary && commands.databasePath == gstrLibrariesDBPath
        && commands.generation == SchemaGeneration())
        return &commands;
    const std::optional<RowStatements> statements = CurrentRowStatements();
    if (!statements)
        return nullptr;
    commands.library = gstrCurrentMusicLibrary;
    commands.databasePath = gstrLibrariesDBPath;
    commands.generation = SchemaGeneration();
    commands.insert.emplace(statements->insert, Db::Libraries);
    commands.update.emplace(statements->update, Db::Libraries);
    return &commands;
}

// Gives 0 for a failed query as well as for no match, so callers cannot tell the two apart.
// `where` is joined in as SQL text; values belong in `params`.
qint64 CountRows(const QString& where, const SqlParams& params)
{
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return 0;
    const auto rs = GetRecordset(QStringLiteral("SELECT Count(*) FROM ") + table + QStringLiteral(" WHERE ") + where,
                                 kLibrariesDB, params);
    if (!rs || rs->RecordCount() == 0)
        return 0;
    return rs->Rows().front().value(0).toLongLong();
}

// The view is asked only when the tag's time rounds to 0, which a tag of 0.4 seconds does too. Its
// milliseconds round the same way: 2500 becomes 2.5, then 2.
qint64 SecondsOfTag(const Id3TagComponent& tag, const QString& path)
{
    qint64 seconds = RoundHalfEven(tag.DurationSeconds());
    if (seconds == 0)
        seconds = RoundHalfEven(static_cast<double>(CurrentBuildView().SoundDurationMs(path)) / 1000.0);
    return seconds;
}

// Room for the texts of a row beside its file name: most rows need no more.
constexpr qsizetype kTypicalRowTextUnits = 256;

// The row of fields that hold their defaults already.
SongRow SongRowOf(const QString& path, const SongTagFields& f, qint64 seconds, ChangeMarker marker)
{
    SongRow row;
    row.Seconds = seconds;
    // Made from row.Seconds, so that must be set first; the text and the number then agree.
    row.Duration = DurationText(row.Seconds);
    row.FileName = path;
    row.Artist = f.Artist;
    row.Title = f.Title;
    row.Album = f.Album;
    row.BandName = f.BandName;
    row.Track = f.Track;
    row.SongYear = f.SongYear;
    row.SongDecade = f.SongDecade;
    row.CDYear = f.CDYear;
    row.Genre = f.Genre;
    row.Rating = f.Rating;
    row.Compilation = f.Compilation;
    row.CommentTitle = f.CommentTitle;
    row.CommentText = f.CommentText;
    row.Marker = marker;
    // Only whether there are lyrics is kept in the row, not their text.
    row.HasLyrics = f.LyricsText.isEmpty() ? QString() : QStringLiteral("Y");
    return row;
}

} // namespace

// PrepareNewRow fills the defaults into its own copy of the fields, so the caller's fields stay
// blank until this is called.
void ApplyRowDefaults(SongTagFields& f)
{
    ApplySongDefaults(f.Artist, f.Title, f.Album, f.BandName, f.Track);
    CurrentBuildView().SetStatus(QStringLiteral("Updating Music Library..."));
}

SongRow SongRowFromTag(const Id3TagComponent& tag, const QString& path, SongTagFields& f, ChangeMarker marker)
{
    const qint64 seconds = SecondsOfTag(tag, path);
    ApplyRowDefaults(f);
    return SongRowOf(path, f, seconds, marker);
}

std::optional<PreparedRow> PrepareNewRow(const Id3TagComponent& tag, const QString& path, SongTagFields fields,
                                         ChangeMarker marker)
{
    // Unlike SecondsOfTag, this does not fall back on the view, which keeps the function free of
    // the window while it runs on another thread.
    const qint64 seconds = RoundHalfEven(tag.DurationSeconds());
    if (seconds == 0)
        return std::nullopt; // the window's audio control is asked, on the scan's thread
    ApplySongDefaults(fields.Artist, fields.Title, fields.Album, fields.BandName, fields.Track);
    PreparedRow prepared;
    // The same times go into the values and beside them, so that they can be compared with
    // CurrentRowTimes before the row is written.
    prepared.times = CurrentRowTimes();
    prepared.values = InsertRowValues(SongRowOf(path, fields, seconds, marker), prepared.times);
    return prepared;
}

// A file whose path is known but whose marker differs counts 0 here, while IsSongInLibrary still
// finds it: together they tell a changed file from a new one.
qint64 IsSongUnchanged(const QString& path, ChangeMarker marker)
{
    return CountRows(QStringLiteral("Filename = ? COLLATE BINARY AND FileDateTimeLow = ? AND FileDateTimeHigh = ?"),
                     {path, marker.low, marker.high});
}

qint64 IsSongInLibrary(const QString& path)
{
    return CountRows(QStringLiteral("Filename = ? COLLATE BINARY"), {path});
}

// A multi-hash, because several rows may hold the same Filename. A failed query gives an empty
// result, just as an empty table does.
QMultiHash<QString, ChangeMarker> ReadLibraryMarkers()
{
    QMultiHash<QString, ChangeMarker> markers;
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return markers;
    const auto rs = GetRecordset(QStringLiteral("SELECT Filename, FileDateTimeLow, FileDateTimeHigh FROM ") + table,
                                 kLibrariesDB);
    if (!rs)
        return markers;
    markers.reserve(rs->RecordCount());
    for (const QVariantList& r : rs->Rows()) {
        // A null Filename would otherwise turn into an empty path as a key.
        if (r.value(0).isNull())
            continue;
        // Each half is cut to its low 32 bits, so a stored 4294967295 is read as -1.
        markers.insert(r.value(0).toString(),
                       {static_cast<qint32>(r.value(1).toLongLong()), static_cast<qint32>(r.value(2).toLongLong())});
    }
    return markers;
}

// The texts name the library that is current at this call. A writer holding them goes on writing
// to that table even if the current library changes later.
std::optional<RowStatements> CurrentRowStatements()
{
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return std::nullopt;
    return RowStatements{InsertSql(table), UpdateSql(table)};
}

// Returns a copy, which can be kept or passed to another thread, unlike the reference into the
// thread's cache.
RowTimes CurrentRowTimes() { return CurrentRowDates(); }

PackedParams InsertRowValues(const SongRow& given, const RowTimes& now)
{
    // Packed as they are made: a build makes one per song, on its workers.
    const SongRow row = StoredRow(given);
    PackedParams values;
    // The 21 values are 5 texts, 2 integers, 9 texts, 2 integers and 3 texts, one for each
    // placeholder of InsertSql.
    values.Reserve(21, row.FileName.size() + kTypicalRowTextUnits);
    for (const QString* text : {&row.Album, &row.Artist, &row.Title, &row.BandName, &row.Duration})
        values.AddText(*text);
    values.AddInteger(row.Seconds);
    values.AddInteger(LeadingNumber(row.Track));
    for (const QString* text : {&row.SongYear, &row.SongDecade, &row.CDYear, &row.Genre, &row.Rating,
                                &row.Compilation, &row.CommentTitle, &row.CommentText, &row.FileName})
        values.AddText(*text);
    values.AddInteger(row.Marker.low);
    values.AddInteger(row.Marker.high);
    // date goes to DateAdded and dateTime to LastUpdated; swapping them would still bind without
    // an error.
    for (const QString* text : {&now.date, &now.dateTime, &row.HasLyrics})
        values.AddText(*text);
    return values;
}

// now.date is not used, as an update leaves DateAdded alone. FileName comes last because it fills
// the WHERE placeholder.
SqlParams UpdateRowValues(const SongRow& given, const RowTimes& now)
{
    const SongRow row = StoredRow(given);
    return {row.BandName, row.Album, row.Artist, row.Title, row.Duration, row.Seconds, LeadingNumber(row.Track),
            row.SongYear, row.CDYear, row.Compilation, row.SongDecade, row.Genre, row.Rating, row.CommentTitle,
            row.CommentText, row.Marker.low, row.Marker.high, now.dateTime, row.HasLyrics, row.FileName};
}

bool InsertSongRow(const SongRow& row)
{
    const RowCommands* commands = CurrentRowCommands();
    return commands && commands->insert->Execute(InsertRowValues(row, CurrentRowDates()));
}

bool UpdateSongRow(const SongRow& row)
{
    const RowCommands* commands = CurrentRowCommands();
    return commands && commands->update->Execute(UpdateRowValues(row, CurrentRowDates()));
}

// Trimming serves only the test: a value with blanks around it is kept as it is.
void ApplySongDefaults(QString& artist, QString& title, QString& album, QString& band, QString& track)
{
    if (artist.trimmed().isEmpty())
        artist = kUnknownArtist;
    if (title.trimmed().isEmpty())
        title = kUnknownTitle;
    if (album.trimmed().isEmpty())
        album = kUnknownAlbum;
    if (band.trimmed().isEmpty())
        band = kUnknownBand;
    // A Track of blanks alone is not replaced here, but LeadingNumber still stores it as 0.
    if (track.isEmpty())
        track = QStringLiteral("0");
}

// "7/12" gives 7, " -2.5x" gives -2 and "A3" gives 0. The pattern knows no exponent, so "1e3"
// gives 1. Digits beyond the range of RoundHalfEven give 0.
qint64 LeadingNumber(const QString& text)
{
    // Most tracks are a few plain digits: no pattern needed for those.
    if (!text.isEmpty() && text.size() <= 9
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return text.toLongLong();
    static const QRegularExpression number(QStringLiteral("^ *([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+))"));
    const auto m = number.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const double value = m.captured(1).toDouble(&ok);
    return ok ? RoundHalfEven(value) : 0;
}

// The whole text must be a number, unlike in LeadingNumber: "12abc" gives 0, "61.5" gives 62 and
// "1e3" gives 1000.
qint64 SecondsFromText(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? RoundHalfEven(value) : 0;
}

QString CutComment(const QString& text)
{
    if (text.size() <= kMaxCommentLength)
        return text;
    int length = kMaxCommentLength;
    // Length counts UTF-16 units. If unit 254 is the first half of a pair, its second half would
    // be cut off, so only 253 units are kept.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

// Stripping comes before the cut, so removed characters do not use up the length.
QString OneLineValue(const QString& text) { return CutComment(StripControlChars(text)); }

QString CommentValue(const QString& text)
{
    const auto keptChar = [](QChar c) {
        // Code 127 is a control character although it lies above 32; codes from 128 up are all
        // kept.
        return c.unicode() >= 32 ? c.unicode() != 127 : (c == u'\n' || c == u'\r' || c == u'\t');
    };
    // Most comments hold nothing to drop: they are shared, not copied.
    if (!text.isNull() && std::all_of(text.begin(), text.end(), keptChar))
        return CutComment(text);
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (keptChar(c))
            kept.append(c);
    return CutComment(kept);
}

QString DurationText(qint64 seconds)
{
    // The clamp comes before the narrowing to 32 bits: a negative time becomes 0 and a huge one
    // INT32_MAX, where a bare cast could wrap round.
    const QString text = SecondsToTimeConfigurator(static_cast<qint32>(std::clamp<qint64>(seconds, 0, INT32_MAX)));
    return text.isEmpty() ? QStringLiteral("0:00") : text;
}

// Bytes that are not valid in the file system's encoding decode to a replacement character, which
// encodes to other bytes, so the comparison fails. An empty path is refused too.
bool IsStorablePath(const QByteArray& nativePath)
{
    return !nativePath.isEmpty() && QFile::encodeName(QFile::decodeName(nativePath)) == nativePath;
}

// The defaults are written into `fields` even when the insert fails; the count and its display
// change only after a success.
bool InsertSongRecord(const Id3TagComponent& tag, const QString& path, SongTagFields& fields, ChangeMarker marker)
{
    const SongRow row = SongRowFromTag(tag, path, fields, marker);
    if (!InsertSongRow(row))
        return false;
    ++glngAddedFiles;
    CurrentBuildView().ShowSongCount();
    return true;
}

// Counts one per call, even if several rows share the path, and does not refresh the song count
// shown.
bool UpdateSongRecord(const Id3TagComponent& tag, const QString& path, SongTagFields& fields, ChangeMarker marker)
{
    const SongRow row = SongRowFromTag(tag, path, fields, marker);
    if (!UpdateSongRow(row))
        return false;
    ++glngUpdatedFiles;
    return true;
}
