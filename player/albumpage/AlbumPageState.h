#pragma once
// Program-wide state of the album page: its guards, the order its grid
// shows and its page sizes. The album on display is the page's own value
// (frmAlbumSelected::CurrentSelection); the navigator hands it over.
#include <QString>

// The album order the page shows now ("Album" or "CDYear"; empty before its
// first fill). The artist hand-over sorts lstAlbums by it.
inline QString gstrAlbumGridOrder;

// Re-entry guard of frmAlbumSelected::cmdTitle_Click: true only while it
// shows the action buttons. A caller selecting a track from code sets it
// false first.
inline bool gblnSelectingTitle = false;
// True only while a screen that opened an artist opens that artist's only
// album: the album is then listed without its band name.
inline bool gblnSingleAlbum = false;

// Track slots on one page, cells of the all-albums grid and of the strip.
inline int gintTitlesPerPage = 8;
inline int gintGridAlbumsPerPage = 9;
inline int gintStripAlbumsPerPage = 3;

// No order shown yet; 8 track slots, 9 grid cells and 3 strip cells a page.
inline void ResetAlbumPageState()
{
    gstrAlbumGridOrder.clear();
    gblnSelectingTitle = false;
    gblnSingleAlbum = false;
    gintTitlesPerPage = 8;
    gintGridAlbumsPerPage = 9;
    gintStripAlbumsPerPage = 3;
}
