#include "player/startup/HomeScreen.h"

#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "player/browse/BrowseState.h"
#include "player/shell/LibraryScreensRefresh.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/ShellState.h"
#include "player/startup/AutoDJSongs.h"
#include "player/startup/Inactivity.h"
#include "player/library/SongLists.h"
#include "player/startup/StartupCalls.h"
#include "player/startup/StartupState.h"

namespace {

void Run(const std::function<void()>& call)
{
    if (call)
        call();
}

template <class Arg>
void Run(const std::function<void(Arg)>& call, Arg arg)
{
    if (call)
        call(arg);
}

// The library edits of the screens reach the refresh through the shell.
class LibraryRefreshHandOver : public LibraryScreensRefresh {
public:
    void RefreshLibraryScreens() override { ::RefreshLibraryScreens(); }
};
LibraryRefreshHandOver gLibraryRefresh;
const bool gLibraryRefreshRegistered = (RegisterScreenInterface<LibraryScreensRefresh>(&gLibraryRefresh), true);

} // namespace

void ShowHomeScreen(bool refresh)
{
    Run(Calls().hideAllScreensButHome);
    gfrmCurrentScreen = QStringLiteral("frmHome");
    if (refresh)
        Run(Calls().fillHomePage);
    Run(Calls().showHomeForm);
    PushScreenHistory(QStringLiteral("frmHome"));
    ResetInactivity(false);
}

void RefreshLibraryScreens()
{
    ShowStatus(QStringLiteral("Please Wait... Refreshing Velmora..."));
    gblnSongsLoaded = false;
    Run(Calls().populateArtists, false);
    if (Calls().resetLetterSlider)
        Calls().resetLetterSlider(QStringLiteral("frmArtists"), gstrFirstArtistLetter);
    Run(Calls().populateAlbums, false);
    // The cover browsers reload the lists when they exist; without them the
    // lists are reloaded here, so random play never names removed songs.
    if (!gblnSongsLoaded)
        GetSongs();
    if (Calls().resetLetterSlider)
        Calls().resetLetterSlider(QStringLiteral("frmAlbums"), gstrFirstAlbumLetter);
    Run(Calls().populateAlbums3, false);
    if (Calls().resetLetterSlider)
        Calls().resetLetterSlider(QStringLiteral("frmAlbums3"), gstrFirstAlbumLetter);
    Run(Calls().applyGenresSkin, false);
    Run(Calls().applyHomeSkin, false);
    // Random mode can draw from the pool too, so it follows the library
    // whenever either uses it.
    if (gblnAutoDJ || gblnRandomUseAutoDJ)
        LoadAutoDJSongs();
    Run(Calls().clearStatus);
    gblnSongsLoaded = true;
}
