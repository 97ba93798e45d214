#include "ChartsTestSupport.h"

#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "player/charts/frmHistory.h"
#include "player/charts/frmTop20.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"
#include "tests/support/LookMenuScope.h"

namespace {

class ChartsLooksTest : public chartstest::ChartsTest {
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        gstrActiveSkin = QStringLiteral("Test");
        InvalidateSkinTable();
    }
    void TearDown() override
    {
        InvalidateSkinTable();
        ChartsTest::TearDown();
    }
    QString Stored(const QString& key) { return FindSkinSetting(gstrActiveSkin, key).value_or(QStringLiteral("<none>")); }
};

TEST_F(ChartsLooksTest, Top20SongButtonsOfferSongInfoAndRestyleTheTwenty)
{
    testsupport::LookMenuScope menus;
    frmTop20 form;
    form.cmdTop20_MouseDown(3, Qt::RightButton);
    ASSERT_GE(menus.shown.size(), 3);
    EXPECT_EQ(menus.shown.mid(0, 3), (QStringList{"Edit Song Info", "-", "Change Text Color"}));

    menus.choose = QStringLiteral("mnuStyle2");
    form.cmdTop20_MouseDown(3, Qt::RightButton);
    EXPECT_EQ(Stored(QStringLiteral("cmdTop203Style")), QStringLiteral("8"));
    menus.choose = QStringLiteral("mnuApplyButtonSettingsToAll");
    form.cmdTop20_MouseDown(3, Qt::RightButton);
    for (int i : {0, 1, 19})
        EXPECT_EQ(Stored(QStringLiteral("cmdTop20%1Style").arg(i)), QStringLiteral("8")) << i;
    EXPECT_EQ(Stored(QStringLiteral("cmdTop20PlayStyle")), QStringLiteral("<none>"));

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
    emit form.cmdPlayHistory->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(form.cmdPlayHistory->text(), QStringLiteral("Again"));
    EXPECT_EQ(Stored(QStringLiteral("cmdPlayHistoryCaption")), QStringLiteral("Again"));
    EXPECT_TRUE(ReadSetting(QStringLiteral("cmdPlayHistoryCaption")).isEmpty());

    menus.choose = QStringLiteral("mnuApplyButtonSettingsToAll");
    emit form.cmdHistoryPageUp->customContextMenuRequested(QPoint(2, 2));
    EXPECT_NE(Stored(QStringLiteral("cmdHistoryPageDownStyle")), QStringLiteral("<none>"));
    EXPECT_EQ(Stored(QStringLiteral("cmdHistoryClearStyle")), QStringLiteral("<none>"));
}

} // namespace
