#pragma once
// The album page as other screens drive it: they hand over the album to
// open and then show the page themselves (where it is placed, what is hidden
// and the screen history are the opener's business).
#include "player/shell/ScreenInterface.h"

#include <QString>

class QWidget;

// The album to open, with the values as the library stores them (never
// taken from a shortened or capitalised caption).
struct AlbumSelection {
    QString artist;
    QString album;
    QString fileName; // one song of the album, the cover source
    QString bandName; // the album artist
    QString year;     // the CD year
    QString title;    // a title to preselect, "" for none
};

class AlbumPageScreen {
public:
    virtual ~AlbumPageScreen() = default;
    // Makes the selection the page's and fills the page for that album
    // (its tracks, the large cover and the strip of the artist's other
    // albums) without showing it.
    virtual void FillForAlbum(const AlbumSelection& selection) = 0;
    // The page's window.
    virtual QWidget* PageWidget() = 0;
};
