#include "player/queue/AddToQueue.h"
#include "player/queue/QueueStore.h"
#include "QueueTestSupport.h"

using namespace queuetest;

namespace {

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
    AddSongToQueue(song.FileName, false);
    ASSERT_EQ(gQueue.size(), 1u);
    const QueueEntry& e = gQueue[0];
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
    EXPECT_EQ(e.CommentText, "Recorded  at night");
    EXPECT_EQ(e.SongYear, "1987");
}

TEST_F(QueueTest, ASongTheLibraryLacksStillBecomesAnEntry)
{
    AddSongToQueue(QStringLiteral("/elsewhere/x.mp3"), false);
    ASSERT_EQ(gQueue.size(), 1u);
    EXPECT_EQ(gQueue[0].FileName, "/elsewhere/x.mp3");
    EXPECT_EQ(gQueue[0].ImageFile, "/covers/.jpg");
    EXPECT_EQ(gQueue[0].Seconds, "");
    EXPECT_EQ(gQueue[0].ArtistTitle, "-  ");
}

TEST_F(QueueTest, PlayNextBecomesEntryOne)
{
    gQueue = Entries(3);
    const auto before = gQueue;
    AddSongToQueue(QStringLiteral("/music/new.mp3"), true);
    ASSERT_EQ(gQueue.size(), 4u);
    EXPECT_EQ(gQueue[0], before[0]);
    EXPECT_EQ(gQueue[1].FileName, "/music/new.mp3");
    EXPECT_EQ(gQueue[2], before[1]);
    EXPECT_EQ(gQueue[3], before[2]);
}

TEST_F(QueueTest, PlayNextIntoAnEmptyQueueBecomesTheSongToPlay)
{
    AddSongToQueue(QStringLiteral("/music/new.mp3"), true);
    ASSERT_EQ(gQueue.size(), 1u);
    EXPECT_EQ(gQueue[0].FileName, "/music/new.mp3");
}

TEST_F(QueueTest, DuplicatesAreRefusedByExactName)
{
    gQueue = Entries(2);
    AddSongToQueue(gQueue[0].FileName, false);
    EXPECT_EQ(gQueue.size(), 2u);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].title, "Song Already In Queue");
    EXPECT_TRUE(reports.reports[0].message.startsWith(" - \n\n is already in the queue"));

    AddSongToQueue(gQueue[1].FileName.toUpper(), false); // a different file
    EXPECT_EQ(gQueue.size(), 3u);
    options.Set(gblnAllowRepeats, true);
    AddSongToQueue(gQueue[1].FileName, false);
    AddSongToQueue(gQueue[1].FileName, true);
    EXPECT_EQ(gQueue.size(), 5u);
    EXPECT_EQ(reports.reports.size(), 1u);
}

TEST_F(QueueTest, APatronsPickReplacesARandomPrePick)
{
    gQueue = Entries(2);
    gstrFromRandom = QStringLiteral("Y");
    QStringList captions;
    const int id = AddQueueCountListener([&](const QString& caption) { captions << caption; });
    AddSongToQueue(QStringLiteral("/music/patron.mp3"), false);
    RemoveQueueCountListener(id);
    ASSERT_EQ(gQueue.size(), 2u);
    EXPECT_EQ(gQueue[0], Entries(1)[0]);
    EXPECT_EQ(gQueue[1].FileName, "/music/patron.mp3");
    EXPECT_EQ(gstrFromRandom, "N");
    EXPECT_TRUE(captions.contains("Last Song"));
}

TEST_F(QueueTest, RemovingTheUpNextOfASingleEntryChangesNothing)
{
    gQueue = Entries(1);
    QStringList captions;
    const int id = AddQueueCountListener([&](const QString& caption) { captions << caption; });
    RemoveUpNextSong();
    RemoveQueueCountListener(id);
    EXPECT_EQ(gQueue, Entries(1));
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.front(), "Last Song");
}
