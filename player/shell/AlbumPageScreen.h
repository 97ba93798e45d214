#pragma once
// The album page as screens below the browse area open it.
#include <QString>

class QWidget;

// The album a screen hands over (the selection the album page reads).
struct AlbumSelection {
    QString artist;
    QString album;
    QString fileName; // a song of the album: the cover source
    QString band;
    QString year;     // "" when the opener knows none
    QString title;    // the track to preselect, "" for none
};

class AlbumPageScreen {
public:
    virtual ~AlbumPageScreen() = default;
    // Opens the album page on all songs and albums of the artist; the
    // caller becomes the screen BACK returns to and is hidden.
    virtual void OpenArtist(const QString& artist, QWidget* caller) = 0;
    // Opens the album page on one album; the caller becomes the screen
    // BACK returns to and is hidden; "frmAlbumSelected" joins the screen
    // history and the main window's buttons are released.
    virtual void OpenAlbum(const AlbumSelection& selection, QWidget* caller) = 0;
};
