/*
 * Hands the display over from a calling screen to the album page, for an artist or for a single
 * album. Both paths write the selection into shared globals, fill the page, show it, hide the
 * caller, add the page to the screen history and finally reset the main window's buttons. The
 * artist path can slide the page in and runs two optional callbacks along the way; the album path
 * always places it directly.
 */
#include "player/browse/ArtistHandOver.h"

#include "common/PlayerSettings.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/ShellState.h"
#include "player/shell/modMDIHost.h"
#include "player/library/LibraryState.h"
#include "player/browse/BrowseState.h"

#include <QWidget>

int AlbumListSortKeyFor(const QString& albumPageOrder)
{
    return albumPageOrder == QLatin1String("CDYear") ? 5 : 0;
}

// The one-argument call inside goes to another overload, which fills the page; slideIn has no
// default, so this function cannot be calling itself.
void OpenArtistAlbumPage(const QString& artist, QWidget* caller, bool slideIn, const std::function<void()>& beforeShow,
                         const std::function<void()>& afterPush)
{
    if (caller)
        gfrmCurrentScreen = caller->objectName();
    gstrSelectedArtist = artist;
    gstrSelectedBandName = artist;
    // The hidden album list follows the order the album page showed last.
    lstAlbums.SetSortKey(AlbumListSortKeyFor(gstrAlbumGridOrder));
    // The album page lists the artist's songs and albums, opens a single
    // album and selects a single song.
    OpenArtistAlbumPage(artist);
    // Set again after the fill, so that beforeShow and the page's display start from this artist
    // whatever the fill did to the global.
    gstrSelectedBandName = artist;
    if (beforeShow)
        beforeShow();
    if (QWidget* page = AlbumSelectedForm()) {
        // Sliding needs both the caller's wish and the user's setting; otherwise the page appears
        // at once in the host's corner.
        if (slideIn && gblnAnimateScreens) {
            SlideScreenIn(page, gblnGoingBack);
        } else {
            PlaceScreen(page, 0, 0);
            page->show();
        }
    }
    // The caller goes only after the page is up, so the host is not left empty in between.
    if (caller)
        caller->hide();
    PushScreenHistory(QStringLiteral("frmAlbumSelected"));
    if (afterPush)
        afterPush();
    ResetMDIHostButtons();
}

namespace {

// Screens below the browse area (the search results) open the album page
// through the shell's interface.
class AlbumPageHandOver final : public AlbumPageScreen {
public:
    void OpenArtist(const QString& artist, QWidget* caller) override
    {
        // Clears the title of an earlier selection before the page is filled for the whole artist.
        gstrSelectedTitle.clear();
        OpenArtistAlbumPage(artist, caller, false);
    }

    void OpenAlbum(const AlbumChoice& choice, QWidget* caller) override
    {
        // The artist screen is recorded as the current one here whichever screen is calling,
        // unlike the artist path, which records the caller.
        gfrmCurrentScreen = QStringLiteral("frmArtists");
        gstrSelectedArtist = choice.artist;
        gstrSelectedBandName = choice.bandName;
        gstrSelectedAlbum = choice.album;
        gstrSelectedFileName = choice.fileName;
        gstrSelectedYear = choice.year;
        // Takes no arguments, so the selection globals above must be filled before this call.
        OpenAlbumPage();
        HideOtherScreens(QStringLiteral("frmAlbumSelected"));
        if (QWidget* page = AlbumSelectedForm()) {
            PlaceScreen(page, 0, 0);
            page->show();
        }
        if (caller)
            caller->hide();
        PushScreenHistory(QStringLiteral("frmAlbumSelected"));
        ResetMDIHostButtons();
    }
};

} // namespace

AlbumPageScreen& AlbumPageOpener()
{
    static AlbumPageHandOver handOver;
    return handOver;
}
