#pragma once
// The play queue: entry 0 is the song playing, entry 1 the next. The queue
// owns its entries; nothing else holds or changes a list of them. Every
// finished change is told to the queue's listeners once, with a record of
// what changed, where and which entry; the changes made inside a batch are
// told together when the batch ends.
#include "player/queue/QueueEntry.h"

#include <QString>

#include <functional>
#include <optional>
#include <random>
#include <vector>

// The most entries the queue holds (weeks of music): adding, importing and
// restoring stop there, so that no change of the queue, and no save of it,
// grows without bound.
inline constexpr int kQueueCapacity = 10000;

enum class QueueChangeKind {
    Added,           // one entry went in at `position`
    Removed,         // the entry at `position` went
    Moved,           // the entry at `from` went to `position`
    WaitingCleared,  // every entry after entry 0 went
    WaitingShuffled, // entries 1.. are now `serials`, in this order
    Loaded,          // the whole queue is now `serials`, in this order
};

struct QueueChange {
    QueueChangeKind kind = QueueChangeKind::Added;
    int position = 0;
    int from = 0;
    quint64 serial = 0;           // the entry of Added, Removed and Moved
    std::vector<quint64> serials; // the entries of WaitingShuffled and Loaded
};

// What one finished change, or one batch of them, did: the records in the
// order of the changes, and how the head, the next song and the count
// compare with before.
class QueueChanges {
public:
    const std::vector<QueueChange>& Records() const { return m_records; }
    bool Empty() const { return m_records.empty(); }
    // Entry 0 (entry 1) is another entry than before, or there is none now
    // where there was one, or the other way round.
    bool HeadChanged() const { return m_headBefore != m_headAfter; }
    bool NextChanged() const { return m_nextBefore != m_nextAfter; }
    bool CountChanged() const { return m_countBefore != m_countAfter; }
    int CountBefore() const { return m_countBefore; }

private:
    friend class PlayQueue;
    std::vector<QueueChange> m_records;
    quint64 m_headBefore = 0, m_headAfter = 0;
    quint64 m_nextBefore = 0, m_nextAfter = 0;
    int m_countBefore = 0, m_countAfter = 0;
};

class PlayQueue;

// Told once per finished change (or batch), after the queue holds it. A
// listener may change the queue itself (or let events run that do): that
// change is told after every listener has heard of the one before, so a
// listener told later in the round may already see it in the queue.
class QueueListener {
public:
    virtual ~QueueListener() = default;
    virtual void QueueChanged(const PlayQueue& queue, const QueueChanges& changes) = 0;
};

class PlayQueue {
public:
    PlayQueue() = default;
    PlayQueue(const PlayQueue&) = delete;
    PlayQueue& operator=(const PlayQueue&) = delete;

    // --- reading ---------------------------------------------------------
    // Entries, the song playing included.
    int Count() const { return int(m_entries.size()); }
    bool Empty() const { return m_entries.empty(); }
    bool IsFull() const { return Count() >= kQueueCapacity; }
    // The entry at `index`, which must be in range.
    const QueueEntry& At(int index) const { return m_entries[std::size_t(index)]; }
    // Entry 0 and entry 1, or nothing.
    std::optional<QueueEntry> Head() const;
    std::optional<QueueEntry> Next() const;
    // True when an entry, entry 0 included, has exactly this file name (case
    // counts: Linux paths are case-sensitive).
    bool HasFile(const QString& fileName) const;
    // Where the entry with this serial stands.
    std::optional<int> IndexOf(quint64 serial) const;
    // Entry 1 is random mode's pre-pick.
    bool NextIsRandomPick() const;
    // A number that grows with every change: equal numbers, the same queue.
    quint64 Version() const { return m_version; }
    const std::vector<QueueEntry>& Entries() const { return m_entries; }

    // --- changing --------------------------------------------------------
    // Each entry taken in gets a serial of its own, even one handed in
    // twice. A full queue takes nothing: 0.
    quint64 Append(const QueueEntry& entry);
    // As entry 1 (into an empty queue as entry 0).
    quint64 InsertNext(const QueueEntry& entry);
    // False, and nothing changes, out of range.
    bool Remove(int index);
    bool Move(int from, int to);
    // Every entry after entry 0.
    void ClearWaiting();
    // Entries 1..n-1 in a uniformly random order; entry 0 stays.
    void ShuffleWaiting(std::mt19937& generator);
    // The whole queue replaced by the first kQueueCapacity of `entries`;
    // returns the serials given to them, in order.
    std::vector<quint64> Load(const std::vector<QueueEntry>& entries);

    // Changes made while a batch lives are told once, when the outermost
    // batch ends.
    class Batch {
    public:
        explicit Batch(PlayQueue& queue);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PlayQueue& m_queue;
    };

    // Runs `step` once every change made so far has been told: at once
    // when no batch is open and no change is being told, else when the
    // outermost batch ends and its change is told. For what lets the
    // patron wait (a modal notice), during which a song may end: that song
    // is saved, redrawn and counted as it ends.
    void WhenTold(std::function<void()> step);

    // Listeners hear in the order they were added; adding one twice adds it
    // once.
    void AddListener(QueueListener* listener);
    void RemoveListener(QueueListener* listener);

private:
    void Opening();
    void Record(QueueChange change);
    void TellIfDone();
    quint64 SerialAt(int index) const;
    QueueEntry Numbered(const QueueEntry& entry) const;

    std::vector<QueueEntry> m_entries;
    quint64 m_version = 0;
    std::vector<QueueListener*> m_listeners;
    int m_batchDepth = 0;
    bool m_telling = false;
    std::optional<QueueChanges> m_pending;
    std::vector<std::function<void()>> m_afterTold;
};

// The queue the player plays from. The program's assembly makes it, hands
// it in here and registers its listeners; code that reads or changes the
// queue takes it from here.
PlayQueue& ThePlayQueue();
void UsePlayQueue(PlayQueue* queue);
