// The player as its assembly puts it together (the test entry point runs the
// same step as the program): every screen the main window builds, every
// option tile and every side a lower area asks of an upper one.
#include "player/base/PlayerInput.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/options/OptionPages.h"
#include "player/playback/PlaybackScreens.h"
#include "player/queue/Credits.h"
#include "player/playback/QueuePlayer.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/EqualizerScreen.h"
#include "player/shell/LibraryScreensRefresh.h"
#include "player/shell/LookMenus.h"
#include "player/shell/MainWindowRules.h"
#include "player/shell/ProgramServices.h"
#include "player/shell/SongEditorScreen.h"
#include "player/startup/PlayerAssembly.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(PlayerAssembly, RegistersEveryScreenTheMainWindowBuilds)
{
    QStringList wanted{QStringLiteral("frmHome")};
    for (const PreloadRow& row : PreloadRows())
        for (ScreenId id : row.screens)
            wanted << ScreenName(id);
    // Built on demand, not in the preload rows.
    wanted << QStringLiteral("frmAlbumSelected") << QStringLiteral("frmEQ") << QStringLiteral("frmNowPlaying");
    for (const QString& name : wanted)
        EXPECT_TRUE(IsScreenRegistered(name)) << name.toStdString();
}

TEST(PlayerAssembly, EveryOptionTileButTheEmptyOneHasItsPage)
{
    for (int tile = 1; tile <= 15; ++tile) {
        SCOPED_TRACE(tile);
        EXPECT_EQ(HasOptionPage(tile), tile != 14);
        if (tile != 14)
            EXPECT_TRUE(OptionPageForm(tile).startsWith(QLatin1String("frmOptions")));
    }
    EXPECT_EQ(OptionPageForm(1), "frmOptionsGeneral");
    EXPECT_EQ(OptionPageForm(15), "frmOptionsCredit");
}

TEST(PlayerAssembly, LowerAreasReachTheSidesAboveThem)
{
    EXPECT_NE(InstalledPlayerInput(), nullptr);
    (void)TheQueuePlayer(); // the program ends at once when it was not handed in
    EXPECT_NE(ScreenOf<ProgramServices>(), nullptr);
    EXPECT_NE(ScreenOf<LibraryScreensRefresh>(), nullptr);
    EXPECT_NE(ScreenOf<AlbumPageScreen>(), nullptr);
    EXPECT_NE(ScreenOf<AlbumPageRefresh>(), nullptr);
    EXPECT_NE(ScreenOf<EqualizerPresetLoader>(), nullptr);
    EXPECT_NE(ScreenOf<PlayHistory>(), nullptr);
    EXPECT_NE(ScreenOf<LookMenus>(), nullptr);
    EXPECT_NE(ScreenOf<CreditsDisplay>(), nullptr);
    EXPECT_NE(ScreenOf<PlaybackScreens>(), nullptr);
}

TEST(PlayerAssembly, RunningItAgainChangesNothing)
{
    const QStringList screens = RegisteredScreenNames();
    ProgramServices* services = ScreenOf<ProgramServices>();
    AssemblePlayer();
    EXPECT_EQ(RegisteredScreenNames(), screens);
    EXPECT_EQ(ScreenOf<ProgramServices>(), services);
}

} // namespace
