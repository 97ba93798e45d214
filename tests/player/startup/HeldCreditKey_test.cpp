// A held credit key counts once on every window of the player: one press
// with nine auto-repeats gives one credit, whichever screen, pop-up or
// full-screen window has the keyboard. Every window class is built for
// real (the screens through the main window's registry, the option pages
// through their tiles).
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/options/OptionPage.h"
#include "player/options/OptionPages.h"
#include "player/playback/frmFullScreenVideo.h"
#include "player/queue/QueueState.h"
#include "player/queue/frmInsufficientCredits.h"
#include "player/shell/frmAddConfirmation.h"
#include "player/shell/frmMain.h"
#include "player/startup/StartupState.h"
#include "player/startup/WorkerTimers.h"
#include "player/startup/frmDownload.h"
#include "player/startup/frmScreensaver.h"
#include "player/startup/frmSplash.h"
#include "tests/player/shell/ShellTestSupport.h"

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

class HeldCreditKeyTest : public shelltest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        options.Set(gblnCreditMode, true);
        options.Set(gblnKeyboardMappings, false);
        options.Set(gintCreditKey1, kF5);
        options.Set(gblnCreditKey1Enabled, true);
        options.Set(gstrCreditKey1Credits, QStringLiteral("1"));
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        gintCredits = 0;
        gintPendingCredits = 0;
    }
};

} // namespace

TEST_F(HeldCreditKeyTest, OnePressWithNineRepeatsGivesOneCreditOnEveryWindow)
{
    // The on-screen keyboard types keys rather than counting them.
    const QStringList countNone{QStringLiteral("frmSearch")};

    frmMain& main = LoadMainWindow();
    const QList<QWidget*> screens = BuiltScreens();
    ASSERT_GE(screens.size(), 10);
    for (QWidget* screen : screens) {
        const QString name = screen->objectName();
        const int expected = countNone.contains(name) ? 0 : 1;
        EXPECT_EQ(CreditsFromHeldKey(screen), expected) << name.toStdString();
    }

    // The main window itself and its bars, whose releases end on the
    // canvas inside the scaling scene.
    EXPECT_EQ(CreditsFromHeldKey(&main), 1) << "mdiHost";
    EXPECT_EQ(CreditsFromHeldKey(main.Picture1), 1) << "Picture1";
    EXPECT_EQ(CreditsFromHeldKey(main.Picture2), 1) << "Picture2";

    // The option pages keep keys to themselves: the operator types numbers
    // and key codes into them.
    int pages = 0;
    for (int tile = 1; tile <= 15; ++tile) {
        if (!HasOptionPage(tile))
            continue;
        std::unique_ptr<OptionPage> page(MakeOptionPage(tile, main.mdiClient()));
        ASSERT_NE(page, nullptr) << tile;
        EXPECT_EQ(CreditsFromHeldKey(page.get()), 0) << page->objectName().toStdString();
        ++pages;
    }
    EXPECT_GE(pages, 10);

    // The windows outside the main window; the splash takes no keys (the
    // key rules' settings are not read while it is open).
    struct Window {
        QString name;
        std::function<QWidget*()> make;
        int credits;
    };
    const std::vector<Window> windows{
        {"frmScreensaver", [] { return new frmScreensaver(); }, 1},
        {"frmFullScreenVideo", [] { return FullScreenVideo(); }, 1},
        {"frmInsufficientCredits", [] { return new frmInsufficientCredits(); }, 1},
        {"frmAddConfirmation", [] { return new frmAddConfirmation(QStringLiteral("Added")); }, 1},
        {"frmDownload", [] { return new frmDownload(); }, 1},
        {"frmSplash", [] { return new frmSplash(); }, 0},
    };
    for (const Window& window : windows) {
        QWidget* widget = window.make();
        EXPECT_EQ(CreditsFromHeldKey(widget), window.credits) << window.name.toStdString();
        if (widget != FullScreenVideo())
            delete widget;
    }
    UnloadFullScreenVideo();
}
