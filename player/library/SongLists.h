#pragma once
// The song cache (List1) and the three album lists, built in one pass over
// one query of the current library.
#include "player/library/LibraryState.h"

#include <QString>
#include <QVariantList>

#include <array>
#include <vector>

// The song query: every row once, plus a band copy (BandName as Artist) of
// every row whose Artist and BandName differ, unordered (GetSongs sorts in
// memory). `quotedTable` is already quoted. GetSongs reads the same rows
// with one plain scan whenever every row has its own file name (each row is
// then distinct) and runs this statement only when one does not.
QString SongListQuery(const QString& quotedTable);

// `text` case-folded code point by code point: plain comparison of folded
// texts orders them as the library's case-blind collation does.
QString SortFolded(const QString& text);

// The four tables built from the query's rows (columns in the query's
// order), without touching the program-wide lists; the song cache in
// artist order (equal artists in row order).
struct SongLists {
    SongCache songs;
    std::vector<AlbumListEntry> byArtist; // arrival order
    std::vector<AlbumListEntry> byAlbum;
    std::vector<AlbumListEntry> byYear;
    // Their orders in lstAlbums, lstAlbums2 and lstAlbums3, when worked out
    // with them (else of no column).
    std::array<AlbumList::Order, 3> orders;
};
SongLists BuildSongLists(const QStringList& fieldNames, const std::vector<QVariantList>& rows);

// Empty album lists of the keys and sort columns of lstAlbums, lstAlbums2
// and lstAlbums3, for working out orders away from them.
std::array<AlbumList, 3> AlbumListShapes();

// The song cache (rows of the song query, in query order) sorted by
// Artist, Album and Title without regard to case, with the album lists
// grouped from it (in arrival order) and their orders in lists of the
// shapes given.
SongLists ListsFromSongs(SongCache songs, const std::array<AlbumList, 3>& shapes);

// A stored date-time in the short display form the lists keep ("" for none).
QString ListDateText(const QVariant& value);

// Rebuilds List1, lstAlbums, lstAlbums2 and lstAlbums3 from the current
// library and sets gblnSongsLoaded. A library that cannot be counted (the
// data layer has reported it) leaves everything as it was.
void GetSongs(bool unused = false);
