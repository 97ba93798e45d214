// A credit key counts once on every window of the player: one press with
// nine auto-repeats gives one credit, whichever screen, option page, pop-up
// or full-screen window has the keyboard, and a text box, a drop-down or
// the on-screen keyboard that has it types nothing. Every window class is
// built for real (the screens through the main window's registry, the
// option pages through their tiles).
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/options/OptionPage.h"
#include "player/options/OptionPages.h"
#include "player/options/frmOptionsAutoDJ.h"
#include "player/options/frmOptionsCredit.h"
#include "player/playback/frmFullScreenVideo.h"
#include "player/queue/QueueState.h"
#include "player/queue/frmInsufficientCredits.h"
#include "player/search/frmSearch.h"
#include "player/shell/frmAddConfirmation.h"
#include "player/shell/frmMain.h"
#include "player/startup/StartupState.h"
#include "player/startup/WorkerTimers.h"
#include "player/startup/frmDownload.h"
#include "player/startup/frmScreensaver.h"
#include "player/startup/frmSplash.h"
#include "tests/player/shell/ShellTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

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
    frmMain& main = LoadMainWindow();
    const QList<QWidget*> screens = BuiltScreens();
    ASSERT_GE(screens.size(), 10);
    for (QWidget* screen : screens)
        EXPECT_EQ(CreditsFromHeldKey(screen), 1) << screen->objectName().toStdString();

    // The main window itself and its bars, whose releases end on the
    // canvas inside the scaling scene.
    EXPECT_EQ(CreditsFromHeldKey(&main), 1) << "mdiHost";
    EXPECT_EQ(CreditsFromHeldKey(main.Picture1), 1) << "Picture1";
    EXPECT_EQ(CreditsFromHeldKey(main.Picture2), 1) << "Picture2";

    // The option pages take no other keys, but a coin still counts there.
    int pages = 0;
    for (int tile = 1; tile <= 15; ++tile) {
        if (!HasOptionPage(tile))
            continue;
        std::unique_ptr<OptionPage> page(MakeOptionPage(tile, main.mdiClient()));
        ASSERT_NE(page, nullptr) << tile;
        EXPECT_EQ(CreditsFromHeldKey(page.get()), 1) << page->objectName().toStdString();
        ++pages;
    }
    EXPECT_GE(pages, 10);

    // The windows outside the main window, the splash among them (a coin
    // that comes while the start-up finishes counts too).
    struct Window {
        QString name;
        std::function<QWidget*()> make;
    };
    const std::vector<Window> windows{
        {"frmScreensaver", [] { return new frmScreensaver(); }},
        {"frmFullScreenVideo", [] { return FullScreenVideo(); }},
        {"frmInsufficientCredits", [] { return new frmInsufficientCredits(); }},
        {"frmAddConfirmation", [] { return new frmAddConfirmation(QStringLiteral("Added")); }},
        {"frmDownload", [] { return new frmDownload(); }},
        {"frmSplash", [] { return new frmSplash(); }},
    };
    for (const Window& window : windows) {
        QWidget* widget = window.make();
        EXPECT_EQ(CreditsFromHeldKey(widget), 1) << window.name.toStdString();
        if (widget != FullScreenVideo())
            delete widget;
    }
    UnloadFullScreenVideo();
}

// A credit key on a letter, pressed where the keyboard types: the search
// keyboard's text box and the keyboard screen itself (which types a letter
// on its release), an option page's text box, drop-down and open list, and
// a dialog's box. The coin counts once and nothing is typed; a letter that
// is no credit key still types.
TEST_F(HeldCreditKeyTest, ALetterCreditKeyCountsOnceAndIsTypedNowhere)
{
    options.Set(gintCreditKey2, 67); // C
    options.Set(gblnCreditKey2Enabled, true);
    options.Set(gstrCreditKey2Credits, QStringLiteral("2"));
    frmMain& main = LoadMainWindow();
    frmSearch* search = nullptr;
    for (QWidget* screen : BuiltScreens())
        if (auto* keyboard = qobject_cast<frmSearch*>(screen))
            search = keyboard;
    ASSERT_NE(search, nullptr);
    search->cmdClear_Click();
    const std::unique_ptr<OptionPage> credit(MakeOptionPage(15, main.mdiClient()));
    const std::unique_ptr<OptionPage> autoDJ(MakeOptionPage(5, main.mdiClient()));
    auto* creditPage = qobject_cast<frmOptionsCredit*>(credit.get());
    auto* autoDJPage = qobject_cast<frmOptionsAutoDJ*>(autoDJ.get());
    ASSERT_TRUE(creditPage && autoDJPage);
    QComboBox* list = creditPage->cboKey[1];
    list->setCurrentText(QStringLiteral("F5"));
    QDialog dialog;
    auto* dialogBox = new QLineEdit(&dialog);
    dialog.show();

    struct Case {
        const char* where;
        QWidget* target;
        std::function<QString()> shown;
        std::function<void()> before = [] {};
    };
    const std::vector<Case> cases{
        {"the search text box", search->txtSearch, [search] { return search->txtSearch->text(); }},
        {"the search keyboard", search, [search] { return search->txtSearch->text(); },
         [search] { search->setFocus(); }},
        {"an option page's box", autoDJPage->txtAutoDJMins, [autoDJPage] { return autoDJPage->txtAutoDJMins->text(); }},
        {"an option page's drop-down", list, [list] { return list->currentText(); }},
        {"its open list", list->view(), [list] { return list->view()->currentIndex().data().toString(); },
         [list] { list->showPopup(); }},
        {"a dialog's box", dialogBox, [dialogBox] { return dialogBox->text(); }},
    };
    for (const Case& c : cases) {
        c.before();
        const QString shown = c.shown();
        gintPendingCredits = 0;
        QTest::keyClick(c.target, Qt::Key_C, Qt::NoModifier);
        EXPECT_EQ(gintPendingCredits, 2) << c.where;
        EXPECT_EQ(c.shown(), shown) << c.where;
    }
    list->hidePopup();

    gintPendingCredits = 0;
    QTest::keyClick(search->txtSearch, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(search->txtSearch->text().toUpper(), QStringLiteral("X")) << "a letter that is no credit key types";
    EXPECT_EQ(gintPendingCredits, 0);
}
