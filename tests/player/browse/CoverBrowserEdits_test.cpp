// Library edits started from either cover browser, on the real main window:
// a compilation mark that is refused or cannot write a tag is reported, and
// an album renamed by the multi-song editor or given a new cover by the
// cover finder shows at once on both browsers.
#include "common/PlayerSettings.h"
#include "player/browse/frmAlbums.h"
#include "player/browse/frmAlbums3.h"
#include "player/shell/CoverFinderScreen.h"
#include "player/shell/SongEditorScreen.h"
#include "player/songinfo/frmAlbumCovers.h"
#include "player/songinfo/frmMultiTag.h"
#include "tests/player/browse/BrowseTestSupport.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/PromptChoices.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace testsupport;

namespace {

class CoverBrowserEditsTest : public browsetest::CoverBrowserFixture {
protected:
    CoverBrowserEditsTest() : CoverBrowserFixture(true) {}
    void SetUp() override
    {
        CoverBrowserFixture::SetUp();
        options.Set(gblnShowMenus, true);
    }

    // Album i's song, in its own folder beside its cover (painted `colour`).
    FixtureSong SongWithCover(int i, const QColor& colour)
    {
        FixtureSong song = browsetest::AlbumSong(i);
        const QString dir = folder.FilePath(QStringLiteral("Music/%1").arg(i));
        QDir().mkpath(dir);
        song.FileName = dir + QStringLiteral("/01.mp3");
        EXPECT_TRUE(MakePlainMp3(song.FileName)); // a rename is written to the file before its row
        QImage cover(64, 64, QImage::Format_RGB32);
        cover.fill(colour);
        cover.save(dir + QLatin1Char('/') + song.Album + QStringLiteral(".jpg"));
        return song;
    }

    // Both browsers of the loaded main window, the twelve-cover one first.
    std::vector<CoverBrowser*> Browsers()
    {
        auto* twelve = LoadWindowWith<frmAlbums>(QStringLiteral("frmAlbums"));
        auto* four = ScreenAs<frmAlbums3>(QStringLiteral("frmAlbums3"));
        EXPECT_NE(twelve, nullptr);
        EXPECT_NE(four, nullptr);
        return {twelve, four};
    }

    // A right click on slot i's cover, as the operator gives it, and the
    // album menu's entry chosen (by its object name).
    static void RightClickCover(CoverBrowser* browser, int i, const QString& entry)
    {
        ScopedMenuChoice choice(entry);
        if (auto* twelve = dynamic_cast<frmAlbums*>(browser))
            twelve->CoverRightClick(i);
        else if (auto* four = dynamic_cast<frmAlbums3*>(browser))
            four->picAlbum_MouseDown(i, Qt::RightButton);
        EXPECT_EQ(choice.Popups(), 1);
    }

    // The slot that shows an album, 0 for none.
    static int SlotOf(const CoverBrowser* browser, const QString& album)
    {
        for (int i = 1; i <= browser->Slots(); ++i)
            if (browser->Slot(i).filled && browser->Slot(i).album == album)
                return i;
        return 0;
    }

    static QColor CoverCentre(const QLabel* cover)
    {
        const QImage image = cover->pixmap().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
};

TEST_F(CoverBrowserEditsTest, CompilationMarkProblemsAreReportedOnBothBrowsers)
{
    // Album 1 has no artist or band name (refused: no key may be empty);
    // album 2's MP3 is not on disk (its tag cannot be written, its row is
    // marked all the same).
    FixtureSong noBand = browsetest::AlbumSong(1);
    noBand.Artist.clear();
    noBand.BandName.clear();
    FixtureSong missing = browsetest::AlbumSong(2);
    missing.FileName = folder.FilePath(QStringLiteral("Music/gone.mp3"));
    ASSERT_TRUE(library.Add({noBand, missing}));

    for (CoverBrowser* browser : Browsers()) {
        SCOPED_TRACE(browser->objectName().toStdString());
        ReportCapture reports;
        const int refused = SlotOf(browser, browsetest::AlbumName(1));
        ASSERT_NE(refused, 0);
        RightClickCover(browser, refused, QStringLiteral("mnuCompilation"));
        ASSERT_EQ(browser->MenuSelection().album, browsetest::AlbumName(1));
        ASSERT_EQ(reports.reports.size(), 1u);
        EXPECT_TRUE(reports.reports[0].message.contains(QStringLiteral("cannot be marked as a compilation")));
        EXPECT_TRUE(reports.reports[0].module.isEmpty()) << "an error report";
        EXPECT_FALSE(reports.reports[0].fatal);

        reports.reports.clear();
        RightClickCover(browser, SlotOf(browser, browsetest::AlbumName(2)), QStringLiteral("mnuCompilation"));
        ASSERT_EQ(browser->MenuSelection().album, browsetest::AlbumName(2));
        ASSERT_EQ(reports.reports.size(), 1u);
        // A plain message, the file and why listed beneath it.
        EXPECT_TRUE(reports.reports[0].message.contains(QStringLiteral("could not be written into 1 of")));
        EXPECT_TRUE(reports.reports[0].details.startsWith(missing.FileName + QStringLiteral(": ")))
            << reports.reports[0].details.toStdString();
        EXPECT_TRUE(reports.reports[0].module.isEmpty());
        EXPECT_FALSE(reports.reports[0].fatal);
    }
}

TEST_F(CoverBrowserEditsTest, ARenameOrANewCoverShowsAtOnceOnBothBrowsers)
{
    const QColor old(30, 90, 200);
    ASSERT_TRUE(library.Add({SongWithCover(1, old), SongWithCover(2, old), SongWithCover(3, old)}));
    const std::vector<CoverBrowser*> browsers = Browsers();
    for (CoverBrowser* browser : browsers)
        ASSERT_EQ(browser->lblAlbum[2]->text(), browsetest::AlbumName(2)) << browser->objectName().toStdString();
    ReportCapture reports;

    // The multi-song editor, opened from the twelve-cover browser, renames album 2.
    ScreenOf<MultiSongEditorScreen>()->EditAlbumSongs(browsetest::ArtistName(2), browsetest::AlbumName(2),
                                                      ScreenId::Albums, 1);
    auto* multi = ScreenAs<frmMultiTag>(QStringLiteral("frmMultiTag"));
    ASSERT_NE(multi, nullptr);
    multi->txtAlbum->setText(QStringLiteral("Renamed"));
    multi->cmdMultiTagUpdate_Click();
    EXPECT_TRUE(reports.reports.empty());
    for (CoverBrowser* browser : browsers) {
        SCOPED_TRACE(browser->objectName().toStdString());
        EXPECT_EQ(browser->lblAlbum[2]->text(), QStringLiteral("Renamed"));
        EXPECT_EQ(browser->Slot(2).album, QStringLiteral("Renamed"));
    }

    // The cover finder gives album 3 a red cover.
    const QString picture = folder.FilePath(QStringLiteral("red.png"));
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));
    const FixtureSong third = browsetest::AlbumSong(3);
    ScreenOf<CoverFinderScreen>()->UseLocalCover({third.Artist, third.Album, third.BandName,
                                                  folder.FilePath(QStringLiteral("Music/3/01.mp3")),
                                                  ScreenId::Albums, 1},
                                                 picture);
    auto* finder = ScreenAs<frmAlbumCovers>(QStringLiteral("frmAlbumCovers"));
    ASSERT_NE(finder, nullptr);
    finder->cmdAlbumCoversOK_Click();
    for (CoverBrowser* browser : browsers) {
        SCOPED_TRACE(browser->objectName().toStdString());
        const QColor centre = CoverCentre(browser->picAlbum[3]);
        EXPECT_GT(centre.red(), 200);
        EXPECT_LT(centre.blue(), 80);
        EXPECT_GT(CoverCentre(browser->picAlbum[1]).blue(), 150); // the others keep theirs
    }
}

} // namespace
