// The two NEW screens as the loader fills them: paging, the play actions
// through the one queue action, the song menu and the album hand-over.
#include "tests/player/PlayerTestScopes.h"
#include "player/charts/NewTracksLoader.h"
#include "player/charts/frmNewTracks.h"
#include "player/charts/frmNewTracks2.h"

#include "ChartsTestSupport.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/CoverFinderScreen.h"
#include "player/shell/NewTracksScreen.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/SongEditorScreen.h"
#include "player/base/PlayerClock.h"
#include "skins/CoverRendering.h"
#include "tests/support/PromptChoices.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>

using namespace chartstest;

namespace {

// One object plays all three screens that the NEW screens hand over to. It records what it is
// asked for, so tests can check the hand-over without building the real screens.
struct ToolsStandIn : SongEditorScreen, CoverFinderScreen, AlbumPageScreen {
    // The attempt is recorded even when opens is false. The caller learns of the refusal from the
    // return value alone and must then stay in front.
    bool EditSong(const QString& fileName, ScreenId returnTo) override
    {
        edits << fileName + "|" + ScreenName(returnTo);
        return opens;
    }
    bool opens = true;
    // Both ways into the editor end in the same record; the refusal is not passed on here because
    // this call returns nothing.
    void EditListedSong(const SongEditorRow& row, ScreenId returnTo) override { EditSong(row.fileName, returnTo); }
    void FindCoverOnline(const CoverFinderRequest& request) override { online.push_back(request); }
    void UseLocalCover(const CoverFinderRequest& request, const QString& picture) override
    {
        local.push_back(request);
        pictures << picture;
    }
    void FillForAlbum(const AlbumSelection& selection) override { albums.push_back(selection); }
    void FillForArtist(const QString&) override {}
    void ShowTrack(const QString&) override {}
    // The caller shows this widget itself, so a test can tell from it whether the album page was
    // brought up.
    QWidget* PageWidget() override { return &page; }
    AlbumSelection CurrentSelection() const override { return {}; }
    QWidget page;
    QStringList edits, pictures;
    std::vector<CoverFinderRequest> online, local;
    std::vector<AlbumSelection> albums;
};

class NewTracksScreenTest : public ChartsTest {
protected:
    // The fixture's members, both screens included, are constructed before SetUp runs. The
    // settings made here therefore take effect when the screens are loaded, not when they are
    // built.
    void SetUp() override
    {
        ChartsTest::SetUp();
        // With the clock at 10 May 2024, 30 days put the cut-off day at 10 April.
        options.Set(gintDisplayNewDays, 30);
        gintNewTracksMode = 0;
        gfrmCurrentScreen = ScreenId::None;
        options.Set(gblnShowAlbumCoverFrames, true);
        // Covers change without a flight unless a test switches the animation on.
        options.Set(gblnAnimateCovers, false);
        // A plain picture stands in for every missing cover.
        QDir().mkpath(QFileInfo(ImageNotFoundPath()).path());
        QImage cover(64, 64, QImage::Format_RGB32);
        cover.fill(QColor(70, 110, 160));
        ASSERT_TRUE(cover.save(ImageNotFoundPath(), "JPG"));
    }
    // Songs added yesterday: `count` artists "Artist 00".., one song each.
    bool AddSongs(int count, int perAlbum = 1)
    {
        std::vector<testsupport::FixtureSong> songs;
        for (int i = 0; i < count; ++i) {
            // Artist and album share the number i / perAlbum, the song has its own. With two songs
            // an album, songs 4 and 5 both belong to Artist 02 and Album 02. The padding keeps
            // text order and number order the same.
            auto song = testsupport::Song(QStringLiteral("Artist %1").arg(i / perAlbum, 2, 10, QLatin1Char('0')),
                                          QStringLiteral("Song %1").arg(i, 2, 10, QLatin1Char('0')),
                                          QStringLiteral("Album %1").arg(i / perAlbum, 2, 10, QLatin1Char('0')));
            song.DateAdded = QStringLiteral("2024-05-09T10:00:00");
            songs.push_back(song);
        }
        return library.Add(songs);
    }
    // Slots are numbered from 1, so index 0 is passed over. The form may be hidden itself, since
    // isVisibleTo looks at the slots relative to it.
    static int Shown(const auto& widgets, QWidget* form)
    {
        int shown = 0;
        for (size_t i = 1; i < widgets.size(); ++i)
            shown += widgets[i]->isVisibleTo(form);
        return shown;
    }
    ScopedPlayerClock clock{[] { return QDateTime(QDate(2024, 5, 10), QTime(15, 0)); }};
    ToolsStandIn tools;
    ScopedScreenInterface<SongEditorScreen> editor{&tools};
    ScopedScreenInterface<CoverFinderScreen> finder{&tools};
    ScopedScreenInterface<AlbumPageScreen> albumPage{&tools};
    // The host is the Qt parent of both screens and deletes them, so the plain pointers below are
    // never deleted by hand.
    QWidget host;
    frmNewTracks* songs = new frmNewTracks(&host);
    frmNewTracks2* cds = new frmNewTracks2(&host);
};

TEST_F(NewTracksScreenTest, NothingNewShowsBothNoticesAndRecordsTheHistoryOnce)
{
    auto old = testsupport::Song(QStringLiteral("Old"), QStringLiteral("Song"));
    old.DateAdded = QStringLiteral("2024-04-09T23:59:00"); // a minute before the cut-off day
    ASSERT_TRUE(library.Add(old));
    auto* loader = ScreenOf<NewTracksScreen>();
    ASSERT_NE(loader, nullptr);
    loader->LoadNewTracks(0);
    loader->LoadNewTracks(2);
    EXPECT_EQ(gintNewTracksMode, 2);
    // An empty song list is given as one row that carries the notice, so its size is 1 although
    // there are 0 pages. The CD list is really empty.
    ASSERT_EQ(gNewSongRows.size(), 1u);
    EXPECT_EQ(gNewSongRows[0].Text, "No Songs Added In The Last 30 Days");
    EXPECT_TRUE(gNewCDRows.empty());
    EXPECT_EQ(songs->lblStatus.Caption(), "No Songs Added In The Last 30 Days");
    EXPECT_EQ(cds->lblStatus.Caption(), "No CDs Added In The Last 30 Days");
    EXPECT_TRUE(songs->lblStatus.IsVisible());
    EXPECT_TRUE(cds->lblStatus.IsVisible());
    EXPECT_EQ(songs->lblMaxPage->text(), "0");
    EXPECT_EQ(cds->lblMaxPage->text(), "0");
    EXPECT_EQ(Shown(songs->cmdNewTrack, songs), 0);
    EXPECT_EQ(Shown(cds->picAlbum, cds), 0);
    EXPECT_FALSE(songs->cmdPageDown->isVisibleTo(songs));
}

TEST_F(NewTracksScreenTest, SongsPageAndPictureThenPlayThroughTheQueueAction)
{
    ASSERT_TRUE(AddSongs(11));
    auto tom = testsupport::Song(QStringLiteral("Tom & Jerry"), QStringLiteral("Cat & Mouse"), QStringLiteral("Chase"));
    tom.DateAdded = QStringLiteral("2024-04-10T00:00:00"); // midnight of the cut-off day
    // Tom & Jerry sorts behind the eleven artists and is the twelfth row: ten fill page 1, and
    // this song is the second on page 2.
    ASSERT_TRUE(library.Add(tom));
    options.Set(gblnUseAllCaps, false);
    SwitchNewTracksView(kNewSongsView);
    EXPECT_EQ(songs->lblSearchResults.Caption(), "Individual Songs Added Within The Past 30 Days");
    EXPECT_EQ(gNewSongRows.size(), 12u);
    EXPECT_EQ(Shown(songs->cmdNewTrack, songs), 10);
    EXPECT_EQ(songs->cmdNewTrack[1]->text(), "Artist 00\nSong 00");
    EXPECT_EQ(Shown(songs->picCDCover, songs), 10);
    // The cover is scaled to exactly the size of its label, whatever size the picture file has.
    EXPECT_EQ(songs->picCDCover[1]->pixmap().size(), songs->picCDCover[1]->size());
    EXPECT_EQ(songs->lblMaxPage->text(), "2");
    EXPECT_TRUE(songs->cmdPageDown->isVisibleTo(songs));
    EXPECT_TRUE(songs->sldSearchResults->isVisibleTo(songs));
    EXPECT_FALSE(songs->cmdPlaySearch->isVisibleTo(songs));
    EXPECT_FALSE(songs->lblStatus.IsVisible());
    EXPECT_TRUE(cds->isHidden());

    // A touch with two queued songs offers all three actions.
    EditQueue([&](std::vector<QueueEntry>& q) {
        q.resize(2);
        q[0].FileName = QStringLiteral("/playing.mp3");
        q[1].FileName = QStringLiteral("/next.mp3");
    });
    // A touch on the cover selects the song just as a touch on its button does.
    songs->picCDCover_Click(3);
    EXPECT_TRUE(songs->cmdPlaySearch->isVisibleTo(songs));
    EXPECT_TRUE(songs->cmdAddToTopSearch->isVisibleTo(songs));
    EXPECT_TRUE(songs->cmdPlayNow->isVisibleTo(songs));
    SavePicture(songs, QStringLiteral("frmNewTracks"));

    songs->cmdAddToTopSearch_Click();
    ASSERT_EQ(QueueEntries().size(), 3u);
    // Slots count from 1 and rows from 0, so slot 3 on page 1 is row 2. The song goes in behind
    // the playing one.
    EXPECT_EQ(QueueEntries()[1].FileName, gNewSongRows[2].FileName);
    EXPECT_FALSE(songs->cmdPlaySearch->isVisibleTo(songs));
    // The same song again is refused by the queue action: nothing changes.
    songs->cmdNewTrack_Click(3);
    songs->cmdPlaySearch_Click();
    EXPECT_EQ(QueueEntries().size(), 3u);
    // The play commands are withdrawn after a success only. After a refusal the choice stands, so
    // the patron can still use it.
    EXPECT_TRUE(songs->cmdPlaySearch->isVisibleTo(songs));

    // Page 2 holds the last two; page down at the end stays there.
    songs->cmdPageDown_Click();
    songs->cmdPageDown_Click();
    EXPECT_EQ(songs->lblPage->text(), "2");
    EXPECT_EQ(Shown(songs->cmdNewTrack, songs), 2);
    // Slot 2 of page 2 is the twelfth row. Both ampersands are doubled for the button, and the
    // names stay in their own case because capitals are switched off above.
    EXPECT_EQ(songs->cmdNewTrack[2]->text(), "Tom && Jerry\nCat && Mouse");
    EXPECT_FALSE(songs->cmdPlaySearch->isVisibleTo(songs)); // a page change withdraws PLAY
    songs->cmdNewTrack_Click(2);
    songs->cmdPlaySearch_Click();
    ASSERT_EQ(QueueEntries().size(), 4u);
    // Play appends, so the song is the last of four; the queue had three after the add-to-top.
    EXPECT_EQ(QueueEntries()[3].FileName, tom.FileName);
    songs->cmdPageUp_Click();
    songs->cmdPageUp_Click();
    EXPECT_EQ(songs->lblPage->text(), "1");
}

TEST_F(NewTracksScreenTest, SongMenuOpensTheEditorAndTheCoverFinder)
{
    ASSERT_TRUE(AddSongs(3));
    SwitchNewTracksView(kNewSongsView);
    // The setting is read at the moment of the right-click, so switching it back on needs no new
    // load.
    options.Set(gblnShowMenus, false);
    songs->cmdNewTrack_MouseDown(2, Qt::RightButton);
    EXPECT_TRUE(menusOpened.isEmpty());
    options.Set(gblnShowMenus, true);
    songs->cmdNewTrack_MouseDown(2, Qt::RightButton);
    EXPECT_EQ(menusOpened, QStringList({"mnuButtonLabels"}));
    // The fixture files do not exist: the list row names the album.
    EXPECT_EQ(songs->MenuSong().artist, "Artist 01");
    EXPECT_EQ(songs->MenuSong().album, "Album 01");
    EXPECT_EQ(songs->MenuSong().band, "Artist 01");

    // The menu commands work on the song chosen by the last right-click, slot 2 and so row 1. That
    // choice survives hiding and showing the screen, and the steps below rely on it.
    songs->mnuEditTags_Click();
    EXPECT_EQ(tools.edits, QStringList({gNewSongRows[1].FileName + "|frmNewTracks"}));
    EXPECT_TRUE(songs->isHidden());
    // An editor that cannot open leaves the screen in front.
    songs->show();
    // Hiding the screen before the editor has agreed would leave the patron with no screen at all.
    tools.opens = false;
    songs->mnuEditTags_Click();
    EXPECT_FALSE(songs->isHidden());
    tools.opens = true;

    songs->mnuChangeAlbumCover_Click();
    ASSERT_EQ(tools.online.size(), 1u);
    EXPECT_EQ(tools.online[0].fileName, gNewSongRows[1].FileName);
    EXPECT_EQ(tools.online[0].returnTo, ScreenId::NewTracks);

    // A cancelled file dialog changes nothing.
    songs->show();
    {
        // The prepared answer holds for this block alone, so the next one can give another. The
        // empty path is what a cancelled dialog returns.
        ScopedPrompts cancelled(testsupport::OpenFileAnswer(QString()));
        songs->mnuChangeAlbumCoverLocal_Click();
    }
    EXPECT_TRUE(tools.local.empty());
    EXPECT_FALSE(songs->isHidden());
    {
        ScopedPrompts chosen(testsupport::OpenFileAnswer(QStringLiteral("/pictures/cover.jpg")));
        songs->mnuChangeAlbumCoverLocal_Click();
    }
    // Exactly one request shows that the cancelled try before it left nothing behind.
    ASSERT_EQ(tools.local.size(), 1u);
    EXPECT_EQ(tools.pictures, QStringList({"/pictures/cover.jpg"}));
    EXPECT_EQ(tools.local[0].returnTo, ScreenId::NewTracks);
}

TEST_F(NewTracksScreenTest, CDsPagesPictureAndTheAlbumHandOver)
{
    ASSERT_TRUE(AddSongs(26, 2)); // 13 albums of two songs
    ScreenOf<NewTracksScreen>()->LoadNewTracks(1);
    cds->SetHeading(QStringLiteral("All CDs Added Within The Past 30 Days"));
    EXPECT_EQ(gNewCDRows.size(), 13u);
    // Thirteen CDs at eight a page make two pages, with 13 - 8 = 5 on the second.
    EXPECT_EQ(glngNewCDPageCount, 2);
    EXPECT_EQ(cds->lblMaxPage->text(), "2");
    EXPECT_EQ(Shown(cds->picAlbum, cds), 8);
    EXPECT_EQ(Shown(cds->frmAlbum, cds), 8);
    EXPECT_FALSE(cds->picAlbum[1]->pixmap().isNull());
    EXPECT_EQ(cds->lblArtist[1].Caption(), "Artist 00");
    EXPECT_EQ(cds->lblAlbum[8].Caption(), "Album 07");
    EXPECT_TRUE(cds->cmdPageDown->isVisibleTo(cds));
    EXPECT_FALSE(cds->cmdPlaySearch->isVisibleTo(cds));
    EXPECT_FALSE(cds->lblStatus.IsVisible());
    // Loading the CDs leaves the song screen without filled slots.
    EXPECT_EQ(Shown(songs->cmdNewTrack, songs), 0);
    SavePicture(cds, QStringLiteral("frmNewTracks2"));

    // The pointer lights one frame at a time; the background puts it out.
    cds->picAlbum_MouseMove(2);
    // Slot 0 stands for no frame lit, which is possible because covers are numbered from 1.
    EXPECT_EQ(cds->HighlightedSlot(), 2);
    cds->picAlbum_MouseMove(5);
    EXPECT_EQ(cds->HighlightedSlot(), 5);
    cds->Form_MouseMove();
    EXPECT_EQ(cds->HighlightedSlot(), 0);

    cds->cmdPageDown_Click();
    EXPECT_EQ(cds->lblPage->text(), "2");
    EXPECT_EQ(Shown(cds->picAlbum, cds), 5);
    EXPECT_EQ(Shown(cds->frmAlbum, cds), 5);
    cds->cmdPageDown_Click(); // no page 3
    EXPECT_EQ(cds->lblPage->text(), "2");
    // The page label is also where the screen keeps its current page. Text without digits reads as
    // 0: a step up finds nothing below and leaves the label alone, a step down goes to 0 + 1 = 1.
    cds->lblPage->setText(QStringLiteral("abc"));
    cds->cmdPageUp_Click(); // reads as 0: nothing
    EXPECT_EQ(cds->lblPage->text(), "abc");
    cds->cmdPageDown_Click(); // reads as 0: page 1
    EXPECT_EQ(cds->lblPage->text(), "1");

    // Touching the third cover hands its album over, with no year or title.
    options.Set(gblnAnimateCovers, true);
    // The screen is shown first so that the later check for isHidden proves that the touch hid it.
    cds->show();
    // With the animation on, the click returns after the flight has ended, so the hand-over can be
    // checked at once. Slot 3 is row 2, Album 02, whose first file is Song 04.
    cds->picAlbum_Click(3);
    ASSERT_EQ(tools.albums.size(), 1u);
    EXPECT_EQ(tools.albums[0].album, "Album 02");
    EXPECT_EQ(tools.albums[0].artist, "Artist 02");
    EXPECT_EQ(tools.albums[0].bandName, "Artist 02");
    EXPECT_FALSE(tools.page.isHidden());
    // SetUp left no current screen. The hand-over records this one, so that BACK knows where to
    // return.
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::NewTracks2);
    EXPECT_TRUE(tools.albums[0].fileName.endsWith("Song 04.mp3"));
    EXPECT_TRUE(tools.albums[0].year.isEmpty());
    EXPECT_TRUE(tools.albums[0].title.isEmpty());
    EXPECT_TRUE(cds->isHidden());
    // BACK finds the screen as it was left after the flight.
    EXPECT_EQ(Shown(cds->picAlbum, cds), 8);
    EXPECT_TRUE(cds->cmdViewSongs->isVisibleTo(cds));
    EXPECT_FALSE(cds->picAniAlbum->isVisibleTo(cds));

    // VIEW INDIVIDUAL NEW SONGS swaps the screens and keeps the current screen.
    gfrmCurrentScreen = ScreenId::NewTracks2;
    cds->show();
    cds->cmdViewSongs_Click();
    EXPECT_EQ(gintNewTracksMode, 2);
    EXPECT_TRUE(cds->isHidden());
    EXPECT_FALSE(songs->isHidden());
    EXPECT_EQ(songs->lblSearchResults.Caption(), "Individual Songs Added Within The Past 30 Days");
    // Loading the songs alone empties the CD side, so its page count falls to 0.
    EXPECT_EQ(cds->lblMaxPage->text(), "0");
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::NewTracks2);
    // Going back loads the CDs anew, which restores the heading and the two pages.
    songs->cmdViewCDs_Click();
    EXPECT_EQ(cds->lblSearchResults.Caption(), "New CDs Added Within The Past 30 Days");
    EXPECT_EQ(cds->lblMaxPage->text(), "2");
}

} // namespace
