// The main window on the Classic skin with the screens that are built:
// its load, layout, skin, credits and status line, and the review pictures.
#include "player/shell/frmMain.h"

#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "player/shell/ScreenRegistry.h"
#include "player/shell/ShellSeams.h"
#include "player/shell/ShellWidgets.h"
#include "player/shell/modMDIHost.h"
#include "player/startup/StartupState.h"
#include "tests/player/shell/ShellTestSupport.h"
#include "tests/support/FixtureLibrary.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWindow>

#include <functional>
#include <utility>

using namespace testsupport;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        shelltest::UseClassicSkin(folder);
        shelltest::ShowEveryElement();
        shelltest::ResetNavigationState();
        ASSERT_TRUE(library.Add({Song("Abba", "Waterloo", "Waterloo"), Song("Blondie", "Call Me", "Autoamerican"),
                                 Song("Cream", "Sunshine", "Disraeli Gears")}));
    }
    void TearDown() override { UnloadMainWindow(); }

    TempProgramFolder folder;
    ReportCapture reports;
    FixtureLibrary library{folder};
};

TEST_F(MainWindowTest, LoadsOnTheHomeHistoryWithTheSavedVolumeAndSavesReviewPictures)
{
    WriteSetting("VolumeLevel", "35");
    gblnCreditMode = true;
    gintCredits = 3;
    frmMain& window = LoadMainWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(lstScreens, QStringList{"frmHome"});
    EXPECT_EQ(window.sldVol->value(), 35);
    EXPECT_EQ(window.lblVol->text(), "Volume - 35%");
    EXPECT_EQ(window.lblVol2->text(), "Volume - 35%");
    EXPECT_TRUE(StatusText().isEmpty());
    EXPECT_EQ(window.lblCredits->text(), "3");
    EXPECT_EQ(window.lblCreditsRemaining->text(), "Credits Remaining");

    window.resize(kCanvasWidth, kCanvasHeight);
    shelltest::SavePng(window.grab().toImage(), "frmMain.png");
    window.resize(1920, 1080);
    const QImage scaled = window.grab().toImage();
    EXPECT_EQ(scaled.size(), QSize(1920, 1080));
    shelltest::SavePng(scaled, "frmMain_1920x1080.png");
}

TEST_F(MainWindowTest, AWindowManagerCloseAsksForThePowerOffPassword)
{
    QList<int> prompts;
    struct Restore {
        std::function<void(int)> prompt = std::exchange(Seams().PromptForPassword, {});
        ~Restore()
        {
            Seams().PromptForPassword = std::move(prompt);
            gstrPassword.clear();
            gblnPassword6 = false;
        }
    } restore;
    Seams().PromptForPassword = [&](int operation) { prompts << operation; };
    gstrPassword = QStringLiteral("hash");
    gblnPassword6 = true;
    frmMain& window = LoadMainWindow();
    ASSERT_TRUE(window.windowHandle());
    window.windowHandle()->close();   // as Alt+F4 or the title bar's close
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts, QList<int>{6});
    EXPECT_TRUE(window.isVisible());
}

} // namespace
