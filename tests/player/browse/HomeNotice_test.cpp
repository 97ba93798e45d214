// The home page's added-to-queue notice stays on the main window's status
// line after PLAY: the idle reset that every touch runs comes first.
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "player/base/ScreenRegistry.h"
#include "player/browse/frmHome.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/QueueState.h"
#include "player/shell/frmMain.h"
#include "player/shell/modMDIHost.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/player/shell/ShellTestSupport.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(HomeNotice, StaysOnTheStatusLineAfterPlay)
{
    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    shelltest::UseClassicSkin(folder, options);
    shelltest::ShowEveryElement(options);
    shelltest::ResetNavigationState();
    testsupport::FixtureLibrary library(folder);
    testsupport::FixtureSong hit = testsupport::Song(QStringLiteral("Amy"), QStringLiteral("Hit"));
    hit.TimesPlayed = 3;
    ASSERT_TRUE(library.Add(hit));
    options.Set(gstrCurrentMusicLibrary, library.Table());
    options.Set(gblnAlbumCoverViewOnStartup, false);

    testsupport::FakeAudioControl audio;
    playertest::ScopedAudioControl audioInPlace(&audio);
    frmMain& window = LoadMainWindow();
    auto* home = ScreenAs<frmHome>(QStringLiteral("frmHome"));
    ASSERT_NE(home, nullptr);
    // The notice on the status line (building the option screens reads the
    // stored options back).
    options.Set(gblnPopupConfirmation, false);
    options.Set(gblnCreditMode, false);

    // A song plays; PLAY adds the hit behind it.
    ClearQueue();
    ThePlayQueue().Append(QueueEntry{.FileName = QStringLiteral("/other/playing.mp3")});
    gblnPlaying = true;
    home->cmdFrame_Click(1);
    home->cmdPopularSong_Click(1);
    home->cmdPlay_Click();
    ASSERT_EQ(QueueEntries().size(), 2u);
    EXPECT_EQ(StatusText(), kAddedToQueueText);
    EXPECT_EQ(window.lblStatus->text(), kAddedToQueueText);

    ClearQueue();
    gblnPlaying = false;
    UnloadMainWindow();
}
