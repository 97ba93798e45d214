// A held credit key counts once on every window of the player: one press
// with nine auto-repeats gives one credit, whichever screen, pop-up or
// full-screen window has the keyboard. Every window class is built for
// real (the screens through the main window's registry).
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "player/base/ScreenRegistry.h"
#include "player/playback/frmFullScreenVideo.h"
#include "player/queue/QueueState.h"
#include "player/queue/frmInsufficientCredits.h"
#include "player/shell/frmAddConfirmation.h"
#include "player/shell/frmMain.h"
#include "player/startup/StartupState.h"
#include "player/startup/WorkerTimers.h"
#include "player/startup/frmScreensaver.h"
#include "tests/player/shell/ShellTestSupport.h"
#include "tests/support/FixtureLibrary.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kF5 = 116; // the credit key: no letter, so no screen types it

// One press held for nine repeats, as X11 delivers it: press, then nine
// repeated release-and-press pairs, then the release. The worker's credit
// tick runs after every release, as time passes while the key is held.
int CreditsFromHeldKey(QWidget* window)
{
    gintCredits = 0;
    gintPendingCredits = 0;
    const auto send = [window](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, Qt::Key_F5, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(window, &event);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < 9; ++i) {
        send(QEvent::KeyRelease, true);
        CreditTickStep();
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    CreditTickStep();
    return gintCredits;
}

class HeldCreditKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        shelltest::UseClassicSkin(folder);
        shelltest::ShowEveryElement();
        shelltest::ResetNavigationState();
        gstrCurrentMusicLibrary = library.Table();
        gblnCreditMode = true;
        gblnKeyboardMappings = false;
        gintCreditKey1 = kF5;
        gblnCreditKey1Enabled = true;
        gstrCreditKey1Credits = QStringLiteral("1");
    }
    void TearDown() override
    {
        UnloadMainWindow();
        gblnCreditMode = false;
        gintCreditKey1 = 0;
        gblnCreditKey1Enabled = false;
        gintCredits = 0;
        gintPendingCredits = 0;
    }

    testsupport::TempProgramFolder folder;
    testsupport::FixtureLibrary library{folder};
};

} // namespace

TEST_F(HeldCreditKeyTest, OnePressWithNineRepeatsGivesOneCreditOnEveryWindow)
{
    // Windows that keep keys to themselves: the on-screen keyboard types
    // them, the option pages have no key handler.
    const QStringList countNone{QStringLiteral("frmSearch")};

    LoadMainWindow();
    const QList<QWidget*> screens = BuiltScreens();
    ASSERT_GE(screens.size(), 10);
    for (QWidget* screen : screens) {
        const QString name = screen->objectName();
        const int expected = countNone.contains(name) ? 0 : 1;
        EXPECT_EQ(CreditsFromHeldKey(screen), expected) << name.toStdString();
    }

    // The windows outside the main window.
    std::vector<std::pair<QString, std::function<QWidget*()>>> windows{
        {"frmScreensaver", [] { return new frmScreensaver(); }},
        {"frmFullScreenVideo", [] { return FullScreenVideo(); }},
        {"frmInsufficientCredits", [] { return new frmInsufficientCredits(); }},
        {"frmAddConfirmation", [] { return new frmAddConfirmation(QStringLiteral("Added")); }},
    };
    for (const auto& [name, make] : windows) {
        QWidget* window = make();
        EXPECT_EQ(CreditsFromHeldKey(window), 1) << name.toStdString();
        if (window != FullScreenVideo())
            delete window;
    }
    UnloadFullScreenVideo();
}
