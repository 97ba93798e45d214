/*
 * Opens the look menus of the real queue screen with right presses and checks what the labels show
 * and what the active skin stores. Each label has a twin whose name adds a 2 (Label1 and Label12),
 * which carries the shadow: a shadow colour goes to the twin alone, a font to both. LookMenuScope
 * picks the menu item and answers the dialogs, and the ScopedScreenInterface member puts the main
 * window's menus in place for each test.
 */
#include "tests/player/queue/QueueTestSupport.h"
#include "tests/support/LookMenuScope.h"

#include "common/SettingsStore.h"
#include "platform/WinColor.h"
#include "player/base/ScreenInterface.h"
#include "player/looks/LookMenuInstall.h"
#include "player/shell/LookMenus.h"
#include "platform/SkinnedButton.h"
#include "player/queuescreen/frmQueue.h"
#include "skins/SkinTable.h"

#include <QLabel>

namespace {

using testsupport::RightPress;
using testsupport::StoredLook;

// Adds the queue screen and its look menus to the queue fixture. The screen is built in SetUp,
// after the skin is chosen, and released before the base class tears down what it runs on.
class QueueLooksTest : public queuetest::QueueTest {
protected:
    void SetUp() override
    {
        QueueTest::SetUp();
        options.Set(gstrActiveSkin, QStringLiteral("Test"));
        // The skin is switched and the loaded table dropped before the screen is built, or it
        // could take its looks from rows read for another skin.
        InvalidateSkinTable();
        form = std::make_unique<frmQueue>();
        options.Set(gblnShowMenus, true);
    }
    void TearDown() override
    {
        form.reset();
        InvalidateSkinTable();
        QueueTest::TearDown();
    }
    // Gives null for a name the form does not have, and the tests use the result unchecked, so the
    // names must match the form's.
    QLabel* Label(const char* name) { return form->findChild<QLabel*>(QLatin1String(name)); }

    testsupport::LookMenuScope menus;
    // The main window's menus, whatever an earlier test left registered.
    ScopedScreenInterface<LookMenus> lookMenus{&looks::MainWindowLookMenus()};
    std::unique_ptr<frmQueue> form;
};

TEST_F(QueueLooksTest, LabelMenusOpenOnRightPressOnlyWithShowMenus)
{
    // The press with menus off comes first, so a count of 0 shows that nothing opened.
    options.Set(gblnShowMenus, false);
    RightPress(Label("Label1"));
    EXPECT_EQ(menus.menusOpened, 0);
    options.Set(gblnShowMenus, true);
    RightPress(Label("Label1"));
    EXPECT_EQ(menus.lastMenu->objectName(), QStringLiteral("mnuSongsRemainingLabel"));
    EXPECT_EQ(menus.shown, (QStringList{"Text Color", "Shadow Color", "Font"}));
    RightPress(Label("lblSongCount"));
    EXPECT_EQ(menus.lastMenu->objectName(), QStringLiteral("mnuSongsRemainingCount"));
}

TEST_F(QueueLooksTest, ShadowColourGoesToTheTwinAndBlackIsNotACancel)
{
    // Remembered so that the test can tell that the shadow colour left the front label alone.
    const QColor textBefore = Label("lblSongCount")->palette().color(QPalette::WindowText);
    menus.colour = QColor(Qt::red);
    menus.Choose(QStringLiteral("mnuSongsRemainingCountShadowColor"), Label("lblSongCount"));
    EXPECT_EQ(Label("lblSongCount2")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Label("lblSongCount")->palette().color(QPalette::WindowText), textBefore);
    EXPECT_EQ(StoredLook(QStringLiteral("SongRemainingCountShadowColor")), QString::number(ToWinColor(Qt::red)));

    // Black is stored as 0, while the cancelled dialog further down leaves no key, so the two
    // outcomes can be told apart.
    menus.colour = QColor(Qt::black);
    menus.Choose(QStringLiteral("mnuSongsRemainingLabelTextColor"), Label("Label1"));
    EXPECT_EQ(StoredLook(QStringLiteral("SongRemainingLabelTextColor")), QStringLiteral("0"));
    EXPECT_EQ(Label("Label1")->palette().color(QPalette::WindowText), QColor(Qt::black));

    menus.colour.reset();
    menus.Choose(QStringLiteral("mnuSongsRemainingLabelShadowColor"), Label("Label1"));
    EXPECT_EQ(StoredLook(QStringLiteral("SongRemainingLabelShadowColor")), QStringLiteral("<none>"));
}

TEST_F(QueueLooksTest, FontGoesToTheTwinAlsoWhenCancelled)
{
    QFont chosen(QStringLiteral("DejaVu Serif"), 17);
    chosen.setBold(true);
    menus.font = chosen;
    menus.Choose(QStringLiteral("mnuSongsRemainingLabelFont"), Label("Label1"));
    EXPECT_EQ(Label("Label1")->font().pointSize(), 17);
    EXPECT_EQ(Label("Label12")->font().pointSize(), 17);
    EXPECT_EQ(StoredLook(QStringLiteral("SongRemainingLabelFontSize")), QStringLiteral("17"));
    EXPECT_EQ(StoredLook(QStringLiteral("SongRemainingLabelFontBold")), QStringLiteral("True"));
    EXPECT_EQ(StoredLook(QStringLiteral("SongRemainingLabelFontItalic")), QStringLiteral("False"));
    EXPECT_NE(StoredLook(QStringLiteral("SongRemainingLabelFont")), QStringLiteral("<none>"));

    // Cancel: the twin still takes the label's (unchanged) font.
    menus.font.reset();
    // A size of 5 sets the twin apart from its label, so equal sizes afterwards can only come from
    // the copy made despite the cancel. The missing size key shows that nothing was stored.
    Label("lblSongCount2")->setFont(QFont(QStringLiteral("DejaVu Sans"), 5));
    menus.Choose(QStringLiteral("mnuSongsRemainingCountFont"), Label("lblSongCount"));
    EXPECT_EQ(Label("lblSongCount2")->font().pointSize(), Label("lblSongCount")->font().pointSize());
    EXPECT_EQ(StoredLook(QStringLiteral("SongRemainingCountFontSize")), QStringLiteral("<none>"));
}

TEST_F(QueueLooksTest, ButtonMenuRestylesTheNineQueueButtons)
{
    menus.Choose(QStringLiteral("mnuBorderMedium"), form->cmdShuffleQueue);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdShuffleQueueBorderWidth")), QStringLiteral("2"));
    menus.Choose(QStringLiteral("mnuApplyButtonSettingsToAll"), form->cmdShuffleQueue);
    // The other eight buttons of the group; the source already had its own width of 2 checked
    // above.
    for (const char* name : {"cmdClearQueue", "cmdCreatePlaylist", "cmdOpenPlaylist", "cmdQueueDown", "cmdQueueUp",
                             "cmdRemove", "cmdQueuePageUp", "cmdQueuePageDown"})
        EXPECT_EQ(StoredLook(QLatin1String(name) + QStringLiteral("BorderWidth")), QStringLiteral("2")) << name;
    // The picture buttons' menu starts with the border item.
    RightPress(form->cmdClearQueue);
    // value(0) gives an empty string when no menu was shown, so the check fails cleanly where an
    // index would be out of range.
    EXPECT_EQ(menus.shown.value(0), QStringLiteral("Change Border Width"));
}

} // namespace
