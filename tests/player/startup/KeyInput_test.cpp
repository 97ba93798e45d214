/*
 * Checks what a released key does to the player: add waiting credits, drive the transport, switch
 * full screen, or just reset the idle counters. The tests pass key codes to HandleKeyUp and then
 * read the shared globals, the queue and the calls recorded by the fake audio control. In credit
 * mode a credit key wins over a mapping, even when it is disabled, and a mapping wins over the
 * full-screen toggle on F2. Credits first gather in gintPendingCredits, and CreditTickStep moves
 * them to gintCredits.
 */
#include "player/startup/KeyInput.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/SystemInfo.h"
#include "player/queue/QueueState.h"
#include "player/startup/StartupState.h"
#include "player/startup/WorkerTimers.h"
#include "tests/player/playback/PlaybackTestSupport.h"

#include <QKeyEvent>

#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using playbacktest::FileOf;
using playbacktest::QueueFiles;

// The key rules over the real transport, with the shared fake audio control
// under it: song "a" sounds on player 0 with "b" queued after it.
class KeyInputTest : public playbacktest::PlaybackTest {
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so this one has
        // to stop by itself.
        if (HasFatalFailure())
            return;
        options.Set(gblnCreditMode, false);
        options.Set(gblnKeyboardMappings, false);
        // The same key is play/pause below, so that tests can see which of the two meanings wins.
        options.Set(gintCreditKey1, 67); // C
        options.Set(gblnCreditKey1Enabled, true);
        options.Set(gstrCreditKey1Credits, QStringLiteral("2 Credits"));
        options.Set(gintCreditKey2, 68); // D
        options.Set(gblnCreditKey2Enabled, false);
        options.Set(gstrCreditKey2Credits, QStringLiteral("5"));
        options.Set(gintCreditKey3, 0);
        options.Set(gintCreditKey4, 0);
        options.Set(gintPlayPauseKey, 67);
        options.Set(gintRestartSongKey, 82);
        options.Set(gintNextSongKey, 113);
        options.Set(gintVolumeUpKey, 85);   // U
        options.Set(gintVolumeDownKey, 74); // J
        options.Set(gintMuteKey, 77);       // M
        gintPendingCredits = 0;
        gintResolutionClass = 1024;
        SetScreenHeightForFullScreen(768);
        options.Set(gblnFullScreen, false);
        SoundA();
    }
    void TearDown() override
    {
        SetScreenHeightForFullScreen(0);
        PlaybackTest::TearDown();
    }
    // Tests that press several keys call this again between them, since a key can pause, mute or
    // drop a song from the queue.
    void SoundA()
    {
        ResetPlaybackState();
        ResetNowPlayingState();
        ClearQueue();
        Queue({"a", "b"});
        audio.LoadSoundFast(0, FileOf(QStringLiteral("a")));
        audio.SetStatus(0, AudioControl::StatusPlaying);
        gblnPlaying = true;
        // Comes last so that the load above is not among the recorded calls; some tests compare
        // the whole list.
        audio.ClearCalls();
    }
};

} // namespace

TEST_F(KeyInputTest, CreditKeysCountOnlyInCreditModeAndBeatMappings)
{
    options.Set(gblnKeyboardMappings, true);
    HandleKeyUp(67);
    EXPECT_EQ(gintPendingCredits, 0);
    EXPECT_TRUE(gblnPaused); // credit mode off: the key is the play/pause key
    EXPECT_EQ(audio.CallsOf(QStringLiteral("PauseSound")), QStringList{"PauseSound(0)"});

    // A second play/pause would resume: nothing resumes while the keys count credits.
    audio.ClearCalls();
    options.Set(gblnCreditMode, true);
    HandleKeyUp(67);
    EXPECT_EQ(gintPendingCredits, 2);
    EXPECT_TRUE(gblnPaused);
    EXPECT_TRUE(audio.Calls().isEmpty());

    // A disabled credit key swallows its key.
    options.Set(gintPlayPauseKey, 68);
    HandleKeyUp(68);
    EXPECT_EQ(gintPendingCredits, 2);
    EXPECT_TRUE(gblnPaused);
    EXPECT_TRUE(audio.Calls().isEmpty());
}

// Coin and bill acceptors pulse faster than the 200 ms credit tick: every
// pulse that comes before the tick waits beside the earlier ones.
TEST_F(KeyInputTest, PendingCreditsOfFastPressesAddUp)
{
    options.Set(gblnCreditMode, true);
    options.Set(gintCreditKey2, 69);
    options.Set(gblnCreditKey2Enabled, true);
    options.Set(gstrCreditKey2Credits, QStringLiteral("3.5"));
    options.Set(gintCreditKey3, 70);
    options.Set(gblnCreditKey3Enabled, true);
    options.Set(gstrCreditKey3Credits, QStringLiteral("-5"));
    gintCredits = 0;
    HandleKeyUp(67);
    HandleKeyUp(69);
    HandleKeyUp(67);
    EXPECT_EQ(gintPendingCredits, 8); // 2 + 4 (3.5 rounds half to even) + 2
    HandleKeyUp(70);
    EXPECT_EQ(gintPendingCredits, 8) << "a key set below nothing takes no waiting credit";
    EXPECT_TRUE(CreditTickStep());
    EXPECT_EQ(gintCredits, 8);
    EXPECT_EQ(gintPendingCredits, 0);

    // One below the largest 32-bit value, so the four credits of key 69 would overflow; the sum
    // stops at the maximum instead.
    gintPendingCredits = std::numeric_limits<qint32>::max() - 1;
    HandleKeyUp(69);
    EXPECT_EQ(gintPendingCredits, std::numeric_limits<qint32>::max());
    gintPendingCredits = 0;
    gintCredits = 0;
}

TEST_F(KeyInputTest, EachMappedKeyDrivesItsTransportOperation)
{
    struct Case {
        int key;
        const char* operation;
        std::function<void()> check;
    };
    const QString b = FileOf(QStringLiteral("b"));
    const std::vector<Case> cases = {
        {67, "play/pause", [&] {
             EXPECT_TRUE(gblnPaused);
             EXPECT_EQ(audio.State(0).status, AudioControl::StatusPaused);
         }},
        {82, "restart", [&] {
             // Restart stops and plays the sound already loaded; the exact list also shows that
             // nothing is loaded again.
             EXPECT_EQ(audio.Calls(), (QStringList{"StopSound(0)", "PlaySound(0)"}));
             EXPECT_EQ(QueueFiles().size(), 2);
         }},
        {113, "next", [&] {
             EXPECT_EQ(QueueFiles(), QStringList{b});
             EXPECT_EQ(audio.CallsOf(QStringLiteral("LoadSoundFast")), QStringList{"LoadSoundFast(0," + b + ")"});
         }},
        {85, "volume up", [&] {
             EXPECT_EQ(audio.State(0).volume, 54);
             EXPECT_EQ(ReadSetting(QStringLiteral("VolumeLevel")), QStringLiteral("54"));
         }},
        {74, "volume down", [&] {
             EXPECT_EQ(audio.State(0).volume, 46);
             EXPECT_EQ(ReadSetting(QStringLiteral("VolumeLevel")), QStringLiteral("46"));
         }},
        {77, "mute", [&] {
             EXPECT_TRUE(gblnMuted);
             EXPECT_EQ(audio.State(0).volume, 0);
             EXPECT_EQ(audio.State(1).volume, 0);
         }},
    };
    options.Set(gblnKeyboardMappings, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Each case needs a fresh start: the two volume cases expect 54 and 46, four either side
        // of 50, and a volume or pause left by the case before would upset the next.
        SoundA();
        HandleKeyUp(c.key);
        c.check();
    }

    // Without the mappings the same keys do nothing.
    options.Set(gblnKeyboardMappings, false);
    SoundA();
    // 113 is left out because F2 without a mapping switches full screen.
    for (const Case& c : cases)
        if (c.key != 113)
            HandleKeyUp(c.key);
    EXPECT_TRUE(audio.Calls().isEmpty());
    EXPECT_FALSE(gblnPaused);
    EXPECT_FALSE(gblnMuted);
}

TEST_F(KeyInputTest, CreditsTextTable)
{
    // The number at the start of the text counts and words after it are ignored. Halves round to
    // the even neighbour, so 2.5 gives 2 where 3.5 gives 4. A number too large for the integer
    // gives 0, not the maximum.
    const std::pair<const char*, int> cases[] = {{"2", 2}, {"2 Credits", 2}, {"", 0}, {"Free", 0}, {"2.5", 2}, {"99999999999", 0}};
    for (const auto& [text, credits] : cases)
        EXPECT_EQ(CreditsForKeyText(QString::fromLatin1(text)), credits) << text;
}

TEST_F(KeyInputTest, AMappingOnF2BeatsTheFullScreenToggle)
{
    const QString b = FileOf(QStringLiteral("b"));
    options.Set(gblnKeyboardMappings, true);
    HandleKeyUp(113); // F2 is the next-song key
    EXPECT_EQ(QueueFiles(), QStringList{b});
    EXPECT_FALSE(gblnFullScreen);
    options.Set(gblnKeyboardMappings, false);
    // The first press loaded "b"; its call must go, or the last check would find it.
    audio.ClearCalls();
    HandleKeyUp(113);
    EXPECT_TRUE(gblnFullScreen);
    EXPECT_EQ(QueueFiles(), QStringList{b});
    EXPECT_TRUE(audio.CallsOf(QStringLiteral("LoadSoundFast")).isEmpty());
}

TEST_F(KeyInputTest, FullScreenToggleByResolutionClass)
{
    struct Case { int resolutionClass; int height; bool before; bool after; const char* stored; };
    // The height, not the class, settles the first row: the same class 1024 at height 768 does
    // toggle. The first two rows start from the opposite of the forced state and store nothing;
    // the last two save the new state.
    const Case cases[] = {
        {1024, 1024, true, false, ""},   // a large screen always runs windowed
        {640, 480, false, true, ""},     // a small one always full screen
        {1024, 768, false, true, "True"},
        {800, 600, true, false, "False"},
    };
    for (const Case& c : cases) {
        // Blanked first, so that an empty value afterwards means the toggle stored nothing.
        WriteSetting(QStringLiteral("FullScreen"), QString());
        gintResolutionClass = c.resolutionClass;
        SetScreenHeightForFullScreen(c.height);
        options.Set(gblnFullScreen, c.before);
        ToggleFullScreen();
        EXPECT_EQ(gblnFullScreen, c.after) << c.height;
        EXPECT_EQ(ReadSetting(QStringLiteral("FullScreen")), QString::fromLatin1(c.stored)) << c.height;
    }
}

TEST_F(KeyInputTest, EveryKeyResetsTheIdleCounters)
{
    // A lettered key, a key without a code (é) given as a code and as an event.
    QKeyEvent eacute(QEvent::KeyRelease, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    // SetUp binds 90 to no action, so the reset cannot depend on the key doing something else.
    const std::vector<std::function<void()>> keys = {[] { HandleKeyUp(90); }, [] { HandleKeyUp(0); },
                                                     [&eacute] { HandleKeyUp(eacute); }};
    for (const auto& key : keys) {
        // Set again for each key, since the key before has already cleared both.
        gintScreenSaverSeconds = 40;
        gblnScreenSaverActive = true;
        key();
        EXPECT_EQ(gintScreenSaverSeconds, 0);
        EXPECT_FALSE(gblnScreenSaverActive);
    }
}
