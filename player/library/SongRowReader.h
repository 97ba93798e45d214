#pragma once
// Reading rows of the song statements into the song cache: the columns they
// select, in order, and a reader that keeps each repeating text once.
#include "player/library/SongCache.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace songrows {

// The song statements' columns, in order; Compilation is fetched and not used.
const QStringList& SongColumns();

enum Col { cTitle, cArtist, cAlbum, cBandName, cDuration, cSeconds, cSongYear, cCDYear, cFileName, cTrack,
           cRating, cCompilation, cDateAdded, cLastUpdated, cDisplay, cCount };

// Where each column goes in the cache (Compilation and Display are not kept).
constexpr SongCache::Field kNotKept = SongCache::FieldCount;
constexpr SongCache::Field kFieldOf[cCount] = {
    SongCache::Title,   SongCache::Artist, SongCache::Album,  SongCache::BandName, SongCache::Duration,
    SongCache::Seconds, SongCache::SongYear, SongCache::CDYear, SongCache::FileName, SongCache::Track,
    SongCache::Rating,  kNotKept,          SongCache::DateAdded, SongCache::LastUpdated, kNotKept};

bool IsHidden(const QString& display);

// Stored UTF-8 bytes as text.
QString ToText(std::string_view bytes);

// One column of the current row as the data layer gives it (numbers as
// text); the bytes live until the statement steps again.
struct ColumnBytes {
    std::string_view bytes;
    bool isNull = false;
    bool isText = false; // stored as text (not a number or a blob)
};
class ColumnReader {
public:
    ColumnBytes Read(sqlite3_stmt* stmt, int col);

private:
    // Numbers turned into text, one buffer per column read in a row.
    std::array<std::string, 32> m_numbers;
};

// Reads rows of a song statement into the cache. A text of the repeating
// columns (artist, album, band, years, dates ...) is kept once and shared by
// every row that holds it; titles and file names are kept per row.
class SongRowReader {
public:
    explicit SongRowReader(SongCache& cache) : m_cache(cache) {}

    // The statement's current row (columns in SongColumns() order), unless
    // its Display is "N"; the position of the row in the cache, or nothing.
    std::optional<size_t> Read(sqlite3_stmt* stmt);
    // The same from columns already read (`columns` in SongColumns() order).
    std::optional<size_t> Read(const ColumnBytes* columns);
    ColumnReader& Columns() { return m_reader; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using TextIds = std::unordered_map<std::string, SongCache::TextId, Hash, std::equal_to<>>;
    struct Last {
        std::string_view bytes; // the map's own key
        SongCache::TextId id = 0;
        bool valid = false;
    };

    static bool Hidden(const ColumnBytes& display);
    SongCache::TextId Unique(const ColumnBytes& column);
    SongCache::TextId Shared(const ColumnBytes& column, int col, bool trimmed);

    SongCache& m_cache;
    ColumnReader m_reader;
    TextIds m_ids, m_trimmedIds;
    std::array<Last, cCount> m_last;
};

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
// The prepared statement, or an empty one when it does not prepare.
Statement Prepare(sqlite3* db, const QString& sql);

} // namespace songrows
