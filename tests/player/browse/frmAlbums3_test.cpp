// The four-cover browser on the real main window over fixture libraries:
// set-up and paging, the short last page and BACK, the song listings and
// opening the album page at a touched song, the letter jump, the hover
// frames and the cover fly, the compilation mark, the ways the main window
// reaches it, and the review picture.
#include "common/Database.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/browse/BrowseState.h"
#include "player/browse/frmAlbums3.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/QueueState.h"
#include "skins/SkinPaths.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/CoverFinderScreen.h"
#include "player/shell/LocalPicturePicker.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/shell/frmMain.h"
#include "player/startup/HomeScreen.h"
#include "player/base/PlayerClock.h"
#include "player/startup/StartupState.h"
#include "skins/CoverCache.h"
#include "skins/SkinGlobals.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/player/browse/BrowseTestSupport.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/FixtureLibrary.h"
#include "tools/demo/CoverPainter.h"
#include "tools/demo/DemoCatalogue.h"
#include "tests/support/PromptChoices.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>

using namespace testsupport;

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of
// QString. The Qt macros open that namespace when Qt was built inside one and expand to nothing
// otherwise. With it, a failed comparison prints the text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Fixture for the tests below. The order matters: set options and add songs first, then call
// Browser(), which loads the main window and fills page one from the library.
// ShowAlbumCoversScreen() follows where a test needs the screen truly visible, for example for
// clicks, Back or a grab.
class FourCoverTest : public browsetest::CoverBrowserFixture {
protected:
    // The twelve-cover tests pass true to the same base class; false gives the four-cover browser.
    FourCoverTest() : CoverBrowserFixture(false) {}
    void SetUp() override
    {
        // The base set-up has to come first, so that the options below are laid over it. One-click
        // play is off because the tests expect a touch to open the album page, and the menus stay
        // off until a test wants the right-click menu.
        CoverBrowserFixture::SetUp();
        options.Set(gblnOneClickPlay, false);
        options.Set(gblnShowMenus, false);
        options.Set(gblnDisplayNew, true);
        options.Set(gintDisplayNewDays, 14);
    }

    // Albums "Album n" by "Artist nnn", each with `songs` tracks.
    void AddAlbums(int count, int songs = 1, int first = 1)
    {
        // Numbering starts at `first`, so a test can extend a library without repeating albums:
        // AddAlbums(1, 8, 2) adds just "Album 2", with eight songs.
        std::vector<FixtureSong> rows;
        for (int i = first; i < first + count; ++i)
            for (int t = 1; t <= songs; ++t) {
                FixtureSong song = browsetest::AlbumSong(i, QStringLiteral("Song %1").arg(t));
                song.Track = t;
                // The album page lists only files that are there.
                song.FileName = folder.FilePath(QStringLiteral("Music/%1-%2.mp3").arg(i).arg(t));
                EXPECT_TRUE(WriteSongFile(song.FileName));
                rows.push_back(song);
            }
        // A count of 0 arrives here as an empty list, which must also be accepted. A failing
        // ASSERT leaves this helper but not the calling test.
        ASSERT_TRUE(library.Add(rows));
    }

    // Options stored here must be set before the call, since loading the window reads them back
    // from the settings. Options set afterwards, such as credit mode in the letter jump test, act
    // on the window already loaded.
    frmAlbums3& Browser()
    {
        // The options menu reads these settings back when the main window
        // loads: store what the test set.
        WriteSetting(QStringLiteral("AlbumCovers12"), gblnAlbumCovers12 ? "True" : "False");
        WriteSetting(QStringLiteral("UseAllCaps"), gblnUseAllCaps ? "True" : "False");
        WriteSetting(QStringLiteral("OneClickPlay"), gblnOneClickPlay ? "True" : "False");
        WriteSetting(QStringLiteral("DisplayNew"), gblnDisplayNew ? "True" : "False");
        WriteSetting(QStringLiteral("DisplayNewDays"), QString::number(gintDisplayNewDays));
        WriteSetting(QStringLiteral("ListByTrack"), gblnListByTrack ? "True" : "False");
        auto* albums = LoadWindowWith<frmAlbums3>(QStringLiteral("frmAlbums3"));
        EXPECT_NE(albums, nullptr);
        return *albums;
    }

    // Counts the covers that would show if the form itself were shown. isVisibleTo() ignores a
    // hidden form, so this also works before the browser is brought up, where isVisible() would
    // give false throughout. Tile arrays are used from index 1.
    static int ShownTiles(const frmAlbums3& form)
    {
        int shown = 0;
        for (int i = 1; i <= kFourCoverTiles; ++i)
            shown += form.picAlbum[size_t(i)]->isVisibleTo(&form) ? 1 : 0;
        return shown;
    }

    // Collects the captions on view from top to bottom, so first() is the song at the scroll
    // position. The result can be shorter than lstAlbum(): nine songs give eight captions.
    static QStringList ShownTracks(const frmAlbums3& form, int tile)
    {
        QStringList texts;
        for (int k = 1; k <= kTileTracks; ++k)
            if (form.lblAlbumTrackHid[size_t(tile)][size_t(k)]->isVisibleTo(&form))
                texts << form.lblAlbumTrackHid[size_t(tile)][size_t(k)]->text();
        return texts;
    }
};

// The arrows and the slider depend on a full first page, not on a second one: four albums already
// show them with a page count of 1. The count rounds up, so 9 albums make 3 pages, and an empty
// library has 0 pages while the label still reads "1".
TEST_F(FourCoverTest, SetUpFillsPageOneAndShowsPagingOnceItIsFull)
{
    const struct {
        int albums, shown;
        bool paging;
        int pages;
    } cases[] = {{0, 0, false, 0}, {3, 3, false, 1}, {4, 4, true, 1}, {8, 4, true, 2}, {9, 4, true, 3}, {12, 4, true, 3}};
    // The library grows from round to round and is not rebuilt. Going from 4 to 8 albums calls
    // AddAlbums(4, 1, 5), which adds albums 5 to 8.
    int added = 0;
    for (const auto& c : cases) {
        AddAlbums(c.albums - added, 1, added + 1);
        added = c.albums;
        // Cleared before each load because the library has grown since the last round, and the
        // counts below must include the new albums.
        gblnSongsLoaded = false;
        frmAlbums3& albums = Browser();
        EXPECT_EQ(ShownTiles(albums), c.shown) << c.albums;
        for (int i = 1; i <= kFourCoverTiles; ++i)
            EXPECT_EQ(albums.frmAlbum[size_t(i)]->isVisibleTo(&albums), i <= c.shown) << c.albums;
        EXPECT_EQ(albums.cmdPageDown->isVisibleTo(&albums), c.paging) << c.albums;
        EXPECT_EQ(albums.sldArtists->isVisibleTo(&albums), c.paging) << c.albums;
        EXPECT_EQ(glngAlbums3PageCount, c.pages) << c.albums;
        EXPECT_EQ(albums.lblPage->text(), "1");
        // Restoring the page must give the same tiles as the first fill, with an empty or
        // half-filled page too.
        albums.RestoreAlbums3Page();
        EXPECT_EQ(ShownTiles(albums), c.shown) << c.albums;
        // The window goes before the next round, so that Browser() tests a fresh set-up and not a
        // refill.
        UnloadMainWindow();
    }
}

// Nine albums make pages of 4, 4 and 1. Tiles 2 to 4 were filled on page 2, so the last page has
// to empty their captions and song lists as well as hide them.
TEST_F(FourCoverTest, ShortLastPageClearsItsTilesAndBackKeepsThemHidden)
{
    AddAlbums(9);
    frmAlbums3& albums = Browser();
    ShowAlbumCoversScreen();
    albums.cmdPageUp_Click(); // page 1: nothing turns
    EXPECT_EQ(albums.ShownPage(), 1);
    albums.cmdPageDown_Click();
    albums.cmdPageDown_Click();
    EXPECT_EQ(albums.ShownPage(), 3);
    albums.cmdPageDown_Click(); // the last page
    EXPECT_EQ(albums.ShownPage(), 3);
    EXPECT_EQ(ShownTiles(albums), 1);
    EXPECT_EQ(albums.Tile(1).artist, "Artist 009");
    for (int i = 2; i <= kFourCoverTiles; ++i) {
        EXPECT_FALSE(albums.Tile(i).filled);
        EXPECT_TRUE(albums.lblArtist[size_t(i)]->text().isEmpty());
        EXPECT_TRUE(albums.lstAlbum(i).empty());
    }
    // The hidden tiles open nothing; the filled one opens its album.
    albums.frmAlbum_Click(2);
    EXPECT_TRUE(albums.isVisible());
    // The click goes to the frame itself, not to the cover in it, so this checks the frame's own
    // way of opening the album.
    QTest::mouseClick(albums.frmAlbum[1], Qt::LeftButton, {}, QPoint(300, 220));
    EXPECT_FALSE(albums.isVisible());
    EXPECT_EQ(browsetest::PageSelection().artist, "Artist 009");
    // While the album page is in front, this still names the browser, and Back below returns
    // there.
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::Albums3);
    MainWindowIfExists()->cmdBack_Click();
    EXPECT_TRUE(albums.isVisible());
    EXPECT_EQ(albums.ShownPage(), 3);
    EXPECT_EQ(ShownTiles(albums), 1);
    // This fails only if the Down arrow shows while tile 4 is filled; with tile 4 empty the arrow
    // may be in either state.
    EXPECT_FALSE(albums.cmdPageDown->isVisibleTo(&albums) && albums.Tile(4).filled);
}

// Nine songs are one more than a tile's eight captions, and eight fit exactly, so the first tile
// gets a scroll arrow and the second gets none.
TEST_F(FourCoverTest, ListingsScrollAndATouchedSongOpensItsAlbumPage)
{
    AddAlbums(1, 9, 1);
    AddAlbums(1, 8, 2);
    frmAlbums3& albums = Browser();
    ShowAlbumCoversScreen();
    EXPECT_EQ(albums.lstAlbum(1).size(), 9u);
    EXPECT_EQ(ShownTracks(albums, 1).size(), 8);
    EXPECT_TRUE(albums.cmdAlbumPageDown[1]->isVisibleTo(&albums));
    EXPECT_FALSE(albums.cmdAlbumPageDown[2]->isVisibleTo(&albums));
    EXPECT_EQ(ShownTracks(albums, 2).last(), "8.  Song 8");

    // Hovering highlights; any scroll step takes the highlight away.
    albums.lblAlbumTrack_MouseMove(2, 3, true);
    EXPECT_EQ(albums.lblAlbumTrackHid[2][3]->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    // Scrolling tile 1 must also clear the highlight on tile 2. The top moves by one song, so the
    // captions now run from 2 to 9. That is the end of the list, and the Down arrow goes.
    albums.cmdAlbumPageDown_Click(1);
    EXPECT_EQ(albums.lblAlbumTrackHid[2][3]->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(albums.TopOf(1), 2);
    EXPECT_EQ(ShownTracks(albums, 1).first(), "2.  Song 2");
    EXPECT_EQ(albums.lblAlbumTrack2Hid[1][8]->text(), "9.  Song 9");
    EXPECT_FALSE(albums.cmdAlbumPageDown[1]->isVisibleTo(&albums));
    EXPECT_TRUE(albums.cmdAlbumPageUp[1]->isVisibleTo(&albums));

    // Caption 8 from top 2 is the ninth song: one page on, slot 1.
    QTest::mouseClick(albums.lblAlbumTrack[1][8], Qt::LeftButton);
    EXPECT_FALSE(albums.isVisible());
    EXPECT_EQ(browsetest::PageSelection().album, "Album 1");
    // The page must be in track order, or the ninth song would not be sure to land in the slot
    // checked below.
    EXPECT_TRUE(gblnListByTrack);
    auto* page = ScreenAs<frmAlbumSelected>(QStringLiteral("frmAlbumSelected"));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isHidden());
    // The album page holds eight songs: song 9 gives page (9 - 1) / 8 + 1 = 2 and slot (9 - 1) % 8
    // + 1 = 1.
    EXPECT_EQ(page->Page(), 2);
    EXPECT_EQ(abmGetValue(page->cmdTitle(1)), 1);
    // The song list counts from 0 while captions and slots count from 1, so at(8) is the ninth
    // song.
    EXPECT_EQ(page->SlotFileName(1), albums.lstAlbum(1).at(8).fileName);
    // The screen history has its newest entry at the front.
    EXPECT_EQ(lstScreens.front(), ScreenId::AlbumSelected);

    // Back: the tile is as it was left, still scrolled.
    MainWindowIfExists()->cmdBack_Click();
    EXPECT_TRUE(albums.isVisible());
    EXPECT_EQ(albums.TopOf(1), 2);
    albums.cmdAlbumPageUp_Click(1);
    EXPECT_EQ(ShownTracks(albums, 1).first(), "1.  Song 1");
    EXPECT_FALSE(albums.cmdAlbumPageUp[1]->isVisibleTo(&albums));
}

TEST_F(FourCoverTest, ATouchOnAFramedTrackReachesTheFramesCaption)
{
    // Set before Browser(), so that the window is loaded with the frames on.
    options.Set(gblnShowAlbumCoverFrames, true);
    AddAlbums(1, 3, 1);
    frmAlbums3& albums = Browser();
    ShowAlbumCoversScreen();
    ASSERT_TRUE(albums.frmAlbum[1]->isVisibleTo(&albums));
    QLabel* caption = albums.lblAlbumTrack[1][2];
    ASSERT_TRUE(caption->isVisibleTo(&albums));
    // Whatever lies at the caption's place takes the touch.
    QWidget* touched = albums.childAt(caption->mapTo(&albums, caption->rect().center()));
    ASSERT_EQ(touched, caption) << (touched ? touched->objectName().toStdString() : "nothing");
    QTest::mouseClick(touched, Qt::LeftButton);
    auto* page = ScreenAs<frmAlbumSelected>(QStringLiteral("frmAlbumSelected"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->SlotFileName(2), albums.lstAlbum(1).at(1).fileName);
    EXPECT_EQ(abmGetValue(page->cmdTitle(2)), 1) << "the song shows pressed at once";
}

// A touched song reaches the album page as that song, whatever its slot's
// caption reads there (its duration shown, capitals, an ampersand) and
// wherever the page lists it (a song whose file is gone is left out there).
TEST_F(FourCoverTest, ATouchedSongIsSelectedOnTheAlbumPageWhateverItsCaption)
{
    // Both options change the captions but not the stored titles, so a search by caption text
    // would miss the song.
    options.Set(gblnShowSongDurations, true);
    options.Set(gblnUseAllCaps, true);
    const QString titles[] = {QStringLiteral("Gone"), QStringLiteral("Rock & Roll"), QStringLiteral("Song 3"),
                              QStringLiteral("Song 4"), QStringLiteral("Song 5"), QStringLiteral("Song 6"),
                              QStringLiteral("Song 7"), QStringLiteral("Song 8"), QStringLiteral("The Miller's Daughter")};
    std::vector<FixtureSong> rows;
    int track = 0;
    for (const QString& title : titles) {
        FixtureSong song = browsetest::AlbumSong(1, title);
        song.Track = ++track;
        song.Duration = QStringLiteral("0:28");
        song.FileName = folder.FilePath(QStringLiteral("Music/1-%1.mp3").arg(track));
        if (track > 1) // the first song's file is gone
            EXPECT_TRUE(WriteSongFile(song.FileName));
        rows.push_back(song);
    }
    ASSERT_TRUE(library.Add(rows));
    FakeAudioControl audio;
    // Playing runs against the fake audio control for the rest of the test.
    playertest::ScopedAudioControl audioInPlace{&audio};
    // An empty queue at the start means that its last entry, checked below, comes from the play
    // command.
    ClearQueue();
    gblnPlaying = false;
    frmAlbums3& albums = Browser();
    ShowAlbumCoversScreen();
    auto* page = ScreenAs<frmAlbumSelected>(QStringLiteral("frmAlbumSelected"));
    ASSERT_NE(page, nullptr);
    // The browser counts the missing song and the album page does not, so slots lie one lower. Top
    // 1, caption 2 is song 2, shown in slot 1. Top 2, caption 8 is song 9, shown in slot 8 and so
    // still on page 1. The doubled ampersand is how a button caption shows a literal one.
    const struct {
        int top, caption;
        const char* title;
        int page, slot;
    } cases[] = {{1, 2, "ROCK && ROLL (0:28)", 1, 1}, {2, 8, "THE MILLER'S DAUGHTER (0:28)", 1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ShowAlbumCoversScreen();
        // One click moves the list by one song, so the loop ends exactly at the wanted top.
        while (albums.TopOf(1) < c.top)
            albums.cmdAlbumPageDown_Click(1);
        albums.lblAlbumTrack_Click(1, c.caption, true);
        ASSERT_FALSE(page->isHidden());
        EXPECT_EQ(page->Page(), c.page);
        EXPECT_EQ(page->cmdTitle(c.slot)->shownCaption(), QString::fromLatin1(c.title));
        EXPECT_TRUE(page->IsSlotPressed(c.slot));
        EXPECT_EQ(page->mintSelectedSlot, c.slot);
        EXPECT_TRUE(page->cmdPlay->isVisibleTo(page));
        page->cmdPlay_Click();
        ASSERT_FALSE(QueueEntries().empty());
        // top + caption - 1 is the song's number and one less is its index in rows: 2 + 8 - 2 = 8,
        // the ninth song. Comparing file names shows that the right song was queued, whatever the
        // captions read.
        EXPECT_EQ(QueueEntries().back().FileName, rows.at(size_t(c.top + c.caption - 2)).FileName);
        MainWindowIfExists()->cmdBack_Click();
    }
    // The queue and the playing flag are global and outlive this test, so both are reset.
    ClearQueue();
    gblnPlaying = false;
}

// Artists and albums sort differently here, so the tile reached shows which order was searched. By
// artist, E finds Elm in row 5, and (5 - 1) / 4 + 1 gives page 2.
TEST_F(FourCoverTest, LetterJumpSearchesTheOrderInForce)
{
    std::vector<FixtureSong> songs;
    const char* names[][2] = {{"Alder", "Zephyr"}, {"Birch", "Meadow"}, {"Cedar", "Apple"}, {"Dogwood", "Brook"},
                              {"Elm", "Canyon"}};
    for (const auto& n : names)
        songs.push_back(Song(QLatin1String(n[0]), QStringLiteral("Song"), QLatin1String(n[1])));
    ASSERT_TRUE(library.Add(songs));
    frmAlbums3& albums = Browser();
    QTest::keyClick(&albums, Qt::Key_E);
    EXPECT_EQ(albums.Tile(1).artist, "Elm");
    EXPECT_EQ(albums.lblPage->text(), "2"); // start row 5
    // By CD title the jump finds the album: M is Meadow, Birch's album.
    MainWindowIfExists()->cmdSortBy_Click(2);
    EXPECT_EQ(albums.ShownPage(), 1);
    EXPECT_EQ(albums.Tile(1).storedAlbum, "Apple");
    // By title the order is Apple, Brook, Canyon, Meadow, Zephyr. Meadow is row 4 yet lands on
    // tile 1, so the jump starts the page at the row found and not at a page boundary. The small
    // letter must work like the capital.
    albums.Form_KeyPress('m');
    EXPECT_EQ(albums.Tile(1).artist, "Birch");
    // In credit mode the letter jump is off. Apple would match the A, but the page has to stay at
    // Birch.
    options.Set(gblnCreditMode, true);
    albums.Form_KeyPress('A');
    EXPECT_EQ(albums.Tile(1).artist, "Birch");
}

TEST_F(FourCoverTest, HoverFramesAndTheFlyLeaveTheTilesAsTheyWere)
{
    AddAlbums(2, 9);
    frmAlbums3& albums = Browser();
    ShowAlbumCoversScreen();
    albums.TileHover(2, true);
    EXPECT_EQ(albums.HoveredTile(), 2);
    // The pointer leaves the tiles first, so that the reset does not meet a pointer still resting
    // on tile 2.
    QTest::mouseMove(albums.cmdPageUp);
    albums.ResetAlbumTileFrames();
    EXPECT_EQ(albums.HoveredTile(), 0);

    // One step takes a nine-song list to its end, leaving tile 1 with the Up arrow alone. This is
    // the state that the fly has to give back.
    albums.cmdAlbumPageDown_Click(1);
    options.Set(gblnAnimateCovers, true);
    // The checks follow without a wait, so the animation must be over and its picture hidden when
    // the click returns.
    QTest::mouseClick(albums.picAlbum[2], Qt::LeftButton);
    EXPECT_EQ(browsetest::PageSelection().artist, "Artist 002");
    // A touch on the cover picks the album as a whole, so no song title goes along.
    EXPECT_TRUE(browsetest::PageSelection().title.isEmpty());
    EXPECT_TRUE(albums.picAniAlbum->isHidden());
    // Given back: the scrolled tile keeps its up arrow, the empty tiles stay hidden.
    EXPECT_TRUE(albums.cmdAlbumPageUp[1]->isVisibleTo(&albums));
    EXPECT_FALSE(albums.cmdAlbumPageDown[1]->isVisibleTo(&albums));
    EXPECT_TRUE(albums.cmdAlbumPageDown[2]->isVisibleTo(&albums));
    EXPECT_EQ(ShownTiles(albums), 2);
    EXPECT_FALSE(albums.frmAlbum[3]->isVisibleTo(&albums));
}

TEST_F(FourCoverTest, CoversPlayTheHoverSoundOnlyWithMouseOverSound)
{
    AddAlbums(2);
    // The contents do not matter, as the player set below records the path and never opens the
    // file.
    QFile wav(ProgramFile(QStringLiteral("focus.wav")));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.write("RIFF");
    wav.close();
    QStringList played;
    abmSetSoundPlayer([&](const QString& path) { played << path; });
    frmAlbums3& albums = Browser();
    ShowAlbumCoversScreen();
    // The enter event is sent straight to the cover, so the result does not depend on where the
    // real pointer is.
    const auto enter = [&](int tile) {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(albums.picAlbum[size_t(tile)], &event);
    };
    options.Set(gblnMouseOverSound, true);
    enter(1);
    enter(3); // an empty tile is silent
    EXPECT_EQ(played, QStringList{ProgramFile(QStringLiteral("focus.wav"))});
    options.Set(gblnMouseOverSound, false);
    enter(2);
    EXPECT_EQ(played.size(), 1);
    // The player holds a reference to the local list `played`, so it must be removed before the
    // test returns.
    abmSetSoundPlayer({});
}

// "Find Alternate CD Cover Locally" asks the shared picture question (the
// program's Images folder) and hands the answer to the cover finder.
TEST_F(FourCoverTest, LocalCoverGoesThroughTheSharedPictureQuestion)
{
    // Stands in for the cover finder and records what reaches it. The online search does nothing,
    // so a request sent the wrong way leaves the lists empty.
    struct Finder : CoverFinderScreen {
        void FindCoverOnline(const CoverFinderRequest&) override {}
        void UseLocalCover(const CoverFinderRequest& request, const QString& picture) override
        {
            albums << request.album;
            pictures << picture;
        }
        QStringList albums, pictures;
    } finder;
    AddAlbums(2);
    options.Set(gblnShowMenus, true);
    frmAlbums3& albums = Browser();
    ShowAlbumCoversScreen();
    ScopedScreenInterface<CoverFinderScreen> scope(&finder); // over the real finder the program built
    {
        // The prompt answer and the menu choice are in place before the right click, because the
        // click runs through menu and question before it returns. The block ends both before the
        // second round sets its own.
        ScopedPrompts cancelled(testsupport::OpenFileAnswer(QString()));
        testsupport::ScopedMenuChoice local(QStringLiteral("mnuChangeAlbumCoverLocal"));
        albums.picAlbum_MouseDown(2, Qt::RightButton);
    }
    EXPECT_TRUE(finder.pictures.isEmpty());
    ScopedPrompts chosen(testsupport::OpenFileAnswer(QStringLiteral("/pictures/front.jpg")));
    testsupport::ScopedMenuChoice local(QStringLiteral("mnuChangeAlbumCoverLocal"));
    albums.picAlbum_MouseDown(2, Qt::RightButton);
    // A single entry also confirms that the cancelled round handed nothing over.
    EXPECT_EQ(finder.pictures, QStringList{"/pictures/front.jpg"});
    EXPECT_EQ(finder.albums, QStringList{"Album 2"});
}

TEST_F(FourCoverTest, CompilationMarkOnAMixedAlbumUsesTheStoredValues)
{
    // Three songs share artist and album but mix file types, and the mark has to reach them all.
    // The artist has 44 characters, enough to be cut in the caption. The files need not exist,
    // since this test never opens the album page.
    std::vector<FixtureSong> songs;
    for (const char* file : {"/music/x/01.mp3", "/music/x/02.wma", "/music/x/03.mp3"}) {
        FixtureSong song = Song(QStringLiteral("A Very Long Artist Name That Runs Past Forty"), QStringLiteral("Song"),
                                QStringLiteral("Mixed (1998)"));
        song.FileName = QLatin1String(file);
        songs.push_back(song);
    }
    ASSERT_TRUE(library.Add(songs));
    options.Set(gblnUseAllCaps, true);
    options.Set(gblnShowMenus, true);
    frmAlbums3& albums = Browser();
    ShowAlbumCoversScreen();
    // The captions are cut and in capitals (and end in an ellipsis where the
    // cut caption is still too long); the menu still names the album as stored.
    const QString artist = albums.lblArtist[1]->text();
    EXPECT_TRUE(artist.startsWith("A VERY LONG ARTIST") && (artist.endsWith("...") || artist.endsWith(QChar(0x2026))))
        << artist.toStdString();
    {
        testsupport::ScopedMenuChoice mark(QStringLiteral("mnuCompilation"));
        albums.picAlbum_MouseDown(1, Qt::RightButton);
    }
    EXPECT_EQ(albums.MenuSelection().album, "Mixed (1998)");
    // Reads the table itself, so the mark is proved to be stored and not just shown.
    const auto rows = GetRecordset(QStringLiteral("SELECT Compilation FROM ") + library.Table(), Db::Libraries);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RecordCount(), 3);
    for (const QVariantList& row : rows->Rows())
        EXPECT_EQ(row.value(0).toString(), "Y");
    // The next fill lists the songs as a compilation's.
    albums.PopulateAlbums3();
    ASSERT_EQ(albums.lstAlbum(1).size(), 3u);
    // A compilation's listing puts the artist before the song title, which shows that the refill
    // read the new mark.
    EXPECT_TRUE(albums.lstAlbum(1)[0].title.startsWith("A Very Long Artist"));
}

TEST_F(FourCoverTest, StartUpCoverButtonAndBackReachTheFourCoverBrowser)
{
    AddAlbums(5);
    // With this option the browser is already up after loading, so the test does not call
    // ShowAlbumCoversScreen() itself.
    options.Set(gblnAlbumCoverViewOnStartup, true);
    frmAlbums3& albums = Browser();
    EXPECT_FALSE(albums.isHidden());
    ShowHomeScreen(true);
    EXPECT_TRUE(albums.isHidden());
    MainWindowIfExists()->cmdNav_Click(2);
    EXPECT_FALSE(albums.isHidden());
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::Albums3);
    // Five albums leave one on page 2. Back must return to that page with its empty tiles still
    // hidden, not to page 1.
    albums.cmdPageDown_Click();
    albums.OpenAlbumTile(1);
    EXPECT_TRUE(albums.isHidden());
    MainWindowIfExists()->cmdBack_Click();
    EXPECT_FALSE(albums.isHidden());
    EXPECT_EQ(albums.ShownPage(), 2);
    EXPECT_EQ(albums.Tile(1).artist, "Artist 005");
    EXPECT_FALSE(albums.picAlbum[2]->isVisibleTo(&albums));
}

TEST_F(FourCoverTest, DemoLibraryPage)
{
    // A fixed clock keeps the "new" badges the same on any day the test runs.
    const QDateTime now(QDate(2024, 6, 15), QTime(12, 0));
    ScopedPlayerClock clock([now] { return now; });
    std::vector<FixtureSong> songs;
    int n = 0;
    for (const demo::DemoAlbum& album : demo::DemoCatalogue()) {
        const QString dir = folder.FilePath(QStringLiteral("Music/%1/%2").arg(album.band, album.album));
        QDir().mkpath(dir);
        demo::PaintCover(album).save(dir + QLatin1Char('/') + album.album + QStringLiteral(".jpg"));
        // Albums 0, 3, 6 and so on count as fresh. With the limit of 14 days from SetUp(), 3 days
        // old earns the badge and 90 days old does not.
        const bool fresh = n++ % 3 == 0;
        int track = 0;
        for (const auto& s : album.songs) {
            FixtureSong song = Song(album.band, s.title, album.album);
            song.Track = ++track;
            // Pads the track to two digits, so track 1 becomes 01.mp3.
            song.FileName = dir + QStringLiteral("/%1.mp3").arg(track, 2, 10, QLatin1Char('0'));
            song.CDYear = QString::number(album.year);
            song.DateAdded = (fresh ? now.addDays(-3) : now.addDays(-90)).toString(Qt::ISODate);
            songs.push_back(song);
        }
    }
    ASSERT_FALSE(songs.empty());
    ASSERT_TRUE(library.Add(songs));
    frmAlbums3& albums = Browser();
    ShowAlbumCoversScreen();
    ASSERT_TRUE(albums.isVisible());
    EXPECT_EQ(ShownTiles(albums), 4);
    EXPECT_TRUE(albums.imgNew1[1]->isVisibleTo(&albums)); // the first album is new
    for (int i = 1; i <= kFourCoverTiles; ++i) {
        EXPECT_FALSE(albums.lblArtist[size_t(i)]->text().isEmpty());
        EXPECT_FALSE(ShownTracks(albums, i).isEmpty());
    }
    EXPECT_TRUE(albums.sldArtists->isVisibleTo(&albums));
    frmMain* window = MainWindowIfExists();
    ASSERT_NE(window, nullptr);
    // Scaling to the canvas size gives the picture the same dimensions whatever size the window
    // has.
    shelltest::SavePng(window->grab().toImage().scaled(kCanvasWidth, kCanvasHeight), "frmAlbums3.png");
}

} // namespace
