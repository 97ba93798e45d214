#pragma once
// Program-wide state of the library area: the in-memory song cache and the
// album lists every screen reads. The start-up fills them (GetSongs in
// SongLists.h); ResetLibraryState empties them for tests.
#include "player/library/SongCache.h"

#include <QString>

#include <cstdint>
#include <vector>

// One row of the song cache (List1) or the Auto DJ candidates (lstAutoDJ).
// Rows are numbered from 1 where the screens count them; here index 0 is
// row 1. The key text is Artist; BandName is the "Title2" column. In
// lstAutoDJ, SongYear is the "Year" column and CDYear stays empty.
struct SongListRow {
    QString Artist;
    QString Title;
    QString BandName;
    QString FileName;
    QString Duration;
    QString Album;
    QString Track;
    QString Seconds;
    QString CDYear;
    QString Rating;
    QString DateAdded;
    QString LastUpdated;
    QString SongYear;
};

// The song cache of the current library (List1): one row per visible song,
// plus a band copy where BandName differs from Artist, ordered by artist.
inline SongCache List1;
// The Auto DJ candidates (lstAutoDJ), ordered by artist.
inline std::vector<SongListRow> lstAutoDJ;
inline bool gblnSongsLoaded = false;

// One album of an album list. Fields hold what their names say in every
// list; AlbumList::Text gives the columns in each list's own layout
// (lstAlbums2 swaps the key text and column 2).
struct AlbumListEntry {
    QString Artist;      // the album artist
    QString FileName;    // the album's first song in query order
    QString Album;
    QString Page;        // running page number, from "1"
    QString BandName;
    QString Year;        // CDYear; "XXX" in lstAlbums3 when empty
    QString DateAdded;
    QString LastUpdated;
};

// An album list kept ascending by its sort column (compared without regard
// to letter case, as SortFolded texts; equal texts keep their arrival
// order). Columns: 0 the key text, 1 FileName, 2 the other name, 3 Page,
// 4 BandName, 5 Year, 6 DateAdded, 7 LastUpdated.
class AlbumList {
public:
    enum class Key { Artist, Album };
    AlbumList(Key key, int sortColumn) : m_key(key), m_sortColumn(sortColumn) {}

    // The order Assign gives rows in arrival order, worked out ahead (where
    // the rows are built, off the window's thread) for a list of `key`
    // sorted by `column`.
    struct Order {
        Key key = Key::Artist;
        int column = -1;
        std::vector<std::uint32_t> positions; // arrival positions, in sorted order
    };

    int Count() const { return static_cast<int>(m_rows.size()); }
    bool IsEmpty() const { return m_rows.empty(); }
    // Row n counted from 1; throws std::out_of_range outside 1..Count().
    const AlbumListEntry& Row(int n) const;
    // Column text of row n (from 1) in this list's layout.
    QString Text(int n, int column) const;
    QString Text(const AlbumListEntry& entry, int column) const;

    Key ListKey() const { return m_key; }
    int SortKey() const { return m_sortColumn; }
    // Re-orders the whole list by another column (0..7).
    void SetSortKey(int column);

    void Clear() { m_rows.clear(); }
    // Adds one row at its place in the current order.
    void Add(AlbumListEntry entry);
    // Replaces the content by rows given in arrival order, then orders them.
    void Assign(std::vector<AlbumListEntry> rows);
    // The same in an order worked out ahead, which is used when it was
    // worked out for this list's key and sort column.
    void Assign(std::vector<AlbumListEntry> rows, const Order& order);
    // The order Assign gives `rows` (arrival order) in this list.
    Order OrderOf(const std::vector<AlbumListEntry>& rows) const;
    const std::vector<AlbumListEntry>& Rows() const { return m_rows; }

private:
    bool Less(const AlbumListEntry& a, const AlbumListEntry& b) const;
    void SortRows();
    Key m_key;
    int m_sortColumn;
    std::vector<AlbumListEntry> m_rows;
};

// Albums by artist (sort column set by the screens that read it), by CD
// title and by year ("XXX" after every year).
inline AlbumList lstAlbums(AlbumList::Key::Artist, 0);
inline AlbumList lstAlbums2(AlbumList::Key::Album, 0);
inline AlbumList lstAlbums3(AlbumList::Key::Artist, 5);

// Skin picture name of the first album letter (the cover browsers' slider
// thumb); the artist one is the artist screen's.
inline QString gstrFirstAlbumLetter;

// Empties the song cache, the Auto DJ candidates and the album lists.
void ResetLibraryState();
