/*
 * Turns a SearchRequest into one bound SQL statement, runs it on the library database and reduces
 * the rows to what the results screen needs. RunSearch drives the work: a statement builder makes
 * the text and parameters, ForEachRow executes them, and a callback filters the rows and marks
 * their lyrics. A song search stores just row ids and marks, and SearchResultRows later reads the
 * full columns for the page being shown. An artist search stores its finished rows straight away.
 * Database failures are reported where they occur and reach the caller as an empty optional, or as
 * blank rows while paging.
 */
#include "player/search/SongSearch.h"

#include "common/Database.h"
#include "common/LibraryNames.h"
#include "common/SyncLyricsFile.h"
#include "common/TextHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <cmath>

namespace {

// The column order is a contract: SongRow and the RunSearch callback read these columns by number,
// from Artist at 0 to Seconds at 11. The text must also end in exactly " FROM ", because RunSearch
// cuts those 6 characters off to add rowid as column 12.
const QString kSongColumns = QStringLiteral(
    "SELECT Artist, BandName, Title, Album, Filename, Duration, Display, HasLyrics, SongYear, CDYear, Rating, "
    "Seconds FROM ");

// Binds the values and hands each row to `row`; false when the statement
// failed, after the engine's error was reported.
template <class RowFn>
bool ForEachRow(const SearchStatement& statement, RowFn&& row)
{
    // Rows are handed over while the statement is still running, so a failure halfway leaves the
    // callback with a partial set. A caller must throw away what it collected when this returns
    // false.
    sqlite3* db = DatabaseConnection(Db::Libraries);
    if (!db) {
        ReportQueryError(DbError::CannotOpen(Db::Libraries), statement.sql);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = statement.sql.toUtf8();
    const int prepared = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    if (prepared != SQLITE_OK) {
        // The error is taken from the connection before the finalize call, which is itself a call
        // on that connection and could change its error state. Finalizing a null statement does
        // nothing, so this path also suits a prepare that produced none.
        const DbError error = DbError::Of(Db::Libraries, db, prepared);
        sqlite3_finalize(stmt);
        ReportQueryError(error, statement.sql);
        return false;
    }
    // List position i belongs to the (i + 1)th question mark, as SQLite counts parameters from 1.
    // Integers are bound as integers and other values as UTF-8 text, so a rating given as "3" is
    // compared as text.
    for (int i = 0; i < statement.params.size(); ++i) {
        const QVariant& value = statement.params.at(i);
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
        } else {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy. It is needed because `text` is
            // destroyed at the end of this pass, before the statement is stepped.
            sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        row(stmt);
    // After the loop rc is SQLITE_DONE or a failure code, never SQLITE_ROW. The error is again
    // built ahead of finalize and used only if the run failed.
    const DbError error = DbError::Of(Db::Libraries, db, rc);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        ReportQueryError(error, statement.sql);
        return false;
    }
    return true;
}

// A column as text; NULL reads as empty text.
QString Text(sqlite3_stmt* stmt, int column)
{
    // The text is fetched before its length is asked for, so that sqlite3_column_bytes reports the
    // size of the UTF-8 form.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(stmt, column)) : QString();
}

// A column's stored bytes; NULL reads as empty.
QByteArrayView Bytes(sqlite3_stmt* stmt, int column)
{
    // The view points into memory owned by SQLite and holds only until the statement is stepped,
    // reset or finalized. Copy the bytes if they must outlive the row callback.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(stmt, column)) : QByteArrayView();
}

// Text made up of blanks alone counts as no text, and the builders then leave out the name
// condition. Otherwise the text is used untrimmed, so blanks typed around a word take part in the
// match.
bool TypedTextIsEmpty(const QString& text)
{
    return TrimBlanks(text).isEmpty();
}

} // namespace

// A column name cannot be a bound value, so the result is put into the SQL as it stands. Comparing
// with fixed words keeps it to three known columns; the comparison is case-sensitive, so "title"
// gives "Artist".
QString SearchSortColumn(const QString& sortBy)
{
    if (sortBy == QLatin1String("Title") || sortBy == QLatin1String("SongYear"))
        return sortBy;
    return QStringLiteral("Artist");
}

// Scans an optional sign, digits and an optional fraction, and ignores what follows: "7 days"
// gives 7, "12.5x" gives 12, "13.5" gives 14 and "abc" gives 0.
int NewDaysValue(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    if (end < t.size() && t[end] == u'.') {
        ++end;
        while (end < t.size() && t[end].isDigit())
            ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    if (!ok)
        return 0;
    // Clamping comes before the conversion, because casting a double outside the range of int is
    // undefined. Halves go to the even neighbour under the default rounding mode.
    return int(std::nearbyint(std::clamp(value, -32768.0, 32767.0)));
}

// The bits add up, and the values are texts because they are compared with stored texts. A mask of
// 17 gives "3", "-1", "-2", "-3".
QStringList RatingValues(int ratingMask)
{
    QStringList values;
    if (ratingMask & kRating3Up)
        values << QStringLiteral("3");
    if (ratingMask & kRating2Up)
        values << QStringLiteral("2");
    if (ratingMask & kRating1Up)
        values << QStringLiteral("1");
    if (ratingMask & kRatingNone)
        values << QStringLiteral("0") << QString(QLatin1String(""));
    if (ratingMask & kRatingDown)
        values << QStringLiteral("-1") << QStringLiteral("-2") << QStringLiteral("-3");
    return values;
}

// Each condition is added to `where` in the same step as its values to `params`, which keeps the
// question marks and the values in one order. For "love" with mask 9 and 10 new days the values
// are %love%, 3, 0, an empty text and the day 10 days before today. Conditions containing OR carry
// their own brackets, since the parts are joined with AND.
std::optional<SearchStatement> SongSearchStatement(const SearchRequest& request)
{
    // The table name becomes part of the SQL text, so a library that LibraryTableSql does not
    // recognise ends the build here.
    const QString table = LibraryTableSql(request.library);
    if (table.isEmpty())
        return std::nullopt;
    SearchStatement statement;
    QStringList where;
    if (!TypedTextIsEmpty(request.text)) {
        const QString& t = request.text;
        if (request.wholeWord) {
            // The word is the whole title, stands between blanks, begins or ends it.
            where << QStringLiteral("(Title = ? OR Title LIKE ? OR Title LIKE ? OR Title LIKE ?)");
            // The four values follow the order of the four tests: equal, in the middle, at the
            // start, at the end. For "sun" the last pattern, "% sun", finds "Here Comes The Sun",
            // while "Sunday" fits none of them.
            statement.params << t << QStringLiteral("% ") + t + QStringLiteral(" %") << t + QStringLiteral(" %")
                             << QStringLiteral("% ") + t;
        } else {
            where << QStringLiteral("Title LIKE ?");
            statement.params << QStringLiteral("%") + t + QStringLiteral("%");
        }
    }
    if (request.withLyrics)
        where << QStringLiteral("HasLyrics = 'Y'");
    // Just the five rating bits count. If none is set no rating condition is written, so unrated
    // songs pass as well.
    const int mask = request.ratingMask & 31;
    if (mask != 0) {
        const QStringList values = RatingValues(mask);
        QStringList marks;
        for (const QString& value : values) {
            marks << QStringLiteral("?");
            statement.params << value;
        }
        QString rating = QStringLiteral("Rating IN (%1)").arg(marks.join(u','));
        // In SQL a NULL never satisfies IN, so songs without a stored rating need a test of their
        // own.
        if (mask & kRatingNone)
            rating = QStringLiteral("(Rating IS NULL OR %1)").arg(rating);
        where << rating;
    }
    if (request.newSongs) {
        // Dates are ISO text: a song added on the day itself is later than
        // the bare date, as it is later than that day's midnight.
        where << QStringLiteral("DateAdded > ?");
        // The day count is subtracted from the request's date: "10" puts the bound ten days back,
        // and an unreadable entry leaves it at today.
        statement.params << request.today.addDays(-NewDaysValue(request.newDays)).toString(Qt::ISODate);
    }
    // The statement has to begin with kSongColumns unchanged, since RunSearch finds that text and
    // replaces it. Without any condition the whole library is read.
    statement.sql = kSongColumns + table;
    if (!where.isEmpty())
        statement.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    statement.sql += QStringLiteral(" ORDER BY ") + SearchSortColumn(request.sortBy);
    return statement;
}

// Gives one row per artist with a song count. Only the library and the typed text are taken from
// the request, so the rating, lyrics, date and media choices do not narrow these counts.
std::optional<SearchStatement> ArtistSearchStatement(const SearchRequest& request)
{
    const QString table = LibraryTableSql(request.library);
    if (table.isEmpty())
        return std::nullopt;
    SearchStatement statement;
    statement.sql = QStringLiteral("SELECT Artist, Count(Artist) FROM ") + table;
    if (!TypedTextIsEmpty(request.text)) {
        statement.sql += QStringLiteral(" WHERE Artist LIKE ?");
        statement.params << QStringLiteral("%") + request.text + QStringLiteral("%");
    }
    statement.sql += QStringLiteral(" GROUP BY Artist");
    return statement;
}

// RunSearch uses this form on the stored bytes, which saves building a QString for each row.
// Endings are compared case-sensitively, and a media type other than 2 or 3 lets the file through.
bool PassesMediaFilter(QByteArrayView fileName, int mediaType)
{
    // The endings are plain ASCII: the last bytes match exactly when the
    // last characters do.
    if (mediaType == 2)
        return fileName.endsWith("mp3") || fileName.endsWith("wma") || fileName.endsWith("wav");
    if (mediaType == 3)
        return fileName.endsWith("mpg") || fileName.endsWith("wmv") || fileName.endsWith("avi") ||
               fileName.endsWith("mpeg");
    return true;
}

bool PassesMediaFilter(const QString& fileName, int mediaType)
{
    // right(3) gives the whole name when it is shorter, which then simply fails to match. The
    // four-letter ending needs its own look at the last four characters.
    const QString last3 = fileName.right(3);
    if (mediaType == 2)
        return last3 == QLatin1String("mp3") || last3 == QLatin1String("wma") || last3 == QLatin1String("wav");
    if (mediaType == 3)
        return last3 == QLatin1String("mpg") || last3 == QLatin1String("wmv") || last3 == QLatin1String("avi") ||
               fileName.right(4) == QLatin1String("mpeg");
    return true;
}

// The blank in front of the stars is part of the mark, so SongRow can append it directly to a
// title.
QString LyricsMarkText(SongLyricsMark mark)
{
    switch (mark) {
    case SongLyricsMark::Synchronized: return QStringLiteral(" **");
    case SongLyricsMark::Static: return QStringLiteral(" *");
    case SongLyricsMark::None: break;
    }
    return {};
}

QString LyricsMarker::Mark(const QString& fileName, const QString& hasLyrics)
{
    return LyricsMarkText(MarkOf(fileName.toUtf8(), hasLyrics == QLatin1String("Y")));
}

// For "/music/a/song.mp3" the last slash is at 8 and the last dot at 13, which gives the folder
// "/music/a" and the side file "song.xml". A side file wins over the HasLyrics flag.
SongLyricsMark LyricsMarker::MarkOf(QByteArrayView fileName, bool hasLyricsY)
{
    // The side file's path as SyncLyricsPath gives it, worked on the bytes:
    // a search looks at every listed row.
    const qsizetype slash = fileName.lastIndexOf('/');
    const qsizetype dot = fileName.lastIndexOf('.');
    // The dot must lie inside the file name, with at least one character before it and one after
    // it. This rules out a dot in a folder name and names such as ".mp3". A file already ending in
    // xml is not taken as its own side file.
    const bool hasSide = dot > slash + 1 && dot != fileName.size() - 1 &&
                         fileName.sliced(dot + 1).compare("xml", Qt::CaseInsensitive) != 0;
    if (hasSide) {
        const QByteArrayView folder = slash < 0 ? QByteArrayView(".") : fileName.first(slash);
        const QByteArray name = fileName.sliced(slash + 1, dot - slash - 1).toByteArray() + ".xml";
        if (SyncFileExists(folder, name))
            return SongLyricsMark::Synchronized;
    }
    return hasLyricsY ? SongLyricsMark::Static : SongLyricsMark::None;
}

// Lists a folder's xml files once and answers later questions from that set, so a side file
// created afterwards is not noticed by the same marker. RunSearch makes a new marker for each
// search.
bool LyricsMarker::SyncFileExists(QByteArrayView folder, QByteArrayView xmlName)
{
    // Each folder is looked at once per search.
    if (!m_last || QByteArrayView(m_lastFolder).compare(folder) != 0) {
        m_lastFolder = folder.toByteArray();
        auto it = m_folders.find(m_lastFolder);
        if (it == m_folders.end()) {
            Folder entry;
            const QDir dir(QString::fromUtf8(m_lastFolder));
            // A missing folder is stored too, with an empty set, so its absence is also checked
            // just once.
            entry.exists = dir.exists();
            if (entry.exists)
                for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Readable))
                    entry.xmlNames.insert(name.toUtf8());
            it = m_folders.insert(m_lastFolder, entry);
        }
        // Inserting into the hash may move its entries. The pointer is set again after every
        // lookup or insert, so it does not outlive the entry it points to.
        m_last = &*it;
    }
    return m_last->exists && !m_last->xmlNames.isEmpty() && m_last->xmlNames.contains(xmlName.toByteArray());
}

namespace {

// Appended to the song columns to read one row. ListedSongRows prepares it once and runs it again
// for each song of the page.
const QString kPageRowStatement = QStringLiteral(" WHERE rowid = ?");

// A listed song's row from the song columns, with its mark.
SearchResultRow SongRow(sqlite3_stmt* stmt, SongLyricsMark lyrics)
{
    // Column 6, Display, is left out because it has already decided whether the song was listed.
    // The mark comes from the search and is not worked out again. Artist "Abba" and title "SOS"
    // with static lyrics give "Abba - SOS *" and "SOS - (Abba) *".
    SearchResultRow row;
    row.Artist = Text(stmt, 0);
    row.BandName = Text(stmt, 1);
    row.Title = Text(stmt, 2);
    row.Album = Text(stmt, 3);
    row.FileName = Text(stmt, 4);
    row.Duration = Text(stmt, 5);
    row.HasLyrics = Text(stmt, 7);
    row.SongYear = Text(stmt, 8);
    row.CDYear = Text(stmt, 9);
    row.Rating = Text(stmt, 10);
    row.Seconds = Text(stmt, 11);
    const QString mark = LyricsMarkText(lyrics);
    const QString artist = TrimBlanks(row.Artist), title = TrimBlanks(row.Title);
    row.Text = artist + QStringLiteral(" - ") + title + mark;
    row.TitleArtist = title + QStringLiteral(" - (") + artist + QStringLiteral(")") + mark;
    return row;
}

// Expects 0 <= first < last <= songs.size(), which SearchResultRows ensures. The result has last -
// first rows even on failure, so a row's place on the page still matches its place in the list.
std::vector<SearchResultRow> ListedSongRows(const SearchResults& results, int first, int last)
{
    std::vector<SearchResultRow> rows;
    const QString sql = kSongColumns + results.tableSql + kPageRowStatement;
    sqlite3* db = DatabaseConnection(Db::Libraries);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    // A missing connection is treated as a failed prepare, so both cases share the report and the
    // page of blank rows below.
    const int prepared = db ? sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr)
                            : SQLITE_CANTOPEN;
    if (prepared != SQLITE_OK) {
        const DbError error = db ? DbError::Of(Db::Libraries, db, prepared) : DbError::CannotOpen(Db::Libraries);
        sqlite3_finalize(stmt);
        ReportQueryError(error, sql);
        rows.resize(size_t(last - first));
        return rows;
    }
    rows.reserve(size_t(last - first));
    for (int i = first; i < last; ++i) {
        const SearchResults::ListedSong& song = results.songs[size_t(i)];
        sqlite3_bind_int64(stmt, 1, song.rowId);
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            // Not a row gone since the search: the file failed, and says so
            // once; the page's other rows stay empty.
            ReportQueryError(DbError::Of(Db::Libraries, db, rc), sql);
            break;
        }
        // SQLITE_DONE means that no row has this id any more. The blank row put in its place keeps
        // the songs after it from moving up.
        rows.push_back(rc == SQLITE_ROW ? SongRow(stmt, song.mark) : SearchResultRow());
        // The statement must be reset before the next row id can be bound and stepped.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    // After an early break this fills the rest of the page with blank rows.
    rows.resize(size_t(last - first));
    return rows;
}

} // namespace

// The range is cut to what exists: with 23 results, first 20 and count 10 give rows 20 to 22. A
// negative first counts as 0, and a range past the end gives an empty page.
std::vector<SearchResultRow> SearchResultRows(const SearchResults& results, int first, int count)
{
    first = std::max(first, 0);
    const int last = std::min(first + std::max(count, 0), results.Count());
    if (first >= last)
        return {};
    // RunSearch fills either `songs` or `rows`, not both. Songs are read from the library now,
    // while artist and placeholder rows are copied from memory.
    if (!results.songs.empty())
        return ListedSongRows(results, first, last);
    return {results.rows.begin() + first, results.rows.begin() + last};
}

std::optional<SearchOutcome> RunSearch(const SearchRequest& request)
{
    SearchOutcome outcome;
    outcome.titles = request.titles;
    if (!request.titles) {
        const auto statement = ArtistSearchStatement(request);
        if (!statement)
            return std::nullopt;
        const bool ran = ForEachRow(*statement, [&outcome](sqlite3_stmt* stmt) {
            SearchResultRow row;
            // In an artist row the second text carries the song count instead of a title.
            row.Text = TrimBlanks(Text(stmt, 0));
            row.TitleArtist = Text(stmt, 1);
            outcome.results.rows.push_back(std::move(row));
        });
        if (!ran)
            return std::nullopt;
        // The count is taken before the placeholder is added, so an empty search reports 0
        // although its list holds one row.
        outcome.listed = int(outcome.results.rows.size());
        if (outcome.listed == 0) {
            SearchResultRow none;
            none.Text = kNoMatchingArtist;
            none.TitleArtist = kNoMatchingSongs;
            outcome.results.rows.push_back(none);
        }
        return outcome;
    }

    // Swapping the column list adds rowid at index 12 and leaves the conditions and their
    // parameters as they were.
    auto statement = SongSearchStatement(request);
    if (!statement)
        return std::nullopt;
    // The same statement, its rows keyed: only the shown page's rows are built.
    statement->sql.replace(kSongColumns, kSongColumns.chopped(6) + QStringLiteral(", rowid FROM "));
    // A row id means something only within its own table, so the table is kept beside the ids for
    // later paging.
    outcome.results.tableSql = LibraryTableSql(request.library);
    LyricsMarker marker;
    bool anyRow = false;
    const bool ran = ForEachRow(*statement, [&](sqlite3_stmt* stmt) {
        // Set ahead of the filters, to tell a statement that found nothing from one whose rows
        // were all filtered out.
        anyRow = true;
        // Only a single N or n hides a song; NULL or any longer text leaves it listed.
        const QByteArrayView display = Bytes(stmt, 6);
        if (display.size() == 1 && (display[0] == 'N' || display[0] == 'n'))
            return; // hidden songs are never listed
        const QByteArrayView fileName = Bytes(stmt, 4);
        if (!PassesMediaFilter(fileName, request.mediaType))
            return;
        const QByteArrayView hasLyrics = Bytes(stmt, 7);
        const SongLyricsMark mark = marker.MarkOf(fileName, hasLyrics.size() == 1 && hasLyrics[0] == 'Y');
        // The legend flags gather over the whole result, not one page, and are raised only by
        // songs that passed both filters.
        outcome.syncLegend |= mark == SongLyricsMark::Synchronized;
        outcome.staticLegend |= mark == SongLyricsMark::Static;
        outcome.results.songs.push_back({sqlite3_column_int64(stmt, 12), mark});
    });
    if (!ran)
        return std::nullopt;
    outcome.listed = int(outcome.results.songs.size());
    // The placeholder appears when rows came back but none passed the filters. A statement without
    // any row leaves the results empty, so Count() is 0.
    if (outcome.listed == 0 && anyRow) {
        SearchResultRow none;
        none.Text = kNoMatchingSongs;
        none.TitleArtist = kNoMatchingSongs;
        outcome.results.rows.push_back(none);
    }
    return outcome;
}
