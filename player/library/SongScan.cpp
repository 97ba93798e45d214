#include "player/library/SongScan.h"

#include "common/SqliteFunctions.h"
#include "player/library/SongRowReader.h"

#include <QFile>
#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

using namespace songrows;

namespace {

// A part of a table read at once holds at least this many rows.
constexpr qint64 kPartFrom = 2000;
constexpr qint64 kMostParts = 8;

// A row's file name by its hash: a part's names sorted so, tell at once
// whether a name repeats within the part or across parts.
struct FileKey {
    size_t hash = 0;
    size_t row = 0;
};

bool ByHash(const FileKey& a, const FileKey& b) { return a.hash < b.hash; }

// Rows of one scan before the band copies are added.
struct ScanPart {
    SongCache songs;
    std::vector<size_t> bandCopies; // rows whose Artist and BandName differ
    std::vector<FileKey> files;     // every row's, sorted by hash
};

const QString& FileOf(const ScanPart& part, const FileKey& key)
{
    return part.songs.Text(key.row, SongCache::FileName);
}

// Whether a file name of `a` is also one of `b` (both sorted by hash); a
// part checked against itself finds a name its rows share.
bool ShareAFile(const ScanPart& a, const ScanPart& b)
{
    const bool self = &a == &b;
    auto i = a.files.cbegin();
    auto j = b.files.cbegin();
    while (i != a.files.cend() && j != b.files.cend()) {
        if (i->hash < j->hash) {
            ++i;
        } else if (j->hash < i->hash) {
            ++j;
        } else {
            // The keys of this hash on both sides, compared by their names.
            const auto iEnd = std::find_if(i, a.files.cend(), [&](const FileKey& k) { return k.hash != i->hash; });
            const auto jEnd = std::find_if(j, b.files.cend(), [&](const FileKey& k) { return k.hash != j->hash; });
            for (auto x = i; x != iEnd; ++x)
                for (auto y = self ? x + 1 : j; y != jEnd; ++y)
                    if (FileOf(a, *x) == FileOf(b, *y))
                        return true;
            i = iEnd;
            j = jEnd;
        }
    }
    return false;
}

std::optional<ScanPart> ScanPartOf(sqlite3* db, const QString& quotedTable, const RowRange& range, qint64 expected)
{
    // Compilation is not read: a null stands in its place.
    QStringList columns = SongColumns();
    columns[cCompilation] = QStringLiteral("NULL");
    const Statement stmt = PrepareInRange(
        db, QStringLiteral("SELECT %1, Artist <> BandName FROM %2").arg(columns.join(QStringLiteral(", ")), quotedTable),
        range);
    if (!stmt)
        return std::nullopt;
    ScanPart part;
    part.songs.Reserve(size_t(std::max<qint64>(expected, 0)));
    part.files.reserve(size_t(std::max<qint64>(expected, 0)));
    SongRowReader reader(part.songs);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = stmt.get();
        if (sqlite3_column_type(s, cFileName) == SQLITE_NULL)
            return std::nullopt;
        const std::optional<size_t> at = reader.Read(s);
        if (!at)
            continue;
        part.files.push_back({qHash(part.songs.Text(*at, SongCache::FileName)), *at});
        if (sqlite3_column_int(s, cCount) == 1)
            part.bandCopies.push_back(*at);
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    std::sort(part.files.begin(), part.files.end(), ByHash);
    if (ShareAFile(part, part))
        return std::nullopt;
    return part;
}

// Parts joined in table order, each shared text kept once: the texts the
// rows joined so far share are known by their content as each part comes.
class JoinedParts {
public:
    explicit JoinedParts(ScanPart first) : m_into(std::move(first))
    {
        SongCache& into = m_into.songs;
        std::vector<bool> sharedId(into.TextCount(), false);
        for (size_t r = 0; r < into.size(); ++r)
            for (int f = 0; f < SongCache::FieldCount; ++f)
                if (IsShared(f))
                    sharedId[into.Id(r, SongCache::Field(f))] = true;
        for (SongCache::TextId id = 1; id < into.TextCount(); ++id)
            if (sharedId[id])
                m_shared.insert(into.TextOf(id), id);
    }

    // `next`'s rows after those joined; false when a file name is in both.
    bool Add(ScanPart next)
    {
        if (ShareAFile(m_into, next))
            return false;
        SongCache& into = m_into.songs;
        constexpr SongCache::TextId kNew = std::numeric_limits<SongCache::TextId>::max();
        std::vector<SongCache::TextId> idOf(next.songs.TextCount(), kNew);
        idOf[0] = 0;
        const size_t offset = into.size();
        for (size_t r = 0; r < next.songs.size(); ++r) {
            SongCache::Row row = next.songs.RowIds(r);
            for (int f = 0; f < SongCache::FieldCount; ++f) {
                SongCache::TextId& id = idOf[row.at[f]];
                if (id == kNew) {
                    const QString& text = next.songs.TextOf(row.at[f]);
                    if (!IsShared(f)) {
                        id = into.AddText(text);
                    } else if (const auto found = m_shared.constFind(text); found != m_shared.constEnd()) {
                        id = found.value();
                    } else {
                        id = into.AddText(text);
                        m_shared.insert(text, id);
                    }
                }
                row.at[f] = id;
            }
            into.AppendRow(row);
        }
        for (const size_t at : next.bandCopies)
            m_into.bandCopies.push_back(offset + at);
        for (FileKey& key : next.files)
            key.row += offset;
        std::vector<FileKey> files;
        files.reserve(m_into.files.size() + next.files.size());
        std::merge(m_into.files.cbegin(), m_into.files.cend(), next.files.cbegin(), next.files.cend(),
                   std::back_inserter(files), ByHash);
        m_into.files = std::move(files);
        return true;
    }

    ScanPart Take() { return std::move(m_into); }

private:
    static bool IsShared(int f) { return f != SongCache::Title && f != SongCache::FileName; }

    ScanPart m_into;
    QHash<QString, SongCache::TextId> m_shared;
};

// The band copies follow every row, as the song query's second half does.
SongCache WithBandCopies(ScanPart part)
{
    for (const size_t at : part.bandCopies) {
        SongCache::Row copy = part.songs.RowIds(at);
        copy.at[SongCache::Artist] = copy.at[SongCache::BandName];
        part.songs.AppendRow(copy);
    }
    return std::move(part.songs);
}

} // namespace

Statement PrepareInRange(sqlite3* db, const QString& select, const RowRange& range)
{
    QString sql = select + QStringLiteral(" WHERE 1");
    if (range.after)
        sql += QStringLiteral(" AND rowid > :after");
    if (range.upTo)
        sql += QStringLiteral(" AND rowid <= :upTo");
    Statement stmt = Prepare(db, sql);
    if (!stmt)
        return stmt;
    for (const auto& [name, value] : {std::pair{":after", range.after}, std::pair{":upTo", range.upTo}})
        if (value && sqlite3_bind_int64(stmt.get(), sqlite3_bind_parameter_index(stmt.get(), name), *value) != SQLITE_OK)
            return Statement(nullptr, sqlite3_finalize);
    return stmt;
}

std::optional<TableParts> PartsOf(sqlite3* db, const QString& quotedTable, int parts)
{
    // Each on its own, so that each is a look-up (the ends of the row
    // numbers, the table's page count): asked together they cost a pass
    // over every row before the parts could start.
    const Statement ends = Prepare(db, QStringLiteral("SELECT (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)")
                                           .arg(quotedTable));
    const Statement count = Prepare(db, QStringLiteral("SELECT Count(*) FROM ") + quotedTable);
    if (!ends || !count || sqlite3_step(ends.get()) != SQLITE_ROW || sqlite3_step(count.get()) != SQLITE_ROW)
        return std::nullopt;
    const qint64 first = sqlite3_column_int64(ends.get(), 0);
    const qint64 last = sqlite3_column_int64(ends.get(), 1);
    TableParts table;
    table.rows = sqlite3_column_int64(count.get(), 0);
    parts = int(std::clamp<qint64>(std::min<qint64>(parts, table.rows / kPartFrom), 1, kMostParts));
    // Each part reads its span of row numbers in table order; the first
    // and the last are open, so rows added meanwhile are read too.
    table.ranges.assign(size_t(parts), RowRange{});
    const double width = (double(last) - double(first)) / parts;
    for (int p = 0; p + 1 < parts; ++p) {
        const qint64 bound = first + qint64(width * (p + 1));
        table.ranges[size_t(p)].upTo = bound;
        table.ranges[size_t(p) + 1].after = bound;
    }
    return table;
}

std::optional<SongCache> ScanVisibleSongs(sqlite3* db, const QString& quotedTable)
{
    const std::optional<TableParts> table = PartsOf(db, quotedTable, 1);
    if (!table)
        return std::nullopt;
    std::optional<ScanPart> all = ScanPartOf(db, quotedTable, RowRange{}, table->rows);
    if (!all)
        return std::nullopt;
    return WithBandCopies(std::move(*all));
}

std::optional<SongCache> ScanVisibleSongsInParts(const QString& path, const QString& quotedTable, int parts)
{
    std::optional<std::vector<ScanPart>> read =
        ReadTableInParts(path, quotedTable, parts, [&quotedTable](sqlite3* db, const RowRange& range, qint64 expected) {
            return ScanPartOf(db, quotedTable, range, expected);
        });
    if (!read)
        return std::nullopt;
    if (read->size() == 1)
        return WithBandCopies(std::move(read->front()));
    // A part's rows follow the part's before it.
    JoinedParts songs(std::move(read->front()));
    for (size_t p = 1; p < read->size(); ++p)
        if (!songs.Add(std::move((*read)[p])))
            return std::nullopt;
    return WithBandCopies(songs.Take());
}

ReaderConnection OpenReaderConnection(const QString& path)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    ReaderConnection db(raw, sqlite3_close);
    if (rc != SQLITE_OK)
        return ReaderConnection(nullptr, sqlite3_close);
    sqlite3_busy_timeout(raw, 5000);
    // Names compare as on the program's own connections.
    RegisterVelmoraSqlFunctions(raw);
    return db;
}
