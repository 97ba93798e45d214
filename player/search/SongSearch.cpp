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

const QString kSongColumns = QStringLiteral(
    "SELECT Artist, BandName, Title, Album, Filename, Duration, Display, HasLyrics, SongYear, CDYear, Rating, "
    "Seconds FROM ");

// Binds the values and hands each row to `row`; false when the statement
// failed, after the engine's error was reported.
template <class RowFn>
bool ForEachRow(const SearchStatement& statement, RowFn&& row)
{
    sqlite3* db = DatabaseConnection(Db::Libraries);
    if (!db) {
        const DbError error{SQLITE_CANTOPEN, QStringLiteral("The database file cannot be opened."), false};
        ReportQueryError(error, statement.sql);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = statement.sql.toUtf8();
    const int prepared = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    if (prepared != SQLITE_OK) {
        const DbError error{prepared, QString::fromUtf8(sqlite3_errmsg(db))};
        sqlite3_finalize(stmt);
        ReportQueryError(error, statement.sql);
        return false;
    }
    for (int i = 0; i < statement.params.size(); ++i) {
        const QVariant& value = statement.params.at(i);
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
        } else {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        row(stmt);
    const DbError error{rc, rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(db))};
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
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(stmt, column)) : QString();
}

bool TypedTextIsEmpty(const QString& text)
{
    return TrimBlanks(text).isEmpty();
}

} // namespace

QString SearchSortColumn(const QString& sortBy)
{
    if (sortBy == QLatin1String("Title") || sortBy == QLatin1String("SongYear"))
        return sortBy;
    return QStringLiteral("Artist");
}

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
    return int(std::nearbyint(std::clamp(value, -32768.0, 32767.0)));
}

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

std::optional<SearchStatement> SongSearchStatement(const SearchRequest& request)
{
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
            statement.params << t << QStringLiteral("% ") + t + QStringLiteral(" %") << t + QStringLiteral(" %")
                             << QStringLiteral("% ") + t;
        } else {
            where << QStringLiteral("Title LIKE ?");
            statement.params << QStringLiteral("%") + t + QStringLiteral("%");
        }
    }
    if (request.withLyrics)
        where << QStringLiteral("HasLyrics = 'Y'");
    const int mask = request.ratingMask & 31;
    if (mask != 0) {
        const QStringList values = RatingValues(mask);
        QStringList marks;
        for (const QString& value : values) {
            marks << QStringLiteral("?");
            statement.params << value;
        }
        QString rating = QStringLiteral("Rating IN (%1)").arg(marks.join(u','));
        if (mask & kRatingNone)
            rating = QStringLiteral("(Rating IS NULL OR %1)").arg(rating);
        where << rating;
    }
    if (request.newSongs) {
        // Dates are ISO text: a song added on the day itself is later than
        // the bare date, as it is later than that day's midnight.
        where << QStringLiteral("DateAdded > ?");
        statement.params << request.today.addDays(-NewDaysValue(request.newDays)).toString(Qt::ISODate);
    }
    statement.sql = kSongColumns + table;
    if (!where.isEmpty())
        statement.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    statement.sql += QStringLiteral(" ORDER BY ") + SearchSortColumn(request.sortBy);
    return statement;
}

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

bool PassesMediaFilter(const QString& fileName, int mediaType)
{
    const QString last3 = fileName.right(3);
    if (mediaType == 2)
        return last3 == QLatin1String("mp3") || last3 == QLatin1String("wma") || last3 == QLatin1String("wav");
    if (mediaType == 3)
        return last3 == QLatin1String("mpg") || last3 == QLatin1String("wmv") || last3 == QLatin1String("avi") ||
               fileName.right(4) == QLatin1String("mpeg");
    return true;
}

QString LyricsMarker::Mark(const QString& fileName, const QString& hasLyrics)
{
    const QString sidePath = SyncLyricsPath(fileName);
    if (!sidePath.isEmpty() && SyncFileExists(sidePath))
        return QStringLiteral(" **");
    if (hasLyrics == QLatin1String("Y"))
        return QStringLiteral(" *");
    return {};
}

bool LyricsMarker::SyncFileExists(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash);
    const QString name = path.mid(slash + 1);
    // Each folder is looked at once per search.
    auto it = m_folders.constFind(folder);
    if (it == m_folders.constEnd()) {
        Folder entry;
        const QDir dir(folder);
        entry.exists = dir.exists();
        if (entry.exists)
            entry.xmlNames = dir.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Readable);
        it = m_folders.insert(folder, entry);
    }
    return it->exists && it->xmlNames.contains(name);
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
            row.Text = TrimBlanks(Text(stmt, 0));
            row.TitleArtist = Text(stmt, 1);
            outcome.rows.push_back(std::move(row));
        });
        if (!ran)
            return std::nullopt;
        outcome.listed = int(outcome.rows.size());
        if (outcome.listed == 0) {
            SearchResultRow none;
            none.Text = kNoMatchingArtist;
            none.TitleArtist = kNoMatchingSongs;
            outcome.rows.push_back(none);
        }
        return outcome;
    }

    const auto statement = SongSearchStatement(request);
    if (!statement)
        return std::nullopt;
    LyricsMarker marker;
    bool anyRow = false;
    const bool ran = ForEachRow(*statement, [&](sqlite3_stmt* stmt) {
        anyRow = true;
        if (Text(stmt, 6).toUpper() == QLatin1String("N"))
            return; // hidden songs are never listed
        SearchResultRow row;
        row.FileName = Text(stmt, 4);
        if (!PassesMediaFilter(row.FileName, request.mediaType))
            return;
        row.Artist = Text(stmt, 0);
        row.BandName = Text(stmt, 1);
        row.Title = Text(stmt, 2);
        row.Album = Text(stmt, 3);
        row.Duration = Text(stmt, 5);
        row.HasLyrics = Text(stmt, 7);
        row.SongYear = Text(stmt, 8);
        row.CDYear = Text(stmt, 9);
        row.Rating = Text(stmt, 10);
        row.Seconds = Text(stmt, 11);
        const QString mark = marker.Mark(row.FileName, row.HasLyrics);
        outcome.syncLegend |= mark == QLatin1String(" **");
        outcome.staticLegend |= mark == QLatin1String(" *");
        const QString artist = TrimBlanks(row.Artist), title = TrimBlanks(row.Title);
        row.Text = artist + QStringLiteral(" - ") + title + mark;
        row.TitleArtist = title + QStringLiteral(" - (") + artist + QStringLiteral(")") + mark;
        outcome.rows.push_back(std::move(row));
    });
    if (!ran)
        return std::nullopt;
    outcome.listed = int(outcome.rows.size());
    if (outcome.listed == 0 && anyRow) {
        SearchResultRow none;
        none.Text = kNoMatchingSongs;
        none.TitleArtist = kNoMatchingSongs;
        outcome.rows.push_back(none);
    }
    return outcome;
}
