/*
 * Holds album rows in the order of one chosen column. Text maps a column number to a field, Less
 * compares those texts without regard to case, and sorting and inserting both go through Less, so
 * what a column shows and how it sorts agree.
 */
#include "player/startup/SongLists.h"

#include <algorithm>
#include <stdexcept>

const AlbumListEntry& AlbumList::Row(int n) const
{
    // Rows count from 1: n = 1 gives m_rows[0], while 0 or Count() + 1 throws.
    if (n < 1 || n > Count())
        throw std::out_of_range("album list row");
    return m_rows[static_cast<size_t>(n - 1)];
}

QString AlbumList::Text(const AlbumListEntry& e, int column) const
{
    // Columns 0 and 2 swap album and artist with the key; the other columns do not depend on it.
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
    // Stable, so rows with equal text keep the order they had before.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [this](const AlbumListEntry& a, const AlbumListEntry& b) { return Less(a, b); });
}

void AlbumList::Add(AlbumListEntry entry)
{
    // The binary search needs m_rows already sorted by m_sortColumn; an entry equal to others goes
    // after them.
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), entry,
                                     [this](const AlbumListEntry& a, const AlbumListEntry& b) { return Less(a, b); });
    m_rows.insert(at, std::move(entry));
}

void AlbumList::Assign(std::vector<AlbumListEntry> rows)
{
    m_rows = std::move(rows);
    // The new rows may come in any order, and Add relies on sorted ones.
    SetSortKey(m_sortColumn);
}

QString SongListQuery(const QString& quotedTable) { (void)quotedTable; return {}; }

SongLists BuildSongLists(const QStringList& fieldNames, const std::vector<QVariantList>& rows)
{
    (void)fieldNames;
    (void)rows;
    return {};
}

QString ListDateText(const QVariant& value) { return value.toString(); }

void GetSongs(bool) {}
