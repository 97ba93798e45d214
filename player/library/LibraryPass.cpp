#include "player/library/LibraryPass.h"

#include "common/Database.h"
#include "player/library/SongRowReader.h"
#include "player/library/SongScan.h"

#include <QHash>
#include <QSet>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

using namespace songrows;

namespace {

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
        m_last->lastRow = std::max(m_last->lastRow, row);
        ++m_last->count;
    }
    // Another part's tally of the same column added to this one.
    void Add(const TextTally& other)
    {
        for (const auto& [bytes, entry] : other.m_texts) {
            Entry& e = m_texts[bytes];
            e.lastRow = std::max(e.lastRow, entry.lastRow);
            e.count += entry.count;
        }
        m_nulls += other.m_nulls;
        m_allText = m_allText && other.m_allText;
        m_last = nullptr;
    }
    bool AllText() const { return m_allText; }
    qint64 Nulls() const { return m_nulls; }
    // f(text, its case-blind key, entry) for every distinct text.
    template <typename F> void ForEach(F&& f) const
    {
        for (const auto& [bytes, entry] : m_texts) {
            const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
            f(text, SortFolded(text), entry);
        }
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
    tally.ForEach([&](const QString& text, const QString& key, const TextTally::Entry&) {
        if (!(withoutEmpty && text.isEmpty()))
            keys.insert(key);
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
    rating.ForEach([&](const QString& text, const QString&, const TextTally::Entry& e) {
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

// The union of artist and band names: one entry per case-blind name; the
// union keeps the last of equal names it is given, every artist (in table
// order) before every band, so a band spelling wins over any artist one.
QStringList ArtistNames(const TextTally& artist, const TextTally& band)
{
    struct Choice {
        QString name;
        qint64 artistRow = -1;
        qint64 bandRow = -1;
    };
    QHash<QString, Choice> classes;
    artist.ForEach([&](const QString& text, const QString& key, const TextTally::Entry& e) {
        Choice& c = classes[key];
        if (e.lastRow > c.artistRow) {
            c.artistRow = e.lastRow;
            if (c.bandRow < 0)
                c.name = text;
        }
    });
    band.ForEach([&](const QString& text, const QString& key, const TextTally::Entry& e) {
        Choice& c = classes[key];
        if (e.lastRow > c.bandRow) {
            c.bandRow = e.lastRow;
            c.name = text;
        }
    });
    // Folded keys in plain order are the library's case-blind order.
    std::vector<std::pair<QString, QString>> ordered;
    ordered.reserve(size_t(classes.size()));
    for (auto it = classes.cbegin(); it != classes.cend(); ++it)
        ordered.emplace_back(it.key(), it->name);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    names.reserve(qsizetype(ordered.size()));
    for (auto& [key, name] : ordered)
        names.append(std::move(name));
    return names;
}

// What tells whether the library file changed since the reads began:
// commits of other connections, the libraries connection's own writes and
// schema changes.
struct Stamp {
    sqlite3* db = nullptr;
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

std::optional<Stamp> ReadStamp()
{
    sqlite3* db = DatabaseConnection(Db::Libraries);
    if (!db)
        return std::nullopt;
    const auto data = Pragma(db, "PRAGMA data_version");
    const auto schema = Pragma(db, "PRAGMA schema_version");
    if (!data || !schema)
        return std::nullopt;
    return Stamp{db, *data, *schema, sqlite3_total_changes64(db)};
}

// The name and rating columns of some rows, tallied.
struct Tallies {
    TextTally artist, band, album, rating, genre;
    qint64 rows = 0;

    void Add(const Tallies& other)
    {
        artist.Add(other.artist);
        band.Add(other.band);
        album.Add(other.album);
        rating.Add(other.rating);
        genre.Add(other.genre);
        rows += other.rows;
    }
};

std::optional<Tallies> TallyRows(sqlite3* db, const QString& quotedTable, const RowRange& range)
{
    // The row's own number orders "last": the artist query's union meets
    // equal names in that order whatever index it walks.
    const Statement stmt =
        PrepareInRange(db, QStringLiteral("SELECT rowid, Artist, BandName, Album, Rating, Genre FROM ") + quotedTable,
                       range);
    if (!stmt)
        return std::nullopt;
    ColumnReader read;
    Tallies t;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = stmt.get();
        const qint64 row = sqlite3_column_int64(s, 0);
        t.artist.Add(read.Read(s, 1), row);
        t.band.Add(read.Read(s, 2), row);
        t.album.Add(read.Read(s, 3), row);
        t.rating.Add(read.Read(s, 4), row);
        t.genre.Add(read.Read(s, 5), row);
        ++t.rows;
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return t;
}

LibrarySummary SummaryOf(const Tallies& t)
{
    LibrarySummary summary;
    if (t.artist.AllText() && t.band.AllText() && t.album.AllText() && t.genre.AllText() && t.rating.AllText())
        summary.figures = Figures(t.rows, t.artist, t.album, t.genre, t.rating);
    if (t.artist.AllText() && t.band.AllText())
        summary.artistNames = ArtistNames(t.artist, t.band);
    return summary;
}

} // namespace

std::optional<LibrarySummary> ReadLibrarySummary(sqlite3* db, const QString& quotedTable)
{
    const std::optional<Tallies> t = TallyRows(db, quotedTable, RowRange{});
    if (!t)
        return std::nullopt;
    return SummaryOf(*t);
}

std::optional<LibrarySummary> ReadLibrarySummaryInParts(const QString& path, const QString& quotedTable, int parts)
{
    std::optional<std::vector<Tallies>> read =
        ReadTableInParts(path, quotedTable, parts, [&quotedTable](sqlite3* db, const RowRange& range, qint64) {
            return TallyRows(db, quotedTable, range);
        });
    if (!read)
        return std::nullopt;
    Tallies& all = read->front();
    for (size_t p = 1; p < read->size(); ++p)
        all.Add((*read)[p]);
    return SummaryOf(all);
}

// --- The start-up's shared reads ------------------------------------------------

struct LibraryPassScope::Reads {
    QString table;
    Stamp stamp;
    std::future<std::optional<LibrarySummary>> summaryRead;
    std::future<std::optional<SongLists>> listsRead;
    std::optional<LibrarySummary> summary;
};

namespace {

LibraryPassScope::Reads* gReads = nullptr;

// The open scope's reads when they are of `quotedTable` and the library is
// as it was when they began.
LibraryPassScope::Reads* CurrentReads(const QString& quotedTable)
{
    if (!gReads || gReads->table != quotedTable)
        return nullptr;
    const std::optional<Stamp> now = ReadStamp();
    return now && *now == gReads->stamp ? gReads : nullptr;
}

} // namespace

LibraryPassScope::LibraryPassScope(const QString& quotedTable)
{
    // One scope at a time; a read begins only between transactions, so the
    // threads see what the libraries connection sees.
    if (gReads || quotedTable.isEmpty())
        return;
    const std::optional<Stamp> stamp = ReadStamp();
    if (!stamp || !sqlite3_get_autocommit(stamp->db))
        return;
    const QString path = DatabasePath(Db::Libraries);
    auto reads = std::make_unique<Reads>();
    reads->table = quotedTable;
    reads->stamp = *stamp;
    // The window's building keeps a core; the names' scan takes a part of
    // the others (it is needed first, the song scan holds more work).
    const int cores = QThread::idealThreadCount();
    const int nameParts = std::clamp(cores / 4, 1, 2);
    const int songParts = std::max(cores - 1 - nameParts, 1);
    reads->summaryRead = std::async(std::launch::async, [path, quotedTable, nameParts] {
        return ReadLibrarySummaryInParts(path, quotedTable, nameParts);
    });
    // The album lists are ordered there too, as the lists stand now.
    reads->listsRead = std::async(std::launch::async, [path, quotedTable, songParts,
                                                       shapes = AlbumListShapes()]() -> std::optional<SongLists> {
        std::optional<SongCache> songs = ScanVisibleSongsInParts(path, quotedTable, songParts);
        if (!songs)
            return std::nullopt;
        return ListsFromSongs(std::move(*songs), shapes);
    });
    m_reads = std::move(reads);
    gReads = m_reads.get();
}

LibraryPassScope::~LibraryPassScope()
{
    if (!m_reads)
        return;
    gReads = nullptr;
    // The futures wait for their threads as they go.
}

const LibrarySummary* SharedLibrarySummary(const QString& quotedTable)
{
    LibraryPassScope::Reads* reads = CurrentReads(quotedTable);
    if (!reads)
        return nullptr;
    if (reads->summaryRead.valid())
        reads->summary = reads->summaryRead.get();
    return reads->summary ? &*reads->summary : nullptr;
}

std::optional<SongLists> TakeSharedSongLists(const QString& quotedTable)
{
    LibraryPassScope::Reads* reads = CurrentReads(quotedTable);
    if (!reads || !reads->listsRead.valid())
        return std::nullopt;
    return reads->listsRead.get();
}
