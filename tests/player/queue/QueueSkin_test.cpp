#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "player/queuescreen/QueueSkin.h"
#include "player/queuescreen/frmQueue.h"
#include "QueueTestSupport.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinScreens.h"
#include "skins/SkinTable.h"
#include "common/Globals.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ArtistsScreen.h"
#include "player/shell/frmMain.h"
#include "tests/player/shell/ShellTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace queuetest;

namespace {

// Opening for writing is enough to create the file, which stays empty: the background choice is
// tested on names alone. A failed ASSERT leaves only this helper, not the test that called it.
void Touch(const QDir& folder, const QString& name)
{
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Cuts paths down to file names, because the temporary folder differs on each run. An empty path
// stays as an empty entry, so that the three positions keep their meaning.
QStringList Names(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names << (path.isEmpty() ? QString() : QFileInfo(path).fileName());
    return names;
}

} // namespace

TEST(QueueSkin, BackgroundPasses)
{
    struct Case {
        QStringList files;
        QStringList expected; // form, now-playing panel, rows panel
    };
    // The form takes a Background2 picture, the two panels a plain Background one. When
    // Background2 exists as both .bmp and .jpg, the .jpg wins; when there is only Background.gif,
    // the form gets no picture.
    const Case cases[] = {
        {{"Background2.bmp", "Background.jpg"}, {"Background2.bmp", "Background.jpg", "Background.jpg"}},
        {{"Background2.jpg", "Background.bmp"}, {"Background2.jpg", "Background.bmp", "Background.bmp"}},
        {{"Background2.bmp", "Background2.jpg", "Background.jpg"},
         {"Background2.jpg", "Background.jpg", "Background.jpg"}},
        {{"Background.gif"}, {"", "Background.gif", "Background.gif"}},
        {{"Background2.bmp", "Background.bmp"}, {"Background2.bmp", "Background.bmp", "Background.bmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.join(',').toStdString());
        // A new folder for each case, so that no picture of an earlier case can be found.
        QTemporaryDir dir;
        for (const QString& file : c.files)
            Touch(QDir(dir.path()), file);
        EXPECT_EQ(Names(QueueBackgroundFiles(dir.path())), c.expected);
    }
}

class QueueSkinTest : public QueueTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so the skin is chosen and deleted
        // while the base's setup is in place.
        QueueTest::SetUp();
        options.Set(gstrActiveSkin, QStringLiteral("QueueTestSkin"));
        InvalidateSkinTable();
    }
    void TearDown() override
    {
        DeleteSkin(QStringLiteral("QueueTestSkin"));
        InvalidateSkinTable();
        QueueTest::TearDown();
    }
    // Stores one setting of the test skin and invalidates the table, so that the next read finds
    // the new value.
    void Write(const char* name, const QString& value)
    {
        WriteSkinSetting(gstrActiveSkin, QLatin1String(name), value);
        InvalidateSkinTable();
    }
};

TEST_F(QueueSkinTest, CountLabelsTakeTheirKeysAndFallBack)
{
    // An empty default font falls back to Arial, checked below.
    Write("DefaultFont", QString());
    Write("CmdArtistsTextFontBold", QStringLiteral("False"));
    // "1" counts as true for a style key, as "true" does for the bold key below.
    Write("CmdArtistsTextFontItalic", QStringLiteral("1"));
    // Colours are stored as one number with red in the lowest byte, so 255 is pure red.
    Write("SongRemainingCountTextColor", QString::number(255)); // red
    Write("SongRemainingLabelTextColor", QStringLiteral("not a colour"));
    Write("SongRemainingCountFontSize", QStringLiteral("30"));
    Write("SongRemainingLabelFont", QStringLiteral("DejaVu Serif"));
    Write("SongRemainingLabelFontBold", QStringLiteral("true"));
    Write("SongRemainingLabelFontSize", QStringLiteral("12"));
    frmQueue form;
    const QColor labelColour = form.Label1.Text->palette().color(QPalette::WindowText);

    EXPECT_EQ(gstrDefaultFont, "ARIAL");
    EXPECT_EQ(form.lblSongCount.Text->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(labelColour, QColor(Qt::white)); // an unreadable colour keeps the label's built-in white
    // The count: no bold or italic keys of its own, so the working values.
    const QFont count = form.lblSongCount.Text->font();
    EXPECT_FALSE(count.bold());
    EXPECT_TRUE(count.italic());
    EXPECT_EQ(count.pointSize(), 30);
    EXPECT_EQ(form.lblSongCount.Shadow->font().pointSize(), 30);
    // The caption: its own font and bold, the italic the count had.
    const QFont caption = form.Label1.Text->font();
    EXPECT_EQ(caption.family(), "DejaVu Serif");
    EXPECT_TRUE(caption.bold());
    EXPECT_TRUE(caption.italic());
    EXPECT_EQ(caption.pointSize(), 12);
}

// The count labels' back colour is the artist screen's background, which
// the queue asks that screen for; without an answer they keep their own.
TEST_F(QueueSkinTest, CountLabelsTakeTheArtistScreensBackColour)
{
    // Only FormBackColor matters here; the other members are there to complete the interface. The
    // colour starts empty, which is the case of no answer.
    struct Artists final : ArtistsScreen {
        std::optional<QColor> back;
        void HideFlyingCover() override {}
        void ResetLetterSlider(const QString&) override {}
        qint64 LetterSliderBackColor() const override { return 0; }
        QColor LetterSliderWindowColor() const override { return {}; }
        qint64 NowPlayingFrameBorderColor() const override { return 0; }
        std::optional<QColor> FormBackColor() const override { return back; }
    } artists;
    ScopedScreenInterface<ArtistsScreen> scope(&artists);
    frmQueue form;
    const QColor own = form.lblSongCount.Text->palette().color(QPalette::Window);
    // If the label's own colour were already this blue, the check at the end would prove nothing.
    ASSERT_NE(own, QColor(0, 0, 128));
    artists.back = QColor(0, 0, 128);
    ApplyQueueSkin(false);
    for (QLabel* label : {form.lblSongCount.Text, form.lblSongCount.Shadow})
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 0, 128));
}

TEST_F(QueueSkinTest, OpenPlaylistFollowsItsSetting)
{
    options.Set(gblnShowPlaylistButtons, false);
    frmQueue form;
    // The form is never shown, so isVisible would be false either way; isVisibleTo asks whether
    // the button would appear along with the form.
    EXPECT_FALSE(form.cmdOpenPlaylist->isVisibleTo(&form));
    options.Set(gblnShowPlaylistButtons, true);
    ApplyQueueSkin(false);
    EXPECT_TRUE(form.cmdOpenPlaylist->isVisibleTo(&form));
}

// The queue screen's frame takes the artist screen's frame colour when the
// skin is applied (the artist screen is skinned first).
TEST(QueueSkinOnTheMainWindow, FrameTakesTheArtistScreensFrameColour)
{
    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    testsupport::FixtureLibrary library{folder};
    // The skin and the library are set up before the main window loads, since loading it skins the
    // screens.
    shelltest::UseClassicSkin(folder, options);
    options.Set(gstrCurrentMusicLibrary, library.Table());
    LoadMainWindow();
    auto* queue = ScreenAs<frmQueue>(QStringLiteral("frmQueue"));
    const ArtistsScreen* artists = ScreenOf<ArtistsScreen>();
    ASSERT_NE(queue, nullptr);
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(queue->MainFrameColor(), artists->NowPlayingFrameBorderColor()) << "at the first skinning";

    // A new border colour must reach both screens; equality alone would also hold if neither had
    // changed.
    const qint64 green = 0x00FF00;
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("MainBorderColor"), QString::number(green));
    ApplySkinToAllScreens(true);
    EXPECT_EQ(artists->NowPlayingFrameBorderColor(), green);
    EXPECT_EQ(queue->MainFrameColor(), green);
    // Unloaded while the library and its folder still exist; both go at the end of the test.
    UnloadMainWindow();
}
