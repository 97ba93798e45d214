#pragma once
// What the album page's strip of the artist's other albums and its grid of
// all the artist's albums show, from the page's album list alone: the
// strip's window and buttons, the grid's rows and arrows, the place
// captions and the album order toggle.
#include "player/albumpage/AlbumTitles.h"

#include <QString>
#include <vector>

inline constexpr int kStripPlaces = 3;
inline constexpr int kGridPlaces = 9;

// True when the row is the album on display: names trimmed, caption form
// undone, compared without regard to case.
bool IsSelectedAlbum(const AlbumListRow& row, const QString& selectedAlbum);

// The strip: the first three rows after `offset` (rows from 1) that are not
// the album on display, and whether another album follows or precedes it.
struct StripView {
    int offset = 0;
    std::vector<int> rows;  // list rows (from 1) for places 1.. in order
    bool forward = false;   // cmdMoreAlbums
    bool back = false;      // cmdMoreAlbums2
};
StripView StripAt(const std::vector<AlbumListRow>& albums, const QString& selectedAlbum, int offset);
// One album forward or back from the strip's offset; the offset steps over
// the album on display.
StripView StripForward(const std::vector<AlbumListRow>& albums, const QString& selectedAlbum, int offset);
StripView StripBack(const std::vector<AlbumListRow>& albums, const QString& selectedAlbum, int offset);

// The grid: place i shows row 3 * topRow + i; the down arrow while an album
// lies below the three rows shown, the up arrow while a row is scrolled past.
std::vector<int> GridRows(int albumCount, int topRow);
bool GridDownVisible(int albumCount, int topRow);

// A place's caption: the album in caption form (capitals under UseAllCaps)
// and, when the order is "CDYear" and the album has a year, "  (year)".
QString AlbumPlaceCaption(const QString& album, const QString& year, const QString& order);

// The album order the toggle switches to ("Album" from "CDYear", else
// "CDYear"), and the caption the order button then shows (the skin's text
// or its default): it always offers the other order.
QString NextAlbumOrder(const QString& order);
QString OrderAlbumsByCaption(const QString& order);
