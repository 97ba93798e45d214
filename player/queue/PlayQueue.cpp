/*
 * Keeps the queue's entries in order, index 0 being the head and the rest waiting, and tells
 * listeners what changed. A changing method checks its input, calls Opening() before it touches
 * m_entries and ends with Record(), which raises the version and tells the listeners unless a
 * Batch is open or a telling is under way. Changes held back that way arrive as one QueueChanges
 * with the head, next entry and count before and after. Steps left with WhenTold run after the
 * listeners. UsePlayQueue must come before the first ThePlayQueue().
 */
#include "player/queue/PlayQueue.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>

// Returns a copy, so the caller's entry outlasts later changes of the queue.
std::optional<QueueEntry> PlayQueue::Head() const
{
    if (m_entries.empty())
        return std::nullopt;
    return m_entries.front();
}

std::optional<QueueEntry> PlayQueue::Next() const
{
    if (m_entries.size() < 2)
        return std::nullopt;
    return m_entries[1];
}

bool PlayQueue::HasFile(const QString& fileName) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const QueueEntry& entry) {
        return entry.FileName.compare(fileName, Qt::CaseSensitive) == 0;
    });
}

// An entry keeps its serial while its index shifts, so a serial is what to hold on to across
// changes.
std::optional<int> PlayQueue::IndexOf(quint64 serial) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Serial == serial)
            return int(i);
    return std::nullopt;
}

bool PlayQueue::NextIsRandomPick() const { return m_entries.size() >= 2 && m_entries[1].RandomUpNext; }

// The fresh serial replaces whatever the caller's entry carried.
QueueEntry PlayQueue::Numbered(const QueueEntry& entry) const
{
    QueueEntry numbered = entry;
    numbered.Serial = NextQueueEntrySerial();
    return numbered;
}

// 0 stands for no entry here: with one song queued, the next serial in a QueueChanges is 0.
quint64 PlayQueue::SerialAt(int index) const
{
    return index >= 0 && index < Count() ? m_entries[std::size_t(index)].Serial : 0;
}

quint64 PlayQueue::Append(const QueueEntry& entry)
{
    if (IsFull())
        return 0;
    Opening();
    m_entries.push_back(Numbered(entry));
    // Read before Record, whose listeners may change the queue so that the last entry is another
    // one or gone.
    const quint64 serial = m_entries.back().Serial;
    Record({.kind = QueueChangeKind::Added, .position = Count() - 1, .serial = serial});
    return serial;
}

quint64 PlayQueue::InsertNext(const QueueEntry& entry)
{
    if (IsFull())
        return 0;
    const int at = m_entries.empty() ? 0 : 1;
    Opening();
    const auto placed = m_entries.insert(m_entries.begin() + at, Numbered(entry));
    // Taken before Record, since a listener's change could make `placed` invalid.
    const quint64 serial = placed->Serial;
    Record({.kind = QueueChangeKind::Added, .position = at, .serial = serial});
    return serial;
}

bool PlayQueue::Remove(int index)
{
    if (index < 0 || index >= Count())
        return false;
    const quint64 serial = SerialAt(index);
    Opening();
    m_entries.erase(m_entries.begin() + index);
    Record({.kind = QueueChangeKind::Removed, .position = index, .serial = serial});
    return true;
}

// `to` is the index after the entry was taken out: in A B C D, Move(1, 3) gives A C D B and
// Move(3, 1) gives A D B C. Moving an entry onto itself succeeds without a record, so no listener
// hears of it.
bool PlayQueue::Move(int from, int to)
{
    const int n = Count();
    if (from < 0 || from >= n || to < 0 || to >= n)
        return false;
    if (from == to)
        return true;
    Opening();
    QueueEntry moving = std::move(m_entries[std::size_t(from)]);
    m_entries.erase(m_entries.begin() + from);
    const quint64 serial = moving.Serial;
    m_entries.insert(m_entries.begin() + to, std::move(moving));
    Record({.kind = QueueChangeKind::Moved, .position = to, .from = from, .serial = serial});
    return true;
}

void PlayQueue::ClearWaiting()
{
    if (m_entries.size() < 2)
        return;
    Opening();
    m_entries.erase(m_entries.begin() + 1, m_entries.end());
    // The songs of a long queue are many small blocks: handed back at once.
    m_entries.shrink_to_fit();
    Record({.kind = QueueChangeKind::WaitingCleared, .position = 1});
}

void PlayQueue::ShuffleWaiting(std::mt19937& generator)
{
    // A single waiting song has only one order, so below three entries there is nothing to shuffle
    // or tell.
    if (m_entries.size() < 3)
        return;
    Opening();
    std::shuffle(m_entries.begin() + 1, m_entries.end(), generator);
    QueueChange change{.kind = QueueChangeKind::WaitingShuffled, .position = 1};
    change.serials.reserve(m_entries.size() - 1);
    for (std::size_t i = 1; i < m_entries.size(); ++i)
        change.serials.push_back(m_entries[i].Serial);
    Record(std::move(change));
}

// Replaces every entry, the head included, and drops what exceeds the capacity. The returned
// serials stand in the order of the entries taken; an empty list empties the queue and is still
// recorded.
std::vector<quint64> PlayQueue::Load(const std::vector<QueueEntry>& entries)
{
    const std::size_t taken = std::min(entries.size(), std::size_t(kQueueCapacity));
    Opening();
    std::vector<QueueEntry> loaded;
    loaded.reserve(taken);
    QueueChange change{.kind = QueueChangeKind::Loaded};
    change.serials.reserve(taken);
    for (std::size_t i = 0; i < taken; ++i) {
        loaded.push_back(Numbered(entries[i]));
        change.serials.push_back(loaded.back().Serial);
    }
    m_entries = std::move(loaded);
    std::vector<quint64> serials = change.serials;
    Record(std::move(change));
    return serials;
}

void PlayQueue::Opening()
{
    // The first change of a round notes what stood before it.
    if (m_pending)
        return;
    m_pending.emplace();
    m_pending->m_headBefore = SerialAt(0);
    m_pending->m_nextBefore = SerialAt(1);
    m_pending->m_countBefore = Count();
}

// Relies on Opening() having filled m_pending, which is used here without a test.
void PlayQueue::Record(QueueChange change)
{
    ++m_version;
    m_pending->m_records.push_back(std::move(change));
    TellIfDone();
}

void PlayQueue::WhenTold(std::function<void()> step)
{
    if (m_batchDepth > 0 || m_telling) {
        m_afterTold.push_back(std::move(step));
        return;
    }
    step();
}

void PlayQueue::TellIfDone()
{
    if (m_batchDepth > 0 || m_telling)
        return;
    m_telling = true;
    // A listener may change the queue itself. Its Opening() starts a new round and its Record()
    // returns early because m_telling is set, so this loop tells that round next.
    while (m_pending) {
        QueueChanges changes = std::move(*m_pending);
        // A moved-from optional still counts as filled; without the reset the loop would not end
        // and a listener's change would join the old round.
        m_pending.reset();
        changes.m_headAfter = SerialAt(0);
        changes.m_nextAfter = SerialAt(1);
        changes.m_countAfter = Count();
        // By index: a listener may add or remove listeners while it runs.
        for (std::size_t i = 0; i < m_listeners.size(); ++i)
            if (QueueListener* listener = m_listeners[i])
                listener->QueueChanged(*this, changes);
    }
    // Drops the entries RemoveListener set to null during the telling.
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), nullptr), m_listeners.end());
    // Cleared before the steps run, so that a change made by a step is told at once.
    m_telling = false;
    // Taken first: a step may open a batch of its own, or wait for the
    // patron while songs end.
    std::vector<std::function<void()>> steps = std::exchange(m_afterTold, {});
    for (std::function<void()>& step : steps)
        step();
}

PlayQueue::Batch::Batch(PlayQueue& queue) : m_queue(queue) { ++m_queue.m_batchDepth; }

// Batches nest: only the end of the outermost one tells. With no change pending no listener is
// called, but waiting steps still run.
PlayQueue::Batch::~Batch()
{
    --m_queue.m_batchDepth;
    m_queue.TellIfDone();
}

// Null and a listener already present are ignored. One added during a telling goes at the end of
// the list and is reached in the same pass.
void PlayQueue::AddListener(QueueListener* listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void PlayQueue::RemoveListener(QueueListener* listener)
{
    // Marked, not erased: the queue may be telling its listeners now.
    std::replace(m_listeners.begin(), m_listeners.end(), listener, static_cast<QueueListener*>(nullptr));
    // Erasing during a telling would shift the indexes and make the loop skip a listener, so
    // TellIfDone clears up afterwards.
    if (!m_telling)
        m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), nullptr), m_listeners.end());
}

namespace {
PlayQueue* gPlayQueue = nullptr;
}

PlayQueue& ThePlayQueue()
{
    // qFatal ends the program, so the null pointer is never dereferenced.
    if (!gPlayQueue)
        qFatal("the play queue is used before the program's assembly handed it in");
    return *gPlayQueue;
}

// Stores the pointer without taking ownership; the queue has to outlive its use through
// ThePlayQueue().
void UsePlayQueue(PlayQueue* queue) { gPlayQueue = queue; }
