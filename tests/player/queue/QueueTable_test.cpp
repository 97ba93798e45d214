#include "common/Database.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueTable.h"
#include "QueueTestSupport.h"

#include "player/playback/SongStartReads.h"

using namespace queuetest;

namespace {

int SavedRows()
{
    auto rows = GetRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM Queue"), Db::Main);
    return rows ? rows->Field(0).toInt() : -1;
}

int LibraryTimesPlayed(const QString& fileName)
{
    const auto rows = GetRecordset(QStringLiteral("SELECT TimesPlayed FROM MusicLibrary1 WHERE FileName = ?"),
                                   Db::Libraries, {fileName});
    return rows && !rows->Eof() ? rows->Field(0).toInt() : -1;
}

} // namespace

TEST_F(QueueTest, RandomAndAutoDjPicksStayMarkedAcrossARestart)
{
    gQueue = Entries(3);
    gQueue[0].AutoPicked = true;
    gQueue[2].AutoPicked = true;
    testsupport::FixtureSong head = testsupport::Song(QStringLiteral("song00"), QStringLiteral("Title song00"));
    head.FileName = gQueue[0].FileName;
    ASSERT_TRUE(library.Add(head));
    const auto saved = gQueue;
    ASSERT_TRUE(SaveQueueTable());

    gQueue.clear();
    LoadQueueTable();
    EXPECT_EQ(gQueue, saved);
    // The restored head is the Auto DJ's pick, not a patron's: no play counted.
    ASSERT_EQ(HeadStarts(), 1);
    FinishSongStartReads();
    CloseAllConnections(); // the play's record is written
    EXPECT_EQ(LibraryTimesPlayed(saved[0].FileName), 0);
}

TEST_F(QueueTest, AQueueSavedBeforeTheMarkLoadsAsPatronPicksAndSavesTheMarkNext)
{
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DROP TABLE Queue"), Db::Main));
    ASSERT_TRUE(ExecuteSQLCommand(
        QStringLiteral("CREATE TABLE Queue (QueueID INTEGER, ArtistTitle TEXT, FileName TEXT, ImageFile TEXT, "
                       "Artist TEXT, Title TEXT, Album TEXT, Duration TEXT, Seconds INTEGER, CDYear TEXT, "
                       "BandName TEXT, Genre TEXT, CommentTitle TEXT, CommentText TEXT, SongYear TEXT)"),
        Db::Main));
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Queue(QueueID, FileName, Seconds) VALUES(1, ?, 200)"),
                                  Db::Main, {QStringLiteral("/music/old.mp3")}));
    LoadQueueTable();
    ASSERT_EQ(gQueue.size(), 1u);
    EXPECT_EQ(gQueue[0].FileName, "/music/old.mp3");
    EXPECT_FALSE(gQueue[0].AutoPicked);

    gQueue.push_back(Entry(QStringLiteral("picked")));
    gQueue.back().AutoPicked = true;
    const auto saved = gQueue;
    ASSERT_TRUE(SaveQueueTable());
    gQueue.clear();
    LoadQueueTable();
    EXPECT_EQ(gQueue, saved);
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(QueueTest, SaveAndLoadRoundTrip)
{
    gQueue = Entries(3);
    gQueue[1].Title = QStringLiteral("O'Brien's Lament");
    gQueue[2].Seconds = QString(); // a song the library does not hold
    gQueue[0].Seconds = QStringLiteral("abc");
    const auto saved = gQueue;
    ASSERT_TRUE(SaveQueueTable());
    EXPECT_EQ(SavedRows(), 3);

    gQueue.clear();
    LoadQueueTable();
    ASSERT_EQ(gQueue.size(), 3u);
    EXPECT_EQ(gQueue[1].Title, "O'Brien's Lament");
    EXPECT_EQ(gQueue[2].Seconds, "0");
    EXPECT_EQ(gQueue[0].Seconds, "0");
    auto expected = saved;
    expected[0].Seconds = expected[2].Seconds = QStringLiteral("0");
    EXPECT_EQ(gQueue, expected);
    EXPECT_EQ(HeadStarts(), 1);
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(QueueTest, LoadFollowsQueueIdNotStorageOrder)
{
    for (int id : {3, 1, 2})
        ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Queue(QueueID, FileName, Seconds) VALUES(?, ?, ?)"),
                                      Db::Main, {id, QStringLiteral("/m/%1.mp3").arg(id), 100 + id}));
    LoadQueueTable();
    ASSERT_EQ(gQueue.size(), 3u);
    EXPECT_EQ(gQueue[0].FileName, "/m/1.mp3");
    EXPECT_EQ(gQueue[1].FileName, "/m/2.mp3");
    EXPECT_EQ(gQueue[2].FileName, "/m/3.mp3");
    EXPECT_EQ(gQueue[2].Seconds, "103");
    EXPECT_EQ(gQueue[0].Artist, ""); // NULL reads as empty
}

TEST_F(QueueTest, AnEmptySavedQueueStartsNothing)
{
    ASSERT_TRUE(SaveQueueTable());
    EXPECT_EQ(SavedRows(), 0);
    LoadQueueTable();
    EXPECT_TRUE(gQueue.empty());
    EXPECT_EQ(HeadStarts(), 0);
}

TEST_F(QueueTest, AFailureMidSaveKeepsTheRowsOfTheLastSave)
{
    gQueue = Entries(2);
    ASSERT_TRUE(SaveQueueTable());
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TRIGGER failOnBad BEFORE INSERT ON Queue "
                                                 "WHEN NEW.FileName = '/music/bad.mp3' "
                                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                                  Db::Main));
    gQueue = Entries(4);
    gQueue[2].FileName = QStringLiteral("/music/bad.mp3");
    EXPECT_FALSE(SaveQueueTable());
    EXPECT_FALSE(reports.reports.empty()); // the failure is reported

    gQueue.clear();
    LoadQueueTable();
    EXPECT_EQ(gQueue, Entries(2));
}

TEST_F(QueueTest, RedrawSavesOnlyWithSaveQueueAndClearEmptiesTheTable)
{
    gQueue = Entries(2);
    RefreshQueue();
    EXPECT_EQ(SavedRows(), 0);
    options.Set(gblnSaveQueue, true);
    RefreshQueue();
    EXPECT_EQ(SavedRows(), 2);
    ClearQueueTable();
    EXPECT_EQ(SavedRows(), 0);
}
