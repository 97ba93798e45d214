#pragma once
// Program-wide state of the album page: the selection a browse screen hands
// over before it opens the page, and the page's guards. The browse screens,
// search results and editors fill the gstrSelected... texts, then call
// OpenAlbumPage or OpenArtistAlbumPage (player/albumpage/AlbumPage.h).
#include <QString>

// The album to open: its artist, album (as stored in the library), the file
// of one of its songs (the cover source), the band name (album artist, ""
// when none), the CD year and the title to preselect ("" for none).
inline QString gstrSelectedArtist;
inline QString gstrSelectedAlbum;
inline QString gstrSelectedFileName;
inline QString gstrSelectedBandName;
inline QString gstrSelectedYear;
inline QString gstrSelectedTitle;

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
// The track slot (1 to 8) whose right-click menu was opened last.
inline qint32 glngMenuSlot = 0;


// Track slots on one page, cells of the all-albums grid and of the strip.
inline int gintTitlesPerPage = 8;
inline int gintGridAlbumsPerPage = 9;
inline int gintStripAlbumsPerPage = 3;

// Nothing selected; 8 track slots, 9 grid cells and 3 strip cells a page.
inline void ResetAlbumPageState()
{
    for (QString* text : {&gstrSelectedArtist, &gstrSelectedAlbum, &gstrSelectedFileName, &gstrSelectedBandName,
                          &gstrSelectedYear, &gstrSelectedTitle, &gstrAlbumGridOrder})
        text->clear();
    gblnSelectingTitle = false;
    gblnSingleAlbum = false;
    glngMenuSlot = 0;
    gintTitlesPerPage = 8;
    gintGridAlbumsPerPage = 9;
    gintStripAlbumsPerPage = 3;
}
