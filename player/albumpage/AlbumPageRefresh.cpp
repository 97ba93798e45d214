// The album page's side of the song editors' and the cover finder's
// hand-over: after they changed songs the page relists the artist.
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/SongEditorScreen.h"

namespace {

class AlbumPageRelist : public AlbumPageRefresh {
public:
    void RelistArtist(const QString& artist) override
    {
        DisplayArtistTitles(artist);
        QString order = QStringLiteral("Album");
        DisplayAllAlbums(artist, order);
        frmAlbumSelected* page = AlbumSelectedForm();
        if (page && page->lstAlbums.size() == 1)
            page->ShowAlbum(1);
    }
};

} // namespace

AlbumPageRefresh& AlbumPageRelisting()
{
    static AlbumPageRelist relist;
    return relist;
}
