#pragma once
// The song cache's storage: every distinct text once, and per row thirteen
// indexes into those texts. A library of tens of thousands of songs repeats
// the same artist, album, band, year and date texts on every song of an
// album; a row of indexes keeps the cache small and cheap to build, sort
// and free.
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

struct SongListRow;

class SongCache {
public:
    // A row's fields, in the order of the cache's columns.
    enum Field : std::uint8_t {
        Artist, Title, BandName, FileName, Duration, Album, Track, Seconds, CDYear, Rating, DateAdded,
        LastUpdated, SongYear, FieldCount
    };
    using TextId = std::uint32_t;
    struct Row {
        TextId at[FieldCount] = {};
    };

    SongCache() = default;
    SongCache(std::initializer_list<SongListRow> rows);

    size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    void clear();

    const QString& Text(size_t row, Field field) const { return m_texts[m_rows[row].at[field]]; }
    const QString& TextOf(TextId id) const { return m_texts[id]; }
    TextId Id(size_t row, Field field) const { return m_rows[row].at[field]; }
    size_t TextCount() const { return m_texts.size(); }

    // A row as a plain record, and all rows so (for readers that want whole rows).
    SongListRow RowAt(size_t row) const;
    std::vector<SongListRow> Rows() const;

    // Building: a text kept as it is (a new id each time; the empty text
    // is always id 0), a row of ids, a whole record.
    TextId AddText(QString text);
    void AppendRow(const Row& row) { m_rows.push_back(row); }
    void Append(const SongListRow& row);
    const Row& RowIds(size_t row) const { return m_rows[row]; }
    // Puts the rows in the order given by `order` (row positions).
    void Reorder(const std::vector<std::uint32_t>& order);
    void Reserve(size_t rows) { m_rows.reserve(rows); }

private:
    std::vector<QString> m_texts{QString()};
    std::vector<Row> m_rows;
};
