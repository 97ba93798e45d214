// The twelve-cover browser on the real main window over fixture libraries:
// set-up, paging and its cover cache, opening an album and coming back,
// the screen saver's page turn, and the review picture.
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/browse/BrowseState.h"
#include "player/browse/frmAlbums.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/frmMain.h"
#include "player/startup/Inactivity.h"
#include "player/base/PlayerClock.h"
#include "player/library/SongLists.h"
#include "player/startup/StartupState.h"
#include "skins/CoverCache.h"
#include "skins/CoverRendering.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinGlobals.h"
#include "tests/player/browse/BrowseTestSupport.h"
#include "tests/support/FixtureLibrary.h"
#include "tools/demo/CoverPainter.h"
#include "tools/demo/DemoCatalogue.h"

#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace testsupport;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

class CoverBrowserTest : public browsetest::CoverBrowserFixture {
protected:
    CoverBrowserTest() : CoverBrowserFixture(true) {}
    void SetUp() override
    {
        CoverBrowserFixture::SetUp();
        options.Set(gblnDisplayNew, true);
        options.Set(gintDisplayNewDays, 14);
    }

    // One song per album, with its cover file beside it when `covers`.
    void AddAlbums(int count, bool covers, int first = 1)
    {
        std::vector<FixtureSong> songs;
        for (int i = first; i < first + count; ++i) {
            const QString artist = browsetest::ArtistName(i);
            const QString album = browsetest::AlbumName(i);
            FixtureSong song = browsetest::AlbumSong(i);
            const QString dir = folder.FilePath(QStringLiteral("Music/%1/%2").arg(artist, album));
            song.FileName = dir + QStringLiteral("/01.mp3");
            if (covers) {
                QDir().mkpath(dir);
                QImage cover(64, 64, QImage::Format_RGB32);
                cover.fill(QColor::fromHsv(i * 7 % 360, 200, 200));
                cover.save(dir + QLatin1Char('/') + album + QStringLiteral(".jpg"));
            }
            songs.push_back(song);
        }
        ASSERT_TRUE(library.Add(songs));
    }

    frmAlbums& Browser()
    {
        auto* albums = LoadWindowWith<frmAlbums>(QStringLiteral("frmAlbums"));
        EXPECT_NE(albums, nullptr);
        return *albums;
    }

    static int ShownSlots(const frmAlbums& form)
    {
        int shown = 0;
        for (int i = 1; i <= kCoverSlots; ++i)
            shown += form.picAlbum[size_t(i)]->isVisibleTo(&form) ? 1 : 0;
        return shown;
    }

    static QStringList Keys(const CoverImageList& list)
    {
        QStringList keys = list.keys();
        keys.sort();
        return keys;
    }
};

TEST_F(CoverBrowserTest, SetUpShowsThePagingOnceTheFirstPageIsFull)
{
    const struct {
        int albums;
        int shown;
        bool paging;
        int pages;
    } cases[] = {{11, 11, false, 1}, {12, 12, true, 1}, {13, 12, true, 2}};
    int added = 0;
    for (const auto& c : cases) {
        AddAlbums(c.albums - added, false, added + 1);
        added = c.albums;
        gblnSongsLoaded = false;
        frmAlbums& albums = Browser();
        EXPECT_EQ(ShownSlots(albums), c.shown) << c.albums;
        EXPECT_EQ(albums.cmdPageDown->isVisibleTo(&albums), c.paging) << c.albums;
        EXPECT_EQ(albums.sldArtists->isVisibleTo(&albums), c.paging) << c.albums;
        EXPECT_EQ(glngAlbumsPageCount, c.pages) << c.albums;
        EXPECT_EQ(albums.lblPage->text(), "1");
        UnloadMainWindow();
    }
}

TEST_F(CoverBrowserTest, ArrowsPageWithoutWrapAndShiftTheCoverCache)
{
    AddAlbums(30, true);
    frmAlbums& albums = Browser();
    albums.Prefetch().WaitForIdle();
    const QStringList page2 = Keys(imglstNext());
    ASSERT_EQ(page2.size(), 12);

    albums.cmdPageUp_Click(); // page 1: nothing moves
    EXPECT_EQ(albums.ShownPage(), 1);
    const QStringList page1 = Keys(imglstCurrent());
    albums.cmdPageDown_Click();
    EXPECT_EQ(albums.ShownPage(), 2);
    EXPECT_EQ(albums.Slot(1).artist, "Artist 013");
    // The prefetched page became the current list, the old one the previous.
    EXPECT_EQ(Keys(imglstCurrent()), page2);
    EXPECT_EQ(Keys(imglstPrev()), page1);
    albums.Prefetch().WaitForIdle();
    EXPECT_EQ(imglstNext().count(), 6); // page 3 holds six albums
    albums.cmdPageDown_Click();
    EXPECT_EQ(albums.ShownPage(), 3);
    EXPECT_EQ(ShownSlots(albums), 6);
    albums.cmdPageDown_Click(); // the last page: no wrap
    EXPECT_EQ(albums.ShownPage(), 3);

    // A letter jump moves elsewhere; the next arrow still shows the right page.
    albums.Form_KeyPress('A');
    EXPECT_EQ(albums.ShownPage(), 1);
    albums.cmdPageDown_Click();
    EXPECT_EQ(albums.ShownPage(), 2);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(albums.Slot(i).album, QStringLiteral("Album %1").arg(12 + i));
}

TEST_F(CoverBrowserTest, LetterJumpFromARowShowsItsPageAndIsOffInCreditMode)
{
    std::vector<FixtureSong> songs;
    for (int i = 1; i <= 30; ++i)
        songs.push_back(Song(QStringLiteral("%1 Band %2").arg(i < 20 ? 'A' : 'M').arg(i, 2, 10, QLatin1Char('0')),
                             QStringLiteral("Song"), QStringLiteral("Album %1").arg(i)));
    ASSERT_TRUE(library.Add(songs));
    frmAlbums& albums = Browser();
    QTest::keyClick(&albums, Qt::Key_M);
    EXPECT_EQ(albums.Slot(1).artist, "M Band 20");
    EXPECT_EQ(albums.lblPage->text(), "2"); // start row 20
    EXPECT_EQ(albums.sldArtists->value(), 2);
    options.Set(gblnCreditMode, true);
    albums.Form_KeyPress('A');
    EXPECT_EQ(albums.Slot(1).artist, "M Band 20");
}

TEST_F(CoverBrowserTest, OpeningTakesTheStoredValuesAndBackComesHere)
{
    const QString artist = QStringLiteral("Whitmore-Longfellow, Henry Wadsworth");
    const QString album = QStringLiteral("Harbour & Hills: The Evening Concerts Live At The Velmora Ballroom");
    FixtureSong song = Song(artist, QStringLiteral("Evening Song"), album);
    song.CDYear = QStringLiteral("1972");
    ASSERT_TRUE(library.Add(song));
    options.Set(gblnUseAllCaps, true);
    options.Set(gblnReverseNames, true);
    // The skin's caption size comes after the captions are filled.
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("frmAlbumsLabelsFontSize"), 9);
    frmAlbums& albums = Browser();
    ShowAlbumCoversScreen();
    ASSERT_TRUE(albums.isVisible());
    // The cut and reversed artist, and a long album name: smaller, then
    // ending in an ellipsis, on their lines.
    EXPECT_TRUE(albums.lblArtist[1]->text().startsWith("HENR... WHITMORE-LONG")) << albums.lblArtist[1]->text().toStdString();
    EXPECT_TRUE(LabelTextFits(*albums.lblArtist[1])) << albums.lblArtist[1]->text().toStdString();
    for (QLabel* caption : {albums.lblAlbum[1], albums.lblAlbumHid[1]}) {
        EXPECT_TRUE(LabelTextFits(*caption)) << caption->text().toStdString();
        EXPECT_TRUE(caption->text().startsWith(QStringLiteral("HARBOUR & HILLS"))) << caption->text().toStdString();
    }
    EXPECT_EQ(albums.lblAlbum2[1]->text(), albums.lblAlbum[1]->text());
    AlbumSelectedForm()->SetSelection({.title = QStringLiteral("left over")});

    // A touch on the frame opens at once, with the year and no title.
    QTest::mouseClick(albums.frmAlbum[1], Qt::LeftButton, {}, QPoint(80, 5));
    const AlbumSelection opened = browsetest::PageSelection();
    EXPECT_EQ(opened.artist, artist);
    EXPECT_EQ(opened.album, album);
    EXPECT_EQ(opened.bandName, artist);
    EXPECT_EQ(opened.year, "1972");
    EXPECT_TRUE(opened.title.isEmpty());
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::Albums);
    EXPECT_FALSE(albums.isVisible());
    QWidget* page = Screen(QStringLiteral("frmAlbumSelected"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(!page->isHidden());
    EXPECT_EQ(lstScreens.front(), ScreenId::AlbumSelected);

    // BACK returns to the covers with the page as it was.
    MainWindowIfExists()->cmdBack_Click();
    EXPECT_TRUE(albums.isVisible());
    EXPECT_FALSE(!page->isHidden());
    EXPECT_EQ(ShownSlots(albums), 1);

    // The cover opens with the fly animation; the history gains one entry.
    options.Set(gblnAnimateCovers, true);
    const int before = int(lstScreens.size());
    QTest::mouseClick(albums.picAlbum[1], Qt::LeftButton);
    EXPECT_EQ(browsetest::PageSelection().artist, artist);
    EXPECT_EQ(int(lstScreens.size()), before + 1);
    EXPECT_EQ(lstScreens.front(), ScreenId::AlbumSelected);
    EXPECT_NE(lstScreens.value(1), ScreenId::AlbumSelected);
    EXPECT_FALSE(!albums.picAniAlbum->isHidden());
    // The browser keeps its filled slot only, ready for the way back.
    EXPECT_FALSE(albums.picAlbum[2]->isVisibleTo(&albums));
}

TEST(CoverFlight, FromASlotToTheLargeCover)
{
    const auto plan = PlanCoverFlight(3, 149, 600, 222);
    ASSERT_TRUE(plan);
    ASSERT_FALSE(plan->frames.empty());
    EXPECT_EQ(plan->frames.front().size, 149);
    for (size_t n = 1; n < plan->frames.size(); ++n)
        EXPECT_EQ(plan->frames[n].size - plan->frames[n - 1].size, 18);
    EXPECT_EQ(plan->final, (FlightFrame{42, 34, 236}));
}

TEST_F(CoverBrowserTest, ScreenSaverTurnsPagesUntilATouch)
{
    AddAlbums(25, false);
    frmAlbums& albums = Browser();
    albums.StartPageTurning(7000);
    EXPECT_TRUE(albums.PageTurning());
    std::vector<int> pages;
    for (int n = 0; n < 4; ++n) {
        albums.tmrScroll_Timer();
        pages.push_back(albums.ShownPage());
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 1}));
    ResetInactivity(false);
    EXPECT_FALSE(albums.PageTurning());
    // The next start goes on after the page shown last.
    albums.StartPageTurning(7000);
    albums.tmrScroll_Timer();
    EXPECT_EQ(albums.ShownPage(), 2);
}

// The skin's background (the main window's top bar picture) repeats over
// the whole browser, so a picture smaller than the screen leaves no bare
// fill colour.
TEST_F(CoverBrowserTest, TheSkinsBackgroundRepeatsOverTheWholeScreen)
{
    AddAlbums(3, false);
    frmAlbums& albums = Browser();
    ShowAlbumCoversScreen();
    ASSERT_TRUE(albums.isVisible());
    const QColor mark(10, 200, 30);
    QPixmap tile(40, 30);
    tile.fill(mark);
    MainWindowIfExists()->Picture1->setPicture(tile);
    const QImage shot = albums.grab().toImage();
    int marked = 0;
    bool farCorner = false;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == mark) {
                ++marked;
                farCorner = farCorner || (x > shot.width() - 40 && y > shot.height() - 30);
            }
    EXPECT_GT(marked, shot.width() * shot.height() / 3);
    EXPECT_TRUE(farCorner);
}

// A skin without a background picture: the top bar's own drawing (its
// colour) is repeated over the browser instead, over the screen's own
// picture as over every other part of it.
TEST_F(CoverBrowserTest, WithoutTheSkinsBackgroundTheBarsOwnDrawingRepeats)
{
    AddAlbums(3, false);
    frmAlbums& albums = Browser();
    ShowAlbumCoversScreen();
    ASSERT_TRUE(albums.isVisible());
    QPixmap own(albums.size());
    own.fill(QColor(200, 20, 20));
    albums.SetBackground(own);
    const QColor bar(20, 30, 170);
    PictureBox* picture1 = MainWindowIfExists()->Picture1;
    picture1->setPicture(QPixmap());
    picture1->setBackColor(bar.red() + 256 * bar.green() + 65536 * bar.blue());
    // The screen's own drawing, without the covers and buttons on it.
    QImage shot(albums.size(), QImage::Format_ARGB32);
    shot.fill(Qt::black);
    albums.render(&shot, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    for (const QPoint at : {QPoint(2, 2), QPoint(shot.width() / 2, shot.height() / 2),
                            QPoint(shot.width() - 3, shot.height() - 3)})
        EXPECT_EQ(shot.pixelColor(at), bar) << at.x() << "," << at.y();
    EXPECT_FALSE(picture1->isHidden());
}

// The badge is the rule's answer about every song of the album, not about
// the one its list row was made from: "Grown" has an old first song and a
// new one since, "Damaged" a date that does not read before a new one.
TEST_F(CoverBrowserTest, TheBadgeLooksAtEverySongOfTheAlbum)
{
    const QDateTime now(QDate(2024, 6, 15), QTime(12, 0));
    ScopedPlayerClock clock([now] { return now; });
    const struct {
        const char* artist;
        const char* album;
        std::vector<const char*> added;
        bool isNew;
    } albums[] = {{"A13", "Fresh", {"2024-06-02T00:00:00"}, true},
                  {"B14", "Grown", {"2024-06-01T00:00:00", "2024-06-14T09:00:00"}, true},
                  {"C", "Old", {"2024-06-01T00:00:00", "2023-01-01T00:00:00"}, false},
                  {"D", "Damaged", {"sometime", "2024-06-14T09:00:00"}, true},
                  {"E", "Undated", {""}, false}};
    std::vector<FixtureSong> songs;
    for (const auto& a : albums)
        for (const char* added : a.added) {
            FixtureSong song = Song(QString::fromLatin1(a.artist), QStringLiteral("Song %1").arg(songs.size()),
                                    QString::fromLatin1(a.album));
            song.DateAdded = QString::fromLatin1(added);
            songs.push_back(song);
        }
    ASSERT_TRUE(library.Add(songs));
    frmAlbums& browser = Browser();
    ShowAlbumCoversScreen();
    ASSERT_TRUE(browser.isVisible());
    for (size_t i = 0; i < std::size(albums); ++i)
        EXPECT_EQ(browser.imgNew1[i + 1]->isVisibleTo(&browser), albums[i].isNew) << albums[i].album;
    options.Set(gblnDisplayNew, false);
    browser.ScrollAlbums(1);
    for (size_t i = 0; i < std::size(albums); ++i)
        EXPECT_FALSE(browser.imgNew1[i + 1]->isVisibleTo(&browser)) << albums[i].album;
}

TEST_F(CoverBrowserTest, DemoLibraryPageWithNewBadges)
{
    const QDateTime now(QDate(2024, 6, 15), QTime(12, 0));
    ScopedPlayerClock clock([now] { return now; });
    std::vector<FixtureSong> songs;
    int n = 0;
    for (const demo::DemoAlbum& album : demo::DemoCatalogue()) {
        const QString dir = folder.FilePath(QStringLiteral("Music/%1/%2").arg(album.band, album.album));
        QDir().mkpath(dir);
        demo::PaintCover(album).save(dir + QLatin1Char('/') + album.album + QStringLiteral(".jpg"));
        FixtureSong song = Song(album.band, album.songs.empty() ? QStringLiteral("Song") : album.songs.front().title, album.album);
        song.FileName = dir + QStringLiteral("/01.mp3");
        song.CDYear = QString::number(album.year);
        // Every third album arrived this week.
        song.DateAdded = (n++ % 3 == 0 ? now.addDays(-3) : now.addDays(-90)).toString(Qt::ISODate);
        songs.push_back(song);
    }
    ASSERT_TRUE(library.Add(songs));
    frmAlbums& albums = Browser();
    ShowAlbumCoversScreen();
    ASSERT_TRUE(albums.isVisible());
    const int expected = std::min<int>(kCoverSlots, int(songs.size()));
    EXPECT_EQ(ShownSlots(albums), expected);
    int badges = 0;
    for (int i = 1; i <= kCoverSlots; ++i)
        badges += albums.imgNew1[size_t(i)]->isVisibleTo(&albums) ? 1 : 0;
    EXPECT_GT(badges, 0);
    EXPECT_LT(badges, expected);
    EXPECT_FALSE(albums.lblArtist[1]->text().isEmpty());
    EXPECT_EQ(albums.cmdPageDown->isVisibleTo(&albums), songs.size() >= 12);
    frmMain* window = MainWindowIfExists();
    ASSERT_NE(window, nullptr);
    shelltest::SavePng(window->grab().toImage().scaled(kCanvasWidth, kCanvasHeight), "frmAlbums.png");
}

} // namespace
