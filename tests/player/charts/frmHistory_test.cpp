// The History screen driven as a patron drives it.
#include "tests/player/PlayerTestScopes.h"
#include "player/charts/frmHistory.h"

#include "ChartsTestSupport.h"
#include "common/Database.h"
#include "player/charts/HistoryPage.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "player/queue/Credits.h"
#include "player/base/PlayerClock.h"
#include "tests/support/FakeAudioControl.h"

#include <QDateTime>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

using namespace chartstest;

namespace {

class frmHistoryTest : public ChartsTest {
protected:
    // n plays of songs already in the library, one a minute, the newest last.
    void Play(int n)
    {
        // The songs go into the library first and their history second, with the same file names
        // in both.
        std::vector<testsupport::FixtureSong> songs;
        for (int i = 0; i < n; ++i)
            songs.push_back(testsupport::Song(QStringLiteral("Artist %1").arg(i + 1), QStringLiteral("Title %1").arg(i + 1),
                                              QStringLiteral("Album %1").arg(i + 1)));
        ASSERT_TRUE(library.Add(songs));
        for (int i = 0; i < n; ++i) {
            // Play i is at 20:00 plus i minutes, so the eleventh is at 20:10. Distinct times give
            // the newest-first order one possible result.
            const QDateTime at = QDateTime(QDate(2024, 3, 1), QTime(20, 0)).addSecs(60 * i);
            // AddToHistory takes its time from the player clock. The replacement lasts for one
            // turn of the loop, and the lambda holds its own copy of the time.
            ScopedPlayerClock clock([at] { return at; });
            AddToHistory(songs[size_t(i)].Artist, songs[size_t(i)].Title, songs[size_t(i)].Album,
                         songs[size_t(i)].FileName, 200, i + 1, QStringLiteral("1999"));
        }
    }
    // Most tests never show the form, so this asks whether the widget would be seen if the form
    // were. It needs form to be set.
    bool Visible(QWidget* w) const { return w->isVisibleTo(form.get()); }

    // Made by each test after Play, because the constructor reads the history that exists at that
    // moment.
    std::unique_ptr<frmHistory> form;
};

TEST_F(frmHistoryTest, EmptyHistoryShowsNothingToActOn)
{
    // Without entries there are 0 pages, not one empty page, and the commands, the slider and the
    // touch areas are all hidden.
    form = std::make_unique<frmHistory>();
    EXPECT_EQ(form->lblHistoryCount.Caption(), "0 Songs In History List");
    EXPECT_FALSE(Visible(form->cmdHistoryClear));
    EXPECT_FALSE(Visible(form->cmdHistoryPlaylist));
    EXPECT_FALSE(Visible(form->cmdHistoryPageDown));
    EXPECT_FALSE(Visible(form->sldArtists));
    EXPECT_FALSE(Visible(form->lblOverlay[1])); // a hidden panel takes no touch
    EXPECT_EQ(form->lblMaxPage->text(), "0");
}

TEST_F(frmHistoryTest, ElevenEntriesPageAndSaveAPicture)
{
    Play(11);
    form = std::make_unique<frmHistory>();
    EXPECT_EQ(form->lblHistoryCount.Caption(), "11 Songs In History List");
    EXPECT_EQ(form->lblMaxPage->text(), "2");
    EXPECT_EQ(form->sldArtists->maximum(), 2);
    // Row widgets are numbered from 1, so index 1 is the top row.
    EXPECT_EQ(form->lblFollowedByArtist[1].Caption(), "Artist 11"); // newest first
    EXPECT_EQ(form->lblFBNum[10].Caption(), "10.");
    EXPECT_EQ(form->lblFollowedByTime[1].Caption(), "3/1/2024 8:10:00 PM");
    EXPECT_TRUE(Visible(form->cmdHistoryPageDown));
    EXPECT_TRUE(Visible(form->cmdHistoryClear));
    EXPECT_TRUE(Visible(form->cmdHistoryPlaylist));
    SavePicture(form.get(), QStringLiteral("frmHistory"));

    form->cmdHistoryPageDown_Click();
    EXPECT_EQ(form->lblPage->text(), "2");
    // Numbers run on over the pages: page 1 ends with "10.", so the first row of page 2 is 11,
    // which is the oldest entry, "Artist 1".
    EXPECT_EQ(form->lblFBNum[1].Caption(), "11.");
    EXPECT_EQ(form->lblFollowedByArtist[1].Caption(), "Artist 1");
    // Rows beyond the last entry hide their panel and also the overlay that takes the touch.
    EXPECT_FALSE(Visible(form->frmFollowedBy[2]));
    EXPECT_FALSE(Visible(form->lblOverlay[2]));
    form->cmdHistoryPageDown_Click(); // the last page: nothing changes
    EXPECT_EQ(form->lblPage->text(), "2");
    form->cmdHistoryPageUp_Click();
    // The second step up starts on page 1 and must leave the page as it is.
    form->cmdHistoryPageUp_Click();
    EXPECT_EQ(form->lblPage->text(), "1");
}

TEST_F(frmHistoryTest, PlayNextIsChargedThePlayNowPriceAndQueuedBehindThePlayingSong)
{
    Play(3);
    form = std::make_unique<frmHistory>();
    EditQueue([&](std::vector<QueueEntry>& q) {
        q.resize(2);
        q[0].FileName = QStringLiteral("/playing.mp3");
        q[1].FileName = QStringLiteral("/next.mp3");
    });
    options.Set(gblnCreditMode, true);
    // The two prices differ so that the remaining credits tell which was taken: 4 - 3 = 1 for Play
    // Now, while the top-song price would leave 2.
    options.Set(gintCreditsPerPlayNow, 3);
    options.Set(gintCreditsPerTopSong, 2);
    gintCredits = 4;
    // The newest play is on top, so the rows read Artist 3, Artist 2, Artist 1.
    form->lblOverlay_Click(2); // "Artist 2"
    EXPECT_EQ(form->SelectedEntry(), 2);
    EXPECT_TRUE(Visible(form->shpHighlight[2]));
    EXPECT_TRUE(Visible(form->cmdPlayNowHistory));
    form->cmdPlayNowHistory_Click();
    ASSERT_EQ(QueueEntries().size(), 3u);
    // The song goes in behind position 0, which belongs to the playing song, and "/next.mp3" moves
    // back to position 2.
    EXPECT_EQ(QueueEntries()[1].Artist, "Artist 2");
    EXPECT_EQ(gintCredits, 1);
    // Once the song is queued the choice is over: button and highlight disappear together.
    EXPECT_FALSE(Visible(form->cmdPlayNowHistory));
    EXPECT_FALSE(Visible(form->shpHighlight[2]));
}

// Play Next never starts playback: behind songs that wait in a queue that
// has stopped, the song waits too.
TEST_F(frmHistoryTest, PlayNextStartsNoQueueThatHasStopped)
{
    Play(3);
    testsupport::FakeAudioControl audio;
    playertest::ScopedAudioControl audioInPlace(&audio);
    form = std::make_unique<frmHistory>();
    EditQueue([&](std::vector<QueueEntry>& q) {
        q.resize(2);
        q[0].FileName = QStringLiteral("/waiting.mp3");
        q[1].FileName = QStringLiteral("/next.mp3");
    });
    // The queue has entries but nothing plays, which is the stopped state this test is about.
    gblnPlaying = false;
    form->lblOverlay_Click(2);
    form->cmdPlayNowHistory_Click();
    ASSERT_EQ(QueueEntries().size(), 3u);
    EXPECT_EQ(QueueEntries()[1].Artist, "Artist 2");
    EXPECT_TRUE(audio.CallsOf(QStringLiteral("LoadSoundFast")).isEmpty()) << "nothing starts";
    EXPECT_FALSE(gblnPlaying);

    // Play itself starts the queue that waits, as every pick does.
    form->lblOverlay_Click(3);
    form->cmdPlayHistory_Click();
    // What starts is the head of the queue, not the song just picked; that one waits its turn at
    // the end.
    EXPECT_EQ(audio.CallsOf(QStringLiteral("LoadSoundFast")), QStringList{"LoadSoundFast(0,/waiting.mp3)"});
}

TEST_F(frmHistoryTest, ATouchedRowInTheMainWindowsSceneOffersItsCommands)
{
    Play(3);
    form = std::make_unique<frmHistory>();
    // As in the player: the screen sits in the main window's scaling scene.
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    // addWidget puts the form into a proxy that from now on owns it, which is why the last line of
    // the test takes it out again.
    scene.addWidget(form.get());
    view.show();
    // The click is placed by the view's mapping, which is settled once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QWidget* row = form->lblOverlay[2];
    const QPoint inForm = row->mapTo(form.get(), row->rect().center());
    // The centre of the row goes from row to form to scene to viewport; form and scene coordinates
    // agree because the proxy stays at the origin. A real mouse event also proves that nothing
    // lies over the overlay, which a direct call of the handler could not.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(inForm)));
    EXPECT_EQ(form->SelectedEntry(), 2);
    EXPECT_TRUE(Visible(form->shpHighlight[2]));
    EXPECT_TRUE(Visible(form->cmdPlayHistory));
    // The scene is destroyed at the end of this test and would delete the form with its proxy; the
    // fixture's unique_ptr would then delete it a second time.
    form->graphicsProxyWidget()->setWidget(nullptr); // the form is ours to delete
}

TEST_F(frmHistoryTest, SortingRedrawsTheListAndEndsTheChoice)
{
    Play(3);
    form = std::make_unique<frmHistory>();
    form->lblOverlay_Click(1);
    EXPECT_TRUE(Visible(form->cmdPlayHistory));
    // The header's signal is raised directly, so no mouse position is needed. Rows move when
    // sorted, and a choice kept by row number would then point at another song.
    form->lstHistory->horizontalHeader()->sectionClicked(1); // "Artist": A to Z
    EXPECT_EQ(form->lblFollowedByArtist[1].Caption(), "Artist 1");
    EXPECT_FALSE(Visible(form->cmdPlayHistory));
    EXPECT_FALSE(Visible(form->shpHighlight[1]));
    form->cmdPlayHistory_Click(); // no choice: nothing queued
    EXPECT_TRUE(QueueEntries().empty());
}

TEST_F(frmHistoryTest, RemoveAndClearReachTheTable)
{
    Play(2);
    form = std::make_unique<frmHistory>();
    // Row 1 is the newest play, "Artist 2", so "Artist 1" is what remains after the removal.
    form->lblOverlay_Click(1);
    form->cmdHistoryRemove_Click(); // answered Yes
    EXPECT_EQ(form->lblHistoryCount.Caption(), "1 Song In History List");
    EXPECT_EQ(form->lblFollowedByArtist[1].Caption(), "Artist 1");
    // A single entry is not enough for the playlist command, although the list is not empty.
    EXPECT_FALSE(Visible(form->cmdHistoryPlaylist));

    // A song started meanwhile shows at once, on page 1.
    AddToHistory(QStringLiteral("New"), QStringLiteral("Song"), QString(), QStringLiteral("/n.mp3"), 1, 1, QString());
    // LoadHistory is a free function: it reaches the open screen without being given it.
    LoadHistory();
    EXPECT_EQ(form->EntryCount(), 2);
    EXPECT_EQ(form->lblFollowedByArtist[1].Caption(), "New");

    form->cmdHistoryClear_Click();
    EXPECT_EQ(form->lblHistoryCount.Caption(), "0 Songs In History List");
    EXPECT_FALSE(Visible(form->frmFollowedBy[1]));
    // The count comes from the table, so this shows that clearing went further than the screen.
    EXPECT_EQ(HistoryCount(), 0);
}

TEST_F(frmHistoryTest, AHistoryThatCannotBeReadIsNoEmptyOne)
{
    Play(2);
    form = std::make_unique<frmHistory>();
    ASSERT_EQ(form->lblHistoryCount.Caption(), "2 Songs In History List");

    // The table is gone (a damaged database): the count fails rather than
    // reading as zero, and the page keeps what it showed.
    ASSERT_TRUE(CommandDatabase(QStringLiteral("ALTER TABLE History RENAME TO HistoryGone"), Db::Libraries).Ok());
    // The reload fails at the count and leaves the screen untouched: rows, count and commands
    // stay. Showing zero would tell the patron that the history had been cleared.
    LoadHistory();
    EXPECT_EQ(form->lblHistoryCount.Caption(), "2 Songs In History List");
    EXPECT_EQ(form->lblFollowedByArtist[1].Caption(), "Artist 2");
    EXPECT_TRUE(Visible(form->cmdHistoryClear));
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].title, QStringLiteral("Music Library Error..."));
    EXPECT_FALSE(reports.reports[0].fatal);
    // No value means unreadable, while an empty history gives 0; callers have to keep the two
    // apart.
    EXPECT_FALSE(HistoryCount().has_value());
}

} // namespace
