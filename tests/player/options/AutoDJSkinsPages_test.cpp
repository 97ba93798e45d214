// The Auto DJ and skins pages driven offscreen, with review pictures.
#include "common/FileHelpers.h"
#include "common/Globals.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "player/options/AutoDJOptions.h"
#include "player/options/SkinFolders.h"
#include "player/options/frmOptionsAutoDJ.h"
#include "player/options/frmOptionsSkins.h"
#include "platform/WinColor.h"
#include "player/base/Prompts.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/OptionPageFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSlider>

using namespace testsupport;

namespace {

using AutoDJPage = OptionPageTest;

// Gives each test three skin folders, a picture folder holding just two files, and ready answers
// for the font, colour and folder questions, so no dialog opens. The tests lean on those exact
// answers: Tahoma, pure green and the Items folder.
class SkinsPage : public OptionPageTest {
protected:
    void SetUp() override
    {
        OptionPageTest::SetUp();
        root = folder.FilePath(QStringLiteral("Skins"));
        // The second name has odd capitals on purpose. The list shows it as "Midnight Blue", while
        // the item data, the stored setting and the folder on disk must keep "midnight BLUE".
        for (const QString& name : {QStringLiteral("Classic"), QStringLiteral("midnight BLUE"), QStringLiteral("Retro")})
            QDir().mkpath(QDir(root).filePath(name));
        // Has to follow the mkpath calls, since a search can find only folders that are already on
        // disk.
        SearchForSkins(root);
        source = folder.FilePath(QStringLiteral("Items"));
        QDir().mkpath(source);
        // Logo.gif is one of the 91 pictures an update copies and Background2.jpg is not, so an
        // update from this folder finds exactly one picture.
        for (const QString& file : {QStringLiteral("Logo.gif"), QStringLiteral("Background2.jpg")}) {
            QFile f(QDir(source).filePath(file));
            // A fatal failure here skips the test body but still runs TearDown, where resetting
            // the empty prompts does nothing.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        PromptAnswers answers;
        answers.font = [](QWidget*, const QFont&) { return std::optional<QFont>(QFont(QStringLiteral("Tahoma"))); };
        // Notes the colour the page passed in before answering. Green is 0x00FF00 whether red or
        // blue is the low byte, so the expected number does not depend on channel order.
        answers.colour = [this](QWidget*, const QColor& initial) {
            colourShown = ToWinColor(initial);
            return std::optional<QColor>(QColor(0, 255, 0));
        };
        // Reads source through this when the question is asked, so the answer is whatever the
        // member holds at that moment.
        answers.folder = [this](QWidget*, const FileQuestion&) { return std::optional<QString>(source); };
        // Held in an optional so that the answers start here, once the folders are ready, and end
        // at a chosen point in TearDown.
        prompts.emplace(answers);
    }
    void TearDown() override
    {
        // The answers hold a pointer to this fixture, so they are withdrawn first. garrSkinFolders
        // is global and would otherwise carry these folders into the next test.
        prompts.reset();
        garrSkinFolders.clear();
        OptionPageTest::TearDown();
    }
    QString root, source;
    // Stays empty until the picker is asked for, so comparing it with a number also fails when the
    // picker never opened.
    std::optional<qint64> colourShown; // what the colour picker opened on
    std::optional<ScopedPrompts> prompts;
};

} // namespace

TEST(AutoDJRules, DecadeNamesAndControlStates)
{
    // Accepted names are four digits ending in 0 followed by 's, from the 1400's to the 2090's.
    // 1390's and 2100's sit just outside that range, and "1980's\n" catches a pattern whose end
    // anchor lets a final line break through.
    for (const auto& [text, decade] : std::vector<std::pair<QString, bool>>{
             {"1400's", true}, {"1980's", true}, {"2090's", true}, {"2100's", false}, {"1390's", false},
             {"1980s", false}, {"1985's", false}, {"Eighties", false}, {"", false}, {"1980's\n", false}})
        EXPECT_EQ(IsAutoDJDecade(text), decade) << text.toStdString();

    // Both off: nothing usable, no source pressed.
    EXPECT_EQ(AutoDJControlState(false, false, 3).pressedSource, 0);
    // Random use alone: sources usable, minutes not.
    const AutoDJControls random = AutoDJControlState(false, true, 4);
    EXPECT_TRUE(random.sourcesLive);
    EXPECT_FALSE(random.minutesLive);
    // With random use alone, mode 4 still makes source 4 usable; it is the minutes that depend on
    // Auto DJ itself.
    EXPECT_EQ(random.liveSource, 4);
    // A mode below 1 presses the first button but makes no control usable;
    // above 8 presses none.
    EXPECT_EQ(AutoDJControlState(true, false, 0).pressedSource, 1);
    EXPECT_EQ(AutoDJControlState(true, false, 0).liveSource, 0);
    EXPECT_EQ(AutoDJControlState(true, false, 9).pressedSource, 0);
}

// Runs one page through its whole life: rows stored first, then the page opened on them, changed
// by clicks, refused twice, saved and read back. The library and the settings must be in place
// before Open, because the checks right after it look at what the page loaded.
TEST_F(AutoDJPage, ShowsStoredValuesAndSavesThirteenSettings)
{
    FixtureLibrary library(folder);
    // Songs a and c supply two years and two well-formed decades. Song b has no year and the
    // decade "Seventies", and neither may reach a list, which is why both counts below are 2 and
    // not 3.
    auto a = Song(QStringLiteral("ABBA"), QStringLiteral("One"));
    a.SongYear = QStringLiteral("1979");
    a.SongDecade = QStringLiteral("1970's");
    auto b = Song(QStringLiteral("ABBA"), QStringLiteral("Two"));
    b.SongYear = QString();
    b.SongDecade = QStringLiteral("Seventies");
    auto c = Song(QStringLiteral("Queen"), QStringLiteral("Three"));
    c.SongYear = QStringLiteral("1985");
    c.SongDecade = QStringLiteral("1980's");
    ASSERT_TRUE(library.Add({a, b, c}));
    options.Set(gstrCurrentMusicLibrary, library.Table());
    WriteSetting(QStringLiteral("AutoDJ"), QStringLiteral("False"));
    WriteSetting(QStringLiteral("RandomUseAutoDJ"), QStringLiteral("True"));
    WriteSetting(QStringLiteral("AutoDJMode"), QStringLiteral("7"));
    // Stored with a blank on each side; the genre box must still land on "Rock".
    WriteSetting(QStringLiteral("AutoDJGenre"), QStringLiteral(" Rock "));
    // No song is by this artist, so the box opens with nothing selected (index -1), and the save
    // later replaces the name with an empty value.
    WriteSetting(QStringLiteral("AutoDJArtist"), QStringLiteral("Nobody"));
    WriteSetting(QStringLiteral("AutoDJDecade"), QStringLiteral("1980's"));
    WriteSetting(QStringLiteral("AutoDJVolumeLevel"), QStringLiteral("70"));
    // Zero minutes cannot be used. The page must put 10 in its place, both in the box and in the
    // running setting.
    options.Set(gintAutoDJMinutes, 0);

    auto* page = Open<frmOptionsAutoDJ>(5);
    // Fatal, because everything after it goes through the pointer.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->txtAutoDJMins->text(), QStringLiteral("10"));
    EXPECT_EQ(gintAutoDJMinutes, 10);
    // Nothing in this test sets the day count, so 30 is what the page offers by itself.
    EXPECT_EQ(page->txtDisplayNewDays->text(), QStringLiteral("30"));
    EXPECT_EQ(page->lstAutoDJGenres->currentText(), QStringLiteral("Rock"));
    EXPECT_EQ(page->lstAutoDJArtists->currentIndex(), -1);
    EXPECT_EQ(page->lstAutoDJYears->count(), 2); // the empty year is left out
    ASSERT_EQ(page->lstAutoDJDecades->count(), 2);
    EXPECT_EQ(page->lstAutoDJDecades->itemText(0), QStringLiteral("1970's"));
    EXPECT_EQ(page->lstAutoDJDecades->currentText(), QStringLiteral("1980's"));
    EXPECT_EQ(page->lblVol.Text(), QStringLiteral("Auto DJ Volume - 70%"));
    // Random use on, Auto DJ off: sources usable, the minutes box not.
    EXPECT_TRUE(page->cmdAutoDJ[1]->isEnabled());
    // Mode 7 is the decade source: its button is down and the decade box takes input, while the
    // year box beside it does not.
    EXPECT_TRUE(IsPressed(page->cmdAutoDJ[7]));
    EXPECT_TRUE(BoxLive(page->lstAutoDJDecades));
    EXPECT_FALSE(BoxLive(page->lstAutoDJYears));
    EXPECT_FALSE(BoxLive(page->txtAutoDJMins));
    EXPECT_FALSE(page->cmdAutoDJContinuous->isEnabled());
    SaveOptionPicture(*page, QStringLiteral("frmOptionsAutoDJ"));

    // The click changes the running mode at once, before any save, and moves the usable box from
    // decades to the day count.
    page->cmdAutoDJ[8]->click();
    EXPECT_EQ(gintAutoDJMode, 8);
    EXPECT_TRUE(BoxLive(page->txtDisplayNewDays));
    EXPECT_FALSE(BoxLive(page->lstAutoDJDecades));
    EXPECT_EQ(page->lblDisplayNew.Color(), kOptionLive);

    // Random use alone left the minutes box unusable. Turning on Auto DJ itself opens it, which
    // the typed minutes below need.
    page->cmdAutoDJEnable->click();
    EXPECT_TRUE(gblnAutoDJ);
    EXPECT_TRUE(BoxLive(page->txtAutoDJMins));

    // Out of range or zero minutes are refused and nothing is stored.
    {
        // Read from the table instead of assumed: the page has changed gintAutoDJMinutes to 10,
        // but that says nothing about the stored row.
        const QString stored = ReadSetting(QStringLiteral("AutoDJMinutes"));
        ReportCapture capture;
        page->txtAutoDJMins->setText(QStringLiteral("0"));
        EXPECT_FALSE(page->cmdOK_Click());
        page->txtAutoDJMins->setText(QStringLiteral("99999"));
        EXPECT_FALSE(page->cmdOK_Click());
        // One report for "0" and one for "99999", so neither refusal is silent and neither is told
        // twice.
        EXPECT_EQ(capture.reports.size(), 2u);
        EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJMinutes")), stored);
    }
    // The number at the front is taken and the letters are dropped, so "12abc" is stored as 12 and
    // not refused.
    page->txtAutoDJMins->setText(QStringLiteral("12abc"));
    // One box feeds two settings with different rounding. "7.5" becomes 8 in AutoDJDisplayNewDays
    // and 7 in AutoDJNewDays, so merging the two conversions would break one of the checks below.
    page->txtDisplayNewDays->setText(QStringLiteral("7.5"));
    ASSERT_TRUE(page->cmdOK_Click());
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJ")), QStringLiteral("True"));
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJMinutes")), QStringLiteral("12"));
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJMode")), QStringLiteral("8"));
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJDisplayNewDays")), QStringLiteral("8"));
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJNewDays")), QStringLiteral("7"));
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJArtist")), QString());
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJDecade")), QStringLiteral("1980's"));
    // Counted over the whole test, so it also shows that the two refused saves and the earlier
    // clicks did not call the service.
    EXPECT_EQ(services.autoDJ, 1);

    // The slider stores its level at once.
    page->sldVol->setValue(35);
    // No save follows the slider's move, so both values come from the slider's own handler.
    EXPECT_EQ(gintAutoDJVolumeLevel, 35);
    EXPECT_EQ(ReadSetting(QStringLiteral("AutoDJVolumeLevel")), QStringLiteral("35"));
}

TEST_F(SkinsPage, ListsSkinsAndSavesTheSelectionWithItsSwitches)
{
    // Lower case, unlike the folder "Classic". The page must match the two without regard to case
    // to select the right row.
    options.Set(gstrActiveSkin, QStringLiteral("classic"));
    options.Set(gblnAnimateLogo, true);
    auto* page = Open<frmOptionsSkins>(2);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->lstSkins->count(), 3);
    EXPECT_EQ(page->lstSkins->itemText(1), QStringLiteral("Midnight Blue"));
    // The shown text is put in proper case, while the item data keeps the folder's own spelling.
    // Saving must use the data: where file names are case-sensitive, "Midnight Blue" names no
    // folder.
    EXPECT_EQ(page->lstSkins->itemData(1).toString(), QStringLiteral("midnight BLUE"));
    EXPECT_EQ(page->lstSkins->currentText(), QStringLiteral("Classic"));
    EXPECT_TRUE(IsPressed(page->chkAnimate[1]));
    EXPECT_FALSE(page->DetailsShown());
    SaveOptionPicture(*page, QStringLiteral("frmOptionsSkins"));
    // The skin step gives the switch captions the caption-text colour again.
    page->lblAnimate[2].SetColor(0x0000FF);
    // Label 2 was just given another colour, so the loop below fails if this step leaves the
    // labels alone. The labels are counted from 1.
    page->ApplyOptionsSkinSkin(false);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(page->lblAnimate[size_t(i)].Color(), kCaptionTextColour) << i;

    // Saving with nothing changed writes only UseSkins.
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("classic"));
    // The row holds "classic" while the list holds "Classic". Finding the lower-case spelling
    // afterwards proves that the row was not rewritten.
    page->cmdOK_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("UseSkins")), QStringLiteral("True"));
    EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("classic"));

    page->lstSkins->setCurrentIndex(1);
    page->lstSkins_Change();
    page->cmdOK_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("midnight BLUE"));
    // The switches go to the rows of the skin just chosen, not those of the skin that was active
    // when the page opened. AnimateLogo carries over as True and the Top 20 switch as False.
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("midnight BLUE"), QStringLiteral("AnimateLogo")), QStringLiteral("True"));
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("midnight BLUE"), QStringLiteral("AnimateTop20Button")),
              QStringLiteral("False"));
}

// The steps build on each other. Neon is created and becomes the active skin, Retro is edited and
// then deleted, and Neon is later refused deletion because it is in use.
TEST_F(SkinsPage, CreatesEditsAndDeletesSkins)
{
    auto* page = Open<frmOptionsSkins>(2);
    ASSERT_NE(page, nullptr);
    {
        ReportCapture capture;
        page->EnterNewSkinMode(QStringLiteral("RETRO")); // an existing skin, any case
        EXPECT_EQ(capture.reports.size(), 1u);
        EXPECT_FALSE(page->DetailsShown());
    }
    page->EnterNewSkinMode(QStringLiteral("Neon"));
    EXPECT_TRUE(page->DetailsShown());
    EXPECT_EQ(page->cmdUpdateSkin->text(), QStringLiteral("Save And Apply New Skin"));
    // The button stays off until the new skin has its font and its picture folder, which the next
    // two calls supply through the prepared answers.
    EXPECT_FALSE(page->cmdUpdateSkin->isEnabled());
    page->cmdDefaultFont_Click();
    page->cmdScrollbarButtons_Click();
    EXPECT_TRUE(page->cmdUpdateSkin->isEnabled());
    SaveOptionPicture(*page, QStringLiteral("frmOptionsSkins_NewSkin"));
    page->cmdUpdateSkin->click();
    EXPECT_TRUE(QFile::exists(QDir(root).filePath(QStringLiteral("Neon/Logo.gif"))));
    EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("Neon"));
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("Neon"), QStringLiteral("DefaultFont")), QStringLiteral("Tahoma"));
    // The colour picker has not been opened yet, so 255 is the value a new skin is given without a
    // choice.
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("Neon"), QStringLiteral("ScrollbarColor")), QStringLiteral("255"));
    EXPECT_EQ(page->lstSkins->currentText(), QStringLiteral("Neon"));
    EXPECT_FALSE(page->DetailsShown());

    // Modify: only the colour changed writes one row and reports success.
    page->lstSkins->setCurrentIndex(page->lstSkins->findText(QStringLiteral("Retro")));
    // Retro has no ScrollbarColor row here, so the swatch falls back to 12632256, which is
    // 0xC0C0C0, a light grey.
    page->cmdEditSkin_Click();
    EXPECT_EQ(gstrActiveSkin, QStringLiteral("Retro"));
    EXPECT_EQ(page->SwatchColor(), 12632256);
    {
        ReportCapture capture;
        page->cmdScrollbarColor_Click();
        EXPECT_EQ(colourShown, 12632256); // the picker opens on the skin's colour, not white
        page->cmdUpdateSkin->click();
        // No picture folder was chosen for this edit, so nothing had to be copied and the
        // near-empty Items folder does not spoil the success.
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_TRUE(capture.reports[0].message.startsWith(QStringLiteral("Skin - 'Retro' successfully updated.")));
    }
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("Retro"), QStringLiteral("ScrollbarColor")), QString::number(0x00FF00));

    // Classic and the working skin are refused without a question; another
    // skin goes after Yes.
    options.Set(gstrActiveSkin, QStringLiteral("Neon"));
    // Editing had made Retro the working skin, so Neon was set back first; otherwise Retro would
    // be refused too. Every question is answered Yes, so a missing refusal would show up as a
    // deleted skin.
    ReportCapture capture(kAnswerYes);
    page->lstSkins->setCurrentIndex(page->lstSkins->findText(QStringLiteral("Classic")));
    page->cmdDeleteSkin_Click();
    // findText is case-sensitive by default; MatchFixedString without the case flag lets "neon"
    // find "Neon".
    page->lstSkins->setCurrentIndex(page->lstSkins->findText(QStringLiteral("neon"), Qt::MatchFixedString));
    page->cmdDeleteSkin_Click();
    EXPECT_TRUE(capture.questions.empty());
    page->lstSkins->setCurrentIndex(page->lstSkins->findText(QStringLiteral("Retro")));
    page->cmdDeleteSkin_Click();
    EXPECT_EQ(capture.questions.size(), 1u);
    // Fatal, because the three lines below index into the reports. They follow the order of the
    // attempts: Classic, Neon, Retro.
    ASSERT_EQ(capture.reports.size(), 3u);
    EXPECT_TRUE(capture.reports[0].message.contains(QStringLiteral("core skin")));
    EXPECT_TRUE(capture.reports[1].message.contains(QStringLiteral("currently implemented")));
    EXPECT_TRUE(capture.reports[2].message.contains(QStringLiteral("successfully deleted")));
    EXPECT_FALSE(QDir(QDir(root).filePath(QStringLiteral("Retro"))).exists());
    EXPECT_EQ(page->lstSkins->findText(QStringLiteral("Retro")), -1);
    EXPECT_EQ(page->lstSkins->currentText(), QStringLiteral("Neon"));
}

// Update Skin said "successfully updated" after 90 of its 91 copies failed,
// and its list of failures was cut off mid-line. It reports the failure as
// one, naming every picture not copied in a list that is read whole.
TEST_F(SkinsPage, AnUpdateThatCouldNotCopyPicturesSaysSoAndListsThemAll)
{
    auto* page = Open<frmOptionsSkins>(2);
    ASSERT_NE(page, nullptr);
    page->lstSkins->setCurrentIndex(page->lstSkins->findText(QStringLiteral("Retro")));
    page->cmdEditSkin_Click();
    // Picking the folder is what makes the update copy pictures: 91 wanted and 1 present leave 90
    // failures.
    page->cmdScrollbarButtons_Click(); // the folder holds Logo.gif alone of the 91 pictures
    ReportCapture capture;
    page->cmdUpdateSkin->click();
    // The 90 failures are gathered into one report, with the summary in the message and the names
    // in the details.
    ASSERT_EQ(capture.reports.size(), 1u);
    const ErrorMessageArgs& report = capture.reports[0];
    EXPECT_FALSE(report.message.contains(QStringLiteral("successfully")));
    EXPECT_TRUE(report.message.startsWith(QStringLiteral("Skin - 'Retro' was NOT fully updated.")));
    EXPECT_TRUE(report.message.contains(QStringLiteral("90 of the 91 pictures")));
    EXPECT_EQ(report.icon, int(MessageIcon::Error));
    EXPECT_FALSE(report.fatal);
    const QStringList lines = report.details.split(QLatin1Char('\n'));
    // Splitting gives 90 entries only if the list has no line break after its last name; one there
    // would add an empty 91st.
    EXPECT_EQ(lines.size(), 90);
    EXPECT_TRUE(lines.contains(QStringLiteral("EQ5.jpg  (not in the folder)")));
    EXPECT_FALSE(report.details.contains(QStringLiteral("Logo.gif")));
    // The picture that was present is copied all the same; a partial update is not undone.
    EXPECT_TRUE(QFile::exists(QDir(root).filePath(QStringLiteral("Retro/Logo.gif"))));

    // Every picture there: the update is a success again, with no list.
    for (const auto& [from, into] : SkinUpdateFiles()) {
        // The source folder needs the first name of each pair, not the second. The QFile closes at
        // the end of each turn, so the bytes are on disk before the update copies them.
        QFile f(QDir(source).filePath(from));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Edit is not pressed again: after the failed update the page still has Retro open and accepts
    // a new folder for it.
    page->txtScrollbarButtons->setText(QString());
    page->cmdScrollbarButtons_Click();
    page->cmdUpdateSkin->click();
    // The same capture is still running, so the second update's report is at index 1.
    ASSERT_EQ(capture.reports.size(), 2u);
    EXPECT_TRUE(capture.reports[1].message.startsWith(QStringLiteral("Skin - 'Retro' successfully updated.")));
    EXPECT_TRUE(capture.reports[1].details.isEmpty());
}

// "Edit Selected Skin" makes the edited skin the working one; the skin that
// is applied (the stored ActiveSkin) must stay all the same, and so must the
// one being edited.
TEST_F(SkinsPage, TheAppliedSkinAndTheEditedOneCannotBeDeleted)
{
    auto* page = Open<frmOptionsSkins>(2);
    ASSERT_NE(page, nullptr);
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("Retro"));
    options.Set(gstrActiveSkin, QStringLiteral("Retro"));
    page->lstSkins->setCurrentIndex(page->lstSkins->findText(QStringLiteral("Midnight Blue")));
    page->cmdEditSkin_Click();
    // Fatal, because the test needs two different skins here: Retro in the stored row, midnight
    // BLUE in the running setting. If they were equal, it would not show that both are protected.
    ASSERT_EQ(gstrActiveSkin, QStringLiteral("midnight BLUE"));

    ReportCapture capture(kAnswerYes);
    for (const char* shown : {"Retro", "Midnight Blue"}) {
        page->lstSkins->setCurrentIndex(page->lstSkins->findText(QLatin1String(shown)));
        page->cmdDeleteSkin_Click();
    }
    // Both refusals come before the question is asked. The prepared Yes would otherwise have let
    // the deletion go on.
    EXPECT_TRUE(capture.questions.empty());
    ASSERT_EQ(capture.reports.size(), 2u);
    for (const auto& report : capture.reports)
        EXPECT_TRUE(report.message.contains(QStringLiteral("currently implemented"))) << report.message.toStdString();
    EXPECT_TRUE(QDir(QDir(root).filePath(QStringLiteral("Retro"))).exists());
    EXPECT_TRUE(QDir(QDir(root).filePath(QStringLiteral("midnight BLUE"))).exists());
}
