#include "ChartsTestSupport.h"

#include "common/SettingsStore.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/WinColor.h"
#include "player/charts/frmHistory.h"
#include "player/charts/frmTop20.h"
#include "common/SqlText.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"
#include "tests/support/LookMenuScope.h"

namespace {

using testsupport::StoredLook;

class ChartsLooksTest : public chartstest::ChartsTest {
protected:
    void SetUp() override
    {
        // The base set-up calls options.Reset(), so the skin is chosen after it.
        ChartsTest::SetUp();
        options.Set(gstrActiveSkin, QStringLiteral("Test"));
        // The table is invalidated once the active skin has changed, and again in TearDown, so
        // that looks read for one test are not carried into another.
        InvalidateSkinTable();
    }
    void TearDown() override
    {
        InvalidateSkinTable();
        ChartsTest::TearDown();
    }
};

TEST_F(ChartsLooksTest, Top20SongButtonsOfferSongInfoAndRestyleTheTwenty)
{
    testsupport::LookMenuScope menus;
    frmTop20 form;
    form.cmdTop20_MouseDown(3, Qt::RightButton);
    ASSERT_GE(menus.shown.size(), 3);
    EXPECT_EQ(menus.shown.mid(0, 3), (QStringList{"Edit Song Info", "-", "Change Text Color"}));

    // Item numbers are not the stored values: mnuStyle2 is kept as 8, and mnuStyle6 in the last
    // test as 10.
    menus.choose = QStringLiteral("mnuStyle2");
    form.cmdTop20_MouseDown(3, Qt::RightButton);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdTop203Style")), QStringLiteral("8"));
    menus.choose = QStringLiteral("mnuApplyButtonSettingsToAll");
    form.cmdTop20_MouseDown(3, Qt::RightButton);
    // Button 3 was the source. The first two and the last stand for the rest of the twenty, while
    // the Play button belongs to another group and must stay without a row.
    for (int i : {0, 1, 19})
        EXPECT_EQ(StoredLook(QStringLiteral("cmdTop20%1Style").arg(i)), QStringLiteral("8")) << i;
    EXPECT_EQ(StoredLook(QStringLiteral("cmdTop20PlayStyle")), QStringLiteral("<none>"));

    // With no item chosen the menu is only listed. This call passes a caption key, and the third
    // item becomes "Edit Button Text" where the song button had "Change Text Color".
    menus.choose.clear();
    form.ShowButtonMenu(form.cmdTop20Play, QStringLiteral("cmdTop20PlayCaption"), QString(), false);
    EXPECT_EQ(menus.shown.mid(0, 3), (QStringList{"Edit Song Info", "-", "Edit Button Text"}));
}

TEST_F(ChartsLooksTest, HistoryCaptionIsKeptWithTheSkin)
{
    testsupport::LookMenuScope menus;
    frmHistory form;
    menus.choose = QStringLiteral("mnuEditButtonText");
    menus.captionAnswer = QStringLiteral("Again");
    // Emitting the signal takes the place of a right click. The handler has finished when emit
    // returns, so the results can be checked at once.
    emit form.cmdPlayHistory->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(form.cmdPlayHistory->text(), QStringLiteral("Again"));
    EXPECT_EQ(StoredLook(QStringLiteral("cmdPlayHistoryCaption")), QStringLiteral("Again"));
    // The caption must go to the skin's rows and not to the general settings, otherwise it would
    // follow the user from skin to skin.
    EXPECT_TRUE(ReadSetting(QStringLiteral("cmdPlayHistoryCaption")).isEmpty());

    menus.choose = QStringLiteral("mnuApplyButtonSettingsToAll");
    emit form.cmdHistoryPageUp->customContextMenuRequested(QPoint(2, 2));
    // No style was picked for Page Up beforehand, so the test only asks that Page Down has gained
    // a row. Clear is outside the group that the copy reaches.
    EXPECT_NE(StoredLook(QStringLiteral("cmdHistoryPageDownStyle")), QStringLiteral("<none>"));
    EXPECT_EQ(StoredLook(QStringLiteral("cmdHistoryClearStyle")), QStringLiteral("<none>"));
}

TEST_F(ChartsLooksTest, Top20KeysFollowIndexThenNameWithOneDialogEach)
{
    testsupport::LookMenuScope menus;
    frmTop20 form;
    struct Case {
        QAbstractButton* button;
        const char* item;
        const char* key;
    };
    // Index 7 gives cmdTop207TextColor and index 0 still adds its digit, giving
    // cmdTop200TextColorShadow. The item mnuTextShadowColor and its key suffix TextColorShadow
    // order their words differently, so a key cannot be built from the item name.
    const Case cases[] = {{form.cmdTop20[7], "mnuTextColor", "cmdTop207TextColor"},
                          {form.cmdTop20PlayNow, "mnuTextColor", "cmdTop20PlayNowTextColor"},
                          {form.cmdTop20[0], "mnuTextShadowColor", "cmdTop200TextColorShadow"},
                          {form.cmdTop20ClearTop20, "mnuTextColorPressed", "cmdTop20ClearTop20TextColorPressed"}};
    menus.colour = QColor(Qt::blue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The counter runs on through the whole loop, so each case compares it with its own
        // starting value to prove exactly one dialog.
        const int dialogs = menus.colourDialogs;
        menus.choose = QLatin1String(c.item);
        form.ShowButtonMenu(c.button, QString(), QString(), false);
        EXPECT_EQ(menus.colourDialogs, dialogs + 1);
        EXPECT_EQ(StoredLook(QLatin1String(c.key)), QString::number(ToWinColor(Qt::blue)));
    }
    // Cancel stores nothing.
    menus.colour.reset();
    // The empty colour answer plays a cancelled dialog. None of the cases above wrote this key, so
    // a row found here could only come from the cancelled choice.
    menus.choose = QStringLiteral("mnuTextColorMouseOver");
    form.cmdTop20_MouseDown(4, Qt::RightButton);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdTop204TextColorMouseOver")), QStringLiteral("<none>"));

    // Only the right button with ShowMenus on opens a menu.
    const int opened = menus.menusOpened;
    // The left click comes while ShowMenus is still on and the right click after it is off, so
    // each condition is tested alone. The signal route has to respect the setting too.
    form.cmdTop20_MouseDown(4, Qt::LeftButton);
    options.Set(gblnShowMenus, false);
    form.cmdTop20_MouseDown(4, Qt::RightButton);
    emit form.cmdTop20Play->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(menus.menusOpened, opened);
}

TEST_F(ChartsLooksTest, Top20GroupsKeepTheirOrderAndActionCaptionsComeBackAfterAReskin)
{
    // The names are collected in group order, and the actions list serves again at the end to
    // check how far a copied look reaches.
    QStringList songs, actions;
    for (const looks::ButtonRef& ref : Top20Looks().groups.at(0).buttons)
        songs << ref.name + QString::number(ref.index);
    for (const looks::ButtonRef& ref : Top20Looks().groups.at(1).buttons)
        actions << ref.name;
    EXPECT_EQ(songs.size(), 20);
    EXPECT_EQ(songs.first(), QStringLiteral("cmdTop200"));
    EXPECT_EQ(songs.last(), QStringLiteral("cmdTop2019"));
    EXPECT_EQ(actions, (QStringList{"cmdTop20PlayAll", "cmdTop20ClearTop20", "cmdTop20Play", "cmdTop20AddToTop",
                                    "cmdTop20PlayNow"}));

    testsupport::LookMenuScope menus;
    frmTop20 form;
    menus.choose = QStringLiteral("mnuEditButtonText");
    menus.captionAnswer = QStringLiteral("QUEUE IT");
    emit form.cmdTop20Play->customContextMenuRequested(QPoint(2, 2));
    // The prompt starts from the caption now on the button, so the user edits it instead of typing
    // it anew.
    EXPECT_EQ(menus.promptInitial, QStringLiteral("ADD SONG TO QUEUE"));
    EXPECT_EQ(form.cmdTop20Play->text(), QStringLiteral("QUEUE IT"));
    EXPECT_EQ(StoredLook(QStringLiteral("cmdTop20PlayCaption")), QStringLiteral("QUEUE IT"));
    EXPECT_TRUE(ReadSetting(QStringLiteral("cmdTop20PlayCaption")).isEmpty());

    // Cancel keeps the caption and its row.
    menus.captionAnswer.reset();
    emit form.cmdTop20Play->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(StoredLook(QStringLiteral("cmdTop20PlayCaption")), QStringLiteral("QUEUE IT"));

    // Both the widget text and the abm caption are put back to the built-in words first. Without
    // that the old "QUEUE IT" would still be there, and the check would pass even if the reskin
    // restored nothing.
    form.cmdTop20Play->setText(QStringLiteral("ADD SONG TO QUEUE"));
    abmSetCaption(form.cmdTop20Play, QStringLiteral("ADD SONG TO QUEUE"));
    ApplyTop20Skin(false);
    EXPECT_EQ(StripControlChars(abmGetCaption(form.cmdTop20Play)), QStringLiteral("QUEUE IT"));

    // An action button's look reaches the five action buttons only.
    menus.choose = QStringLiteral("mnuStyle6");
    // The style has to be stored on the source button before the second menu can copy it to the
    // group.
    form.ShowButtonMenu(form.cmdTop20PlayNow, QStringLiteral("cmdTop20PlayNowCaption"), QString(), false);
    menus.choose = QStringLiteral("mnuApplyButtonSettingsToAll");
    form.ShowButtonMenu(form.cmdTop20PlayNow, QStringLiteral("cmdTop20PlayNowCaption"), QString(), false);
    for (const QString& name : actions)
        EXPECT_EQ(StoredLook(name + QStringLiteral("Style")), QStringLiteral("10")) << name.toStdString();
    EXPECT_EQ(StoredLook(QStringLiteral("cmdTop200Style")), QStringLiteral("<none>"));
    EXPECT_EQ(form.cmdTop20Play->text(), QStringLiteral("QUEUE IT")) << "captions are not copied";
}

} // namespace
