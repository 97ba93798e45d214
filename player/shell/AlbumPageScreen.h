#pragma once
// The album page as the navigator opens it (OpenAlbum and OpenArtist in
// Navigation.h): the page fills itself for the album or the artist; the
// navigator places it, hides the opener and records the history. The album
// page registers it.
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
    // Fills the page with all songs and albums of the artist; an artist
    // with a single album has that album opened.
    virtual void FillForArtist(const QString& artist) = 0;
    // After FillForAlbum, for a song touched in a listing: turns the page on
    // to the page that lists the song (the file `fileName`), then presses its
    // slot and selects it, unless one-click play is on (then the slot stays
    // released and nothing is queued). A song the page does not list leaves
    // page 1 with nothing selected.
    virtual void ShowTrack(const QString& fileName) = 0;
    // The album the page shows now (empty before its first fill). The
    // artist screen's panel keeps its year when it opens its album.
    virtual AlbumSelection CurrentSelection() const = 0;
    // The page's window.
    virtual QWidget* PageWidget() = 0;
};
