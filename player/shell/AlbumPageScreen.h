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
