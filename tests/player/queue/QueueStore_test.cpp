#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueShuffle.h"
#include "player/queue/QueueStore.h"
#include "QueueTestSupport.h"

#include <algorithm>

using namespace queuetest;

TEST(QueueStore, CountCaptions)
{
    EXPECT_EQ(QueueCountCaption(0), "No Songs");
    EXPECT_EQ(QueueCountCaption(1), "Last Song");
    EXPECT_EQ(QueueCountCaption(3), "3 Songs");
    EXPECT_EQ(QueueCountCaption(12), "12 Songs");
}

TEST_F(QueueTest, RedrawTellsTheMainWindowTheCount)
{
    QStringList captions;
    const int id = AddQueueCountListener([&](const QString& caption) { captions << caption; });
    for (int n : {0, 1, 12}) {
        gQueue = Entries(n);
        RefreshQueue();
    }
    RemoveQueueCountListener(id);
    EXPECT_EQ(captions, QStringList({"No Songs", "Last Song", "12 Songs"}));
}

TEST(QueueStore, MovesAndRemovesWholeEntriesOnlyInRange)
{
    gQueue = Entries(3);
    const auto before = gQueue;
    EXPECT_FALSE(RemoveQueueEntry(3));
    EXPECT_FALSE(RemoveQueueEntry(-1));
    EXPECT_FALSE(MoveQueueEntry(2, 3));
    EXPECT_EQ(gQueue, before);
    EXPECT_TRUE(MoveQueueEntry(2, 1));
    EXPECT_EQ(gQueue[1], before[2]);
    EXPECT_EQ(gQueue[2], before[1]);
    EXPECT_TRUE(RemoveQueueEntry(0));
    EXPECT_EQ(gQueue.front(), before[2]);
    EXPECT_EQ(List4(), QStringList({before[2].FileName, before[1].FileName}));
    gQueue.clear();
}

TEST(QueueShuffle, KeepsEntryZeroAndTheSameEntries)
{
    std::mt19937 generator(7);
    for (int n : {0, 1, 2, 10}) {
        SCOPED_TRACE(n);
        const auto before = Entries(n);
        bool orderChanged = false;
        for (int round = 0; round < 20; ++round) {
            auto queue = before;
            ShuffleWaitingEntries(queue, generator);
            ASSERT_EQ(queue.size(), before.size());
            if (n > 0)
                EXPECT_EQ(queue.front(), before.front());
            auto sortedBefore = before;
            auto sortedAfter = queue;
            const auto byFile = [](const QueueEntry& a, const QueueEntry& b) { return a.FileName < b.FileName; };
            std::sort(sortedBefore.begin(), sortedBefore.end(), byFile);
            std::sort(sortedAfter.begin(), sortedAfter.end(), byFile);
            EXPECT_EQ(sortedAfter, sortedBefore); // every entry with all its fields
            orderChanged = orderChanged || queue != before;
        }
        EXPECT_EQ(orderChanged, n >= 3);
    }
}

TEST_F(QueueTest, ShuffleShowsTheFirstPageAndRedraws)
{
    gQueue = Entries(10);
    gintQueuePage = 2;
    QStringList captions;
    const int id = AddQueueCountListener([&](const QString& caption) { captions << caption; });
    ShuffleQueue();
    RemoveQueueCountListener(id);
    EXPECT_EQ(gintQueuePage, 1);
    EXPECT_EQ(gQueue.front(), Entries(1).front());
    EXPECT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.back(), "10 Songs");
}
