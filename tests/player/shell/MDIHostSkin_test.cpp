// The main window's skin: text conversions, the shared look values of a
// skin without rows, the time label's colours, the background passes and
// the logo and button pictures on a temporary skin.
#include "common/PlayerSettings.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "player/playback/NowPlayingModel.h"
#include "player/shell/MainWindowRules.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/frmMain.h"
#include "player/shell/modMDIHost.h"
#include "skins/SkinButton.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Three readings of stored text. The leading one takes the number at the start, rounds halves to
// even (2.5 to 2, 3.5 to 4) and gives 0 when no number leads. The strict one refuses "12pt"
// altogether. The boolean one accepts true and false in any letter case and treats a nonzero
// number as true.
TEST(SkinConversions, LeadingStrictAndBooleanReadingsOfStoredText)
{
    const std::vector<std::pair<QString, int>> leading{
        {"12", 12}, {"12pt", 12}, {"pt12", 0}, {"", 0}, {" 7", 7}, {"2.5", 2}, {"3.5", 4}, {"-3x", -3}};
    for (const auto& [text, value] : leading)
        EXPECT_EQ(LeadingNumber(text), value) << text.toStdString();

    EXPECT_EQ(StrictNumber("255"), 255);
    EXPECT_EQ(StrictNumber("12582912"), 12582912);
    EXPECT_FALSE(StrictNumber("12pt"));
    EXPECT_FALSE(StrictNumber(""));

    EXPECT_EQ(SkinTextToBool("TRUE"), true);
    EXPECT_EQ(SkinTextToBool("false"), false);
    EXPECT_EQ(SkinTextToBool("0"), false);
    EXPECT_EQ(SkinTextToBool("-1"), true);
    EXPECT_FALSE(SkinTextToBool("yes"));
}

TEST(PicturePasses, LaterPassesRunOnlyWhileAnyLoadFailed)
{
    // Background.bmp and Background3.jpg only: controls 1-3 and 7 load in the
    // .bmp pass, 4-6 in the .jpg pass, and the .gif pass still runs.
    std::vector<QString> calls;
    // Builds a loader that succeeds for one extension and logs each attempt. The control number
    // and extension are captured by value, because they are parameters that are gone once the
    // outer lambda returns; calls outlives the loaders and is shared by reference.
    const auto load = [&calls](int control, QString available) {
        return [&calls, control, available](const QString& extension) {
            calls.push_back(QString::number(control) + extension);
            return extension == available;
        };
    };
    std::vector<std::function<bool(const QString&)>> group;
    for (int control = 1; control <= 7; ++control)
        group.push_back(load(control, control >= 4 && control <= 6 ? ".jpg" : ".bmp"));
    // No single pass loads all seven, so all three passes run, and each asks every control again,
    // loaded or not: 3 times 7 makes the 21 calls.
    EXPECT_EQ(RunPicturePasses(group), 3);
    EXPECT_EQ(calls.size(), 21u);

    std::vector<std::function<bool(const QString&)>> allBmp(7, [](const QString& e) { return e == ".bmp"; });
    EXPECT_EQ(RunPicturePasses(allBmp), 1);
}

// Gives each test an active skin named Bare whose folder starts empty, plus the main window. Tests
// write the pictures they need and then call the apply functions directly.
class MDIHostSkinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        // The name has to agree with the Skins/Bare folder below, because pictures are looked up
        // through the active skin.
        options.Set(gstrActiveSkin, "Bare");
        InvalidateSkinTable();
        skinFolder = QDir(folder.Path()).filePath("Skins/Bare");
        QDir().mkpath(skinFolder);
        window = &MainWindow();
    }
    // Runs before the members are destroyed, so the window goes while the skin folder and the
    // options are still in place.
    void TearDown() override { UnloadMainWindow(); }

    void WritePicture(const QString& name, QColor colour)
    {
        // QImage::save picks the format from the file suffix. JPEG is lossy, so tests on .jpg
        // pictures check that a colour channel exceeds 200 instead of comparing exact colours.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QDir(skinFolder).filePath(name)));
    }

    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    ReportCapture reports;
    QString skinFolder;
    frmMain* window = nullptr;
};

TEST_F(MDIHostSkinTest, ASkinWithoutRowsGivesTheDefaultsAndKeepsTheRest)
{
    // These values differ from what a skin might supply, so the checks show which are replaced:
    // the font name becomes ARIAL, while bold and shadow mode stay as set.
    options.Set(gblnTextFontBold, false);
    options.Set(gintShadowMode, 3);
    options.Set(gstrDefaultFont, "Tahoma");
    LoadMDIHostSkinValues();
    EXPECT_EQ(gstrDefaultFont, "ARIAL");
    EXPECT_EQ(gintRectBorderWidth, 0);
    EXPECT_EQ(gintTextFontSize, -2);
    EXPECT_FALSE(gblnTextFontBold);
    EXPECT_EQ(gintShadowMode, 3);

    // Taken before the look is applied twice, to prove that switching between remaining and
    // elapsed time recolours lblProgress but leaves lblProgress2 alone.
    const QColor shadow = window->lblProgress2->palette().color(QPalette::WindowText);
    options.Set(gblnShowTimeRemaining, true);
    ApplyTimeLabelLook();
    EXPECT_EQ(ElementColor(window->lblProgress, kElementForeColor), 0xFF);
    options.Set(gblnShowTimeRemaining, false);
    ApplyTimeLabelLook();
    EXPECT_EQ(ElementColor(window->lblProgress, kElementForeColor), 0xC00000);
    EXPECT_EQ(window->lblProgress2->palette().color(QPalette::WindowText), shadow);
    EXPECT_EQ(window->lblProgress->font().family().toUpper(), "ARIAL");
}

TEST_F(MDIHostSkinTest, BackgroundsKeepTheFirstPassThatLoadedEachControl)
{
    // The .bmp serves Picture1 and picSortBy, and the Background3 picture serves imgBG. Since
    // imgBG finds no .bmp, the .jpg pass follows; it has no Background.jpg for the first group,
    // which therefore stays red.
    WritePicture("Background.bmp", Qt::red);
    WritePicture("Background3.jpg", Qt::blue);
    ApplyMDIHostBackgrounds();
    EXPECT_EQ(window->Picture1->picture().toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(window->picSortBy->picture().toImage().pixelColor(0, 0), QColor(Qt::red));
    ASSERT_FALSE(window->imgBG[1]->pixmap().isNull());
    EXPECT_GT(window->imgBG[1]->pixmap().toImage().pixelColor(1, 1).blue(), 200);

    // A .jpg of the first group replaces the .bmp, since the .jpg pass runs.
    WritePicture("Background.jpg", Qt::green);
    QFile::remove(QDir(skinFolder).filePath("Background3.jpg"));
    ApplyMDIHostBackgrounds();
    EXPECT_GT(window->Picture1->picture().toImage().pixelColor(1, 1).green(), 200);
}

TEST_F(MDIHostSkinTest, LogoAndTopTwentyFollowTheirAnimationChoices)
{
    options.Set(gblnAnimateLogo, true);
    // The skin has no LogoAni.gif yet, and the gif control is the one shown.
    ApplyMDIHostLogo();
    EXPECT_TRUE(window->picLogo->isHidden());
    EXPECT_FALSE(window->gif89a1[0]->isHidden());

    QFile animated(QDir(skinFolder).filePath("LogoAni.gif"));
    ASSERT_TRUE(animated.open(QIODevice::WriteOnly));
    // Only the GIF signature is written, with no image behind it. The file exists but has nothing
    // to play, so picLogo is shown instead.
    animated.write("GIF89a");
    animated.close();
    ApplyMDIHostLogo();
    EXPECT_FALSE(window->picLogo->isHidden());
    EXPECT_TRUE(window->gif89a1[0]->isHidden());

    WritePicture("Back.bmp", Qt::white);
    // Qt can read GIF but has no writer for it, so PNG data is stored under the .gif name. The
    // checks below look at the picture's path, not its content.
    QImage(8, 8, QImage::Format_RGB32).save(QDir(skinFolder).filePath("Top20.gif"), "PNG");
    // With animation off the button shows its caption although Top20.gif exists. With it on, the
    // picture takes over and the drawn caption is cleared, while the widget's own text stays "TOP
    // 20".
    options.Set(gblnAnimateTop20Button, false);
    SkinMDIHostButtons(true);
    EXPECT_TRUE(abmGetPicture(window->cmdTop20).isEmpty());
    EXPECT_EQ(abmGetCaption(window->cmdTop20), "TOP 20");
    EXPECT_TRUE(abmGetPicture(window->cmdBack).endsWith("Back.bmp"));
    EXPECT_TRUE(abmGetCaption(window->cmdBack).isEmpty());
    options.Set(gblnAnimateTop20Button, true);
    SkinMDIHostButtons(false);
    EXPECT_TRUE(abmGetPicture(window->cmdTop20).endsWith("Top20.gif"));
    EXPECT_TRUE(abmGetCaption(window->cmdTop20).isEmpty());
    EXPECT_EQ(window->cmdTop20->text(), "TOP 20");
}

// The checks use isHidden, which reports a widget's own hidden state, so they do not depend on the
// main window being on screen.
TEST_F(MDIHostSkinTest, VisibilityFlagsHideTheOptionalControlsButNotBackOrTheBar)
{
    for (bool* flag : {&gblnShowArtistsButton, &gblnShowRandomButton, &gblnShowTop20Button, &gblnShowNewButton,
                       &gblnShowMinimizeButton, &gblnShowCloseButton, &gblnShowQueueIndicator})
        options.Set(*flag, false);
    // Shown explicitly so that the later check proves the visibility pass did not hide it.
    window->cmdBack->show();
    // A song plays: the bar shows (its volume part by its own setting).
    options.Set(gblnShowVolume, true);
    NowPlaying().Update([](NowPlayingState& s) { s.hasSong = true; });
    ApplyMDIHostVisibility();
    EXPECT_TRUE(window->cmdNav[1]->isHidden());
    EXPECT_TRUE(window->Picture3->isHidden());
    EXPECT_TRUE(window->cmdTop20->isHidden());
    EXPECT_TRUE(window->lblRemaining2->isHidden());
    EXPECT_FALSE(window->cmdBack->isHidden());
    EXPECT_FALSE(window->sldVol->isHidden());
    // The playing state lives outside the fixture and TearDown only unloads the window, so the
    // song must be cleared here. The EXPECT checks above do not end the test when they fail, so
    // this line is still reached.
    ResetNowPlayingState();
}

} // namespace
