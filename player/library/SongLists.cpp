#include "player/library/SongLists.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

void ResetLibraryState()
{
    List1.clear();
    lstAutoDJ.clear();
    gblnSongsLoaded = false;
    lstAlbums = AlbumList(AlbumList::Key::Artist, 0);
    lstAlbums2 = AlbumList(AlbumList::Key::Album, 0);
    lstAlbums3 = AlbumList(AlbumList::Key::Artist, 5);
    gstrFirstAlbumLetter.clear();
}

const AlbumListEntry& AlbumList::Row(int n) const
{
    if (n < 1 || n > Count())
        throw std::out_of_range("album list row");
    return m_rows[static_cast<size_t>(n - 1)];
}

QString AlbumList::Text(const AlbumListEntry& e, int column) const
{
    const bool byAlbum = m_key == Key::Album;
    switch (column) {
    case 0: return byAlbum ? e.Album : e.Artist;
    case 1: return e.FileName;
    case 2: return byAlbum ? e.Artist : e.Album;
    case 3: return e.Page;
    case 4: return e.BandName;
    case 5: return e.Year;
    case 6: return e.DateAdded;
    case 7: return e.LastUpdated;
    default: return {};
    }
}

QString AlbumList::Text(int n, int column) const { return Text(Row(n), column); }

bool AlbumList::Less(const AlbumListEntry& a, const AlbumListEntry& b) const
{
    return QString::compare(Text(a, m_sortColumn), Text(b, m_sortColumn), Qt::CaseInsensitive) < 0;
}

void AlbumList::SetSortKey(int column)
{
    m_sortColumn = column;
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [this](const AlbumListEntry& a, const AlbumListEntry& b) { return Less(a, b); });
}

void AlbumList::Add(AlbumListEntry entry)
{
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), entry,
                                     [this](const AlbumListEntry& a, const AlbumListEntry& b) { return Less(a, b); });
    m_rows.insert(at, std::move(entry));
}

void AlbumList::Assign(std::vector<AlbumListEntry> rows)
{
    m_rows = std::move(rows);
    SetSortKey(m_sortColumn);
}

namespace {

// The query's columns, in order; Compilation is fetched and not used.
const QStringList& SongColumns()
{
    static const QStringList columns = {
        QStringLiteral("Title"),    QStringLiteral("Artist"),      QStringLiteral("Album"),
        QStringLiteral("BandName"), QStringLiteral("Duration"),    QStringLiteral("Seconds"),
        QStringLiteral("SongYear"), QStringLiteral("CDYear"),      QStringLiteral("FileName"),
        QStringLiteral("Track"),    QStringLiteral("Rating"),      QStringLiteral("Compilation"),
        QStringLiteral("DateAdded"), QStringLiteral("LastUpdated"), QStringLiteral("Display")};
    return columns;
}

enum Col { cTitle, cArtist, cAlbum, cBandName, cDuration, cSeconds, cSongYear, cCDYear, cFileName, cTrack,
           cRating, cCompilation, cDateAdded, cLastUpdated, cDisplay, cCount };

struct GroupState {
    QString album, artist, band;
    int page = 1;
    int counter = 0;
};

bool IsHidden(const QString& display) { return display.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0; }

// A row of the query as text, columns in SongColumns() order.
SongListRow SongFromColumns(const std::function<QString(Col)>& text)
{
    SongListRow song;
    song.Artist = text(cArtist);
    song.Title = text(cTitle);
    song.BandName = text(cBandName);
    song.FileName = text(cFileName);
    song.Duration = text(cDuration);
    song.Album = text(cAlbum);
    song.Track = text(cTrack);
    song.Seconds = text(cSeconds);
    song.CDYear = text(cCDYear);
    song.Rating = text(cRating);
    song.DateAdded = text(cDateAdded).trimmed();
    song.LastUpdated = text(cLastUpdated).trimmed();
    song.SongYear = text(cSongYear);
    return song;
}

// The album lists and page numbers from visible songs already in list order.
SongLists GroupSongs(std::vector<SongListRow> songs)
{
    SongLists lists;
    GroupState state;
    for (const SongListRow& song : songs) {
        if (song.Album != state.album || song.Artist != state.artist) {
            // Every group counts towards the page, also one that lists nothing.
            if (++state.counter == 16) {
                state.counter = 1;
                ++state.page;
            }
            if (song.BandName == song.Artist) {
                AlbumListEntry entry{song.Artist, song.FileName, song.Album, QString::number(state.page),
                                     song.BandName, song.CDYear, song.DateAdded, song.LastUpdated};
                if (song.Album != state.album || song.BandName != state.band)
                    lists.byAlbum.push_back(entry);
                lists.byArtist.push_back(entry);
                if (entry.Year.isEmpty())
                    entry.Year = QStringLiteral("XXX");
                lists.byYear.push_back(std::move(entry));
            }
        }
        state.album = song.Album;
        state.artist = song.Artist;
        state.band = song.BandName;
    }
    lists.songs = std::move(songs);
    return lists;
}

// A column as the data layer would show it: "" for Null, numbers as text.
QString ColumnText(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_NULL: return {};
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, col)).toString();
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                 sqlite3_column_bytes(stmt, col));
    }
}

// Reads the columns of a statement's rows as text. A column that repeats
// the row before (artist, album, band of an album's songs) shares that
// row's string instead of allocating its own.
class RepeatingColumnReader {
public:
    QString Text(sqlite3_stmt* stmt, int col)
    {
        const int type = sqlite3_column_type(stmt, col);
        if (type == SQLITE_NULL || type == SQLITE_FLOAT)
            return ColumnText(stmt, col);
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(stmt, col));
        std::string& last = m_bytes[static_cast<size_t>(col)];
        QString& text = m_text[static_cast<size_t>(col)];
        if (text.isNull() || last.size() != size || std::memcmp(last.data(), bytes, size) != 0) {
            last.assign(bytes, size);
            text = QString::fromUtf8(bytes, static_cast<qsizetype>(size));
        }
        return text;
    }

private:
    std::array<std::string, cCount> m_bytes;
    std::array<QString, cCount> m_text;
};

// Steps the song query on the library connection, keeping only visible
// rows as text; nothing when the statement fails, with the engine's error
// in `error` for the caller to report.
std::optional<std::vector<SongListRow>> ReadVisibleSongs(const QString& sql, size_t expected, DbError& error)
{
    sqlite3* db = DatabaseConnection(Db::Libraries);
    if (!db) {
        error = {SQLITE_CANTOPEN, QStringLiteral("The database file cannot be opened."), false};
        return std::nullopt;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    if (prepared != SQLITE_OK) {
        error = {prepared, QString::fromUtf8(sqlite3_errmsg(db))};
        return std::nullopt;
    }
    std::vector<SongListRow> songs;
    songs.reserve(expected);
    RepeatingColumnReader reader;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (!IsHidden(reader.Text(stmt.get(), cDisplay)))
            songs.push_back(SongFromColumns([&](Col c) { return reader.Text(stmt.get(), c); }));
    }
    if (rc != SQLITE_DONE) {
        error = {rc, QString::fromUtf8(sqlite3_errmsg(db))};
        return std::nullopt;
    }
    return songs;
}

} // namespace

QString SongListQuery(const QString& quotedTable)
{
    const QString columns = SongColumns().join(QStringLiteral(", "));
    QStringList bandColumns = SongColumns();
    bandColumns[cArtist] = QStringLiteral("BandName As Artist");
    return QStringLiteral("SELECT DISTINCT %1 FROM %2 UNION ALL SELECT DISTINCT %3 FROM %2 WHERE Artist <> BandName")
        .arg(columns, quotedTable, bandColumns.join(QStringLiteral(", ")));
}

QString ListDateText(const QVariant& value) { return NullToString(value).trimmed(); }

QString SortFolded(const QString& text)
{
    QString folded = text;
    QChar* p = folded.data();
    const qsizetype n = folded.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i].isHighSurrogate() && i + 1 < n && p[i + 1].isLowSurrogate()) {
            const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(p[i], p[i + 1]));
            p[i] = QChar(QChar::highSurrogate(f));
            p[i + 1] = QChar(QChar::lowSurrogate(f));
            ++i;
        } else {
            p[i] = p[i].toCaseFolded();
        }
    }
    return folded;
}

void SortSongList(std::vector<SongListRow>& songs)
{
    struct Key {
        QString artist, album, title;
        size_t at;
    };
    // Songs of an album arrive together: fold a repeated artist or album
    // once and share the key.
    struct RepeatingFolder {
        QString last, folded;
        QString Fold(const QString& text)
        {
            if (folded.isNull() || text != last) {
                last = text;
                folded = SortFolded(text);
            }
            return folded;
        }
    } artists, albums;
    std::vector<Key> keys;
    keys.reserve(songs.size());
    for (size_t i = 0; i < songs.size(); ++i)
        keys.push_back({artists.Fold(songs[i].Artist), albums.Fold(songs[i].Album), SortFolded(songs[i].Title), i});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (const int c = QString::compare(a.artist, b.artist); c != 0)
            return c < 0;
        if (const int c = QString::compare(a.album, b.album); c != 0)
            return c < 0;
        return QString::compare(a.title, b.title) < 0;
    });
    std::vector<SongListRow> sorted;
    sorted.reserve(songs.size());
    for (const Key& k : keys)
        sorted.push_back(std::move(songs[k.at]));
    songs = std::move(sorted);
}

SongLists BuildSongLists(const QStringList& fieldNames, const std::vector<QVariantList>& rows)
{
    // Column positions by name, so the builder does not depend on the order
    // a caller's query used.
    int at[cCount];
    for (int c = 0; c < cCount; ++c) {
        at[c] = -1;
        for (int i = 0; i < fieldNames.size(); ++i)
            if (fieldNames.at(i).compare(SongColumns().at(c), Qt::CaseInsensitive) == 0) {
                at[c] = i;
                break;
            }
    }
    std::vector<SongListRow> songs;
    songs.reserve(rows.size());
    for (const QVariantList& row : rows) {
        const auto text = [&](Col c) { return at[c] < 0 ? QString() : NullToString(row.value(at[c])); };
        if (!IsHidden(text(cDisplay)))
            songs.push_back(SongFromColumns(text));
    }
    SongLists lists = GroupSongs(std::move(songs));
    // The song cache keeps artist order; equal artists stay in row order.
    std::stable_sort(lists.songs.begin(), lists.songs.end(), [](const SongListRow& a, const SongListRow& b) {
        return QString::compare(a.Artist, b.Artist, Qt::CaseInsensitive) < 0;
    });
    return lists;
}

void GetSongs(bool)
{
    ShowStatus(QStringLiteral("Please Wait...Retrieving Songs From Music Library Database..."));
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty()) {
        // Not a library table: nothing is queried and the lists stay.
        ShowErrorMessage({.message = QStringLiteral("An unexpected problem occurred while trying to access the Music Library."),
                          .module = QStringLiteral("frmVelmora"),
                          .procedure = QStringLiteral("GetSongs"),
                          .number = kErrCommandText,
                          .description = QStringLiteral("There is no music library named \"%1\".").arg(gstrCurrentMusicLibrary),
                          .fatal = false});
        return;
    }
    const auto count = GetRecordset(QStringLiteral("SELECT Count(*) FROM ") + table, Db::Libraries);
    if (!count)
        return;
    const QString sql = SongListQuery(table);
    DbError error;
    auto songs = ReadVisibleSongs(sql, static_cast<size_t>(std::max(0LL, count->Field(0).toLongLong())), error);
    if (!songs) {
        ReportQueryError(error, sql);
        return; // the lists stay
    }
    SortSongList(*songs);
    SongLists lists = GroupSongs(std::move(*songs));
    List1 = std::move(lists.songs);
    lstAlbums.Assign(std::move(lists.byArtist));
    lstAlbums2.Assign(std::move(lists.byAlbum));
    lstAlbums3.Assign(std::move(lists.byYear));
    gblnSongsLoaded = true;
}
