// The options menu and its pages driven offscreen, with review pictures.
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/WriteFailures.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "player/options/OptionPage.h"
#include "player/options/OptionsState.h"
#include "player/options/frmOptionsCredit.h"
#include "player/options/frmOptionsGeneral.h"
#include "player/options/frmOptionsAnimation.h"
#include "player/options/frmOptionsAutoDJ.h"
#include "player/options/frmOptionsKeyboardMappings.h"
#include "player/options/frmOptionsMusicLibraries.h"
#include "player/options/frmOptionsNew.h"
#include "player/options/frmOptionsNowPlaying.h"
#include "player/options/frmOptionsPassword.h"
#include "player/options/frmOptionsRatings.h"
#include "player/options/frmOptionsScreenElements.h"
#include "player/options/frmOptionsScreenSaver.h"
#include "player/options/frmOptionsSkins.h"
#include "player/options/frmOptionsVideos.h"
#include "skins/SkinGlobals.h"
#include "tests/support/FixtureLibrary.h"
#include "player/shell/Navigation.h"
#include "player/shell/ProgramServices.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "tests/support/FileSystemFaults.h"
#include "tests/support/OptionPageFixture.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {
using OptionScreens = OptionPageTest;
// A click on one of a page's buttons, and its save.
template <class Page>
std::function<void(OptionPage*)> Click(SkinnedButton* Page::*button)
{
    // The button is named by a member pointer because the page does not exist yet when the click
    // is described. The cast is valid just for a page of the type the member belongs to, so the
    // caller has to make sure of the page first.
    return [button](OptionPage* page) { (static_cast<Page*>(page)->*button)->click(); };
}
template <class Page>
std::function<bool(OptionPage*)> Save(bool (Page::*save)())
{
    // The save's own answer is passed on: true when the page stored its values, false when it
    // refused or could not.
    return [save](OptionPage* page) { return (static_cast<Page*>(page)->*save)(); };
}
void SavePicture(QWidget& form, const QString& name)
{
    SaveOptionPicture(form, name);
}
} // namespace

TEST_F(OptionScreens, MenuTilesOpenPagesAndTheBackButtonReturns)
{
    // Tile 14 has no page behind it. Its button is disabled, and calling its handler directly
    // opens nothing and gives a null page.
    EXPECT_FALSE(menu->cmdOptions[14]->isEnabled());
    EXPECT_EQ(menu->cmdOptions[14]->shownCaption(), QStringLiteral("FOR FUTURE USE"));
    EXPECT_TRUE(menu->cmdWebsite->shownCaption().startsWith(QStringLiteral("Visit ")));
    EXPECT_EQ(menu->cmdOptions_Click(14), nullptr);
    SavePicture(*menu, QStringLiteral("frmOptionsNew"));

    std::vector<int> positions;
    // The observer notes the left edge at each step of a slide, so the path can be checked without
    // watching the screen.
    SetSlideObserver([&](QWidget*, int left) { positions.push_back(left); });
    // Animation has to be on before the tile is opened, as it is the slide that is being counted.
    options.Set(gblnAnimateScreens, true);
    OptionPage* page = menu->cmdOptions_Click(15);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("frmOptionsCredit"));
    EXPECT_FALSE(menu->isVisible());
    // -15000 first, the eleven slide positions, and 0 once more.
    ASSERT_EQ(positions.size(), 13u);
    EXPECT_EQ(positions.front(), -15000);
    EXPECT_EQ(positions.back(), 0);

    // Starting from an empty list makes the positions below count from the way back alone.
    positions.clear();
    page->cmdBack_Click();
    EXPECT_TRUE(menu->isVisible());
    ASSERT_GE(positions.size(), 17u); // sixteen slide steps, then the menu at 0
    // Index 15 is the sixteenth and last slide step, where the page has reached -15000. The menu
    // is placed after that.
    EXPECT_EQ(positions[15], -15000);
    // The page is still there after going back, just no longer visible, so its pointer may be used
    // here.
    EXPECT_FALSE(page->cmdBack->isVisible());

    menu->cmdRefresh_Click();
    EXPECT_EQ(services.refreshes, 1);
}

TEST_F(OptionScreens, GeneralPageShowsAndSavesTheSettings)
{
    // Zeros stand for numbers that were never set. Opening the page replaces them with 30 days and
    // 10 seconds, in the globals as well as in the fields. DisplayNew is off so that its days
    // field starts out disabled.
    options.Set(gintDisplayNewDays, 0);
    options.Set(gintCrossFadeSeconds, 0);
    options.Set(gblnDisplayNew, false);
    options.Set(gblnCrossFade, true);
    auto* page = static_cast<frmOptionsGeneral*>(menu->cmdOptions_Click(1));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->picDisplayOptions->isVisible());
    EXPECT_FALSE(page->picBehaviorOptions->isVisible());
    EXPECT_EQ(page->txtDisplayNewDays->text(), QStringLiteral("30"));
    EXPECT_EQ(gintDisplayNewDays, 30);
    EXPECT_EQ(gintCrossFadeSeconds, 10);
    EXPECT_FALSE(page->txtDisplayNewDays->isEnabled());
    EXPECT_EQ(page->lblGeneral[6].Color(), kOptionOff);
    SavePicture(*page, QStringLiteral("frmOptionsGeneral"));

    // The field and the label follow the toggle at once, before anything is saved.
    page->cmdGeneral[6]->click();
    EXPECT_TRUE(page->txtDisplayNewDays->isEnabled());
    EXPECT_EQ(page->lblGeneral[6].Color(), kOptionLive);

    page->cmdFrame_Click(2);
    EXPECT_TRUE(page->picBehaviorOptions->isVisible());
    EXPECT_FALSE(page->picDisplayOptions->isVisible());
    SavePicture(*page, QStringLiteral("frmOptionsGeneral_Behavior"));

    {
        // The capture lives in a block of its own, so it counts the report of this refused save
        // alone.
        ReportCapture capture;
        // 99999 is out of range, so the whole save is refused with one report that is not fatal,
        // and the number must not reach the settings. The field is not on the pane shown now, yet
        // it is checked all the same.
        page->txtDisplayNewDays->setText(QStringLiteral("99999"));
        EXPECT_FALSE(page->cmdSave_Click());
        EXPECT_EQ(capture.reports.size(), 1u);
        EXPECT_EQ(capture.exits, 0);
        EXPECT_TRUE(ReadSetting(QStringLiteral("DisplayNewDays")).isEmpty() ||
                    ReadSetting(QStringLiteral("DisplayNewDays")) != QStringLiteral("99999"));
    }
    // A number followed by letters is accepted and its leading part stored, so "12" is what the
    // settings hold afterwards.
    page->txtDisplayNewDays->setText(QStringLiteral("12abc"));
    page->cmdGeneral_Click(1); // the toggle may be locked on a tall test screen
    // The click just marks the full screen choice as changed. The save acts on the mark by asking
    // for the window frame once, and then clears it.
    EXPECT_TRUE(gblnFullScreenChanged);
    EXPECT_TRUE(page->cmdSave_Click());
    EXPECT_EQ(ReadSetting(QStringLiteral("DisplayNewDays")), QStringLiteral("12"));
    EXPECT_EQ(ReadSetting(QStringLiteral("DisplayNew")), QStringLiteral("True"));
    // Nobody typed these seconds: the default filled in when the page opened is stored like a
    // typed value.
    EXPECT_EQ(ReadSetting(QStringLiteral("CrossFadeSeconds")), QStringLiteral("10"));
    EXPECT_EQ(services.frames, 1);
    EXPECT_FALSE(gblnFullScreenChanged);

    page->cmdNewVersion_Click();
    EXPECT_EQ(services.checks, 1);
}

// A save the settings file refuses (a full disk) applies nothing: the
// player keeps its captions as stored, the operator is told why, and the
// page keeps the choice for another try.
TEST_F(OptionScreens, AGeneralSaveTheDiskRefusesAppliesNothing)
{
    options.Set(gblnUseAllCaps, false);
    // The global and the stored value have to agree at the start, otherwise the checks after the
    // refused save would prove nothing.
    ASSERT_EQ(ReadSetting(QStringLiteral("UseAllCaps")), QStringLiteral("False"));
    auto* page = static_cast<frmOptionsGeneral*>(menu->cmdOptions_Click(1));
    ASSERT_NE(page, nullptr);
    page->cmdGeneral[4]->click(); // Use ALL CAPS?
    ASSERT_TRUE(IsPressed(page->cmdGeneral[4]));
    // The capture outlives the fault below, so the check for exits at the end covers both saves.
    ReportCapture capture;
    {
        // Writes fail until the end of this block. The second save then runs on a disk that works
        // again.
        const ScopedFileSystemFault disk(FileSystemFault::DiskFull);
        EXPECT_FALSE(page->cmdSave_Click());
        EXPECT_FALSE(gblnUseAllCaps);
        EXPECT_EQ(ReadSetting(QStringLiteral("UseAllCaps")), QStringLiteral("False"));
        // The save holds many rows, but the operator gets one message for all of them.
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_TRUE(capture.reports[0].message.startsWith(QStringLiteral("The settings were not saved: the disk is full.")))
            << capture.reports[0].message.toStdString();
        EXPECT_TRUE(IsPressed(page->cmdGeneral[4]));
    }
    // The button is not clicked again before this save. It succeeds with the new value just
    // because the page kept the choice.
    EXPECT_TRUE(page->cmdSave_Click());
    EXPECT_TRUE(gblnUseAllCaps);
    EXPECT_EQ(ReadSetting(QStringLiteral("UseAllCaps")), QStringLiteral("True"));
    EXPECT_EQ(capture.exits, 0);
    // Write failures are remembered outside the page, so they are cleared for the tests that
    // follow.
    ResetWriteFailures();
}

// The other pages once set their values before they stored them, row by
// row: on a full disk the player showed what the settings file did not
// hold. Each page now stores its save whole first; a save the disk refuses
// applies nothing, says once that the disk is full, and the page keeps the
// choice, so the next save stores and applies it.
TEST_F(OptionScreens, ASaveTheDiskRefusesAppliesNothingOnEveryPage)
{
    // The music library page needs a second library to change to. The current one is set both in
    // the store and in the global, so the two agree before the page is opened.
    FixtureLibrary first(folder, QStringLiteral("MusicLibrary1"));
    FixtureLibrary second(folder, QStringLiteral("Jazz"));
    ASSERT_TRUE(first.IsValid() && second.IsValid());
    WriteSetting(QStringLiteral("CurrentMusicLibrary"), QStringLiteral("MusicLibrary1"));
    options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
    // A flag is given as the text a setting would hold, so the value in use and the stored one can
    // be compared directly. It is read when asked for and not when the table is built, which lets
    // one row be asked before and after a save.
    const auto flag = [](bool* global) { return [global] { return SettingText(*global); }; };
    const auto setting = [](const char* name) { return [name] { return ReadSetting(QLatin1String(name)); }; };
    // A row describes one page: the tile that opens it, the name it must have, a change to make,
    // its save, and how to read the value in use and the stored one. A new page needs just a row
    // here, as the loop treats them all alike.
    const struct Row {
        int tile;
        const char* form;
        std::function<void(OptionPage*)> change;
        std::function<bool(OptionPage*)> save;
        std::function<QString()> applied, stored;
    } rows[] = {
        {2, "frmOptionsSkins", [](OptionPage* p) { static_cast<frmOptionsSkins*>(p)->chkAnimate[1]->click(); },
         Save(&frmOptionsSkins::cmdOK_Click), flag(&gblnAnimateLogo),
         [] { return ReadSkinSetting(gstrActiveSkin, QStringLiteral("AnimateLogo")); }},
        {3, "frmOptionsScreenElements",
         [](OptionPage* p) { static_cast<frmOptionsScreenElements*>(p)->Toggle(ElementPane::Playback, 1)->click(); },
         Save(&frmOptionsScreenElements::cmdSave_Click),
         flag(&gblnShowRestartButton), setting("ShowRestartButton")},
        {4, "frmOptionsKeyboardMappings", Click(&frmOptionsKeyboardMappings::cmdKeyboard),
         Save(&frmOptionsKeyboardMappings::cmdOK_Click),
         flag(&gblnKeyboardMappings), setting("KeyboardMappings")},
        // The volume slider stores each level as it is let go.
        {5, "frmOptionsAutoDJ", [](OptionPage*) {},
         [](OptionPage* p) {
             QSlider* slider = static_cast<frmOptionsAutoDJ*>(p)->sldVol;
             // The level must differ from the present one, since a slider set to the value it
             // already has reports no change and nothing would be stored. At 35 it goes to 36,
             // from anywhere else to 35.
             const int level = slider->value() == 35 ? 36 : 35;
             slider->setValue(level);
             // This page has no save to ask, so success is judged by its effect. After a refused
             // write the global keeps its old level and the answer is false.
             return gintAutoDJVolumeLevel == level && slider->value() == level;
         },
         [] { return QString::number(gintAutoDJVolumeLevel); }, setting("AutoDJVolumeLevel")},
        {6, "frmOptionsRatings", Click(&frmOptionsRatings::cmdRatingsDisplay),
         Save(&frmOptionsRatings::SaveRatingsOptions),
         flag(&gblnShowRatings), setting("ShowRatings")},
        {7, "frmOptionsPassword", [](OptionPage* p) { static_cast<frmOptionsPassword*>(p)->cmdPasswordElement[1]->click(); },
         Save(&frmOptionsPassword::cmdOK_Click), flag(&gblnPassword1),
         setting("Password1")},
        {8, "frmOptionsAnimation", Click(&frmOptionsAnimation::chkAniCovers),
         Save(&frmOptionsAnimation::SaveAnimationOptions),
         flag(&gblnAnimateCovers), setting("AnimateCovers")},
        {9, "frmOptionsScreenSaver", Click(&frmOptionsScreenSaver::chkEnableScreenSaver),
         Save(&frmOptionsScreenSaver::cmdOK_Click),
         flag(&gblnScreenSaverMode), setting("ScreenSaverMode")},
        {10, "frmOptionsVideos", Click(&frmOptionsVideos::chkVideoPlayback),
         Save(&frmOptionsVideos::SaveVideoOptions),
         flag(&gblnAllowVideoPlayback), setting("AllowVideoPlayback")},
        {11, "frmOptionsNowPlaying", Click(&frmOptionsNowPlaying::chkShowGenre),
         Save(&frmOptionsNowPlaying::cmdOK_Click),
         flag(&gblnShowNowPlayingGenre), setting("ShowNowPlayingGenre")},
        {12, "frmOptionsMusicLibraries",
         [](OptionPage* p) {
             auto* list = static_cast<frmOptionsMusicLibraries*>(p)->lstAutoDJLibraries;
             // If the list has no "Jazz", value(0) gives a null item and does not fail itself.
             // Nothing new would then be chosen, and the checks after the save would show it.
             list->setCurrentItem(list->findItems(QStringLiteral("Jazz"), Qt::MatchExactly).value(0));
         },
         Save(&frmOptionsMusicLibraries::cmdOK_Click),
         [] { return gstrCurrentMusicLibrary; }, setting("CurrentMusicLibrary")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.form);
        OptionPage* page = menu->cmdOptions_Click(row.tile);
        ASSERT_NE(page, nullptr);
        // The functions in the row cast the page to its own type, so a wrong page has to stop the
        // test before they are called.
        ASSERT_EQ(page->objectName(), QLatin1String(row.form));
        // Both values are noted before the change, so a page that applies its choice on the click
        // and not on the save is caught as well.
        const QString applied = row.applied();
        const QString stored = row.stored();
        row.change(page);
        // A new capture for each page starts the count at zero. It stays alive through the second
        // save, to show that success reports nothing more.
        ReportCapture capture;
        {
            const ScopedFileSystemFault disk(FileSystemFault::DiskFull);
            EXPECT_FALSE(row.save(page));
            EXPECT_EQ(row.applied(), applied);
            EXPECT_EQ(row.stored(), stored);
            ASSERT_EQ(capture.reports.size(), 1u);
            EXPECT_TRUE(capture.reports[0].message.startsWith(
                QStringLiteral("The settings were not saved: the disk is full.")))
                << capture.reports[0].message.toStdString();
        }
        // The change is not made again, so this save has just the choice the page kept to work
        // with.
        EXPECT_TRUE(row.save(page));
        EXPECT_NE(row.applied(), applied);
        // Differing from the old value is not enough: the player and the settings must now say the
        // same.
        EXPECT_EQ(row.stored(), row.applied());
        EXPECT_EQ(capture.reports.size(), 1u);
        EXPECT_EQ(capture.exits, 0);
        // The remembered failure is cleared and the menu is brought back before the next tile is
        // opened, so the pages do not affect each other.
        ResetWriteFailures();
        page->cmdBack_Click();
    }
}

TEST_F(OptionScreens, CreditPageChainAndSave)
{
    // The rows are written before the page is opened, because it fills its lists from them at that
    // moment.
    WriteSetting(QStringLiteral("CreditMode"), QStringLiteral("True"));
    WriteSetting(QStringLiteral("CreditKey1Enabled"), QStringLiteral("True"));
    WriteSetting(QStringLiteral("CreditKey1"), QStringLiteral("45"));
    WriteSetting(QStringLiteral("CreditKey1Credits"), QStringLiteral("4"));
    WriteSetting(QStringLiteral("CreditsPerPlayNow"), QStringLiteral("30"));
    // The global says 3 while the store says 30, so the two can be told apart.
    options.Set(gintCreditsPerPlayNow, 3);
    auto* page = static_cast<frmOptionsCredit*>(menu->cmdOptions_Click(15));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cboKey[1]->currentText(), QStringLiteral("Insert"));
    EXPECT_EQ(page->cboKeyCredits[1]->currentText(), QStringLiteral("4"));
    EXPECT_EQ(page->cboCreditsPerPlayNow->currentIndex(), -1); // 30 is no entry
    // Key 1 is on, so key 2 can be clicked. Key 2 is off, so the chain ends there and key 3
    // cannot.
    EXPECT_TRUE(page->cmdCreditKey[2]->isEnabled());
    EXPECT_FALSE(page->cmdCreditKey[3]->isEnabled());
    EXPECT_EQ(page->lblKeyKey[1].Color(), kOptionLive);
    SavePicture(*page, QStringLiteral("frmOptionsCredit"));

    // This one click closes the whole chain and the prices, as the later keys depend on it.
    page->cmdCreditMode->click(); // off
    EXPECT_FALSE(page->cmdCreditKey[1]->isEnabled());
    EXPECT_FALSE(page->cboCreditsPerSong->isEnabled());
    page->cmdOK_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("CreditMode")), QStringLiteral("False"));
    // Key 1 is stored as off, since leaving credit mode switched it off, but its key code stays.
    // The operator does not have to choose the key again later.
    EXPECT_EQ(ReadSetting(QStringLiteral("CreditKey1Enabled")), QStringLiteral("False"));
    EXPECT_EQ(ReadSetting(QStringLiteral("CreditKey1")), QStringLiteral("45"));
    // The list had no entry for 30 and so shows no choice. Saving must keep the stored price then,
    // and not overwrite it with an empty one.
    EXPECT_EQ(ReadSetting(QStringLiteral("CreditsPerPlayNow")), QStringLiteral("30"));
    // The save tells the program once about credit mode, and passes false because the mode is now
    // off.
    ASSERT_EQ(services.creditTimer.size(), 1u);
    EXPECT_FALSE(services.creditTimer[0]);
}
