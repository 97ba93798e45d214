/*
 * Drives the album page by calling its click, key and mouse handlers directly, then reads back
 * which widgets would show, what they say, and what reached the play queue, the credits and a fake
 * audio control. A test puts songs into the library first and opens the page afterwards, since
 * opening is what lists them. The options, the queue and the g-prefixed globals are shared with
 * the page, so a test steers it by setting them before a call and checks its effects by reading
 * them after. One test also draws the filled page into a picture and saves it.
 */
#include "AlbumPageSettings.h"

#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "common/SystemInfo.h"
#include "common/cToolTip.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/QueueStore.h"
#include "player/base/ShellWidgets.h"
#include "player/startup/StartupState.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/MarkupLeaks.h"
#include "tests/support/PromptChoices.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ReadableText.h"

#include "skins/ClassicSkinArt.h"

#include <QApplication>
#include <QPainter>

#include <cmath>
#include <QLabel>


namespace {

// The fixture object is built anew for each test, but the queue and the globals live outside it,
// so SetUp puts them back to a start state. The page pointer is borrowed from AlbumSelectedForm()
// and is not deleted here.
class AlbumPageTest : public albumtest::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // An ASSERT that fails in the base SetUp only returns from that function, so the failure
        // has to be asked for here. Without this the page would be set up on a fixture that is
        // only half built.
        if (HasFatalFailure())
            return;
        ClearQueue();
        // A test that starts playback leaves this true. The next test would then see its first
        // song appended to the queue and not started.
        gblnPlaying = false;
        gblnMuted = false;
        gintCredits = 0;
        gintResolutionClass = 1024;
        page = AlbumSelectedForm();
        // Drops whatever album was selected on the page before, so a test begins without one.
        page->SetSelection({});
        page->resize(TwipsToPixels(13320), TwipsToPixels(8940));
    }
    // Undoes SetUp in reverse: the queue is emptied while the base fixture still stands.
    void TearDown() override
    {
        ClearQueue();
        LibraryTest::TearDown();
    }

    // An album of `count` tracks named "Song 01"... with track numbers,
    // from 2001.
    void AddAlbum(int count, const QString& album = QStringLiteral("Album"))
    {
        // Titles are padded to two digits so that title order and track order agree: "Song 02"
        // sorts before "Song 10". File names are not padded, so the first song of "Album" is
        // "Album1.mp3", the name Open() builds.
        for (int i = 1; i <= count; ++i)
            library.AddWithFile({.Title = QStringLiteral("Song %1").arg(i, 2, 10, QLatin1Char('0')),
                                 .Album = album,
                                 .Track = i,
                                 .CDYear = QStringLiteral("2001"),
                                 .SongYear = QStringLiteral("2001")},
                                album + QString::number(i) + QStringLiteral(".mp3"));
    }

    // Opens the page as if a song of the album had been picked. The file name is that of the first
    // song AddAlbum() makes; albums whose songs were added under other names are opened with it
    // all the same. An artist of "Band" fits songs added without one, as the tooltip test shows,
    // and a title asks for that song to be preselected.
    void Open(const QString& album = QStringLiteral("Album"), const QString& artist = QStringLiteral("Band"),
              const QString& title = QString(), const QString& band = QString())
    {
        page->FillForAlbum({.artist = artist,
                            .album = album,
                            .fileName = folder.FilePath(QStringLiteral("Music/") + album + QStringLiteral("1.mp3")),
                            .bandName = band,
                            .year = QStringLiteral("2001"),
                            .title = title});
    }

    // Collects the captions in slot order, 1 to 8. isVisibleTo(page) tells whether a button would
    // show if the page did, so most tests need not show the page. The captions are the buttons'
    // own text, in which an ampersand is doubled.
    QStringList VisibleCaptions() const
    {
        QStringList captions;
        for (int i = 1; i <= 8; ++i)
            if (page->cmdTitle(i)->isVisibleTo(page))
                captions << page->cmdTitle(i)->shownCaption();
        return captions;
    }

    // Appends entries that hold only a file name, straight to the store. This bypasses the page,
    // so no credit is charged and no playback starts; a test that needs a playing song sets
    // gblnPlaying itself.
    void Queue(std::initializer_list<const char*> files)
    {
        for (const char* f : files) {
            QueueEntry entry;
            entry.FileName = QString::fromLatin1(f);
            ThePlayQueue().Append(entry);
        }
    }

    // Keeps the messages raised during a test, so that their number and titles can be checked.
    testsupport::ReportCapture reports;
    frmAlbumSelected* page = nullptr;
    // Has to stand before audioInPlace, which takes its address: members are built in this order
    // and destroyed in reverse, so the fake outlives the scope that puts it in place.
    testsupport::FakeAudioControl audio;
    playertest::ScopedAudioControl audioInPlace{&audio};
    // Counts the PlaySound calls the fake has on record. The count runs on through a test, so
    // "still 1" after a second song means that nothing new was started.
    int Starts() const { return static_cast<int>(audio.CallsOf(QStringLiteral("PlaySound")).size()); }
};

} // namespace

// Eight slots make a page, so the page count is the song count divided by 8, rounded up: 0 songs
// give 0 pages, 8 give 1 and 9 give 2. The page down button shows only while a further page
// exists.
TEST_F(AlbumPageTest, ListingsOfNoneEightAndNineSongs)
{
    AddAlbum(9, QStringLiteral("Nine"));
    AddAlbum(8, QStringLiteral("Eight"));

    Open(QStringLiteral("Empty"));
    EXPECT_TRUE(page->lstTitles.empty());
    // With nothing listed the current page is still 1 while the last page is 0, so code must not
    // take the current page to be at most the last one.
    EXPECT_EQ(page->CurrentPosition().page, 1);
    EXPECT_EQ(page->CurrentPosition().maxPage, 0);
    EXPECT_TRUE(VisibleCaptions().isEmpty());
    EXPECT_FALSE(page->cmdPageDown->isVisibleTo(page));
    EXPECT_FALSE(page->cmdPlay->isVisibleTo(page));

    Open(QStringLiteral("Eight"));
    EXPECT_EQ(VisibleCaptions().size(), 8);
    EXPECT_EQ(page->CurrentPosition().maxPage, 1);
    EXPECT_FALSE(page->cmdPageDown->isVisibleTo(page));

    Open(QStringLiteral("Nine"));
    EXPECT_EQ(page->lstTitles.size(), 9u);
    EXPECT_EQ(page->CurrentPosition().maxPage, 2);
    // topTrack counts from 0, while pages and slots count from 1.
    EXPECT_EQ(page->CurrentPosition().topTrack, 0);
    EXPECT_TRUE(page->cmdPageDown->isVisibleTo(page));
    EXPECT_EQ(VisibleCaptions().first(), QStringLiteral("Song 01"));
    EXPECT_EQ(page->lblAlbumTitle->text(), QStringLiteral("Nine"));
    EXPECT_TRUE(page->picSelected->isVisibleTo(page));
    EXPECT_FALSE(page->cmdAddToTop->isVisibleTo(page)); // resolution class 1024
}

// The year in brackets is taken off for the heading only. The selection keeps the stored name,
// which is the one the songs are filed under.
TEST_F(AlbumPageTest, AlbumWithAYearIsListedAsStoredAndShownWithoutIt)
{
    AddAlbum(2, QStringLiteral("Live (1999)"));
    Open(QStringLiteral("Live (1999)"));
    EXPECT_EQ(page->lstTitles.size(), 2u);
    EXPECT_EQ(page->lblAlbumTitle->text(), QStringLiteral("Live"));
    EXPECT_EQ(page->CurrentSelection().album, QStringLiteral("Live (1999)"));
}

TEST_F(AlbumPageTest, PreselectionAndTheOnlySong)
{
    AddAlbum(3);
    library.AddWithFile({.Title = "Only", .Album = "Single", .CommentText = "Just one"}, "Single1.mp3");
    // A title handed to Open() marks its slot as selected, but does not bring up the play button.
    Open(QStringLiteral("Album"), QStringLiteral("Band"), QStringLiteral("Song 02"));
    EXPECT_TRUE(page->IsSlotPressed(2));
    EXPECT_FALSE(page->IsSlotPressed(1));
    EXPECT_EQ(page->mintSelectedSlot, 2);
    EXPECT_FALSE(page->cmdPlay->isVisibleTo(page)); // hidden again after the walk

    Open(QStringLiteral("Album"), QStringLiteral("Band"), QStringLiteral("song 02")); // case counts
    EXPECT_FALSE(page->IsSlotPressed(2));

    // A lone song is selected although no title was given, and unlike a preselected one it brings
    // up the play button and its comment.
    Open(QStringLiteral("Single"));
    EXPECT_TRUE(page->IsSlotPressed(1));
    EXPECT_TRUE(page->cmdPlay->isVisibleTo(page));
    EXPECT_EQ(page->lblComments->text(), QStringLiteral("Just one"));
}

// Listed by track, an album shows its track numbers; a lone track shows none.
TEST_F(AlbumPageTest, ALoneTrackShowsNoTrackNumber)
{
    // Set before the page is opened, so that the album is already listed by track when the labels
    // are read.
    options.Set(gblnListByTrack, true);
    AddAlbum(3);
    library.AddWithFile({.Title = "Only", .Album = "Single"}, "Single1.mp3");
    Open();
    EXPECT_TRUE(page->lblTrack(1)->isVisibleTo(page));
    EXPECT_EQ(page->lblTrack(1)->text(), QStringLiteral("1."));
    Open(QStringLiteral("Single"));
    EXPECT_FALSE(page->lblTrack(1)->isVisibleTo(page));
    EXPECT_FALSE(page->lblTrack2(1)->isVisibleTo(page));
}

// Selecting a song decides which action buttons appear. Credits decide whether there are any, and
// the length of the queue decides which of them.
TEST_F(AlbumPageTest, SelectionFollowsCreditsAndQueueSize)
{
    AddAlbum(3);
    Open();

    options.Set(gblnCreditMode, true);
    // Without credits a click still marks the slot, but offers no button, and one-click play
    // queues nothing.
    gintCredits = 0;
    options.Set(gblnOneClickPlay, true);
    page->cmdTitle_Click(3);
    EXPECT_EQ(page->mintSelectedSlot, 3);
    EXPECT_FALSE(page->cmdPlay->isVisibleTo(page));
    EXPECT_TRUE(QueueEntries().empty());
    // Switched off again so that the clicks below only select; otherwise they would lengthen the
    // queue whose size each case sets.
    options.Set(gblnOneClickPlay, false);
    gintCredits = 1;

    struct Case {
        int queued;
        bool playNow;
        int width;
        bool addToTop;
    };
    // PLAY NOW needs one queued song and narrows the comment from 4275 to 2955 to make room.
    // Adding to the top needs two: the top is the place after entry 0, so with a single entry it
    // would be the same as the end.
    const Case cases[] = {{0, false, 4275, false}, {1, true, 2955, false}, {2, true, 2955, true}};
    for (const Case& c : cases) {
        ClearQueue();
        for (int i = 0; i < c.queued; ++i)
            Queue({"/elsewhere.mp3"});
        // Hidden by hand, so that a visible button afterwards is the work of this click and not
        // left over from the case before.
        page->cmdAddToTop->hide();
        page->cmdTitle_Click(2);
        EXPECT_TRUE(page->cmdPlay->isVisibleTo(page)) << c.queued;
        EXPECT_EQ(page->cmdPlayNow->isVisibleTo(page), c.playNow) << c.queued;
        EXPECT_EQ(page->CommentWidth(), c.width) << c.queued;
        EXPECT_EQ(page->cmdAddToTop->isVisibleTo(page), c.addToTop) << c.queued;
        EXPECT_FALSE(gblnSelectingTitle);
    }

    // The flag keeps the click handler from running inside itself. The handler leaves it false
    // when done, as the loop above checks, and it is put back below because SetUp does not reset
    // it and later clicks would be ignored.
    gblnSelectingTitle = true; // a call while selecting changes nothing
    page->cmdTitle_Click(1);
    EXPECT_EQ(page->mintSelectedSlot, 2);
    gblnSelectingTitle = false;
}

TEST_F(AlbumPageTest, AddSongToQueueStartsPlaybackOrAppends)
{
    AddAlbum(3);
    Open();
    // Calling the handler does not go through a real press, so the button is pressed by hand. Only
    // then does its release after queuing prove anything.
    page->SetSlotPressed(1, true);
    page->cmdTitle_Click(1);
    page->cmdPlay_Click();
    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_TRUE(QueueEntries()[0].FileName.endsWith(QLatin1String("Album1.mp3")));
    EXPECT_EQ(Starts(), 1);
    // The slider value is rounded to the nearest whole number, not cut off. Under the default
    // rounding mode a half goes to the even neighbour, so 2.5 would become 2.
    EXPECT_EQ(audio.State(1).volume, static_cast<int>(std::nearbyint(VolumeSliderValue())));
    EXPECT_FALSE(page->IsSlotPressed(1));
    EXPECT_FALSE(page->cmdPlay->isVisibleTo(page));
    EXPECT_TRUE(page->lblComments->text().isEmpty());

    page->cmdTitle_Click(2);
    page->cmdPlay_Click();
    EXPECT_EQ(QueueEntries().size(), 2u);
    EXPECT_EQ(Starts(), 1); // already playing

    // The same song again: refused with the box, buttons stay.
    page->cmdTitle_Click(2);
    page->cmdPlay_Click();
    EXPECT_EQ(QueueEntries().size(), 2u);
    ASSERT_FALSE(reports.reports.empty());
    EXPECT_EQ(reports.reports.back().title, QStringLiteral("Song Already In Queue"));
    EXPECT_TRUE(page->cmdPlay->isVisibleTo(page));
}

// PLAY NOW costs 3 and only 2 credits are there, so it is refused and neither queue nor credits
// change. PLAY costs 1 and leaves 2 - 1 = 1.
TEST_F(AlbumPageTest, CreditsAreChargedByActionKind)
{
    AddAlbum(3);
    Open();
    Queue({"/playing.mp3"});
    gblnPlaying = true;
    options.Set(gblnCreditMode, true);
    options.Set(gintCreditsPerSong, 1);
    options.Set(gintCreditsPerPlayNow, 3);
    gintCredits = 2;
    page->cmdTitle_Click(1);
    page->cmdPlayNow_Click();
    EXPECT_EQ(QueueEntries().size(), 1u);
    EXPECT_EQ(gintCredits, 2);
    // No new click on the title is needed: the refused PLAY NOW left the song selected.
    page->cmdPlay_Click();
    EXPECT_EQ(QueueEntries().size(), 2u);
    EXPECT_EQ(gintCredits, 1);
}

// The queue goes from playing, waiting to playing, Album1, waiting. PLAY NOW then replaces the
// playing entry, which gives Album2, Album1, waiting: still three entries, with the song added to
// the top next in line.
TEST_F(AlbumPageTest, AddToTopAndPlayNowPutTheSongNext)
{
    AddAlbum(3);
    Open();
    Queue({"/playing.mp3", "/waiting.mp3"});
    gblnPlaying = true;
    page->cmdTitle_Click(1);
    page->cmdAddToTop_Click();
    ASSERT_EQ(QueueEntries().size(), 3u);
    EXPECT_TRUE(QueueEntries()[1].FileName.endsWith(QLatin1String("Album1.mp3")));

    options.Set(gblnCrossFade, true);
    audio.SetStatus(0, 1);
    page->cmdTitle_Click(2);
    page->cmdPlayNow_Click();
    EXPECT_FALSE(audio.CallsOf(QStringLiteral("StopSound")).isEmpty());
    EXPECT_TRUE(QueueEntries()[0].FileName.endsWith(QLatin1String("Album2.mp3")));
    EXPECT_TRUE(QueueEntries()[1].FileName.endsWith(QLatin1String("Album1.mp3")));
    EXPECT_EQ(QueueEntries().size(), 3u);
    // PLAY NOW stops the running sound even with cross-fading on, and must leave the option itself
    // as it was.
    EXPECT_TRUE(gblnCrossFade);
    EXPECT_TRUE(gblnPlaying);
}

// PLAY NOW!! stays on the page while the last song plays; when that song
// has ended meanwhile the queue is empty, and the pick then plays as PLAY
// would (queued as entry 0 and started).
TEST_F(AlbumPageTest, PlayNowIntoAJustEmptiedQueuePlaysTheSong)
{
    AddAlbum(2);
    Open();
    Queue({"/last.mp3"});
    gblnPlaying = true;
    page->cmdTitle_Click(1);
    ASSERT_TRUE(page->cmdPlayNow->isVisibleTo(page));
    // The last song ends before the patron touches PLAY NOW!!.
    ClearQueue();
    // Emptying the queue and clearing this flag stand in for the end of the song. The page is not
    // told, so its selection and the PLAY NOW button remain from before.
    gblnPlaying = false;
    // Forgets the earlier calls, so that the load and start checked below can only come from PLAY
    // NOW.
    audio.ClearCalls();
    page->cmdPlayNow_Click();
    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_TRUE(QueueEntries()[0].FileName.endsWith(QLatin1String("Album1.mp3")));
    // The whole list of loads is compared, so a second load of the same song would fail the test
    // as well as a wrong file.
    EXPECT_EQ(audio.CallsOf(QStringLiteral("LoadSoundFast")),
              QStringList{QStringLiteral("LoadSoundFast(0,") + QueueEntries()[0].FileName + QLatin1Char(')')});
    EXPECT_EQ(Starts(), 1);
    EXPECT_TRUE(gblnPlaying);
}

TEST_F(AlbumPageTest, ReturnAfterPlayLeavesThePage)
{
    AddAlbum(2);
    Open();
    // The page must really be on screen here: isVisible() is false for a page that was never
    // shown, and the check below would pass without the handler doing anything.
    page->show();
    options.Set(gblnReturnAfterPlay, true);
    page->cmdTitle_Click(1);
    page->cmdPlay_Click();
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(QueueEntries().size(), 1u);
}

TEST_F(AlbumPageTest, BalloonTipShowsTheTrackInformation)
{
    AddAlbum(2);
    Open();
    // The index of the button that the last tip was made for is a global, so it is cleared first.
    // It stays 0 as long as tips are off.
    glngLastToolTipIndex = 0;
    page->cmdTitle_MouseMove(1, 30, 30); // tips off
    EXPECT_EQ(glngLastToolTipIndex, 0);
    options.Set(gblnShowToolTips, true);
    page->cmdTitle_MouseMove(2, 30, 30);
    ASSERT_TRUE(gobjToolTip);
    EXPECT_EQ(glngLastToolTipIndex, 2);
    EXPECT_EQ(gobjToolTip->Title(), QStringLiteral("Song 02"));
    EXPECT_TRUE(gobjToolTip->TipText().startsWith(QLatin1String("Artist: Band\nAlbum: Album\nYear: 2001")));
    // The title is blanked as a marker: had the next move over the same button built the tip
    // again, "Song 02" would be back.
    gobjToolTip->setTitle(QString());
    page->cmdTitle_MouseMove(2, 60, 30); // the same button: made once
    EXPECT_TRUE(gobjToolTip->Title().isEmpty());
    page->cmdTitle_MouseMove(1, 60, 30);
    EXPECT_EQ(gobjToolTip->Title(), QStringLiteral("Song 01"));

    // Another album in the same slots: the tip describes its song.
    AddAlbum(2, QStringLiteral("Second"));
    // The last tip was for slot 1 and the next move is over slot 1 again. Comparing the slot alone
    // would keep the tip of the old album, so opening another album has to make the page forget
    // it.
    Open(QStringLiteral("Second"));
    page->cmdTitle_MouseMove(1, 60, 30);
    EXPECT_TRUE(gobjToolTip->TipText().contains(QLatin1String("Album: Second"))) << gobjToolTip->TipText().toStdString();
}

// Twenty rows fill three pages: rows 1 to 8, 9 to 16 and 17 to 20. Turning the page also drops the
// selection made in slot 3, so the play button goes.
TEST_F(AlbumPageTest, PagingTwentyRows)
{
    AddAlbum(20);
    options.Set(gblnListByTrack, true);
    Open();
    page->cmdTitle_Click(3);
    page->cmdPageDown_Click();
    EXPECT_EQ(VisibleCaptions().first(), QStringLiteral("Song 09"));
    EXPECT_TRUE(page->cmdPageUp->isVisibleTo(page));
    EXPECT_TRUE(page->cmdPageDown->isVisibleTo(page));
    EXPECT_FALSE(page->cmdPlay->isVisibleTo(page));
    EXPECT_EQ(page->lblTrack(1)->text(), QStringLiteral("9."));

    page->cmdPageDown_Click();
    EXPECT_EQ(VisibleCaptions(), (QStringList{"Song 17", "Song 18", "Song 19", "Song 20"}));
    // The last page fills four slots, and the track label of an empty slot has to be hidden along
    // with its button.
    EXPECT_FALSE(page->lblTrack(5)->isVisibleTo(page));
    EXPECT_FALSE(page->cmdPageDown->isVisibleTo(page));

    // From code past the last page: nothing moves.
    page->cmdPageDown_Click();
    // The button is hidden on the last page, but the handler can still be called, so it has to
    // check the page limit itself.
    EXPECT_EQ(page->CurrentPosition().page, 3);
    EXPECT_EQ(VisibleCaptions().size(), 4);

    page->cmdPageUp_Click();
    EXPECT_EQ(VisibleCaptions().size(), 8);
    EXPECT_TRUE(page->cmdPageDown->isVisibleTo(page));
    EXPECT_TRUE(page->cmdPageUp->isVisibleTo(page));
    page->cmdPageUp_Click();
    EXPECT_EQ(VisibleCaptions().first(), QStringLiteral("Song 01"));
    EXPECT_FALSE(page->cmdPageUp->isVisibleTo(page));
    EXPECT_EQ(page->CurrentPosition().topTrack, 0);
}

// A jump lists from the matching row on, not from the start of that row's page. "Zebra" is row 21,
// so it stands alone in slot 1, although page 3 would begin with row 17. The page number still
// follows from the row: 20 rows before it, 20 / 8 = 2 full pages, so page 3.
TEST_F(AlbumPageTest, LetterJumpRendersFromTheMatchingRow)
{
    AddAlbum(20);
    Open();
    page->Form_KeyPress('s'); // every title starts with S: row 1
    EXPECT_EQ(page->CurrentPosition().page, 1);
    library.AddWithFile({.Title = "Zebra"}, "Zebra.mp3");
    Open();
    page->Form_KeyPress('z');
    EXPECT_EQ(VisibleCaptions(), QStringList{"Zebra"});
    EXPECT_EQ(page->CurrentPosition().page, 3);
    EXPECT_TRUE(page->cmdPageUp->isVisibleTo(page));
    EXPECT_FALSE(page->cmdPageDown->isVisibleTo(page));

    // In credit mode the letter keys do not jump: the freshly opened list stays at its first row.
    options.Set(gblnCreditMode, true);
    Open();
    page->Form_KeyPress('z');
    EXPECT_EQ(VisibleCaptions().first(), QStringLiteral("Song 01"));
}

// A jump brings other songs into the slots: the selected "Song 01" is let
// go, and ADD SONG TO QUEUE pressed from code afterwards queues nothing (it
// queued and charged "Zebra", the song the jump put in its slot).
TEST_F(AlbumPageTest, ALetterJumpLetsTheSelectionGo)
{
    AddAlbum(20);
    library.AddWithFile({.Title = "Zebra"}, "Zebra.mp3");
    library.AddWithFile({.Title = "Tango"}, "Tango.mp3");
    Open();
    ASSERT_EQ(page->lstTitles.size(), 22u);
    // Letter keys only jump outside credit mode.
    options.Set(gblnCreditMode, false);
    page->SetSlotPressed(1, true);
    page->cmdTitle_Click(1);
    ASSERT_TRUE(page->cmdPlay->isVisibleTo(page));
    ASSERT_EQ(VisibleCaptions().first(), QStringLiteral("Song 01"));
    // By title "Tango" is row 21 and "Zebra" row 22. After 'z' only "Zebra" is listed; after 't'
    // slot 1 holds "Tango" with "Zebra" below it.
    for (const char key : {'z', 't'}) {
        SCOPED_TRACE(key);
        page->Form_KeyPress(key);
        EXPECT_NE(VisibleCaptions().first(), QStringLiteral("Song 01"));
        EXPECT_FALSE(page->IsSlotPressed(1));
        // Slot 0 stands for no selection. Slots count from 1, so it can't be mistaken for a
        // button.
        EXPECT_EQ(page->mintSelectedSlot, 0);
        EXPECT_FALSE(page->cmdPlay->isVisibleTo(page));
        EXPECT_FALSE(page->cmdPlayNow->isVisibleTo(page));
        EXPECT_TRUE(page->lblComments->text().isEmpty());
        // With PLAY NOW gone the comment has its full width back.
        EXPECT_EQ(page->CommentWidth(), 4275);
        // Both handlers are called although their buttons are hidden, so they have to find for
        // themselves that no song is selected.
        page->cmdPlay_Click();
        page->cmdPlayNow_Click();
        EXPECT_TRUE(QueueEntries().empty());
    }
    // A song selected after the jump is the one its slot shows.
    page->cmdTitle_Click(1);
    page->cmdPlay_Click();
    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_EQ(QueueEntries()[0].Title, QStringLiteral("Tango"));
}

TEST_F(AlbumPageTest, OrderToggleRelistsTheOpenedAlbum)
{
    // Added in the order 10, 2, 1, so that a list left in the order of adding would not pass.
    for (int t : {10, 2, 1})
        library.AddWithFile(
            {.Title = QStringLiteral("T%1 & co").arg(t, 2, 10, QLatin1Char('0')), .Album = "Rock & Roll", .Track = t},
            QStringLiteral("r%1.mp3").arg(t));
    options.Set(gblnUseAllCaps, true);
    Open(QStringLiteral("Rock & Roll"));
    EXPECT_EQ(page->lblAlbumTitle->text(), QStringLiteral("ROCK & ROLL"));
    // On a button Qt takes a single ampersand as the mark of a shortcut key, so captions double
    // it. The album title is a label and keeps the single one.
    EXPECT_EQ(VisibleCaptions().first(), QStringLiteral("T01 && CO"));
    // The list is built again from the stored album name, not from the capitals on display. Both
    // orders give the same captions here, so the check is that the songs are still found; the
    // button then names the other order.
    page->cmdOrderBy_Click();
    EXPECT_TRUE(gblnListByTrack);
    EXPECT_EQ(VisibleCaptions(), (QStringList{"T01 && CO", "T02 && CO", "T10 && CO"}));
    EXPECT_EQ(page->cmdOrderBy->shownCaption(), QStringLiteral("SORT BY SONG TITLE"));
}

TEST_F(AlbumPageTest, WholeAlbumChargesTrackByTrackInTrackOrder)
{
    // The numbers in the titles are not padded: by title "Track 10" would come right after "Track
    // 1". "Track 3" as the third entry therefore proves track order, as does adding the songs
    // backwards.
    for (int t = 10; t >= 1; --t)
        library.AddWithFile({.Title = QStringLiteral("Track %1").arg(t), .Album = "Ten", .Track = t},
                            QStringLiteral("ten%1.mp3").arg(t));
    options.Set(gblnListByTrack, true);
    Open(QStringLiteral("Ten"));
    options.Set(gblnCreditMode, true);
    options.Set(gintCreditsPerSong, 1);
    // Three credits at one per song pay for tracks 1 to 3, and the run stops there with nothing
    // left.
    gintCredits = 3;
    page->cmdPlayAlbum_Click();
    ASSERT_EQ(QueueEntries().size(), 3u);
    EXPECT_EQ(QueueEntries()[0].Title, QStringLiteral("Track 1"));
    EXPECT_EQ(QueueEntries()[2].Title, QStringLiteral("Track 3"));
    EXPECT_EQ(gintCredits, 0);
    EXPECT_EQ(Starts(), 1);

    // Already queued tracks get one message each; an empty band matches the artist.
    options.Set(gblnCreditMode, false);
    ASSERT_TRUE(page->CurrentSelection().bandName.isEmpty());
    // Messages from the first run are dropped, so that the count below covers the second run
    // alone. It reports the 3 songs already queued and adds the other 7, which makes 10, with
    // track 4 right behind the first three.
    reports.reports.clear();
    page->cmdPlayAlbum_Click();
    EXPECT_EQ(QueueEntries().size(), 10u);
    EXPECT_EQ(reports.reports.size(), 3u);
    EXPECT_EQ(QueueEntries()[3].Title, QStringLiteral("Track 4"));
    EXPECT_FALSE(page->cmdPlayAlbum->isVisibleTo(page));
}

TEST_F(AlbumPageTest, WholeAlbumQueuesWhatThePageListsFromAnArtistOnACompilation)
{
    // A compilation under one album artist; "Island" sings two of its songs.
    const struct {
        const char* artist;
        const char* title;
    } songs[] = {{"Island", "Harbour"}, {"Island", "Compass"}, {"Mara", "Sugar"}};
    int n = 0;
    for (const auto& s : songs)
        library.AddWithFile({.Artist = s.artist, .Title = s.title, .Album = "Radio", .BandName = "Various", .Track = ++n},
                            QStringLiteral("radio%1.mp3").arg(n));

    // From the Artists screen: the artist is handed on as the band too.
    page->FillForArtist(QStringLiteral("Island"));
    ASSERT_EQ(page->lstTitles.size(), 2u);
    page->cmdPlayAlbum_Click();
    // In the page's order (by title here).
    ASSERT_EQ(QueueEntries().size(), 2u);
    EXPECT_EQ(QueueEntries()[0].Title, QStringLiteral("Compass"));
    EXPECT_EQ(QueueEntries()[1].Title, QStringLiteral("Harbour"));

    // From a cover browser: the album artist as the band, every song.
    ClearQueue();
    // Emptying the queue does not touch this flag, so it is cleared by hand for the second half.
    gblnPlaying = false;
    // The band now matches the stored one, so "Sugar" by "Mara" is taken too, although the artist
    // handed over is "Island".
    Open(QStringLiteral("Radio"), QStringLiteral("Island"), QString(), QStringLiteral("Various"));
    page->cmdPlayAlbum_Click();
    EXPECT_EQ(QueueEntries().size(), 3u);
}

// The whole album is the album's songs, those hidden from the lists with
// them; only a song whose file is gone is left out.
TEST_F(AlbumPageTest, WholeAlbumTakesItsHiddenSongsAndLeavesOutAMissingFile)
{
    options.Set(gblnListByTrack, true);
    library.AddWithFile({.Title = "Opening", .Album = "Four", .Track = 1}, "four1.mp3");
    // Both "N" and "n" hide a song from the list, hence the two hidden songs.
    library.AddWithFile({.Title = "Hidden", .Album = "Four", .Track = 2, .Display = "N"}, "four2.mp3");
    library.AddWithFile({.Title = "Also hidden", .Album = "Four", .Track = 3, .Display = "n"}, "four3.mp3");
    // Goes in through Add() with a path set by hand, so the library knows the song while no file
    // is made for it.
    testsupport::FixtureSong gone{.Title = "Gone", .Album = "Four", .Track = 4};
    gone.FileName = folder.FilePath(QStringLiteral("Music/four4.mp3"));
    ASSERT_TRUE(library.Add(gone));
    Open(QStringLiteral("Four"));
    ASSERT_EQ(VisibleCaptions(), QStringList{QStringLiteral("Opening")}) << "the page lists the shown song";

    page->cmdPlayAlbum_Click();
    QStringList titles;
    for (const QueueEntry& entry : QueueEntries())
        titles << entry.Title;
    EXPECT_EQ(titles.join(QStringLiteral(", ")).toStdString(), "Opening, Hidden, Also hidden");
    EXPECT_TRUE(reports.reports.empty());
}

// A right press on a strip cover aims the cover menu at that album alone:
// the menu dismissed, the page's own actions still take the album on display.
TEST_F(AlbumPageTest, ACoverMenuLeavesThePagesAlbumAsItWas)
{
    AddAlbum(2, QStringLiteral("First"));
    AddAlbum(3, QStringLiteral("Second"));
    options.Set(gblnCreditMode, false);
    options.Set(gblnShowMenus, true);
    Open(QStringLiteral("First"));
    ASSERT_EQ(page->lblAlbum(1)->text(), QStringLiteral("Second"));
    {
        // The prepared menu answer holds only within this block. The count of popups proves that
        // the menu did come up.
        testsupport::ScopedMenuChoice dismissed{QString()};
        page->picAlbum_MouseDown(1, 2);
        EXPECT_EQ(dismissed.Popups(), 1);
    }
    // The page keeps two selections: one for the cover menu and one for the album on display. PLAY
    // ALBUM has to read the second, or it would queue the three songs of "Second".
    EXPECT_EQ(page->MenuSelection().album, QStringLiteral("Second"));
    EXPECT_EQ(page->CurrentSelection().album, QStringLiteral("First"));
    page->cmdPlayAlbum_Click();
    ASSERT_EQ(QueueEntries().size(), 2u);
    for (const QueueEntry& entry : QueueEntries())
        EXPECT_TRUE(entry.FileName.contains(QStringLiteral("First"))) << entry.FileName.toStdString();
}

// An artist with several albums gets every title, 3 + 2 = 5, with the albums beside them. With one
// album the page goes straight to it, and as that holds a single song the song is selected too.
TEST_F(AlbumPageTest, ArtistPageListsAllTitlesOrOpensTheOnlyAlbum)
{
    AddAlbum(3, QStringLiteral("First"));
    AddAlbum(2, QStringLiteral("Second"));
    library.AddWithFile({.Artist = "Solo", .Title = "Alone", .Album = "One", .BandName = "Solo"}, "One1.mp3");

    OpenArtistAlbumPage(QStringLiteral("Band"));
    EXPECT_EQ(page->lstTitles.size(), 5u);
    EXPECT_EQ(page->lstAlbums.size(), 2u);
    EXPECT_TRUE(page->picAll->isVisibleTo(page));
    EXPECT_EQ(page->lblArtistSmall->text(), QStringLiteral("Band"));

    OpenArtistAlbumPage(QStringLiteral("Solo"));
    EXPECT_TRUE(page->picSelected->isVisibleTo(page));
    EXPECT_EQ(page->lblAlbumTitle->text(), QStringLiteral("One"));
    EXPECT_TRUE(page->IsSlotPressed(1));
    EXPECT_TRUE(page->cmdPlay->isVisibleTo(page));
}

TEST_F(AlbumPageTest, ReviewPicture)
{
    // The art and its rows have to exist before the skin is made active and applied to the page.
    GenerateClassicSkinArt(folder.Path());
    SeedClassicSkinRows();
    options.Set(gstrActiveSkin, QString::fromLatin1(kClassicSkinName));
    options.Set(gblnShowAlbumCoverFrames, true); // the skin gives the frames their texture
    page->ApplyAlbumSelectedSkin();
    QImage cover(300, 300, QImage::Format_RGB32);
    QPainter p(&cover);
    QLinearGradient g(0, 0, 300, 300);
    g.setColorAt(0, QColor(0xE9, 0xB9, 0x49));
    g.setColorAt(1, QColor(0x22, 0x2D, 0x48));
    p.fillRect(cover.rect(), g);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 28, QFont::Bold));
    p.drawText(cover.rect(), Qt::AlignCenter, QStringLiteral("DEMO\nALBUM"));
    // Painting is ended before the image is saved, so that everything drawn is in it. The file
    // takes the album's name and lies in the same folder as the songs.
    p.end();
    cover.save(folder.FilePath(QStringLiteral("Music/Demo Album.jpg")));
    library.AddWithFile({.Title = "Opening Night", .Album = "Demo Album", .Track = 1, .Duration = "3:41",
                         .HasLyrics = "Y", .Rating = "2", .CommentTitle = "Live",
                         .CommentText = "Recorded at the Velmora Hall"},
                        "Demo1.mp3");
    library.AddWithFile({.Title = "Rock & Roll Heart", .Album = "Demo Album", .Track = 2, .Duration = "4:05"},
                        "Demo2.mp3");
    library.AddWithFile(
        {.Title = "Duet (with Guest)", .Album = "Demo Album", .Track = 3, .Duration = "2:58", .Compilation = "Y"},
        "Demo3.mpg");
    for (int t = 4; t <= 10; ++t)
        library.AddWithFile(
            {.Title = QStringLiteral("Song Number %1").arg(t), .Album = "Demo Album", .Track = t, .Duration = "3:00"},
            QStringLiteral("Demo%1.mp3").arg(t));
    // The artist's other albums, for the strip.
    const char* others[] = {"Northern Lights", "Rock & Roll Years", "Live At Velmora", "B-Sides"};
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromLatin1(others[i]);
        QImage other(200, 200, QImage::Format_RGB32);
        // The hues are 40, 110, 180 and 250, which stay inside the 0 to 359 that fromHsv() accepts
        // and keep the covers apart.
        other.fill(QColor::fromHsv(40 + i * 70, 150, 190));
        QPainter q(&other);
        q.setPen(Qt::white);
        q.setFont(QFont(QStringLiteral("Liberation Sans"), 20, QFont::Bold));
        q.drawText(other.rect(), Qt::AlignCenter | Qt::TextWordWrap, name);
        q.end();
        other.save(folder.FilePath(QStringLiteral("Music/") + name + QStringLiteral(".jpg")), "JPG");
        library.AddWithFile({.Title = QStringLiteral("Other %1").arg(i), .Album = name},
                            QStringLiteral("Other%1.mp3").arg(i));
    }
    options.Set(gblnShowAlbumCoverFrames, true);
    options.Set(gblnListByTrack, true);
    options.Set(gblnShowSongDurations, true);
    options.Set(gblnShowRatingsOnTitleButtons, true);
    options.Set(gblnShowPlayAllButton, true);
    options.Set(gblnShowOrderByButton, true);
    Open(QStringLiteral("Demo Album"));
    // Two queued songs, so that selecting a title brings up all the action buttons for the
    // picture.
    Queue({"/playing.mp3", "/waiting.mp3"});
    page->SetSlotPressed(1, true);
    page->cmdTitle_Click(1);
    page->resize(TwipsToPixels(13320), TwipsToPixels(8940));
    QPixmap canvas(1024, 768);
    canvas.fill(Qt::black);
    page->show();
    // The page is smaller than the canvas and is drawn at an offset, with black around it. In
    // twips the offset and the page width add up to 2040 + 13320 = 15360, which is 1024 pixels at
    // 15 twips each.
    page->render(&canvas, QPoint(TwipsToPixels(2040), TwipsToPixels(1620)));
    // The strip: the first three of the artist's other albums, in name order.
    EXPECT_TRUE(page->picAlbum(1)->isVisibleTo(page));
    EXPECT_EQ(page->lblAlbum(1)->text(), QStringLiteral("B-Sides"));
    EXPECT_EQ(page->lblAlbum(2)->text(), QStringLiteral("Live At Velmora"));
    EXPECT_EQ(page->lblAlbum(3)->text(), QStringLiteral("Northern Lights"));
    // The strip has room for three covers and the artist has four other albums, so "Rock & Roll
    // Years" is left over and the button for more appears.
    EXPECT_TRUE(page->cmdMoreAlbums->isVisibleTo(page));
    const QString path = testsupport::OutputFolder(QStringLiteral("player")) + QStringLiteral("/frmAlbumSelected.png");
    EXPECT_TRUE(canvas.save(path));
}

// The artist's other albums carry their names in the strip's and grid's
// tooltips and captions: outside text, shown as it stands and never read
// as markup (an album "<b>Bold</b> <font color=red>Red</font>" showed bold
// and red).
TEST_F(AlbumPageTest, AlbumNamesAreNeverReadAsMarkup)
{
    AddAlbum(2, QStringLiteral("Shown"));
    // Three names for the three covers of the strip. Qt guesses from the text whether a tooltip or
    // label is rich text, so names that look like tags would be rendered unless the page prevents
    // it.
    const QString hostile[] = {QStringLiteral("<b>Bold</b> <font color=red>Red</font>"),
                               QStringLiteral("<b>Pic</b><img src=\"/etc/velmora.png\">"),
                               QStringLiteral("<b>Third</b>")};
    for (int i = 0; i < 3; ++i)
        library.AddWithFile({.Title = QStringLiteral("<b>T</b>"), .Album = hostile[i]},
                            QStringLiteral("Other%1.mp3").arg(i));
    Open(QStringLiteral("Shown"));
    ASSERT_TRUE(page->picAlbum(1)->isVisibleTo(page));
    EXPECT_EQ(testsupport::MarkupLeaks(page, QStringLiteral("<b>")), QStringList());
    // The tag has to be readable in the tooltip as the user sees it: dropping it from the name
    // would be wrong too. Case is ignored, so the check holds for names shown in capitals.
    EXPECT_TRUE(testsupport::ShownToolTip(page->picAlbum(1)->toolTip()).contains(QStringLiteral("<b>"), Qt::CaseInsensitive))
        << page->picAlbum(1)->toolTip().toStdString();
}

// A long album name reads whole or ends in an ellipsis, in the title over
// the tracks, in the strip and in the grid; a centred caption too long for
// its box lost both its ends.
TEST_F(AlbumPageTest, LongAlbumNamesReadWholeOrEndInAnEllipsis)
{
    const QString longName = QStringLiteral("The Complete Midnight Sessions Recorded Live At The Velmora Ballroom "
                                            "On The Night Of The Great Winter Storm Of Nineteen Seventy Eight");
    AddAlbum(2, longName);
    // The other albums begin with the same long name and add a digit, so the strip and the grid
    // meet the same lack of room as the title.
    for (int i = 1; i <= 3; ++i)
        library.AddWithFile({.Title = QStringLiteral("Other %1").arg(i), .Album = longName + QString::number(i)},
                            QStringLiteral("Other%1.mp3").arg(i));
    page->show();
    Open(longName);
    ASSERT_TRUE(page->lblAlbumTitle->isVisibleTo(page));
    ASSERT_TRUE(page->picAlbum(1)->isVisibleTo(page));
    // Checks the page in whichever view it is in. Visible labels that start like the long name
    // must end in an ellipsis or be at least as long as it: "The Complete Midnight" alone would
    // fail, while the same text with an ellipsis passes.
    const auto readable = [&](const QString& where) {
        EXPECT_EQ(testsupport::CutCaptions(*page).join(QLatin1Char('\n')).toStdString(), "") << where.toStdString();
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(page) || !label->text().startsWith(QStringLiteral("THE COMPLETE"), Qt::CaseInsensitive))
                continue;
            EXPECT_TRUE(label->text().endsWith(QChar(0x2026)) || label->text().size() >= longName.size())
                << label->objectName().toStdString() << " \"" << label->text().toStdString() << '"';
        }
    };
    readable(QStringLiteral("album"));
    // Switches from the album view to the artist's grid of covers, so that the same check runs on
    // other labels.
    page->FillForArtist(QStringLiteral("Band"));
    ASSERT_TRUE(page->picAllAlbum(1)->isVisibleTo(page));
    readable(QStringLiteral("grid"));
}
