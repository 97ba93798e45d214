#include "common/CoverService.h"
#include "common/Globals.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "player/shell/CoverFinderScreen.h"
#include "player/shell/LocalPicturePicker.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/SongEditorScreen.h"
#include "player/songinfo/CoverSearch.h"
#include "player/songinfo/SongInfoState.h"
#include "player/songinfo/frmAlbumCovers.h"
#include "tests/support/FakeCoverService.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/PromptChoices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Stands in for both refresh interfaces at once. CoverChanged and RedrawPage append to the same
// pages list, so an exact comparison of that list also catches an extra redraw.
struct RefreshRecorder : AlbumPageRefresh, CoverBrowserRefresh {
    QStringList relisted;
    QStringList covers;
    QList<int> pages;
    void RelistArtist(const QString& artist) override { relisted << artist; }
    void CoverChanged(const QString& coverFile, int page) override
    {
        covers << coverFile;
        pages << page;
    }
    void RedrawPage(int page) override { pages << page; }
};

// A file that cannot be opened reads as an empty array and does not fail the test by itself.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder with one album of an MP3 and a WMA, the cover service's
// stand-in as its setting, the finder built in a screen host beside
// stand-ins of the screens it returns to, and its status texts recorded.
class CoverFinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service has to run before its BaseAddress is stored in the setting below. A failed
        // ASSERT in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(service.Start());
        options.Set(gstrCurrentMusicLibrary, library.Table());
        WriteSetting(QString::fromLatin1(kCoverServiceAddressSetting), service.BaseAddress());
        QDir().mkpath(folder.FilePath(QStringLiteral("music")));
        mp3 = folder.FilePath(QStringLiteral("music/Zombie.mp3"));
        ASSERT_TRUE(MakePlainMp3(mp3));
        // Both songs carry the same artist and album, which makes them one album of two files.
        // Only the MP3 is created on disk here; the WMA is given as a path.
        FixtureSong a = Song(QStringLiteral("The Cranberries"), QStringLiteral("Zombie"),
                             QStringLiteral("No Need To Argue"));
        a.FileName = mp3;
        FixtureSong b = Song(QStringLiteral("The Cranberries"), QStringLiteral("Ode To My Family"),
                             QStringLiteral("No Need To Argue"));
        b.FileName = folder.FilePath(QStringLiteral("music/Ode.wma"));
        ASSERT_TRUE(library.Add({a, b}));

        host.resize(1024, 768);
        QPalette black = host.palette();
        black.setColor(QPalette::Window, Qt::black);
        host.setPalette(black);
        host.setAutoFillBackground(true);
        SetScreenHost(&host);
        // Plain widgets are enough for these two, since the tests only ask whether they are
        // visible. Names registered here must be unregistered in TearDown.
        for (const char* name : {"frmAlbums", "frmAlbumSelected"}) {
            RegisterScreen(QString::fromLatin1(name), [](QWidget* parent) { return new QWidget(parent); });
            BuildScreen(QString::fromLatin1(name), &host);
        }
        finder = qobject_cast<frmAlbumCovers*>(BuildScreen(QStringLiteral("frmAlbumCovers"), &host));
        ASSERT_NE(finder, nullptr);
        // The interface lookup has to give the same object as the name lookup, because tests open
        // the finder both ways.
        ASSERT_EQ(ScreenOf<CoverFinderScreen>(), finder);
        // Qt reports a child as visible only when its ancestors are shown, so without this every
        // isVisible check expecting true would fail.
        host.show();
        // Each text is recorded before the hooks run. A hook may call back into the finder and
        // cause further statuses, and these then land after the one that triggered them.
        SetStatusSink([this](const QString& text) {
            statuses << text;
            if (onStatus)
                onStatus(text);
            if (stopAt > 0 && text == CoverSearchFoundSoFar(stopAt))
                finder->cmdAlbumCoversCancel_Click(); // Stop Searching while it runs
        });
    }
    void TearDown() override
    {
        // The sink's lambda captures this fixture, so it is removed first and no later status can
        // reach a fixture being torn down.
        SetStatusSink({});
        ForgetBuiltScreens();
        UnregisterScreen(QStringLiteral("frmAlbums"));
        UnregisterScreen(QStringLiteral("frmAlbumSelected"));
        // The host is a member and dies with the fixture, so the global pointer to it must not
        // outlive this call.
        SetScreenHost(nullptr);
        ResetSongInfoState();
    }
    // The closing 2 is the page number; the first test expects it back through CoverChanged.
    CoverFinderRequest Request(ScreenId returnTo) const
    {
        return {QStringLiteral("The Cranberries"), QStringLiteral("No Need To Argue"), QStringLiteral("The Cranberries"),
                mp3, returnTo, 2};
    }
    void AnswerWithProducts(int count)
    {
        QList<FakeCoverService::Product> products;
        // Picture i is 3000 + i bytes long, so product 2 has 3002 bytes and no two pictures can be
        // mistaken for each other. The first title holds an ampersand, which has to survive the
        // XML and reach the label unchanged.
        for (int i = 1; i <= count; ++i)
            products.append({service.AddPicture(QStringLiteral("/p%1.jpg").arg(i), 3000 + i), {}, {},
                             i == 1 ? QStringLiteral("Argue & Deluxe") : QStringLiteral("Product %1").arg(i)});
        // The answer is tied to this artist and title; a search for other words does not get these
        // products.
        service.SetAnswer(QStringLiteral("The Cranberries"), QStringLiteral("No Need To Argue"),
                          FakeCoverService::ProductsXml(products));
    }

    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    // Built from folder, so it must stay declared after it; members are constructed in declaration
    // order and destroyed in reverse.
    FixtureLibrary library{folder};
    ReportCapture reports;
    FakeCoverService service;
    QWidget host;
    // Not owned by the fixture; it is built with the host as its parent and stays null until SetUp
    // has built it.
    frmAlbumCovers* finder = nullptr;
    QString mp3;
    QStringList statuses;
    // Number of covers found at which the sink presses Stop Searching; 0 switches this off.
    int stopAt = 0;
    // Optional hook run for each status while the finder is still at work; left empty, it is
    // skipped.
    std::function<void(const QString&)> onStatus;
};

} // namespace

TEST_F(CoverFinderTest, OnlineSearchFillsTheGridAndTheChosenCoverGoesToEveryFileOfTheAlbum)
{
    AnswerWithProducts(11);
    RefreshRecorder recorder;
    // One recorder serves both interfaces. It is declared before the two registrations, so it
    // outlives them.
    ScopedScreenInterface<AlbumPageRefresh> page(&recorder);
    ScopedScreenInterface<CoverBrowserRefresh> browser(&recorder);

    ScreenOf<CoverFinderScreen>()->FindCoverOnline(Request(ScreenId::AlbumSelected));
    ASSERT_TRUE(finder->isVisible());
    EXPECT_EQ(finder->windowTitle(), QStringLiteral("Change Album Cover"));
    EXPECT_EQ(service.Searches().size(), 1); // one search, not two
    ASSERT_EQ(finder->CandidateCount(), 11);
    // The leading space belongs to the text, and the plural is used here; a single match reads
    // "Cover", as the next test shows.
    EXPECT_EQ(statuses.last(), QStringLiteral(" 11 Possible Matching CD Covers Found"));
    // The grid's arrays are used from index 1, and the first candidate is selected without a
    // click.
    EXPECT_EQ(finder->lblTop[1]->text(), QStringLiteral("Argue & Deluxe"));
    EXPECT_TRUE(finder->shpSelection[1]->isVisible());
    EXPECT_TRUE(finder->imgNew->isVisible());
    EXPECT_TRUE(finder->cmdAlbumCoversOK->isEnabled());
    EXPECT_EQ(finder->cmdAlbumCoversCancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(finder->Picture2->isVisible());
    // More than nine: a fourth row and the scroll bar; entry 4 starts row 2.
    EXPECT_TRUE(finder->VScroll1->isVisible());
    // Three entries make a row: entry 4 sits below entry 1, and entry 5 beside entry 4.
    EXPECT_EQ(finder->imgAlbum[4]->x(), finder->imgAlbum[1]->x());
    EXPECT_GT(finder->imgAlbum[4]->y(), finder->imgAlbum[3]->y());
    EXPECT_EQ(finder->imgAlbum[5]->y(), finder->imgAlbum[4]->y());
    EXPECT_TRUE(QFile::exists(QDir(finder->CandidateFolder()).filePath(QStringLiteral("Temp1 - Large.jpg"))));

    // Keeps a picture of the filled grid for viewing. The result of save is not checked, so a
    // failed write does not fail the test.
    host.grab().save(QDir(OutputFolder(QStringLiteral("player"))).filePath(QStringLiteral("frmAlbumCovers.png")));

    finder->imgAlbum_Click(2);
    EXPECT_FALSE(finder->shpSelection[1]->isVisible());
    EXPECT_TRUE(finder->shpSelection[2]->isVisible());
    const QString chosen = finder->lblImageFile->text();
    ASSERT_TRUE(chosen.endsWith(QStringLiteral("/Temp2 - Large.jpg")));
    // The bytes and the folder path are taken before the update, because the update deletes the
    // candidate folder and the chosen file with it.
    const QByteArray picture = FileBytes(chosen);
    const QString candidates = finder->CandidateFolder();

    finder->cmdAlbumCoversOK_Click();
    // The cover is stored beside the songs under the album's title, byte for byte the chosen
    // candidate.
    const QString cover = folder.FilePath(QStringLiteral("music/No Need To Argue.jpg"));
    EXPECT_EQ(FileBytes(cover), picture);
    EXPECT_EQ(recorder.relisted, QStringList{QStringLiteral("The Cranberries")});
    EXPECT_EQ(recorder.covers, QStringList{cover});
    EXPECT_EQ(recorder.pages, QList<int>{2});
    // One status is expected for each of the album's two files; the next check picks out Zombie's
    // by its ending.
    EXPECT_EQ(statuses.filter(QStringLiteral("Please Wait...  Updating File #")).size(), 2);
    EXPECT_EQ(statuses.filter(QStringLiteral(" of 2: The Cranberries - Zombie")).size(), 1);
    // Back to the album page (any opener but the cover browsers), candidates gone.
    EXPECT_FALSE(finder->isVisible());
    EXPECT_TRUE(Screen(QStringLiteral("frmAlbumSelected"))->isVisible());
    EXPECT_FALSE(QDir(candidates).exists());
    EXPECT_TRUE(reports.reports.empty());
}

// Opening the finder for another album while a search runs stops that
// search: none of its pictures reaches the new album's grid, and the new
// album's own search follows.
TEST_F(CoverFinderTest, OpeningForAnotherAlbumMidSearchNeverShowsTheFirstAlbumsPictures)
{
    AnswerWithProducts(5);
    const QString other = service.AddPicture(QStringLiteral("/other.jpg"), 4321);
    service.SetAnswer(QStringLiteral("Portishead"), QStringLiteral("Dummy"),
                      FakeCoverService::ProductsXml({{other, {}, {}, QStringLiteral("Dummy Cover")}}));
    bool reopened = false;
    onStatus = [&](const QString& text) {
        if (!reopened && text == CoverSearchFoundSoFar(2)) {
            // Set before the call below, since the new search reports through this same hook and
            // must not open the finder again.
            reopened = true;
            // Runs inside the first FindCoverOnline, which is still on the call stack when the
            // finder is told to change albums.
            finder->FindCoverOnline({QStringLiteral("Portishead"), QStringLiteral("Dummy"), QStringLiteral("Portishead"),
                                     QString(), ScreenId::Albums, 1});
        }
    };
    finder->FindCoverOnline(Request(ScreenId::Albums));
    // Without this, a first search that never reached two covers would leave the scenario
    // untested.
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(finder->IsSearching());
    EXPECT_EQ(finder->lblAlbumToUpdate->text(), QStringLiteral("Dummy"));
    ASSERT_EQ(finder->CandidateCount(), 1);
    EXPECT_EQ(finder->lblTop[1]->text(), QStringLiteral("Dummy Cover"));
    // 4321 bytes is the size of the Portishead picture alone; the first album's pictures have 3001
    // to 3005.
    EXPECT_EQ(FileBytes(finder->lblImageFile->text()).size(), 4321);
    EXPECT_EQ(statuses.last(), QStringLiteral(" 1 Possible Matching CD Cover Found"));
    const auto searches = service.Searches();
    ASSERT_EQ(searches.size(), 2);
    EXPECT_EQ(searches[1].value(QStringLiteral("keywords")), QStringLiteral("Dummy"));
}

TEST_F(CoverFinderTest, StopSearchingKeepsTheCandidatesFoundAndNothingFoundDisablesTheUpdate)
{
    AnswerWithProducts(5);
    // Five products are on offer, so stopping at three proves that the search ends early and keeps
    // what it has.
    stopAt = 3;
    finder->FindCoverOnline(Request(ScreenId::Albums));
    EXPECT_EQ(finder->CandidateCount(), 3);
    EXPECT_EQ(service.Searches().size(), 1);
    EXPECT_EQ(statuses.last(), QStringLiteral(" 3 Possible Matching CD Covers Found"));
    EXPECT_TRUE(finder->shpSelection[1]->isVisible());
    EXPECT_EQ(finder->cmdAlbumCoversCancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(finder->cmdAlbumCoversGetCover->isEnabled());

    stopAt = 0;
    service.ClearRequests();
    // The button searches for what the text fields hold, not for the request that opened the
    // finder. No answer is set for these words, so the search comes back empty and the three
    // earlier candidates must go.
    finder->txtArtist->setText(QStringLiteral("Nobody"));
    finder->txtTitle->setText(QStringLiteral("Nothing"));
    finder->cmdAlbumCoversGetCover_Click();
    EXPECT_EQ(finder->CandidateCount(), 0);
    EXPECT_EQ(statuses.last(), QString::fromLatin1(kCoverSearchNoMatch));
    EXPECT_FALSE(finder->cmdAlbumCoversOK->isEnabled());
    EXPECT_FALSE(finder->Picture2->isVisible());
    EXPECT_FALSE(finder->imgNew->isVisible());

    // The same handler that stopped the running search now closes the finder, as no search is
    // running, and returns to the screen named in the request.
    finder->cmdAlbumCoversCancel_Click();
    EXPECT_TRUE(Screen(QStringLiteral("frmAlbums"))->isVisible());
    EXPECT_FALSE(finder->isVisible());
}

TEST_F(CoverFinderTest, LocalPictureRunsNoSearchAndACancelledChoiceChangesNothing)
{
    const QString local = folder.FilePath(QStringLiteral("local.bmp"));
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(local, "BMP"));

    CoverFinderRequest request = Request(ScreenId::Albums);
    // A doubled ampersand is how a caption shows a single one, so the finder has to turn it back
    // into one for its search field and label.
    request.artist = QStringLiteral("Simon && Garfunkel"); // caption form
    finder->UseLocalCover(request, local);
    EXPECT_TRUE(service.Searches().isEmpty());
    EXPECT_EQ(finder->txtArtist->text(), QStringLiteral("Simon & Garfunkel"));
    EXPECT_EQ(finder->lblArtistToUpdate->text(), QStringLiteral("Simon & Garfunkel"));
    EXPECT_FALSE(finder->Picture2->isVisible());
    EXPECT_TRUE(finder->imgNew->isVisible());
    // The label names the picked file itself, not a copy among the candidates.
    EXPECT_EQ(finder->lblImageFile->text(), local);
    EXPECT_TRUE(finder->cmdAlbumCoversOK->isEnabled());
    EXPECT_FALSE(gblnNoAutoCoverSearch);

    {
        // An empty path is the answer of a cancelled file dialog. The braces limit the prepared
        // answer to this one click.
        ScopedPrompts cancelled(testsupport::OpenFileAnswer(QString()));
        finder->cmdAlbumCoversUseLocal_Click();
    }
    EXPECT_EQ(finder->lblImageFile->text(), local);
    {
        // A file that is no picture is not taken.
        const QString text = folder.FilePath(QStringLiteral("notes.jpg"));
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        // Closing writes out the buffered text, so the finder reads the full content. The name
        // ends in .jpg, so only the content can give the file away.
        file.close();
        ScopedPrompts chooser(testsupport::OpenFileAnswer(text));
        finder->cmdAlbumCoversUseLocal_Click();
    }
    EXPECT_EQ(finder->lblImageFile->text(), local);
}

// A song whose tag refuses the new cover (its file is a link) is told in a
// plain message, with the file and why in its list, not in the frame of an
// error report for technical support; the other songs get the cover.
TEST_F(CoverFinderTest, ASongThatRefusesTheCoverIsToldInAPlainMessage)
{
    const QString real = folder.FilePath(QStringLiteral("real.mp3"));
    // The rename frees the old name for the link. The library still lists that path, which now
    // leads to real.mp3 through a link.
    ASSERT_TRUE(QFile::rename(mp3, real));
    ASSERT_TRUE(QFile::link(real, mp3));
    const QString local = folder.FilePath(QStringLiteral("local.bmp"));
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(local, "BMP"));

    finder->UseLocalCover(Request(ScreenId::Albums), local);
    finder->cmdAlbumCoversOK_Click();
    ASSERT_EQ(reports.reports.size(), 1u);
    const ErrorMessageArgs& told = reports.reports[0];
    // An empty module is what tells a plain message from an error report here.
    EXPECT_TRUE(told.module.isEmpty()) << "an error report: " << told.module.toStdString();
    EXPECT_FALSE(told.fatal);
    EXPECT_EQ(told.message, QStringLiteral("The cover could not be applied completely."));
    EXPECT_TRUE(told.details.startsWith(QStringLiteral("The tag of Zombie.mp3 could not be written: The song file is "
                                                       "a symbolic link")))
        << told.details.toStdString();
    // The refused tag does not hold back the cover file, which is still written to the album's
    // folder.
    EXPECT_TRUE(QFileInfo::exists(folder.FilePath(QStringLiteral("music/No Need To Argue.jpg"))));
}

TEST(CoverFinderReturn, ReturnsToTheScreenThatOpenedIt)
{
    // The new-songs screen and the search's owners get their screen back,
    // not the album page.
    const std::pair<ScreenId, ScreenId> cases[] = {
        {ScreenId::Albums, ScreenId::Albums},         {ScreenId::Albums3, ScreenId::Albums3},
        {ScreenId::NewTracks, ScreenId::NewTracks},   {ScreenId::Search, ScreenId::Search},
        {ScreenId::Genres, ScreenId::Genres},         {ScreenId::AlbumSelected, ScreenId::AlbumSelected},
        {ScreenId::None, ScreenId::AlbumSelected}};
    // An opener of None falls back to the album page; the others map to themselves. EXPECT lets
    // the remaining pairs run after a mismatch, and the screen name tells which one failed.
    for (const auto& [calling, shown] : cases)
        EXPECT_EQ(frmAlbumCovers::ReturnScreen(calling), shown) << ScreenName(calling).toStdString();
}
