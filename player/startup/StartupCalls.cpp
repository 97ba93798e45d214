/*
 * Fills the table of start-up calls with lambdas that forward to the main window, the screens,
 * playback, the queue and the home lists. Calls() builds the table once and hands out a reference,
 * so a replaced entry stays in force for later callers. Screens are looked up when an entry runs,
 * not when the table is built, so the table can be made before the main window exists.
 */
#include "player/startup/StartupCalls.h"

#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "player/browse/BrowseState.h"
#include "player/browse/HomeLists.h"
#include "player/browse/HomeStatistics.h"
#include "player/browse/frmArtists.h"
#include "player/browse/frmGenres.h"
#include "player/browse/frmHome.h"
#include "player/playback/PlaybackController.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/RandomPicks.h"
#include "player/playback/VideoObjects.h"
#include "player/playback/frmFullScreenVideo.h"
#include "player/queue/QueueStore.h"
#include "player/queue/QueueTable.h"
#include "player/startup/Inactivity.h"
#include "player/shell/ArtistsScreen.h"
#include "player/shell/CoverBrowserScreen.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/shell/frmMain.h"
#include "player/shell/modMDIHost.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace {

void Repaint(QWidget* w)
{
    // repaint() paints at once, where update() would wait for the event loop.
    if (w)
        w->repaint();
}

QString SkinPicture(const QString& name)
{
    // With gstrActiveSkin "Classic", ON.bmp becomes Skins/Classic/ON.bmp under the program folder.
    return QDir(ProgramFolder()).filePath(QStringLiteral("Skins/%1/%2").arg(gstrActiveSkin, name));
}

// Slider back to 1 with the thumb named after the first letter, else the
// skin's button picture; with neither the thumb keeps its picture.
void ResetLetterSlider(const QString& form, const QString& letterPicture)
{
    if (form == QLatin1String("frmAlbums") || form == QLatin1String("frmAlbums3")) {
        // The cast gives both arms of the conditional one type, the base class that the call below
        // goes through.
        CoverBrowserScreen* browser = form == QLatin1String("frmAlbums")
                                          ? static_cast<CoverBrowserScreen*>(ScreenOf<TwelveCoverBrowser>())
                                          : ScreenOf<FourCoverBrowser>();
        if (browser)
            browser->ResetLetterSlider();
        // Both cover browsers end here with letterPicture unused; it matters to frmArtists only.
        return;
    }
    if (form == QLatin1String("frmArtists"))
        if (ArtistsScreen* artists = ScreenOf<ArtistsScreen>())
            artists->ResetLetterSlider(letterPicture);
}

} // namespace

StartupCalls DefaultStartupCalls()
{
    StartupCalls c;
    // LoadMainWindow returns a reference, so this pointer is never null.
    c.loadMainWindow = []() -> QWidget* { return &LoadMainWindow(); };
    c.showMainWindow = [] {
        frmMain* main = MainWindowIfExists();
        if (!main)
            return;
        main->show();
        // A kiosk's bare X session has no window manager to hand the window
        // the keyboard; without this, credit keys count only after a touch.
        main->raise();
        main->activateWindow();
        // Keys go to the screen in view, as they do after a touch.
        if (QWidget* current = Screen(gfrmCurrentScreen); current && current->isVisible())
            current->setFocus();
    };
    c.startPlaybackTick = [] { ThePlaybackController().SetPlaybackTickEnabled(true); };
    c.clearStatus = [] { ClearStatus(); };
    c.updateCreditsDisplay = [] { UpdateCreditsDisplay(); };
    c.showFirstScreen = [](const QString& form) {
        QWidget* w = Screen(form);
        if (!w)
            return false;
        // Hiding first makes show() take effect even on a screen that is already visible.
        w->hide();
        Repaint(w);
        w->show();
        Repaint(w);
        w->setFocus();
        // isVisible() is also false while a parent is hidden, so a screen inside a window not yet
        // shown reports false here.
        return w->isVisible();
    };
    c.hideScreen = [](const QString& form) {
        if (QWidget* w = Screen(form))
            w->hide();
    };
    c.setRandomButtonOn = [] {
        frmMain* main = MainWindowIfExists();
        if (!main)
            return;
        if (main->togRandom)
            main->togRandom->setProperty("Tag", QStringLiteral("ON"));
        // A picture that cannot be loaded gives a null pixmap; the button then keeps its old
        // picture although its Tag is already ON.
        const QPixmap on(SkinPicture(QStringLiteral("ON.bmp")));
        if (main->imgTogRandom && !on.isNull())
            main->imgTogRandom->setPixmap(on);
    };
    c.loadQueueTable = [] { LoadQueueTable(); };
    c.toggleRandom = [] { ToggleRandom(); };
    c.queueAutoDJSong = [] { QueueAutoDJSong(); };
    c.playSong = [] { PlaySong(); };
    c.queueLength = [] { return QueueCount(); };
    c.fullScreenVideoState = []() -> std::optional<int> {
        // Without a video object the result is nullopt, which a caller can tell from a State of 0.
        if (!gobjVideoFullScreen)
            return std::nullopt;
        return gobjVideoFullScreen->State();
    };
    c.fullScreenVideoVisible = [] { return FullScreenVideoVisible(); };
    c.showAlbumCoversScreen = [] { ShowAlbumCoversScreen(); };
    c.startCoverPageTurning = [](int intervalMs) {
        // With no cover browser in force, no page turning starts and the caller is not told.
        if (CoverBrowserScreen* browser = CoverBrowserInForce())
            browser->StartPageTurning(intervalMs);
    };
    c.stopCoverPageTurning = [] { StopCoverPageTurning(); };
    c.populateArtists = [](bool first) { PopulateArtists(first); };
    c.populateAlbums = [](bool first) {
        if (auto* browser = ScreenOf<TwelveCoverBrowser>())
            browser->PopulateCovers(first);
    };
    c.populateAlbums3 = [](bool first) {
        if (auto* browser = ScreenOf<FourCoverBrowser>())
            browser->PopulateCovers(first);
    };
    c.applyGenresSkin = [](bool first) { ApplyGenresSkin(first); };
    c.applyHomeSkin = [](bool first) { ApplyHomeSkin(first); };
    c.resetLetterSlider = ResetLetterSlider;
    c.fillHomePage = [] {
        GetHomePageStatistics();
        GetMostPlayedSongs();
        GetMostPlayedArtists();
        GetNewestSongs();
    };
    c.showHomeForm = [] {
        QWidget* home = Screen(QStringLiteral("frmHome"));
        if (!home)
            return;
        // Placed before it is shown, so it does not appear at an old position first.
        PlaceScreen(home, 0, 0);
        home->show();
        home->repaint();
    };
    c.hideAllScreensButHome = [] {
        HideOtherScreens(QStringLiteral("frmHome"));
        // Top-level windows other than the main window and the full-screen
        // video (the screen saver, pop-ups) go too.
        QWidget* main = MainWindowIfExists();
        // topLevelWidgets() returns a list of its own, so hiding windows inside the loop does not
        // disturb the iteration.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == main || qobject_cast<frmFullScreenVideo*>(w) || !w->isVisible())
                continue;
            // The main window's canvas sits in its scaling scene and counts
            // as a top-level widget; hiding it blanks the whole window.
            if (w->graphicsProxyWidget())
                continue;
            // Spared by object name: renaming either form's object would let this loop hide it.
            if (w->objectName() == QLatin1String("frmVelmora") || w->objectName() == QLatin1String("frmSplash"))
                continue;
            w->hide();
        }
    };
    return c;
}

StartupCalls& Calls()
{
    // Built at first use, so the order of static initialization does not matter;
    // ScopedStartupCalls copies this table and later assigns it back.
    static StartupCalls calls = DefaultStartupCalls();
    return calls;
}
