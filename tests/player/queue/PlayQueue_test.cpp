// The play queue object on its own: its changes, the records it tells, the
// batches that tell once, and listeners that change it while they are told.
#include "player/queue/PlayQueue.h"
#include "QueueTestSupport.h"

#include <functional>

using namespace queuetest;

namespace {

// Keeps a copy of each change with the count the queue had when it was told, so tests can check
// both after the fact. The reaction runs last, after this listener has noted the change.
class Recorder : public QueueListener {
public:
    void QueueChanged(const PlayQueue& queue, const QueueChanges& changes) override
    {
        told.push_back(changes);
        counts.push_back(queue.Count());
        // Most tests set no reaction, and calling an empty std::function would throw.
        if (react)
            react();
    }
    std::vector<QueueChanges> told;
    std::vector<int> counts;
    std::function<void()> react;
};

// Reduces a batch to its kinds in the order they happened, for comparing in one line.
std::vector<QueueChangeKind> Kinds(const QueueChanges& changes)
{
    std::vector<QueueChangeKind> kinds;
    for (const QueueChange& change : changes.Records())
        kinds.push_back(change.kind);
    return kinds;
}

} // namespace

TEST(PlayQueue, EachChangeIsToldOnceWithWhatWhereAndWhich)
{
    PlayQueue queue;
    Recorder recorder;
    queue.AddListener(&recorder);
    // Were the listener entered twice, each change would be noted twice and the count of 5 below
    // would fail.
    queue.AddListener(&recorder); // once only

    const quint64 a = queue.Append(Entry("a"));
    const quint64 b = queue.Append(Entry("b"));
    // The order runs [a, b], then [a, c, b] after this insert, [a, b, c] after the move from 2 to
    // 1, and [b, c] after the removal of place 0.
    const quint64 c = queue.InsertNext(Entry("c"));
    EXPECT_TRUE(queue.Move(2, 1));
    EXPECT_TRUE(queue.Remove(0));
    ASSERT_EQ(recorder.told.size(), 5u);
    const QueueChange& inserted = recorder.told[2].Records().at(0);
    EXPECT_EQ(inserted.kind, QueueChangeKind::Added);
    EXPECT_EQ(inserted.position, 1);
    EXPECT_EQ(inserted.serial, c);
    const QueueChange& moved = recorder.told[3].Records().at(0);
    EXPECT_EQ(moved.kind, QueueChangeKind::Moved);
    EXPECT_EQ(moved.from, 2);
    EXPECT_EQ(moved.position, 1);
    EXPECT_EQ(moved.serial, b);
    const QueueChanges& removed = recorder.told[4];
    // The record still names a by its serial although the entry has left the queue. This one
    // removal changes the head, the next song and the count together.
    EXPECT_EQ(removed.Records().at(0).serial, a);
    EXPECT_TRUE(removed.HeadChanged());
    EXPECT_TRUE(removed.NextChanged());
    EXPECT_TRUE(removed.CountChanged());
    EXPECT_EQ(removed.CountBefore(), 3);
    EXPECT_EQ(queue.Head()->Serial, b);
    EXPECT_EQ(queue.IndexOf(c), 1);
    EXPECT_FALSE(queue.IndexOf(a).has_value());

    // What changes nothing is not told.
    EXPECT_FALSE(queue.Remove(5));
    EXPECT_FALSE(queue.Move(0, 7));
    EXPECT_TRUE(queue.Move(1, 1));
    {
        const PlayQueue::Batch nothing(queue);
    }
    EXPECT_EQ(recorder.told.size(), 5u);
}

TEST(PlayQueue, EveryEntryTakenInIsItsOwnAndCopiesDoNotChangeTheQueue)
{
    PlayQueue queue;
    const QueueEntry song = Entry("a");
    const quint64 first = queue.Append(song);
    const quint64 second = queue.Append(song);
    // The same song queued twice gets two serials, and neither is taken from the entry passed in,
    // so a serial names one place in the queue and not a file.
    EXPECT_NE(first, second);
    EXPECT_NE(first, song.Serial);
    // Head hands out a copy; changing it leaves the queue as it was, and changes must go through
    // the queue's own methods to be told.
    std::optional<QueueEntry> head = queue.Head();
    head->Title = QStringLiteral("changed");
    EXPECT_EQ(queue.At(0).Title, song.Title);
    EXPECT_TRUE(queue.HasFile(song.FileName));
    EXPECT_FALSE(queue.HasFile(song.FileName.toUpper())); // paths are case-sensitive
}

TEST(PlayQueue, ABatchIsToldOnceAtItsEndAndNestedBatchesAtTheOutermost)
{
    PlayQueue queue;
    // Loaded before the recorder listens, so the load is not among the changes it is told.
    queue.Load(Entries(3));
    Recorder recorder;
    queue.AddListener(&recorder);
    {
        PlayQueue::Batch outer(queue);
        queue.Remove(0);
        {
            PlayQueue::Batch inner(queue);
            queue.Append(Entry("x"));
        }
        // The inner batch has ended here, but the outer one is still open and holds everything
        // back until its own scope closes.
        EXPECT_TRUE(recorder.told.empty());
        queue.ClearWaiting();
    }
    ASSERT_EQ(recorder.told.size(), 1u);
    EXPECT_EQ(Kinds(recorder.told[0]),
              (std::vector{QueueChangeKind::Removed, QueueChangeKind::Added, QueueChangeKind::WaitingCleared}));
    // The count from before the outermost batch, not from before its last step. The queue went
    // from 3 entries to 2, back to 3 with x, and then to 1.
    EXPECT_EQ(recorder.told[0].CountBefore(), 3);
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_TRUE(recorder.told[0].HeadChanged());
}

TEST(PlayQueue, AChangeAListenerMakesIsToldAfterEveryListenerHeardTheFirst)
{
    PlayQueue queue;
    Recorder first, second;
    queue.AddListener(&first);
    queue.AddListener(&second);
    first.react = [&] {
        // The condition keeps the refill from feeding itself: when the refill is told in turn, the
        // count is 2 and nothing more is added.
        if (queue.Count() == 1)
            queue.Append(Entry("refill"));
    };
    const quint64 a = queue.Append(Entry("a"));
    // Both heard of the first append, then of the refill, each once.
    for (const Recorder* recorder : {&first, &second}) {
        ASSERT_EQ(recorder->told.size(), 2u);
        EXPECT_EQ(recorder->told[0].Records().at(0).serial, a);
        EXPECT_EQ(recorder->told[1].Records().at(0).position, 1);
    }
    // Only the first listener's counts are compared. By the time the second hears of a, the refill
    // may already be in the queue.
    EXPECT_EQ(first.counts, (std::vector{1, 2}));
    // A listener that goes while it is told hears nothing more.
    second.react = [&] { queue.RemoveListener(&second); };
    queue.Append(Entry("b"));
    queue.Append(Entry("c"));
    EXPECT_EQ(second.counts.size(), 3u);
    EXPECT_EQ(first.counts.size(), 4u);
}

TEST(PlayQueue, TheCapacityHoldsForEveryWayIn)
{
    PlayQueue queue;
    // Three entries too many. The load takes what fits and returns serials only for those, so the
    // list it returns can be shorter than the one passed in.
    std::vector<QueueEntry> many(std::size_t(kQueueCapacity) + 3);
    const std::vector<quint64> serials = queue.Load(many);
    EXPECT_EQ(queue.Count(), kQueueCapacity);
    EXPECT_EQ(serials.size(), std::size_t(kQueueCapacity));
    EXPECT_TRUE(queue.IsFull());
    // Serial 0 is the sign of a refused entry, for both ways of adding one.
    EXPECT_EQ(queue.Append(Entry("a")), 0u);
    EXPECT_EQ(queue.InsertNext(Entry("a")), 0u);
    EXPECT_EQ(queue.Count(), kQueueCapacity);
}

TEST(PlayQueue, AShuffleKeepsTheHeadAndTellsTheNewOrder)
{
    PlayQueue queue;
    queue.Load(Entries(6));
    Recorder recorder;
    queue.AddListener(&recorder);
    // A fixed seed makes each run shuffle alike. The checks below do not depend on the order it
    // gives, only on the record agreeing with the queue.
    std::mt19937 generator(11);
    queue.ShuffleWaiting(generator);
    ASSERT_EQ(recorder.told.size(), 1u);
    const QueueChange& shuffled = recorder.told[0].Records().at(0);
    ASSERT_EQ(shuffled.serials.size(), 5u);
    // The head is not part of the record, so its first serial belongs to place 1: 6 entries give 5
    // serials.
    for (int i = 1; i < queue.Count(); ++i)
        EXPECT_EQ(shuffled.serials[std::size_t(i - 1)], queue.At(i).Serial);
    EXPECT_EQ(queue.At(0), Entries(1)[0]);
    EXPECT_FALSE(recorder.told[0].HeadChanged());
    EXPECT_FALSE(recorder.told[0].CountChanged());
}
