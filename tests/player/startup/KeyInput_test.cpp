#include "player/startup/KeyInput.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/SystemInfo.h"
#include "player/startup/StartupState.h"
#include "tests/support/TempProgramFolder.h"

#include <QKeyEvent>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

class KeyInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.IsValid());
        saved = KeyOperations();
        KeyOperations() = {[this] { ran += "play;"; }, [this] { ran += "restart;"; },
                           [this] { ran += "next;"; },  [this] { ran += "up;"; },
                           [this] { ran += "down;"; },  [this] { ran += "mute;"; }};
        gblnCreditMode = false;
        gblnKeyboardMappings = false;
        gintCreditKey1 = 67; // C
        gblnCreditKey1Enabled = true;
        gstrCreditKey1Credits = QStringLiteral("2 Credits");
        gintCreditKey2 = 68; // D
        gblnCreditKey2Enabled = false;
        gstrCreditKey2Credits = QStringLiteral("5");
        gintCreditKey3 = gintCreditKey4 = 0;
        gintPlayPauseKey = 67;
        gintRestartSongKey = 82;
        gintNextSongKey = 113;
        gintVolumeUpKey = gintVolumeDownKey = gintMuteKey = 0;
        gintPendingCredits = 0;
        gintResolutionClass = 1024;
        SetScreenHeightForFullScreen(768);
        gblnFullScreen = false;
    }
    void TearDown() override
    {
        KeyOperations() = saved;
        SetScreenHeightForFullScreen(0);
    }
    testsupport::TempProgramFolder program;
    MappedKeyOperations saved;
    std::string ran;
};

} // namespace

TEST_F(KeyInputTest, CreditKeysCountOnlyInCreditModeAndBeatMappings)
{
    gblnKeyboardMappings = true;
    HandleKeyUp(67);
    EXPECT_EQ(gintPendingCredits, 0);
    EXPECT_EQ(ran, "play;"); // credit mode off: the key is a mapped key

    ran.clear();
    gblnCreditMode = true;
    HandleKeyUp(67);
    EXPECT_EQ(gintPendingCredits, 2);
    EXPECT_EQ(ran, "");

    // A disabled credit key swallows its key.
    gintPlayPauseKey = 68;
    HandleKeyUp(68);
    EXPECT_EQ(gintPendingCredits, 2);
    EXPECT_EQ(ran, "");
}

TEST_F(KeyInputTest, PendingCreditsAreReplacedNotAdded)
{
    gblnCreditMode = true;
    gintCreditKey2 = 69;
    gblnCreditKey2Enabled = true;
    gstrCreditKey2Credits = QStringLiteral("3.5");
    HandleKeyUp(67);
    HandleKeyUp(69);
    EXPECT_EQ(gintPendingCredits, 4); // 3.5 rounds half to even
}

TEST_F(KeyInputTest, CreditsTextTable)
{
    const std::pair<const char*, int> cases[] = {{"2", 2}, {"2 Credits", 2}, {"", 0}, {"Free", 0}, {"2.5", 2}, {"99999999999", 0}};
    for (const auto& [text, credits] : cases)
        EXPECT_EQ(CreditsForKeyText(QString::fromLatin1(text)), credits) << text;
}

TEST_F(KeyInputTest, AMappingOnF2BeatsTheFullScreenToggle)
{
    gblnKeyboardMappings = true;
    HandleKeyUp(113);
    EXPECT_EQ(ran, "next;");
    EXPECT_FALSE(gblnFullScreen);
    gblnKeyboardMappings = false;
    HandleKeyUp(113);
    EXPECT_TRUE(gblnFullScreen);
}

TEST_F(KeyInputTest, FullScreenToggleByResolutionClass)
{
    struct Case { int resolutionClass; int height; bool before; bool after; const char* stored; };
    const Case cases[] = {
        {1024, 1024, true, false, ""},   // a large screen always runs windowed
        {640, 480, false, true, ""},     // a small one always full screen
        {1024, 768, false, true, "True"},
        {800, 600, true, false, "False"},
    };
    for (const Case& c : cases) {
        WriteSetting(QStringLiteral("FullScreen"), QString());
        gintResolutionClass = c.resolutionClass;
        SetScreenHeightForFullScreen(c.height);
        gblnFullScreen = c.before;
        ToggleFullScreen();
        EXPECT_EQ(gblnFullScreen, c.after) << c.height;
        EXPECT_EQ(ReadSetting(QStringLiteral("FullScreen")), QString::fromLatin1(c.stored)) << c.height;
    }
}

TEST_F(KeyInputTest, EveryKeyResetsTheIdleCounters)
{
    // A lettered key, a key without a code (é) given as a code and as an event.
    QKeyEvent eacute(QEvent::KeyRelease, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    const std::vector<std::function<void()>> keys = {[] { HandleKeyUp(90); }, [] { HandleKeyUp(0); },
                                                     [&eacute] { HandleKeyUp(eacute); }};
    for (const auto& key : keys) {
        gintScreenSaverSeconds = 40;
        gblnScreenSaverActive = true;
        key();
        EXPECT_EQ(gintScreenSaverSeconds, 0);
        EXPECT_FALSE(gblnScreenSaverActive);
    }
}
