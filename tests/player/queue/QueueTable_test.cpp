#include "common/Database.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueTable.h"
#include "QueueTestSupport.h"

using namespace queuetest;

namespace {

int SavedRows()
{
    auto rows = GetRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM Queue"), Db::Main);
    return rows ? rows->Field(0).toInt() : -1;
}

} // namespace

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
