/*
 * Connects the areas of the player before its windows open. Screens and option pages are
 * registered as factory functions, while the interfaces are registered as pointers to objects that
 * other code then calls. The play queue and the objects that follow it are created here and live
 * until the program ends. AssemblePlayer runs these steps in turn and finally adds the work to be
 * done at closing and the skin step of the queue screen.
 */
#include "player/startup/PlayerAssembly.h"

#include "common/Database.h"
#include "common/SettingsStore.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/base/ClaimedKeys.h"
#include "player/base/PlayerInput.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/browse/frmAlbums.h"
#include "player/browse/frmAlbums3.h"
#include "player/browse/frmArtists.h"
#include "player/browse/frmGenres.h"
#include "player/browse/frmHome.h"
#include "player/charts/History.h"
#include "player/charts/frmHistory.h"
#include "player/charts/frmNewTracks.h"
#include "player/charts/frmNewTracks2.h"
#include "player/charts/frmTop20.h"
#include "player/looks/LookMenuInstall.h"
#include "player/nowplaying/EqualizerPresets.h"
#include "player/nowplaying/frmEQ.h"
#include "player/nowplaying/frmLyrics.h"
#include "player/nowplaying/frmNowPlaying.h"
#include "player/options/OptionPages.h"
#include "player/options/frmOptionsAnimation.h"
#include "player/options/frmOptionsAutoDJ.h"
#include "player/options/frmOptionsCredit.h"
#include "player/options/frmOptionsGeneral.h"
#include "player/options/frmOptionsKeyboardMappings.h"
#include "player/options/frmOptionsLoadSaveSettings.h"
#include "player/options/frmOptionsMusicLibraries.h"
#include "player/options/frmOptionsNew.h"
#include "player/options/frmOptionsNowPlaying.h"
#include "player/options/frmOptionsPassword.h"
#include "player/options/frmOptionsRatings.h"
#include "player/options/frmOptionsScreenElements.h"
#include "player/options/frmOptionsScreenSaver.h"
#include "player/options/frmOptionsSkins.h"
#include "player/options/frmOptionsVideos.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackScreens.h"
#include "player/playback/QueuePlayer.h"
#include "player/queue/Credits.h"
#include "player/queue/PlayQueue.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueStore.h"
#include "player/queue/QueueTable.h"
#include "player/queuescreen/QueueSkin.h"
#include "player/queuescreen/frmQueue.h"
#include "player/search/frmSearch.h"
#include "player/search/frmSearchResults.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/EqualizerScreen.h"
#include "player/shell/LibraryScreensRefresh.h"
#include "player/shell/LookMenus.h"
#include "player/shell/Navigation.h"
#include "player/shell/ProgramServices.h"
#include "player/shell/SongEditorScreen.h"
#include "player/shell/modMDIHost.h"
#include "player/songinfo/frmAlbumCovers.h"
#include "player/songinfo/frmMultiTag.h"
#include "player/songinfo/frmTag.h"
#include "player/startup/HomeScreen.h"
#include "player/startup/Inactivity.h"
#include "player/startup/StartupServices.h"
#include "player/base/Prompts.h"
#include "skins/SkinDialogs.h"
#include "skins/SkinScreens.h"

#include <QString>

namespace {

// The host (or the page's parent) owns what the factory makes.
template <class Form>
QWidget* MakeScreen(QWidget* host)
{
    // Each form registered with this needs a constructor taking the parent widget. Passing the
    // host to it is what sets the ownership in Qt, so the caller must not delete the result while
    // the host still does so.
    return new Form(host);
}

template <class Page>
OptionPage* MakePage(QWidget* parent)
{
    // Returns an OptionPage and not a plain QWidget, so a class that does not derive from
    // OptionPage fails to compile when it is registered as a page.
    return new Page(parent);
}

void RegisterScreens()
{
    // What is handed over is the address of MakeScreen for the form, not a form, so no window is
    // constructed in this list. The name and the class are written separately and the compiler
    // does not check that they agree; a new screen needs both right. The same holds for the option
    // pages below.
    RegisterScreen(QStringLiteral("frmHome"), MakeScreen<frmHome>);
    RegisterScreen(QStringLiteral("frmArtists"), MakeScreen<frmArtists>);
    RegisterScreen(QStringLiteral("frmAlbums"), MakeScreen<frmAlbums>);
    RegisterScreen(QStringLiteral("frmAlbums3"), MakeScreen<frmAlbums3>);
    RegisterScreen(QStringLiteral("frmGenres"), MakeScreen<frmGenres>);
    RegisterScreen(QStringLiteral("frmAlbumSelected"), MakeScreen<frmAlbumSelected>);
    RegisterScreen(QStringLiteral("frmSearch"), MakeScreen<frmSearch>);
    RegisterScreen(QStringLiteral("frmSearchResults"), MakeScreen<frmSearchResults>);
    RegisterScreen(QStringLiteral("frmNowPlaying"), MakeScreen<frmNowPlaying>);
    RegisterScreen(QStringLiteral("frmLyrics"), MakeScreen<frmLyrics>);
    RegisterScreen(QStringLiteral("frmEQ"), MakeScreen<frmEQ>);
    RegisterScreen(QStringLiteral("frmTop20"), MakeScreen<frmTop20>);
    RegisterScreen(QStringLiteral("frmHistory"), MakeScreen<frmHistory>);
    RegisterScreen(QStringLiteral("frmNewTracks"), MakeScreen<frmNewTracks>);
    RegisterScreen(QStringLiteral("frmNewTracks2"), MakeScreen<frmNewTracks2>);
    RegisterScreen(QStringLiteral("frmQueue"), MakeScreen<frmQueue>);
    RegisterScreen(QStringLiteral("frmTag"), MakeScreen<frmTag>);
    RegisterScreen(QStringLiteral("frmMultiTag"), MakeScreen<frmMultiTag>);
    RegisterScreen(QStringLiteral("frmAlbumCovers"), MakeScreen<frmAlbumCovers>);
    RegisterScreen(QStringLiteral("frmOptionsNew"), MakeScreen<frmOptionsNew>);
}

// The options menu's tiles; tile 14 has no page.
void RegisterOptionPages()
{
    RegisterOptionPage(1, QStringLiteral("frmOptionsGeneral"), MakePage<frmOptionsGeneral>);
    RegisterOptionPage(2, QStringLiteral("frmOptionsSkins"), MakePage<frmOptionsSkins>);
    RegisterOptionPage(3, QStringLiteral("frmOptionsScreenElements"), MakePage<frmOptionsScreenElements>);
    RegisterOptionPage(4, QStringLiteral("frmOptionsKeyboardMappings"), MakePage<frmOptionsKeyboardMappings>);
    RegisterOptionPage(5, QStringLiteral("frmOptionsAutoDJ"), MakePage<frmOptionsAutoDJ>);
    RegisterOptionPage(6, QStringLiteral("frmOptionsRatings"), MakePage<frmOptionsRatings>);
    RegisterOptionPage(7, QStringLiteral("frmOptionsPassword"), MakePage<frmOptionsPassword>);
    RegisterOptionPage(8, QStringLiteral("frmOptionsAnimation"), MakePage<frmOptionsAnimation>);
    RegisterOptionPage(9, QStringLiteral("frmOptionsScreenSaver"), MakePage<frmOptionsScreenSaver>);
    RegisterOptionPage(10, QStringLiteral("frmOptionsVideos"), MakePage<frmOptionsVideos>);
    RegisterOptionPage(11, QStringLiteral("frmOptionsNowPlaying"), MakePage<frmOptionsNowPlaying>);
    RegisterOptionPage(12, QStringLiteral("frmOptionsMusicLibraries"), MakePage<frmOptionsMusicLibraries>);
    RegisterOptionPage(13, QStringLiteral("frmOptionsLoadSaveSettings"), MakePage<frmOptionsLoadSaveSettings>);
    // Keeps number 15 although only fourteen pages are registered: the numbers are those of the
    // tiles, and closing the gap at 14 would put this page on the wrong tile.
    RegisterOptionPage(15, QStringLiteral("frmOptionsCredit"), MakePage<frmOptionsCredit>);
}

// What a lower area asks of the areas above it. Screens register their own
// interfaces when they are built; these sides exist for the whole program.
void RegisterInterfaces()
{
    // The objects are passed by address, so they must outlive the code that calls them. The one
    // from StartupInput is a function-local static and lasts until the program ends.
    InstallPlayerInput(&StartupInput());
    InstallClaimedKeys();
    // The type in angle brackets is the interface the object is registered as. Callers ask by that
    // type and need not include the header of the class behind it, which keeps the lower areas
    // independent of the upper ones.
    RegisterScreenInterface<ProgramServices>(&StartupProgramServices());
    RegisterScreenInterface<LibraryScreensRefresh>(&LibraryRefresh());
    RegisterScreenInterface<AlbumPageScreen>(&AlbumPageOpener());
    RegisterScreenInterface<AlbumPageRefresh>(&AlbumPageRelisting());
    RegisterScreenInterface<EqualizerPresetLoader>(&SavedEQPresetLoader());
    RegisterScreenInterface<PlayHistory>(&HistoryOfPlayedSongs());
    RegisterScreenInterface<LookMenus>(&looks::MainWindowLookMenus());
    RegisterScreenInterface<CreditsDisplay>(&MainWindowCreditsDisplay());
    RegisterScreenInterface<PlaybackScreens>(&ShellPlaybackScreens());
}

// The play queue and its owner of what plays, handed to the code that uses
// them, with the listeners that follow each of the queue's changes in this
// order: the owner first (what sounds must be what the queue holds, and it
// starts the head), then the saved queue, the queue screen and the count
// caption.
void AssembleQueue()
{
    // These are static because the Use calls below hand out their addresses, which would dangle
    // after this function if they were locals. The queue comes first since the player is built on
    // a reference to it. Statics are destroyed in reverse order, so the saver and the player are
    // gone before the queue they work with.
    static PlayQueue queue;
    static QueuePlayer player(queue);
    static QueueTableSaver saver;
    UsePlayQueue(&queue);
    UseQueuePlayer(&player);
    UseQueueTableSaver(&saver);
    // Listeners are told in the order they are added here. A new listener that relies on the song
    // already playing belongs after the player, and one that must see the queue already saved
    // belongs after the saver.
    queue.AddListener(&player);
    queue.AddListener(&saver);
    queue.AddListener(&QueueScreenRedraw());
    queue.AddListener(&QueueCountLabel());
}

// The look editors' colour, font and picture questions are the player's
// prompts too.
void RouteSkinDialogs()
{
    SkinDialogs dialogs;
    dialogs.chooseColor = ChooseColour;
    dialogs.chooseFont = ChooseFont;
    dialogs.chooseFile = [](QWidget* parent, const QString& folder, const QString& filter) {
        // The skin dialogs ask with three loose arguments while the player's prompt takes one
        // structure, so this lambda translates between them. The skin side supplies no title, so
        // it is passed on empty.
        return ChooseOpenFile(parent, {.title = QString(), .folder = folder, .filter = filter});
    };
    SetSkinDialogs(dialogs);
}

} // namespace

void AssemblePlayer()
{
    // Runs first, so the queue and its player are in place before anything that might reach for
    // them is registered.
    AssembleQueue();
    RegisterScreens();
    RegisterOptionPages();
    RegisterInterfaces();
    RouteSkinDialogs();
    // A play started just before a stop is still written, and so are the
    // settings that waited for their file.
    SetWritesBeforeClose([] {
        // This body runs when the program closes, not during assembly. The plays are recorded
        // first and the waiting settings are stored after them.
        RecordStartedPlays();
        StorePendingSettingsBeforeClose();
    });
    // The queue screen's look is one of the skin steps run in order.
    RegisterScreenSkin(SkinStep::Queue, [](bool subClass) { ApplyQueueSkin(subClass); });
}
