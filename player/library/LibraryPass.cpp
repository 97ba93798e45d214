#include "player/library/LibraryPass.h"

#include "common/Database.h"
#include "player/library/SongLists.h"
#include "player/library/SongRowReader.h"

#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

using namespace songrows;

namespace {

// The pass's columns after the song columns.
enum ExtraCol { cDiffers = cCount, cGenre };

// The distinct texts of one column with how often and where last each
// came, and how many rows hold a null.
class TextTally {
public:
    struct Entry {
        qint64 lastRow = -1;
        qint64 count = 0;
    };
    void Add(const ColumnBytes& column, qint64 row)
    {
        if (column.isNull) {
            ++m_nulls;
            return;
        }
        if (!column.isText) {
            m_allText = false;
            return;
        }
        // Songs of an album arrive together: most texts repeat the row before.
        if (!m_last || m_lastBytes != column.bytes) {
            m_last = &m_texts[std::string(column.bytes)];
            m_lastBytes.assign(column.bytes);
        }
        m_last->lastRow = row;
        ++m_last->count;
    }
    bool AllText() const { return m_allText; }
    qint64 Nulls() const { return m_nulls; }
    template <typename F> void ForEach(F&& f) const
    {
        for (const auto& [bytes, entry] : m_texts)
            f(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())), entry);
    }

private:
    std::unordered_map<std::string, Entry> m_texts;
    std::string m_lastBytes;
    Entry* m_last = nullptr;
    qint64 m_nulls = 0;
    bool m_allText = true;
};

// How many distinct values the library's case-blind comparison sees (a
// null counts once).
qint64 DistinctCount(const TextTally& tally, bool withoutEmpty)
{
    QSet<QString> keys;
    tally.ForEach([&](const QString& text, const TextTally::Entry&) {
        if (!(withoutEmpty && text.isEmpty()))
            keys.insert(SortFolded(text));
    });
    return keys.size() + (!withoutEmpty && tally.Nulls() > 0 ? 1 : 0);
}

LibraryFigures Figures(qint64 rows, const TextTally& artist, const TextTally& album, const TextTally& genre,
                       const TextTally& rating)
{
    LibraryFigures figures;
    figures.songs = rows;
    figures.artists = DistinctCount(artist, false);
    figures.albums = DistinctCount(album, false);
    figures.genres = DistinctCount(genre, true);
    // Ratings compare as text, as the statements spell them.
    const auto isOneOf = [](const QString& text, std::initializer_list<const char*> values) {
        return std::any_of(values.begin(), values.end(), [&](const char* v) {
            return text.compare(QLatin1String(v), Qt::CaseInsensitive) == 0;
        });
    };
    rating.ForEach([&](const QString& text, const TextTally::Entry& e) {
        if (isOneOf(text, {"1", "2", "3"}))
            figures.thumbsUp += e.count;
        else if (isOneOf(text, {"-1", "-2", "-3"}))
            figures.thumbsDown += e.count;
        else if (isOneOf(text, {"0", ""}))
            figures.noRatings += e.count;
    });
    figures.noRatings += rating.Nulls();
    return figures;
}

// The union of artist and band names: one entry per case-blind name, the
// band spelling of the last row that has one before any artist spelling
// (the union keeps the last of equal names it is given, artists first).
QStringList ArtistNames(const TextTally& artist, const TextTally& band)
{
    struct Choice {
        QString name;
        qint64 artistRow = -1;
        qint64 bandRow = -1;
    };
    QHash<QString, Choice> classes;
    artist.ForEach([&](const QString& text, const TextTally::Entry& e) {
        Choice& c = classes[SortFolded(text)];
        if (c.bandRow < 0 && e.lastRow > c.artistRow) {
            c.artistRow = e.lastRow;
            c.name = text;
        }
    });
    band.ForEach([&](const QString& text, const TextTally::Entry& e) {
        Choice& c = classes[SortFolded(text)];
        if (e.lastRow > c.bandRow) {
            c.bandRow = e.lastRow;
            c.name = text;
        }
    });
    QStringList names;
    names.reserve(classes.size());
    for (const Choice& c : std::as_const(classes))
        names.append(c.name);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

qint64 RowCount(sqlite3* db, const QString& quotedTable)
{
    const Statement stmt = Prepare(db, QStringLiteral("SELECT Count(*) FROM ") + quotedTable);
    return stmt && sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int64(stmt.get(), 0) : 0;
}

// What tells whether the library file changed between two asks: commits
// of other connections, this connection's own writes and schema changes.
struct Stamp {
    sqlite3* db = nullptr;
    QString table;
    qint64 dataVersion = -1;
    qint64 schemaVersion = -1;
    qint64 changes = -1;
    bool operator==(const Stamp&) const = default;
};

std::optional<qint64> Pragma(sqlite3* db, const char* sql)
{
    const Statement stmt = Prepare(db, QString::fromLatin1(sql));
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(stmt.get(), 0);
}

std::optional<Stamp> ReadStamp(sqlite3* db, const QString& quotedTable)
{
    const auto data = Pragma(db, "PRAGMA data_version");
    const auto schema = Pragma(db, "PRAGMA schema_version");
    if (!data || !schema)
        return std::nullopt;
    return Stamp{db, quotedTable, *data, *schema, sqlite3_total_changes64(db)};
}

int gScopes = 0;
std::optional<LibraryPass> gPass;
Stamp gStamp;

} // namespace

std::optional<LibraryPass> RunLibraryPass(sqlite3* db, const QString& quotedTable)
{
    // Compilation is not read: a null stands in its place.
    QStringList columns = SongColumns();
    columns[cCompilation] = QStringLiteral("NULL");
    const Statement stmt = Prepare(db, QStringLiteral("SELECT %1, Artist <> BandName, Genre FROM %2")
                                           .arg(columns.join(QStringLiteral(", ")), quotedTable));
    if (!stmt)
        return std::nullopt;
    const qint64 expected = RowCount(db, quotedTable);
    SongCache songs;
    songs.Reserve(size_t(std::max<qint64>(expected, 0)));
    SongRowReader reader(songs);
    ColumnReader& read = reader.Columns();
    bool songsValid = true;
    QSet<QString> files;
    files.reserve(qsizetype(expected));
    std::vector<size_t> bandCopies;
    TextTally artist, band, album, genre, rating;
    qint64 rows = 0;
    int rc = SQLITE_OK;
    ColumnBytes row[cCount];
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = stmt.get();
        // The figures and the artist list count every row, hidden or not.
        row[cArtist] = read.Read(s, cArtist);
        row[cBandName] = read.Read(s, cBandName);
        row[cAlbum] = read.Read(s, cAlbum);
        row[cRating] = read.Read(s, cRating);
        artist.Add(row[cArtist], rows);
        band.Add(row[cBandName], rows);
        album.Add(row[cAlbum], rows);
        rating.Add(row[cRating], rows);
        genre.Add(read.Read(s, cGenre), rows);
        ++rows;
        if (!songsValid)
            continue;
        row[cFileName] = read.Read(s, cFileName);
        if (row[cFileName].isNull) {
            // Rows are then not all distinct: the song query decides.
            songsValid = false;
            continue;
        }
        row[cDisplay] = read.Read(s, cDisplay);
        for (const int c : {cTitle, cDuration, cSeconds, cSongYear, cCDYear, cTrack, cDateAdded, cLastUpdated})
            row[c] = read.Read(s, c);
        const std::optional<size_t> at = reader.Read(row);
        if (!at)
            continue;
        const QString& file = songs.Text(*at, SongCache::FileName);
        if (files.contains(file)) {
            songsValid = false;
            continue;
        }
        files.insert(file);
        if (sqlite3_column_int(s, cDiffers) == 1)
            bandCopies.push_back(*at);
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    LibraryPass pass;
    if (songsValid) {
        // The band copies follow every row, as the song query's second half does.
        for (const size_t at : bandCopies) {
            SongCache::Row copy = songs.RowIds(at);
            copy.at[SongCache::Artist] = copy.at[SongCache::BandName];
            songs.AppendRow(copy);
        }
        pass.songs = std::move(songs);
    }
    if (artist.AllText() && band.AllText() && album.AllText() && genre.AllText() && rating.AllText())
        pass.figures = Figures(rows, artist, album, genre, rating);
    if (artist.AllText() && band.AllText())
        pass.artistNames = ArtistNames(artist, band);
    return pass;
}

LibraryPassScope::LibraryPassScope() { ++gScopes; }

LibraryPassScope::~LibraryPassScope()
{
    if (--gScopes == 0) {
        gPass.reset();
        gStamp = {};
    }
}

LibraryPass* SharedLibraryPass(const QString& quotedTable)
{
    if (gScopes == 0)
        return nullptr;
    sqlite3* db = DatabaseConnection(Db::Libraries);
    if (!db)
        return nullptr;
    const std::optional<Stamp> stamp = ReadStamp(db, quotedTable);
    if (!stamp)
        return nullptr;
    if (gPass && gStamp == *stamp)
        return &*gPass;
    gPass = RunLibraryPass(db, quotedTable);
    gStamp = gPass ? *stamp : Stamp{};
    return gPass ? &*gPass : nullptr;
}
