#include "player/library/SongScan.h"

#include "common/SqliteFunctions.h"
#include "player/library/SongRowReader.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <future>
#include <limits>
#include <vector>

using namespace songrows;

namespace {

// A part of a table read at once holds at least this many rows.
constexpr qint64 kPartFrom = 2000;

// Rows of one scan before the band copies are added.
struct ScanPart {
    SongCache songs;
    std::vector<size_t> bandCopies; // rows whose Artist and BandName differ
    QSet<QString> files;
};

// Which rows a scan reads, by their row number: those after `after` (when
// given) up to `upTo` (when given).
struct RowRange {
    std::optional<qint64> after, upTo;
};

std::optional<ScanPart> ScanPartOf(sqlite3* db, const QString& quotedTable, const RowRange& range, qint64 expected)
{
    // Compilation is not read: a null stands in its place.
    QStringList columns = SongColumns();
    columns[cCompilation] = QStringLiteral("NULL");
    QString sql = QStringLiteral("SELECT %1, Artist <> BandName FROM %2 WHERE 1")
                      .arg(columns.join(QStringLiteral(", ")), quotedTable);
    if (range.after)
        sql += QStringLiteral(" AND rowid > :after");
    if (range.upTo)
        sql += QStringLiteral(" AND rowid <= :upTo");
    const Statement stmt = Prepare(db, sql);
    if (!stmt)
        return std::nullopt;
    for (const auto& [name, value] : {std::pair{":after", range.after}, std::pair{":upTo", range.upTo}})
        if (value && sqlite3_bind_int64(stmt.get(), sqlite3_bind_parameter_index(stmt.get(), name), *value) != SQLITE_OK)
            return std::nullopt;
    ScanPart part;
    part.songs.Reserve(size_t(std::max<qint64>(expected, 0)));
    part.files.reserve(qsizetype(std::max<qint64>(expected, 0)));
    SongRowReader reader(part.songs);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = stmt.get();
        if (sqlite3_column_type(s, cFileName) == SQLITE_NULL)
            return std::nullopt;
        const std::optional<size_t> at = reader.Read(s);
        if (!at)
            continue;
        const QString& file = part.songs.Text(*at, SongCache::FileName);
        if (part.files.contains(file))
            return std::nullopt;
        part.files.insert(file);
        if (sqlite3_column_int(s, cCount) == 1)
            part.bandCopies.push_back(*at);
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return part;
}

// `second`'s rows after `first`'s, each shared text kept once; nothing
// when a file name is in both.
std::optional<ScanPart> Merge(ScanPart first, ScanPart second)
{
    for (const QString& file : std::as_const(second.files))
        if (first.files.contains(file))
            return std::nullopt;
    using F = SongCache::Field;
    const auto isShared = [](int f) { return f != F::Title && f != F::FileName; };
    SongCache& into = first.songs;
    // The texts the first part's rows share, by their content.
    std::vector<bool> sharedId(into.TextCount(), false);
    for (size_t r = 0; r < into.size(); ++r)
        for (int f = 0; f < F::FieldCount; ++f)
            if (isShared(f))
                sharedId[into.Id(r, F(f))] = true;
    QHash<QString, SongCache::TextId> shared;
    for (SongCache::TextId id = 1; id < into.TextCount(); ++id)
        if (sharedId[id])
            shared.insert(into.TextOf(id), id);
    constexpr SongCache::TextId kNew = std::numeric_limits<SongCache::TextId>::max();
    std::vector<SongCache::TextId> idOf(second.songs.TextCount(), kNew);
    idOf[0] = 0;
    const size_t offset = into.size();
    for (size_t r = 0; r < second.songs.size(); ++r) {
        SongCache::Row row = second.songs.RowIds(r);
        for (int f = 0; f < F::FieldCount; ++f) {
            SongCache::TextId& id = idOf[row.at[f]];
            if (id == kNew) {
                const QString& text = second.songs.TextOf(row.at[f]);
                if (!isShared(f)) {
                    id = into.AddText(text);
                } else if (const auto found = shared.constFind(text); found != shared.constEnd()) {
                    id = found.value();
                } else {
                    id = into.AddText(text);
                    shared.insert(text, id);
                }
            }
            row.at[f] = id;
        }
        into.AppendRow(row);
    }
    for (const size_t at : second.bandCopies)
        first.bandCopies.push_back(offset + at);
    return first;
}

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

struct RowSpan {
    qint64 first = 0, last = 0, count = 0;
};
std::optional<RowSpan> SpanOf(sqlite3* db, const QString& quotedTable)
{
    const Statement stmt = Prepare(db, QStringLiteral("SELECT min(rowid), max(rowid), Count(*) FROM ") + quotedTable);
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return std::nullopt;
    return RowSpan{sqlite3_column_int64(stmt.get(), 0), sqlite3_column_int64(stmt.get(), 1),
                   sqlite3_column_int64(stmt.get(), 2)};
}

} // namespace

std::optional<SongCache> ScanVisibleSongs(sqlite3* db, const QString& quotedTable)
{
    const std::optional<RowSpan> span = SpanOf(db, quotedTable);
    if (!span)
        return std::nullopt;
    std::optional<ScanPart> all = ScanPartOf(db, quotedTable, RowRange{}, span->count);
    if (!all)
        return std::nullopt;
    return WithBandCopies(std::move(*all));
}

std::optional<SongCache> ScanVisibleSongsInParts(const QString& path, const QString& quotedTable, int parts)
{
    const ReaderConnection db = OpenReaderConnection(path);
    if (!db)
        return std::nullopt;
    const std::optional<RowSpan> span = SpanOf(db.get(), quotedTable);
    if (!span)
        return std::nullopt;
    parts = std::clamp<qint64>(std::min<qint64>(parts, span->count / kPartFrom), 1, 8);
    if (parts == 1)
        return ScanVisibleSongs(db.get(), quotedTable);
    // Each part reads its span of row numbers in table order; a part's rows
    // follow the part's before it. The first part is read here.
    std::vector<RowRange> ranges(static_cast<size_t>(parts), RowRange{});
    const double width = (double(span->last) - double(span->first)) / parts;
    for (int p = 0; p + 1 < parts; ++p) {
        const qint64 bound = span->first + qint64(width * (p + 1));
        ranges[size_t(p)].upTo = bound;
        ranges[size_t(p) + 1].after = bound;
    }
    const qint64 expected = span->count / parts + 1;
    std::vector<std::future<std::optional<ScanPart>>> others;
    for (int p = 1; p < parts; ++p)
        others.push_back(std::async(std::launch::async, [&path, &quotedTable, range = ranges[size_t(p)], expected] {
            const ReaderConnection own = OpenReaderConnection(path);
            return own ? ScanPartOf(own.get(), quotedTable, range, expected) : std::optional<ScanPart>();
        }));
    std::optional<ScanPart> songs = ScanPartOf(db.get(), quotedTable, ranges.front(), expected);
    for (auto& other : others) {
        std::optional<ScanPart> next = other.get();
        if (songs && next)
            songs = Merge(std::move(*songs), std::move(*next));
        else
            songs.reset();
    }
    if (!songs)
        return std::nullopt;
    return WithBandCopies(std::move(*songs));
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
