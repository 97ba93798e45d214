#include "tests/player/queue/QueueTestSupport.h"
#include "tests/support/LookMenuScope.h"

#include "common/SettingsStore.h"
#include "platform/WinColor.h"
#include "player/looks/LookMenuInstall.h"
#include "platform/SkinnedButton.h"
#include "player/queuescreen/frmQueue.h"
#include "skins/SkinTable.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

class QueueLooksTest : public queuetest::QueueTest {
protected:
    void SetUp() override
    {
        QueueTest::SetUp();
        gstrActiveSkin = QStringLiteral("Test");
        InvalidateSkinTable();
        looks::InstallLookMenus();
        form = std::make_unique<frmQueue>();
        gblnShowMenus = true;
    }
    void TearDown() override
    {
        gblnShowMenus = false;
        form.reset();
        InvalidateSkinTable();
        QueueTest::TearDown();
    }
    void RightPress(QWidget* target)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void Choose(const QString& item, QWidget* target)
    {
        menus.choose = item;
        RightPress(target);
    }
    QString Stored(const QString& key) { return FindSkinSetting(gstrActiveSkin, key).value_or(QStringLiteral("<none>")); }
    QLabel* Label(const char* name) { return form->findChild<QLabel*>(QLatin1String(name)); }

    testsupport::LookMenuScope menus;
    std::unique_ptr<frmQueue> form;
};

TEST_F(QueueLooksTest, LabelMenusOpenOnRightPressOnlyWithShowMenus)
{
    gblnShowMenus = false;
    RightPress(Label("Label1"));
    EXPECT_EQ(menus.menusOpened, 0);
    gblnShowMenus = true;
    RightPress(Label("Label1"));
    EXPECT_EQ(menus.lastMenu->objectName(), QStringLiteral("mnuSongsRemainingLabel"));
    EXPECT_EQ(menus.shown, (QStringList{"Text Color", "Shadow Color", "Font"}));
    RightPress(Label("lblSongCount"));
    EXPECT_EQ(menus.lastMenu->objectName(), QStringLiteral("mnuSongsRemainingCount"));
}

TEST_F(QueueLooksTest, ShadowColourGoesToTheTwinAndBlackIsNotACancel)
{
    const QColor textBefore = Label("lblSongCount")->palette().color(QPalette::WindowText);
    menus.colour = QColor(Qt::red);
    Choose(QStringLiteral("mnuSongsRemainingCountShadowColor"), Label("lblSongCount"));
    EXPECT_EQ(Label("lblSongCount2")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Label("lblSongCount")->palette().color(QPalette::WindowText), textBefore);
    EXPECT_EQ(Stored(QStringLiteral("SongRemainingCountShadowColor")), QString::number(ToWinColor(Qt::red)));

    menus.colour = QColor(Qt::black);
    Choose(QStringLiteral("mnuSongsRemainingLabelTextColor"), Label("Label1"));
    EXPECT_EQ(Stored(QStringLiteral("SongRemainingLabelTextColor")), QStringLiteral("0"));
    EXPECT_EQ(Label("Label1")->palette().color(QPalette::WindowText), QColor(Qt::black));

    menus.colour.reset();
    Choose(QStringLiteral("mnuSongsRemainingLabelShadowColor"), Label("Label1"));
    EXPECT_EQ(Stored(QStringLiteral("SongRemainingLabelShadowColor")), QStringLiteral("<none>"));
}

TEST_F(QueueLooksTest, FontGoesToTheTwinAlsoWhenCancelled)
{
    QFont chosen(QStringLiteral("DejaVu Serif"), 17);
    chosen.setBold(true);
    menus.font = chosen;
    Choose(QStringLiteral("mnuSongsRemainingLabelFont"), Label("Label1"));
    EXPECT_EQ(Label("Label1")->font().pointSize(), 17);
    EXPECT_EQ(Label("Label12")->font().pointSize(), 17);
    EXPECT_EQ(Stored(QStringLiteral("SongRemainingLabelFontSize")), QStringLiteral("17"));
    EXPECT_EQ(Stored(QStringLiteral("SongRemainingLabelFontBold")), QStringLiteral("True"));
    EXPECT_EQ(Stored(QStringLiteral("SongRemainingLabelFontItalic")), QStringLiteral("False"));
    EXPECT_NE(Stored(QStringLiteral("SongRemainingLabelFont")), QStringLiteral("<none>"));

    // Cancel: the twin still takes the label's (unchanged) font.
    menus.font.reset();
    Label("lblSongCount2")->setFont(QFont(QStringLiteral("DejaVu Sans"), 5));
    Choose(QStringLiteral("mnuSongsRemainingCountFont"), Label("lblSongCount"));
    EXPECT_EQ(Label("lblSongCount2")->font().pointSize(), Label("lblSongCount")->font().pointSize());
    EXPECT_EQ(Stored(QStringLiteral("SongRemainingCountFontSize")), QStringLiteral("<none>"));
}

TEST_F(QueueLooksTest, ButtonMenuRestylesTheNineQueueButtons)
{
    Choose(QStringLiteral("mnuBorderMedium"), form->cmdShuffleQueue);
    EXPECT_EQ(Stored(QStringLiteral("cmdShuffleQueueBorderWidth")), QStringLiteral("2"));
    Choose(QStringLiteral("mnuApplyButtonSettingsToAll"), form->cmdShuffleQueue);
    for (const char* name : {"cmdClearQueue", "cmdCreatePlaylist", "cmdOpenPlaylist", "cmdQueueDown", "cmdQueueUp",
                             "cmdRemove", "cmdQueuePageUp", "cmdQueuePageDown"})
        EXPECT_EQ(Stored(QLatin1String(name) + QStringLiteral("BorderWidth")), QStringLiteral("2")) << name;
    // The picture buttons' menu starts with the border item.
    RightPress(form->cmdClearQueue);
    EXPECT_EQ(menus.shown.value(0), QStringLiteral("Change Border Width"));
}

} // namespace
