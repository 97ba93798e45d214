/*
 * Checks which screens get re-skinned and in what order. The fixture registers a recorder for
 * every SkinStep, so ApplySkinToAllScreens calls the recorders instead of real screens, and ran
 * and counters show the steps taken and the button count each saw.
 */
#include "SkinTestSupport.h"

#include "skins/SkinScreens.h"

class ScreensTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        ClearScreenSkins();
        for (int s = 0; s < int(SkinStep::Count); ++s)
            RegisterScreenSkin(SkinStep(s), [this, s](bool subclass) {
                ran.push_back(SkinStep(s));
                EXPECT_FALSE(subclass);
                // Read while the step runs: 0 throughout the short pass, 1 at the first step of a
                // full one.
                counters.push_back(gintSkinButtonCount);
            });
    }
    void TearDown() override
    {
        // The recorders capture this, so they have to leave the registry before the fixture goes.
        ClearScreenSkins();
        SkinTest::TearDown();
    }
    std::vector<SkinStep> ran;
    std::vector<int> counters;
};

TEST_F(ScreensTest, SameSkinFromAConfigurationReappliesOnlyTheMainWindow)
{
    options.Set(gstrPreviousSkin, QStringLiteral("Classic"));
    options.Set(gstrLoadedConfigSkin, QStringLiteral("Classic"));
    ApplySkinToAllScreens(false);
    EXPECT_EQ(ran, (std::vector<SkinStep>{SkinStep::MDIHostBackgrounds, SkinStep::MDIHostLogo,
                                          SkinStep::OptionsSkinBackground, SkinStep::MDIHostSkin}));
    EXPECT_EQ(counters, std::vector<int>(4, 0));
    EXPECT_EQ(statusLines.back(), QStringLiteral("Settings Loaded Successfully"));
    EXPECT_EQ(gintSkinButtonCount, 0);
}

TEST_F(ScreensTest, AChangedSkinReskinsEveryScreenInOrder)
{
    options.Set(gstrPreviousSkin, QStringLiteral("Classic"));
    options.Set(gstrLoadedConfigSkin, QStringLiteral("Other"));
    ApplySkinToAllScreens(false);
    ASSERT_EQ(ran.size(), size_t(SkinStep::Count));
    for (size_t i = 0; i < ran.size(); ++i)
        EXPECT_EQ(ran[i], SkinStep(i));
    EXPECT_EQ(counters.front(), 1);

    // The skins screen re-skins every screen but the load/save page.
    ran.clear();
    // Both names are equal again, which would give the short pass if the argument were false.
    options.Set(gstrLoadedConfigSkin, gstrPreviousSkin);
    ApplySkinToAllScreens(true);
    EXPECT_EQ(ran.size(), size_t(SkinStep::Count) - 1);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), SkinStep::LoadSaveSettings), 0);
}

TEST_F(ScreensTest, MissingScreensAreSkipped)
{
    ClearScreenSkins();
    RegisterScreenSkin(SkinStep::Home, [this](bool) { ran.push_back(SkinStep::Home); });
    options.Set(gstrLoadedConfigSkin, QStringLiteral("X"));
    ApplySkinToAllScreens(false);
    EXPECT_EQ(ran, std::vector<SkinStep>{SkinStep::Home});
    // White, 16777215, gives 0, while a value just one lower gives 65535.
    EXPECT_EQ(SavedSettingsListTextColor(16777215), 0);
    EXPECT_EQ(SavedSettingsListTextColor(16777214), 65535);
}
