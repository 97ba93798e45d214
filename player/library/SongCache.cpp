/*
 * Stores rows as indexes into one table of texts, and converts between such rows and whole
 * records. Index 0 is the empty text from construction on, so a field left unset in a row reads as
 * empty.
 */
#include "player/library/SongCache.h"

#include "player/library/LibraryState.h"

SongCache::SongCache(std::initializer_list<SongListRow> rows)
{
    m_rows.reserve(rows.size());
    for (const SongListRow& row : rows)
        Append(row);
}

void SongCache::clear()
{
    m_rows.clear();
    m_rows.shrink_to_fit();
    // The table restarts with the empty text in it, since id 0 must stay valid.
    m_texts.assign(1, QString());
}

SongCache::TextId SongCache::AddText(QString text)
{
    if (text.isEmpty())
        return 0;
    // Equal texts are not looked up: adding "Abba" twice gives two ids, so differing ids do not
    // prove differing texts.
    m_texts.push_back(std::move(text));
    return static_cast<TextId>(m_texts.size() - 1);
}

void SongCache::Append(const SongListRow& r)
{
    Row row;
    // Same order as the Field enum, because the loop stores field f at index f.
    const QString* fields[FieldCount] = {&r.Artist,  &r.Title,   &r.BandName, &r.FileName, &r.Duration,
                                         &r.Album,   &r.Track,   &r.Seconds,  &r.CDYear,   &r.Rating,
                                         &r.DateAdded, &r.LastUpdated, &r.SongYear};
    for (int f = 0; f < FieldCount; ++f)
        row.at[f] = AddText(*fields[f]);
    m_rows.push_back(row);
}

SongListRow SongCache::RowAt(size_t n) const
{
    const auto text = [&](Field f) { return Text(n, f); };
    return {text(Artist), text(Title),  text(BandName), text(FileName),  text(Duration), text(Album),   text(Track),
            text(Seconds), text(CDYear), text(Rating),  text(DateAdded), text(LastUpdated), text(SongYear)};
}

std::vector<SongListRow> SongCache::Rows() const
{
    std::vector<SongListRow> rows;
    rows.reserve(m_rows.size());
    for (size_t n = 0; n < m_rows.size(); ++n)
        rows.push_back(RowAt(n));
    return rows;
}

// Positions refer to the old order: {2, 0, 1} puts the old third row first. Text ids stay valid.
void SongCache::Reorder(const std::vector<std::uint32_t>& order)
{
    std::vector<Row> rows;
    rows.reserve(order.size());
    for (const std::uint32_t at : order)
        rows.push_back(m_rows[at]);
    m_rows = std::move(rows);
}
