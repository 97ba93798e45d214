#include "player/startup/HomeScreen.h"

#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "player/browse/BrowseState.h"
#include "player/browse/HomeLists.h"
#include "player/browse/HomeStatistics.h"
#include "player/browse/frmArtists.h"
#include "player/browse/frmGenres.h"
#include "player/browse/frmHome.h"
#include "player/shell/ArtistsScreen.h"
#include "player/shell/CoverBrowserScreen.h"
#include "player/shell/LibraryScreensRefresh.h"
#include "player/shell/Navigation.h"
#include "player/shell/modMDIHost.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/ShellState.h"
#include "player/startup/AutoDJSongs.h"
#include "player/startup/Inactivity.h"
#include "player/library/SongLists.h"
#include "player/startup/StartupState.h"

namespace {

// The library edits of the screens reach the refresh through the shell.
class LibraryRefreshHandOver : public LibraryScreensRefresh {
public:
    void RefreshLibraryScreens() override { ::RefreshLibraryScreens(); }
};
} // namespace

LibraryScreensRefresh& LibraryRefresh()
{
    static LibraryRefreshHandOver refresh;
    return refresh;
}

void ShowHomeScreen(bool refresh)
{
    HideWindowsButHome();
    gfrmCurrentScreen = QStringLiteral("frmHome");
    if (refresh) {
        GetHomePageStatistics();
        GetMostPlayedSongs();
        GetMostPlayedArtists();
        GetNewestSongs();
    }
    ShowHomeForm();
    PushScreenHistory(QStringLiteral("frmHome"));
    ResetInactivity(false);
}

void RefreshLibraryScreens()
{
    ShowStatus(QStringLiteral("Please Wait... Refreshing Velmora..."));
    gblnSongsLoaded = false;
    PopulateArtists(false);
    if (ArtistsScreen* artists = ScreenOf<ArtistsScreen>())
        artists->ResetLetterSlider(gstrFirstArtistLetter);
    TwelveCoverBrowser* twelve = ScreenOf<TwelveCoverBrowser>();
    if (twelve)
        twelve->PopulateCovers(false);
    // The cover browsers reload the lists when they exist; without them the
    // lists are reloaded here, so random play never names removed songs.
    if (!gblnSongsLoaded)
        GetSongs();
    if (twelve)
        twelve->ResetLetterSlider();
    if (FourCoverBrowser* four = ScreenOf<FourCoverBrowser>()) {
        four->PopulateCovers(false);
        four->ResetLetterSlider();
    }
    ApplyGenresSkin(false);
    ApplyHomeSkin(false);
    // Random mode can draw from the pool too, so it follows the library
    // whenever either uses it.
    if (gblnAutoDJ || gblnRandomUseAutoDJ)
        LoadAutoDJSongs();
    ClearStatus();
    gblnSongsLoaded = true;
}
