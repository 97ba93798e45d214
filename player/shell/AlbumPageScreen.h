#pragma once
// The album page as screens below the browse area open it.
#include <QString>

class QWidget;

class AlbumPageScreen {
public:
    virtual ~AlbumPageScreen() = default;
    // Opens the album page on all songs and albums of the artist; the
    // caller becomes the screen BACK returns to and is hidden.
    virtual void OpenArtist(const QString& artist, QWidget* caller) = 0;
};
