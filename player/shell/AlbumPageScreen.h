#pragma once
// The album page as screens below the browse area open it.
#include <QString>

class QWidget;

// One album to open: the song playing's artist (as stored), band, album,
// file and year.
struct AlbumChoice {
    QString artist;
    QString bandName;
    QString album;
    QString fileName;
    QString year;
};

class AlbumPageScreen {
public:
    virtual ~AlbumPageScreen() = default;
    // Opens the album page on all songs and albums of the artist; the
    // caller becomes the screen BACK returns to and is hidden.
    virtual void OpenArtist(const QString& artist, QWidget* caller) = 0;
    // Opens one album with the artist screen as the screen BACK returns to;
    // the caller is hidden.
    virtual void OpenAlbum(const AlbumChoice& choice, QWidget* caller)
    {
        (void)choice;
        (void)caller;
    }
};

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

// The album page as the cover browsers open one album: they hand over the
// album and then show the page themselves (placing, hiding and the screen
// history are the opener's business). The album page registers it.
class SelectedAlbumScreen {
public:
    virtual ~SelectedAlbumScreen() = default;
    // Makes the selection the page's and fills the page for that album
    // (its tracks, the large cover and the strip of the artist's other
    // albums) without showing it.
    virtual void FillForAlbum(const AlbumSelection& selection) = 0;
    // After FillForAlbum, for a song touched in a listing: turns the page on
    // `pageTurns` pages of eight, then presses every slot whose caption
    // reads `keyText` and selects it, unless one-click play is on (then the
    // slot stays released and nothing is queued).
    virtual void ShowTrackAt(int pageTurns, const QString& keyText) = 0;
    // The page's window.
    virtual QWidget* PageWidget() = 0;
};
