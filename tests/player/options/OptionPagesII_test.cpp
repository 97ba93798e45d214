// The screen elements, ratings, keys, password, animation, screen saver,
// videos and now-playing pages driven offscreen, with review pictures.
#include "tests/player/PlayerTestScopes.h"
#include "common/OperatorPassword.h"
#include "common/SettingsStore.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "player/options/frmOptionsAnimation.h"
#include "player/options/frmOptionsKeyboardMappings.h"
#include "player/options/frmOptionsNowPlaying.h"
#include "player/options/frmOptionsPassword.h"
#include "player/options/frmOptionsRatings.h"
#include "player/options/frmOptionsScreenElements.h"
#include "player/options/frmOptionsScreenSaver.h"
#include "player/options/frmOptionsVideos.h"
#include "player/base/KeyNames.h"
#include "player/base/PlayerInput.h"
#include "player/base/ScreenInterface.h"
#include "player/playback/NowPlayingModel.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueState.h"
#include "player/queuescreen/frmQueue.h"
#include "player/shell/NowPlayingScreen.h"
#include "player/shell/KeyboardScreen.h"
#include "tests/player/ScopedPlayerInput.h"
#include "tests/support/OptionPageFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace testsupport;

namespace {
using OptionPagesII = OptionPageTest;

// Keeps the argument of every ShowRatings call in order, so a test can look at the last state the
// screen was told to show and can clear the list between two saves.
struct RatingsShown : NowPlayingScreenView {
    void ShowRatings(bool shown) override { calls.push_back(shown); }
    std::vector<bool> calls;
};
} // namespace

// Drives the page through its whole cycle: stored text to toggles, toggles through Select None
// with its questions, then Save to settings text and to the global flags.
TEST_F(OptionPagesII, ScreenElementsReadSaveAndGuardTheOperatorsWayBack)
{
    WriteSetting(QStringLiteral("ShowOrderAlbumsBy"), QString());          // empty: shown
    WriteSetting(QStringLiteral("ShowComments"), QStringLiteral("maybe")); // not a Boolean: hidden
    // The settings have to be written before this call, because the toggles are checked straight
    // after it with no further load. Toggle 5 of the Other pane stands for the empty setting and
    // toggle 4 for the unreadable one.
    auto* page = Open<frmOptionsScreenElements>(3);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsPressed(page->Toggle(ElementPane::Other, 5)));
    EXPECT_FALSE(IsPressed(page->Toggle(ElementPane::Other, 4)));
    EXPECT_TRUE(page->Pane(ElementPane::Navigation)->isVisible());
    EXPECT_FALSE(page->Pane(ElementPane::Other)->isVisible());
    SaveOptionPicture(*page, QStringLiteral("frmOptionsScreenElements"));

    page->cmdFrame_Click(4);
    EXPECT_TRUE(page->Pane(ElementPane::Other)->isVisible());
    EXPECT_FALSE(page->Pane(ElementPane::Navigation)->isVisible());
    SaveOptionPicture(*page, QStringLiteral("frmOptionsScreenElements_Other"));

    {
        // Select None asks both questions; No keeps Options and Power Off.
        ReportCapture capture(kAnswerNo);
        // The two guarded toggles are pressed again by the No answers, while Queue toggle 3 has no
        // question attached and simply goes off.
        page->cmdSelectNone_Click();
        EXPECT_EQ(capture.questions.size(), 2u);
        EXPECT_TRUE(IsPressed(page->Toggle(ElementPane::Navigation, 9)));
        EXPECT_TRUE(IsPressed(page->Toggle(ElementPane::Other, 11)));
        EXPECT_FALSE(IsPressed(page->Toggle(ElementPane::Queue, 3)));
        // Unticking Options alone asks too; Yes leaves it unticked.
        ReportCapture yes(kAnswerYes);
        page->Toggle(ElementPane::Navigation, 9)->click();
        EXPECT_FALSE(IsPressed(page->Toggle(ElementPane::Navigation, 9)));
        EXPECT_EQ(yes.questions.size(), 1u);
    }
    // The three expected values come from the three routes above: Options was unticked with Yes,
    // Close was kept by No, and Clear Queue was turned off without a question.
    page->cmdSave_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("ShowOptionsButton")), QStringLiteral("False"));
    EXPECT_EQ(ReadSetting(QStringLiteral("ShowCloseButton")), QStringLiteral("True"));
    EXPECT_EQ(ReadSetting(QStringLiteral("ShowClearQueueButton")), QStringLiteral("False"));
    // Saving has to refresh the running flags as well as the stored text. This one began as shown,
    // from the empty setting, and Select None turned it off.
    EXPECT_FALSE(gblnShowOrderAlbumsBy);
    EXPECT_TRUE(gblnShowCloseButton);
}

TEST_F(OptionPagesII, SavingPlaylistButtonsOffHidesThemOnTheQueueScreenAtOnce)
{
    SetQueue(std::vector<QueueEntry>(3));
    NowPlaying().Update([](NowPlayingState& s) { s.hasSong = true; }); // a song plays: there is a queue to save
    // The queue screen exists before the save but is not shown here, so the checks use isHidden,
    // which reports an explicit hide. With isVisible they would read false for any child of an
    // unshown window.
    frmQueue queue;
    auto* page = Open<frmOptionsScreenElements>(3);
    ASSERT_NE(page, nullptr);
    // This first save is the baseline: with both buttons proved present, their disappearance after
    // the second save can come only from the toggle.
    page->cmdSave_Click(); // ticked as stored: both shown
    EXPECT_FALSE(queue.cmdOpenPlaylist->isHidden());
    EXPECT_FALSE(queue.cmdCreatePlaylist->isHidden());
    // One toggle governs both playlist buttons, opening and creating.
    page->Toggle(ElementPane::Queue, 1)->click();
    page->cmdSave_Click();
    EXPECT_TRUE(queue.cmdOpenPlaylist->isHidden());
    EXPECT_TRUE(queue.cmdCreatePlaylist->isHidden());
    // The queue and the now-playing state live outside the test's own objects, so they are put
    // back by hand for whatever runs next.
    ClearQueue();
    ResetNowPlayingState();
}

// Both pages that save ShowRatings put the Now Playing screen's rating
// controls right at once, so the screen shows them as saved however it is
// reached next (the idle switch included).
TEST_F(OptionPagesII, RatingControlsFollowEverySaveOfTheFlag)
{
    RatingsShown screen;
    // The recorder is declared before the scope that registers it, so the registration ends first
    // and no pointer to a destroyed screen is left behind.
    ScopedScreenInterface<NowPlayingScreenView> scope(&screen);
    options.Set(gblnShowRatings, true);
    auto* ratings = Open<frmOptionsRatings>(6);
    ASSERT_NE(ratings, nullptr);
    abmSetValue(ratings->cmdRatingsDisplay, 0);
    ratings->SaveRatingsOptions();
    // The list must hold something before back() is read, since back() on an empty vector is
    // undefined. The assertion also proves that the save itself notified the screen.
    ASSERT_FALSE(screen.calls.empty());
    EXPECT_FALSE(screen.calls.back());

    auto* nowPlaying = Open<frmOptionsNowPlaying>(11);
    ASSERT_NE(nowPlaying, nullptr);
    abmSetValue(nowPlaying->chkShowRatings, 1);
    // Drops the calls made so far, including any from opening this page, so the value read below
    // can come only from cmdOK_Click.
    screen.calls.clear();
    ASSERT_TRUE(nowPlaying->cmdOK_Click());
    ASSERT_FALSE(screen.calls.empty());
    EXPECT_TRUE(screen.calls.back());
}

// The screen-saver switch and the four video places store nothing when
// touched, but the touch resets the idle counts as every touch does.
TEST_F(OptionPagesII, SwitchesThatStoreNothingStillCountAsActivity)
{
    struct Recorder : PlayerInput {
        void KeyUp(int, int) override {}
        void Activity(bool park) override { parks.push_back(park); }
        std::vector<bool> parks;
    } recorder;
    playertest::ScopedPlayerInput input(&recorder);
    // The video places are disabled while playback is off, and a click on a disabled button does
    // nothing, so playback is switched on before the page opens.
    options.Set(gblnAllowVideoPlayback, true);
    std::vector<std::vector<bool>> seen;
    // A page that fails to open adds no entry to seen, so the final comparison of both entries
    // catches it without an assertion here.
    if (auto* saver = Open<frmOptionsScreenSaver>(9)) {
        recorder.parks.clear();
        saver->chkEnableScreenSaver->click();
        // Moves the recorded calls out and leaves parks empty for the next page.
        seen.push_back(std::exchange(recorder.parks, {}));
    }
    if (auto* videos = Open<frmOptionsVideos>(10)) {
        recorder.parks.clear();
        videos->chkVideos[2]->click();
        seen.push_back(std::exchange(recorder.parks, {}));
    }
    // Each touch must give exactly one Activity call with park true. A second call, or one with
    // false, would change the inner list and break the match.
    EXPECT_EQ(seen, (std::vector<std::vector<bool>>{{true}, {true}}));
}

TEST_F(OptionPagesII, RatingsMinimumFollowsItsCheck)
{
    WriteSetting(QStringLiteral("RatingsMinEnabled"), QStringLiteral("True"));
    WriteSetting(QStringLiteral("RatingsMin"), QStringLiteral("9")); // outside -3..3
    auto* page = Open<frmOptionsRatings>(6);
    ASSERT_NE(page, nullptr);
    // The stored 9 is pulled to the nearest end of the range, 3, instead of leaving the list
    // without a selection.
    EXPECT_EQ(page->cmbRatingsMin->currentText(), QStringLiteral("3 Thumbs Up"));
    EXPECT_TRUE(page->cmbRatingsMin->isEnabled());
    SaveOptionPicture(*page, QStringLiteral("frmOptionsRatings"));

    // The list starts at the lowest rating, -3, so index 3 stands for 3 - 3 = 0, which is the
    // value expected in the settings below.
    page->cmbRatingsMin->setCurrentIndex(3); // "No Rating"
    page->SaveRatingsOptions();
    EXPECT_EQ(ReadSetting(QStringLiteral("RatingsMin")), QStringLiteral("0"));
    page->cmdRatingsMin->click(); // off
    EXPECT_FALSE(page->cmbRatingsMin->isEnabled());
    page->SaveRatingsOptions();
    EXPECT_EQ(ReadSetting(QStringLiteral("RatingsMinEnabled")), QStringLiteral("False"));
    // With the check off, the save writes the lowest rating in place of the 0 chosen earlier, so
    // the stored minimum shuts nothing out.
    EXPECT_EQ(ReadSetting(QStringLiteral("RatingsMin")), QStringLiteral("-3"));
}

TEST(KeyMappings, NamesAndCodesBothWays)
{
    EXPECT_EQ(MappedKeyNames().size(), 61);
    // Name to code and back must return the same name, which also proves that no two entries share
    // a code: one of the pair would come back under the other's name.
    for (const QString& name : MappedKeyNames())
        EXPECT_EQ(MappedKeyEntry(KeyNameToCode(name)), name) << name.toStdString();
    EXPECT_EQ(MappedKeyEntry(0), QString());
    // A code no entry stands for shows the entry of its character, if any.
    EXPECT_EQ(MappedKeyEntry(113), QStringLiteral("Q"));
    EXPECT_EQ(MappedKeyEntry(200), QString());
    // This number is too large for a 16-bit character, so it must give an empty name and not be
    // cut down to some other character's code.
    EXPECT_EQ(MappedKeyEntry(99999), QString());
}

TEST_F(OptionPagesII, KeyboardMappingsStoreCodes)
{
    WriteSetting(QStringLiteral("KeyboardMappings"), QStringLiteral("False"));
    WriteSetting(QStringLiteral("PlayPauseKey"), QStringLiteral("45"));
    WriteSetting(QStringLiteral("MuteKey"), QStringLiteral("0"));
    auto* page = Open<frmOptionsKeyboardMappings>(4);
    ASSERT_NE(page, nullptr);
    // Code 45 is Insert in the Windows virtual key numbering, which the stored values follow. The
    // 0 stored for Mute means no key, so its list has no selection.
    EXPECT_EQ(page->cboKeys[0]->currentText(), QStringLiteral("Insert"));
    EXPECT_EQ(page->cboKeys[5]->currentIndex(), -1);
    EXPECT_FALSE(page->cboKeys[0]->isEnabled());
    EXPECT_EQ(page->lblKeys[0].Color(), kOptionOff);
    page->cmdKeyboard->click();
    EXPECT_TRUE(page->cboKeys[0]->isEnabled());
    EXPECT_EQ(page->lblKeys[0].Color(), kOptionLive);
    SaveOptionPicture(*page, QStringLiteral("frmOptionsKeyboardMappings"));
    // The entries are looked up by name, so the test doesn't depend on their order. The names
    // become the codes 116 and 107 on saving, the second being the plus of the numeric pad.
    page->cboKeys[2]->setCurrentIndex(page->cboKeys[2]->findText(QStringLiteral("F5")));
    page->cboKeys[3]->setCurrentIndex(page->cboKeys[3]->findText(QStringLiteral("+")));
    page->cmdOK_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("KeyboardMappings")), QStringLiteral("True"));
    EXPECT_EQ(ReadSetting(QStringLiteral("NextSongKey")), QStringLiteral("116"));
    EXPECT_EQ(ReadSetting(QStringLiteral("VolumeUpKey")), QStringLiteral("107"));
    // A list left without a selection is written back as 0, so an unassigned key survives a save
    // unchanged.
    EXPECT_EQ(ReadSetting(QStringLiteral("MuteKey")), QStringLiteral("0"));
}

// The two spellings of the password differ in case and outer spaces yet are accepted as equal, so
// neither counts when the entry is confirmed.
TEST_F(OptionPagesII, PasswordIsSetMaskedClearedAndNeverStoredReadable)
{
    WriteSetting(QStringLiteral("Password4"), QStringLiteral("True"));
    auto* page = Open<frmOptionsPassword>(7);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsPressed(page->cmdPasswordElement[4]));
    EXPECT_FALSE(page->cmdPasswordElement[10]->isVisible());
    EXPECT_FALSE(page->lblPasswordSuccess.front->isVisible());

    // What the keyboard does on Enter in mode 5: store, then tell the page.
    ASSERT_EQ(SetOperatorPassword(QStringLiteral(" secret "), QStringLiteral("SECRET")), PasswordChange::Set);
    // Runs the callback held for this keyboard mode directly, without a keyboard on screen. The
    // password is already stored by then, and the page's part is to show the message.
    KeyboardModeHandlerOf(kKeyboardNewPassword).completed(QString());
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->lblPasswordSuccess.Text(), QStringLiteral("Password Set Successfully"));
    const QString stored = ReadSetting(QStringLiteral("Password"));
    EXPECT_TRUE(IsOperatorPasswordHash(stored));
    // The search ignores case so that neither the typed spelling nor an upper-case form of it can
    // pass unnoticed in the stored text.
    EXPECT_FALSE(stored.contains(QStringLiteral("SECRET"), Qt::CaseInsensitive));
    SaveOptionPicture(*page, QStringLiteral("frmOptionsPassword"));

    page->cmdClearPassword_Click();
    EXPECT_EQ(page->lblPasswordSuccess.Text(), QStringLiteral("Password Cleared"));
    EXPECT_TRUE(ReadSetting(QStringLiteral("Password")).isEmpty());
    EXPECT_FALSE(IsPressed(page->cmdPasswordElement[4]));
    // Clearing removes the password at once but unticks the protected elements on the page alone;
    // their settings change when cmdOK_Click runs.
    EXPECT_EQ(ReadSetting(QStringLiteral("Password4")), QStringLiteral("True")); // until Save
    page->cmdPasswordSelectAll_Click();
    page->cmdOK_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("Password12")), QStringLiteral("True"));
}

TEST_F(OptionPagesII, AnimationVideosScreenSaverAndNowPlaying)
{
    options.Set(gblnAnimateCovers, true);
    auto* animation = Open<frmOptionsAnimation>(8);
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(IsPressed(animation->chkAniCovers));
    SaveOptionPicture(*animation, QStringLiteral("frmOptionsAnimation"));
    animation->chkAniScreens->click();
    animation->SaveAnimationOptions();
    EXPECT_EQ(ReadSetting(QStringLiteral("AnimateScreens")), QStringLiteral("True"));
    options.Set(gblnAnimateScreens, false);

    options.Set(gblnAllowVideoPlayback, false);
    options.Set(gblnVideoQueue, true);
    auto* videos = Open<frmOptionsVideos>(10);
    ASSERT_NE(videos, nullptr);
    EXPECT_FALSE(videos->chkVideos[4]->isEnabled());
    // The queue place is set in the flags but shown unticked, because playback as a whole is off
    // when the page opens.
    EXPECT_FALSE(IsPressed(videos->chkVideos[4]));
    EXPECT_EQ(videos->lblKey[4].Color(), kOptionOff);
    videos->chkVideoPlayback->click();
    EXPECT_TRUE(videos->chkVideos[4]->isEnabled());
    SaveOptionPicture(*videos, QStringLiteral("frmOptionsVideos"));
    videos->SaveVideoOptions();
    // Turning playback on enables the place without bringing its old tick back, so the save writes
    // False although the flag was true at the start.
    EXPECT_EQ(ReadSetting(QStringLiteral("VideoQueue")), QStringLiteral("False"));

    options.Set(gblnScreenSaverMode, true);
    options.Set(gintScreenSaverInvokeSeconds, 0); // no entry: the list shows nothing
    options.Set(gintScreenSaverScreenChangeSeconds, 45);
    options.Set(gintScreenSaverScrollSeconds, 5);
    auto* saver = Open<frmOptionsScreenSaver>(9);
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(saver->cboInvoke->currentIndex(), -1);
    EXPECT_EQ(saver->cboScreenChange->currentText(), QStringLiteral("45"));
    SaveOptionPicture(*saver, QStringLiteral("frmOptionsScreenSaver"));
    saver->cmdOK_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("ScreenSaverInvokeSeconds")), QStringLiteral("15")); // never 0
    EXPECT_EQ(ReadSetting(QStringLiteral("ScreenSaverScrollSeconds")), QStringLiteral("5"));
    // The save asks for the timer once, with true because the screen saver is on. The pages used
    // earlier in this test have made no such request.
    ASSERT_EQ(services.screenSaverTimer.size(), 1u);
    EXPECT_TRUE(services.screenSaverTimer[0]);

    options.Set(gintNowPlayingSeconds, 0);
    options.Set(gblnNowPlayingScreen, true);
    auto* nowPlaying = Open<frmOptionsNowPlaying>(11);
    ASSERT_NE(nowPlaying, nullptr);
    // A stored 0 is not offered as a time; the page shows 30 in its place.
    EXPECT_EQ(nowPlaying->txtNowPlayingSeconds->text(), QStringLiteral("30"));
    EXPECT_TRUE(nowPlaying->txtNowPlayingSeconds->isEnabled());
    SaveOptionPicture(*nowPlaying, QStringLiteral("frmOptionsNowPlaying"));
    {
        ReportCapture capture;
        nowPlaying->txtNowPlayingSeconds->setText(QStringLiteral("0"));
        // A typed 0 is refused with one report, and the false result tells the caller that the
        // page did not accept the entry.
        EXPECT_FALSE(nowPlaying->cmdOK_Click());
        EXPECT_EQ(capture.reports.size(), 1u);
    }
    // The leading number is read, the fraction is dropped without rounding and the trailing letter
    // is ignored, so 45.9s is stored as 45 and not 46.
    nowPlaying->txtNowPlayingSeconds->setText(QStringLiteral("45.9s"));
    EXPECT_TRUE(nowPlaying->cmdOK_Click());
    EXPECT_EQ(ReadSetting(QStringLiteral("NowPlayingSeconds")), QStringLiteral("45"));
}
