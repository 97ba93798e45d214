// ApplySavedSettings driven by a table of stored rows and the variables
// they must set.
#include "common/Database.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsStore.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

using testsupport::TempProgramFolder;

namespace {

class ApplySavedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        ExecuteSQLCommand(QStringLiteral("DELETE FROM Settings"), kSettingsDB);
        ResetPlayerSettings(); // every catalogue variable at its start-up value
        garrSettings.clear();
    }
    void TearDown() override { garrSettings.clear(); }

    testsupport::ScopedOptions options;
    TempProgramFolder folder;
};

} // namespace

TEST_F(ApplySavedSettingsTest, ConvertsEachFormAndSkipsOnlyBadRows)
{
    garrSettings = {
        {"ShowTimeRemaining", "true"},   // Boolean in any case
        {"CreditsPerSong", "5 credits"}, // whole-text integer: cannot convert, skipped
        {"CrossFadeSeconds", "5 seconds"}, // leading number
        {"CreditMode", ""},              // empty is no Boolean: skipped
        {"DisplayNewDays", "2.5"},       // half to even
        {"NowPlayingSeconds", "3.5"},
        {"RatingsMin", "-3"},
        {"CreditKey1", "40000"},         // outside 16 bits: skipped
        {"AutoDJMinutes", "12"},
        {"ActiveSkin", "Neon"},
        {"LockSongScrollbar", "True"},   // name differs from its variable
        {"ShowRatingsOnTitleButtons", "1"},
        {"AutoLaunch", "True"},          // outside the catalogue: passed over
        {"activeskin", "lower"},         // names match exactly
        {"FullScreen", "True"},
        {"FullScreen", "False"},         // the last row of a name wins
        {"CreditKey2Credits", "  2 "},   // text as stored
    };
    options.Set(gintCreditsPerSong, 9);
    const QStringList skipped = ApplySavedSettings();

    EXPECT_TRUE(gblnShowTimeRemaining);
    EXPECT_EQ(gintCreditsPerSong, 9);
    EXPECT_EQ(gintCrossFadeSeconds, 5);
    EXPECT_FALSE(gblnCreditMode);
    EXPECT_EQ(gintDisplayNewDays, 2);
    EXPECT_EQ(gintNowPlayingSeconds, 4);
    EXPECT_EQ(gintRatingsMin, -3);
    EXPECT_EQ(gintCreditKey1, 0);
    EXPECT_EQ(gintAutoDJMinutes, 12) << "rows after a bad one still apply";
    EXPECT_EQ(gstrActiveSkin, QStringLiteral("Neon"));
    EXPECT_TRUE(gblnLockSongScroll);
    EXPECT_TRUE(gblnShowRatingsOnTitleButtons);
    EXPECT_FALSE(gblnFullScreen);
    EXPECT_EQ(gstrCreditKey2Credits, QStringLiteral("  2 "));
    for (const char* name : {"CreditsPerSong", "CreditMode", "CreditKey1"})
        EXPECT_TRUE(skipped.contains(QString::fromLatin1(name))) << name;
}

TEST_F(ApplySavedSettingsTest, ScreenElementsReadTheTableAndAnimationFlagsTheActiveSkin)
{
    WriteSetting(QStringLiteral("ShowQueueButton"), QStringLiteral("False"));
    WriteSetting(QStringLiteral("ShowMenus"), QStringLiteral("junk"));
    WriteSetting(QStringLiteral("TimeVisible"), QString());
    WriteSkinSetting(QStringLiteral("Old"), QStringLiteral("AnimateLogo"), QStringLiteral("True"));
    WriteSkinSetting(QStringLiteral("New"), QStringLiteral("AnimateTop20Button"), QStringLiteral(" true "));
    WriteSkinSetting(QStringLiteral("New"), QStringLiteral("AnimateNowPlayingButton"), QStringLiteral("maybe"));
    options.Set(gsngAutoDJIdle, 3.0f);

    // The cache says "Old", but a settings configuration load put "New" in.
    garrSettings = {{"ActiveSkin", "Old"}, {"ActiveSkin", "New"}};
    ApplySavedSettings();

    EXPECT_FALSE(gblnShowQueueButton);
    EXPECT_FALSE(gblnShowMenus) << "a text that is no Boolean reads as false";
    EXPECT_TRUE(gblnTimeVisible) << "an empty value reads as true";
    EXPECT_TRUE(gblnShowArtistsButton) << "a missing row reads as true";
    EXPECT_EQ(gsngAutoDJIdle, 0.0f);
    EXPECT_TRUE(gblnAnimateTop20Button);
    EXPECT_FALSE(gblnAnimateNowPlayingButton);
    EXPECT_FALSE(gblnAnimateLogo) << "the old skin's flag is not read";
}

TEST_F(ApplySavedSettingsTest, EmptyTableKeepsStartValues)
{
    options.Set(gintCrossFadeSeconds, 7);
    ApplySavedSettings();
    EXPECT_EQ(gintCrossFadeSeconds, 7);
    for (const ScreenElementFlag& f : ScreenElementFlags())
        EXPECT_TRUE(*f.variable) << f.name;
    for (const ScreenElementFlag& f : SkinAnimationFlags())
        EXPECT_FALSE(*f.variable) << f.name;
}

TEST_F(ApplySavedSettingsTest, SeededDatabaseAppliesCleanly)
{
    CloseAllConnections();
    TempProgramFolder seeded;
    ASSERT_TRUE(seeded.IsValid());
    ReadSavedSettings();
    const QStringList skipped = ApplySavedSettings();
    for (const QString& name : skipped)
        EXPECT_TRUE(name.startsWith(QLatin1String("Animate"))) << name.toStdString() << " has a seed that does not convert";
    EXPECT_EQ(gstrActiveSkin, QStringLiteral("Classic"));
    EXPECT_TRUE(gblnCrossFade);
    EXPECT_GT(gintCrossFadeSeconds, 0);
    EXPECT_FALSE(gblnCreditMode);
    EXPECT_EQ(SettingsCatalogue().size(), 103u);
    EXPECT_EQ(ScreenElementFlags().size(), 37u);
}

// The general page once stored the song-progress lock as "LockSongScroll",
// which start-up never read: the lock was lost at every restart. The row
// it left is carried over to the one name start-up reads.
TEST_F(ApplySavedSettingsTest, ARowUnderAnEarlierNameIsCarriedOverToTheOneNameRead)
{
    WriteSetting(QStringLiteral("LockSongScrollbar"), QStringLiteral("False")); // the seed
    WriteSetting(QStringLiteral("LockSongScroll"), QStringLiteral("True"));     // the operator's choice
    EXPECT_TRUE(CarryOverRenamedSettings());
    EXPECT_EQ(ReadSetting(QStringLiteral("LockSongScrollbar")), QStringLiteral("True"));
    const auto old = QueryDatabase(QStringLiteral("SELECT Count(*) FROM Settings WHERE SettingName = 'LockSongScroll'"),
                                   Db::Settings);
    ASSERT_TRUE(old.Ok());
    EXPECT_EQ(old.value->Rows().front().value(0).toInt(), 0);
    ReadSavedSettings();
    ApplySavedSettings();
    EXPECT_TRUE(gblnLockSongScroll);

    // Once carried over, a later start changes nothing.
    WriteSetting(QStringLiteral("LockSongScrollbar"), QStringLiteral("False"));
    EXPECT_TRUE(CarryOverRenamedSettings());
    EXPECT_EQ(ReadSetting(QStringLiteral("LockSongScrollbar")), QStringLiteral("False"));
    EXPECT_EQ(CurrentSettingName(QStringLiteral("LockSongScroll")), QStringLiteral("LockSongScrollbar"));
    EXPECT_EQ(CurrentSettingName(QStringLiteral("FullScreen")), QStringLiteral("FullScreen"));
}
