/*
 * Exercises the queue in memory: its count captions, the listeners told of a change, moves and
 * removals, and the shuffle. Entry 0 is the song playing and keeps its place when the waiting
 * songs are shuffled. Most tests that change a queue use the program's shared one; the repeated
 * shuffles load a queue of their own for each round.
 */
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

TEST_F(QueueTest, TheMainWindowHearsEveryChangeOfTheCount)
{
    // The queue starts empty, so setting 0 entries changes nothing, and neither does the second
    // 12: two captions for four calls.
    QStringList captions;
    const int id = AddQueueCountListener([&](const QString& caption) { captions << caption; });
    // Each change of the count is told; a change that keeps it is not.
    for (int n : {0, 1, 12, 12})
        SetQueue(Entries(n));
    EXPECT_EQ(captions, QStringList({"Last Song", "12 Songs"}));
    RefreshQueue(); // a redraw writes the caption whatever changed
    // The listener writes into a local list, so it is removed before that list goes.
    RemoveQueueCountListener(id);
    EXPECT_EQ(captions, QStringList({"Last Song", "12 Songs", "12 Songs"}));
}

TEST(QueueStore, MovesAndRemovesWholeEntriesOnlyInRange)
{
    // The store alone: the entries are moved, not played.
    const QueuePlayer::Hold storeOnly(TheQueuePlayer());
    SetQueue(Entries(3));
    const auto before = QueueEntries();
    // Three entries make 0 to 2 the valid places. A refused call returns false and leaves the
    // queue as it was.
    EXPECT_FALSE(ThePlayQueue().Remove(3));
    EXPECT_FALSE(ThePlayQueue().Remove(-1));
    EXPECT_FALSE(ThePlayQueue().Move(2, 3));
    EXPECT_EQ(QueueEntries(), before);
    // The order becomes 0, 2, 1; removing the head then leaves 2, 1.
    EXPECT_TRUE(ThePlayQueue().Move(2, 1));
    EXPECT_EQ(QueueEntries()[1], before[2]);
    EXPECT_EQ(QueueEntries()[2], before[1]);
    EXPECT_TRUE(ThePlayQueue().Remove(0));
    EXPECT_EQ(QueueEntries().front(), before[2]);
    EXPECT_EQ(List4(), QStringList({before[2].FileName, before[1].FileName}));
    // Without the fixture, the shared queue has to be emptied by hand.
    ClearQueue();
}

TEST(QueueShuffle, KeepsEntryZeroAndTheSameEntries)
{
    // A fixed seed makes each run shuffle alike.
    std::mt19937 generator(7);
    for (int n : {0, 1, 2, 10}) {
        SCOPED_TRACE(n);
        const auto before = Entries(n);
        // One shuffle may happen to keep the order, so a change in any of the 20 rounds counts.
        // With fewer than two songs waiting there is nothing to reorder, hence the limit of 3
        // entries.
        bool orderChanged = false;
        for (int round = 0; round < 20; ++round) {
            PlayQueue shuffled;
            shuffled.Load(before);
            shuffled.ShuffleWaiting(generator);
            const auto& queue = shuffled.Entries();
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
    SetQueue(Entries(10));
    gintQueuePage = 2;
    // Listens only from here, so that filling the queue is not among the changes told.
    const ScopedQueueListener listener;
    ShuffleQueue();
    EXPECT_EQ(gintQueuePage, 1);
    EXPECT_EQ(QueueEntries().front(), Entries(1).front());
    // One change, told once: the screen and the saved queue follow it.
    ASSERT_EQ(listener.told.size(), 1u);
    ASSERT_EQ(listener.told[0].Records().size(), 1u);
    EXPECT_EQ(listener.told[0].Records()[0].kind, QueueChangeKind::WaitingShuffled);
}
