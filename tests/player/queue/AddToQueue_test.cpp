/*
 * Follows a file name from AddSongToQueue into the play queue. The library row supplies the
 * entry's texts, the second argument puts the song directly behind the playing one, and an exact
 * name match refuses it unless repeats are allowed. The returned outcome tells whether the song
 * went in, which the queue's size alone cannot, because a patron's song may replace a random pick.
 * The fixture supplies the library, the options and the list of reports shown to the user.
 */
#include "player/queue/AddToQueue.h"
#include "player/queue/QueueStore.h"
#include "QueueTestSupport.h"

using namespace queuetest;

namespace {

// Each awkward value checks one conversion: an escaped ampersand, two different years that could
// be swapped, a number that becomes text, and a comment with a double space inside and a blank at
// its end.
testsupport::FixtureSong LibrarySong()
{
    auto song = testsupport::Song(QStringLiteral("Salt &amp; Pepper"), QStringLiteral("Midnight"),
                                  QStringLiteral("Night Trains"));
    song.Seconds = 245;
    song.Duration = QStringLiteral("4:05");
    song.SongYear = QStringLiteral("1987");
    song.CDYear = QStringLiteral("1990");
    song.Genre = QStringLiteral("Blues");
    song.CommentTitle = QStringLiteral("Live");
    song.CommentText = QStringLiteral("Recorded  at night ");
    return song;
}

} // namespace

TEST_F(QueueTest, AnEntryIsBuiltFromTheLibraryRow)
{
    const auto song = LibrarySong();
    ASSERT_TRUE(library.Add(song));
    EXPECT_EQ(AddSongToQueue(song.FileName, false), AddOutcome::Added);
    ASSERT_EQ(QueueEntries().size(), 1u);
    const QueueEntry& e = QueueEntries()[0];
    // The artist is unescaped for display, while BandName below keeps the library's spelling with
    // the entity.
    EXPECT_EQ(e.ArtistTitle, "Salt & Pepper -  Midnight");
    EXPECT_EQ(e.FileName, song.FileName);
    EXPECT_EQ(e.ImageFile, "/covers/Night Trains.jpg");
    EXPECT_EQ(e.Artist, "Salt & Pepper");
    EXPECT_EQ(e.Title, "Midnight");
    EXPECT_EQ(e.Album, "Night Trains");
    EXPECT_EQ(e.Duration, "4:05");
    EXPECT_EQ(e.Seconds, "245");
    EXPECT_EQ(e.CDYear, "1990");
    EXPECT_EQ(e.BandName, "Salt &amp; Pepper");
    EXPECT_EQ(e.Genre, "Blues");
    EXPECT_EQ(e.CommentTitle, "Live");
    // Only the blank at the end is cut; the double space inside stays.
    EXPECT_EQ(e.CommentText, "Recorded  at night");
    EXPECT_EQ(e.SongYear, "1987");
}

// A missing row is no reason to refuse. The file name is kept and the other texts are built from
// empty values, so Seconds is empty and not 0, and the joined title shrinks to its separator
// without the leading blank.
TEST_F(QueueTest, ASongTheLibraryLacksStillBecomesAnEntry)
{
    EXPECT_EQ(AddSongToQueue(QStringLiteral("/elsewhere/x.mp3"), false), AddOutcome::Added);
    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_EQ(QueueEntries()[0].FileName, "/elsewhere/x.mp3");
    EXPECT_EQ(QueueEntries()[0].ImageFile, "/covers/.jpg");
    EXPECT_EQ(QueueEntries()[0].Seconds, "");
    EXPECT_EQ(QueueEntries()[0].ArtistTitle, "-  ");
}

TEST_F(QueueTest, PlayNextBecomesEntryOne)
{
    SetQueue(Entries(3));
    const auto before = QueueEntries();
    // The playing song keeps place 0 and the others move back by one: [0, 1, 2] becomes [0, new,
    // 1, 2].
    EXPECT_EQ(AddSongToQueue(QStringLiteral("/music/new.mp3"), true), AddOutcome::Added);
    ASSERT_EQ(QueueEntries().size(), 4u);
    EXPECT_EQ(QueueEntries()[0], before[0]);
    EXPECT_EQ(QueueEntries()[1].FileName, "/music/new.mp3");
    EXPECT_EQ(QueueEntries()[2], before[1]);
    EXPECT_EQ(QueueEntries()[3], before[2]);
}

TEST_F(QueueTest, PlayNextIntoAnEmptyQueueBecomesTheSongToPlay)
{
    // With nothing at place 0 there is no song to stand behind, so the new one takes that place.
    EXPECT_EQ(AddSongToQueue(QStringLiteral("/music/new.mp3"), true), AddOutcome::Added);
    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_EQ(QueueEntries()[0].FileName, "/music/new.mp3");
}

TEST_F(QueueTest, DuplicatesAreRefusedByExactName)
{
    SetQueue(Entries(2));
    EXPECT_EQ(AddSongToQueue(QueueEntries()[0].FileName, false), AddOutcome::Duplicate);
    EXPECT_EQ(QueueEntries().size(), 2u);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].title, "Song Already In Queue");
    // The names before and after the dash are empty because these queue entries have no row in the
    // library.
    EXPECT_TRUE(reports.reports[0].message.startsWith(" - \n\n is already in the queue"));

    EXPECT_EQ(AddSongToQueue(QueueEntries()[1].FileName.toUpper(), false), AddOutcome::Added); // a different file
    EXPECT_EQ(QueueEntries().size(), 3u);
    // With repeats allowed the same file goes in both at the end and behind the head: 2 entries,
    // one with the upper-case name and two repeats make 5, and no second report is shown.
    options.Set(gblnAllowRepeats, true);
    EXPECT_EQ(AddSongToQueue(QueueEntries()[1].FileName, false), AddOutcome::Added);
    EXPECT_EQ(AddSongToQueue(QueueEntries()[1].FileName, true), AddOutcome::Added);
    EXPECT_EQ(QueueEntries().size(), 5u);
    EXPECT_EQ(reports.reports.size(), 1u);
}

TEST_F(QueueTest, APatronsPickReplacesARandomPrePick)
{
    auto queued = Entries(2);
    // Marks the waiting entry as one the random mode chose in advance. Such an entry gives way to
    // a patron's song; one that a patron chose would stay.
    queued[1].AutoPicked = queued[1].RandomUpNext = true;
    SetQueue(queued);
    const ScopedQueueListener listener;
    // The queue keeps its size: only the outcome tells that the pick went in.
    EXPECT_EQ(AddSongToQueue(QStringLiteral("/music/patron.mp3"), false), AddOutcome::Added);
    ASSERT_EQ(QueueEntries().size(), 2u);
    EXPECT_EQ(QueueEntries()[0], Entries(1)[0]);
    EXPECT_EQ(QueueEntries()[1].FileName, "/music/patron.mp3");
    EXPECT_FALSE(ThePlayQueue().NextIsRandomPick());
    // The pick's going and the patron's song are one change.
    ASSERT_EQ(listener.told.size(), 1u);
    ASSERT_EQ(listener.told[0].Records().size(), 2u);
    EXPECT_EQ(listener.told[0].Records()[0].kind, QueueChangeKind::Removed);
    EXPECT_EQ(listener.told[0].Records()[1].kind, QueueChangeKind::Added);
    EXPECT_TRUE(listener.told[0].NextChanged());
    // The count is 2 before and after, so a listener that watches the count alone would miss this
    // change; NextChanged is what reports it.
    EXPECT_FALSE(listener.told[0].CountChanged());
}

TEST_F(QueueTest, RemovingTheUpNextOfASingleEntryChangesNothing)
{
    SetQueue(Entries(1));
    const ScopedQueueListener listener;
    // Entry 0 is the playing song and is never the up-next one, so with one entry there is nothing
    // to remove.
    RemoveUpNextSong();
    EXPECT_EQ(QueueEntries(), Entries(1));
    EXPECT_TRUE(listener.told.empty()) << "nothing changed, so nothing is told";
}
