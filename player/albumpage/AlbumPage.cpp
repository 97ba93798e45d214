#include "player/albumpage/AlbumPage.h"

#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/frmAlbumSelected.h"

frmAlbumSelected* AlbumSelectedForm()
{
    return nullptr;
}

void OpenAlbumPage() {}

void OpenArtistAlbumPage(const QString& artist)
{
    gstrSelectedArtist = artist;
}

void DisplaySelectedAlbum(const QString&, const QString&, const QString&, bool, const std::optional<QString>&,
                          const QString&)
{
}

void DisplayAlbumTitles(const QString&, const std::optional<QString>&, const std::optional<QString>&) {}

void DisplayArtistTitles(const QString&, const std::optional<QString>&) {}

void DisplayOtherAlbums(const QString&, const QString&) {}

void DisplayAllAlbums(const QString&, QString&) {}
