#pragma once
// The plain scan of a library table into the song cache: every visible row
// once, with a band copy (BandName as Artist) of each row whose Artist and
// BandName differ after all rows, in table order. These are the rows of
// the song query whenever every row has its own file name (each row is
// then distinct).
#include "player/library/SongCache.h"
#include "player/library/SongRowReader.h"

#include <QString>

#include <future>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

struct sqlite3;

// The scan of `quotedTable` on `db`; nothing when a file name is missing
// or repeats (the song query then decides) or the statement fails.
std::optional<SongCache> ScanVisibleSongs(sqlite3* db, const QString& quotedTable);

// The same scan of the database file at `path`, a large table read in up to
// `parts` spans of its rows at once, each on a connection and thread of its
// own (a span holds at least a few thousand rows).
std::optional<SongCache> ScanVisibleSongsInParts(const QString& path, const QString& quotedTable, int parts);

// Which rows a read takes, by their row number: those after `after` (when
// given) up to `upTo` (when given).
struct RowRange {
    std::optional<qint64> after, upTo;
};

// A table split for reading in parts: the row count and up to `parts`
// spans of row numbers in table order (one for a table of a few thousand
// rows), which together hold every row.
struct TableParts {
    qint64 rows = 0;
    std::vector<RowRange> ranges;
};
std::optional<TableParts> PartsOf(sqlite3* db, const QString& quotedTable, int parts);

// `select` (a statement without a WHERE clause) limited to the rows of
// `range`, prepared and bound; empty when it does not prepare.
songrows::Statement PrepareInRange(sqlite3* db, const QString& select, const RowRange& range);

// A connection of the calling thread's own to the database file at `path`
// (the program's comparisons registered), closed when dropped; empty when
// it cannot be opened.
using ReaderConnection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
ReaderConnection OpenReaderConnection(const QString& path);

// The rows of `quotedTable` of the database file at `path` read in up to
// `parts` spans at once (as PartsOf splits it): read(db, range, rows
// expected) runs for each span on a connection and thread of its own, the
// first span's on the calling thread. The parts in table order; nothing
// when any read failed.
template <typename Read>
auto ReadTableInParts(const QString& path, const QString& quotedTable, int parts, const Read& read)
    -> std::optional<std::vector<typename std::invoke_result_t<Read, sqlite3*, const RowRange&, qint64>::value_type>>
{
    using Part = typename std::invoke_result_t<Read, sqlite3*, const RowRange&, qint64>::value_type;
    const ReaderConnection db = OpenReaderConnection(path);
    if (!db)
        return std::nullopt;
    const std::optional<TableParts> table = PartsOf(db.get(), quotedTable, parts);
    if (!table)
        return std::nullopt;
    const qint64 expected = table->rows / qint64(table->ranges.size()) + 1;
    std::vector<std::future<std::optional<Part>>> others;
    for (size_t p = 1; p < table->ranges.size(); ++p)
        others.push_back(std::async(std::launch::async, [&path, &read, range = table->ranges[p], expected] {
            const ReaderConnection own = OpenReaderConnection(path);
            return own ? read(own.get(), range, expected) : std::optional<Part>();
        }));
    std::optional<std::vector<Part>> all(std::in_place);
    std::optional<Part> first = read(db.get(), table->ranges.front(), expected);
    if (first)
        all->push_back(std::move(*first));
    else
        all.reset();
    for (auto& other : others) {
        std::optional<Part> next = other.get();
        if (all && next)
            all->push_back(std::move(*next));
        else
            all.reset();
    }
    return all;
}
