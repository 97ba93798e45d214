#include "player/queue/QueueSavePlans.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

// Room left between the QueueIDs of a whole write, for songs put in
// between later (PLAY NEXT, a move) without touching their neighbours.
constexpr qint64 kQueueIdGap = 1024;

// The positions whose old QueueIDs already rise in queue order, as many as
// can be kept (the longest increasing run of them).
std::vector<bool> KeptPositions(const std::vector<std::optional<qint64>>& oldIds)
{
    const std::size_t n = oldIds.size();
    std::vector<int> tails;        // position ending the best run of each length
    std::vector<int> before(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        if (!oldIds[i])
            continue;
        const qint64 id = *oldIds[i];
        const auto at = std::lower_bound(tails.begin(), tails.end(), id,
                                         [&](int pos, qint64 value) { return *oldIds[std::size_t(pos)] < value; });
        if (at != tails.begin())
            before[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(int(i));
        else
            *at = int(i);
    }
    std::vector<bool> kept(n, false);
    for (int pos = tails.empty() ? -1 : tails.back(); pos >= 0; pos = before[std::size_t(pos)])
        kept[std::size_t(pos)] = true;
    return kept;
}


// The QueueID of place j of `places` rows put between two QueueIDs (which
// leave room for them), or a gap apart after the one, before the other, or
// from the start.
qint64 SpreadQueueId(std::optional<qint64> low, std::optional<qint64> high, qint64 j, qint64 places)
{
    if (low && high)
        return *low + (*high - *low) * (j + 1) / (places + 1);
    if (low)
        return *low + (j + 1) * kQueueIdGap;
    if (high)
        return *high - (places - j) * kQueueIdGap;
    return (j + 1) * kQueueIdGap;
}

// The rows of the table replayed through a change's records: where each
// entry's row stands and with which QueueID, and the QueueID each row had
// before the change first touched it (none for a row the change made).
class Replay {
public:
    explicit Replay(std::vector<SavedQueueRow> rows) : m_rows(std::move(rows)) {}

    void Apply(const QueueChange& change)
    {
        switch (change.kind) {
        case QueueChangeKind::Added:
            if (change.position < 0 || change.position > Size())
                return Broken();
            Insert(change.position, change.serial);
            return;
        case QueueChangeKind::Removed:
            if (!Holds(change.position, change.serial))
                return Broken();
            Touch(m_rows[std::size_t(change.position)]);
            m_rows.erase(m_rows.begin() + change.position);
            return;
        case QueueChangeKind::Moved:
            if (!Holds(change.from, change.serial) || change.position < 0 || change.position >= Size())
                return Broken();
            Touch(m_rows[std::size_t(change.from)]);
            m_rows.erase(m_rows.begin() + change.from);
            Insert(change.position, change.serial);
            return;
        case QueueChangeKind::WaitingCleared:
            for (std::size_t i = 1; i < m_rows.size(); ++i)
                Touch(m_rows[i]);
            if (m_rows.size() > 1)
                m_rows.resize(1);
            return;
        case QueueChangeKind::WaitingShuffled:
            if (m_rows.size() != change.serials.size() + 1)
                return Broken();
            // The QueueIDs stay in their places: a row changes only where
            // another entry now stands. Every such row is noted before any
            // entry moves, so that an entry moved into a row is not taken
            // for a new one before its own old row is noted for deleting.
            for (std::size_t i = 1; i < m_rows.size(); ++i)
                if (m_rows[i].Serial != change.serials[i - 1])
                    Touch(m_rows[i]);
            for (std::size_t i = 1; i < m_rows.size(); ++i) {
                if (m_rows[i].Serial == change.serials[i - 1])
                    continue;
                m_touched.try_emplace(change.serials[i - 1], Before{});
                m_rows[i].Serial = change.serials[i - 1];
            }
            return;
        case QueueChangeKind::Loaded:
            // A queue put in whole is written whole (PlanQueueChanges).
            return Broken();
        }
    }

    // The deletes and inserts that take the table from the rows before to
    // the rows now; false when the rows do not stand as the queue does.
    bool Plan(const std::vector<QueueEntry>& queue, QueueSavePlan& plan)
    {
        if (m_broken || m_rows.size() != queue.size())
            return false;
        plan.QueueIDs.resize(m_rows.size());
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].Serial != queue[i].Serial)
                return false;
            plan.QueueIDs[i] = m_rows[i].QueueID;
            const auto touched = m_touched.find(m_rows[i].Serial);
            if (touched == m_touched.end())
                continue;
            touched->second.kept = touched->second.id == m_rows[i].QueueID;
            if (!touched->second.kept)
                plan.Inserts.push_back(int(i));
        }
        for (const auto& [serial, before] : m_touched)
            if (before.id && !before.kept)
                plan.Deletes.push_back(*before.id);
        return true;
    }

private:
    struct Before {
        std::optional<qint64> id;
        bool kept = false;
    };

    int Size() const { return int(m_rows.size()); }
    bool Holds(int position, quint64 serial) const
    {
        return position >= 0 && position < Size() && m_rows[std::size_t(position)].Serial == serial;
    }
    void Broken() { m_broken = true; }
    // The first touch keeps the QueueID the row had before the change.
    void Touch(const SavedQueueRow& row) { m_touched.try_emplace(row.Serial, Before{row.QueueID}); }

    // A new row at `position`, with a QueueID between its neighbours'. Where
    // they leave no room, the rows around the place are spread over the room
    // of a wider stretch, which grows until it has enough.
    void Insert(int position, quint64 serial)
    {
        m_touched.try_emplace(serial, Before{});
        for (int reach = 0;; reach = reach == 0 ? 1 : reach * 2) {
            const int lo = std::max(0, position - reach);
            const int hi = std::min(Size(), position + reach);
            const std::optional<qint64> low =
                lo > 0 ? std::optional(m_rows[std::size_t(lo - 1)].QueueID) : std::nullopt;
            const std::optional<qint64> high =
                hi < Size() ? std::optional(m_rows[std::size_t(hi)].QueueID) : std::nullopt;
            const qint64 places = hi - lo + 1;
            if (low && high && *high - *low <= places)
                continue;
            m_rows.insert(m_rows.begin() + position, {serial, 0});
            for (qint64 j = 0; j < places; ++j) {
                const qint64 id = SpreadQueueId(low, high, j, places);
                SavedQueueRow& row = m_rows[std::size_t(lo + j)];
                if (row.Serial != serial && row.QueueID != id)
                    Touch(row);
                row.QueueID = id;
            }
            return;
        }
    }

    std::vector<SavedQueueRow> m_rows;
    std::unordered_map<quint64, Before> m_touched;
    bool m_broken = false;
};

} // namespace

QueueSavePlan WholeQueueWrite(std::size_t n)
{
    QueueSavePlan plan;
    plan.RewriteAll = true;
    for (std::size_t i = 0; i < n; ++i)
        plan.QueueIDs.push_back(qint64(i + 1) * kQueueIdGap);
    return plan;
}

QueueSavePlan PlanQueueChanges(const std::vector<SavedQueueRow>& saved, const QueueChanges& changes,
                               const std::vector<QueueEntry>& queue)
{
    const auto& records = changes.Records();
    if (std::any_of(records.begin(), records.end(),
                    [](const QueueChange& change) { return change.kind == QueueChangeKind::Loaded; }))
        return WholeQueueWrite(queue.size());
    Replay replay(saved);
    for (const QueueChange& change : records)
        replay.Apply(change);
    QueueSavePlan plan;
    // Records that do not fit the rows (a table this program did not write
    // as it thinks) are not trusted: the queue is compared instead.
    if (!replay.Plan(queue, plan))
        return PlanQueueSave(saved, queue);
    // As much to write as the whole queue: one delete and the inserts.
    if (plan.Deletes.size() + plan.Inserts.size() > std::max<std::size_t>(queue.size(), 1))
        return WholeQueueWrite(queue.size());
    return plan;
}

QueueSavePlan PlanQueueSave(const std::vector<SavedQueueRow>& saved, const std::vector<QueueEntry>& queue)
{
    const std::size_t n = queue.size();
    std::unordered_map<quint64, int> positionOf;
    for (std::size_t i = 0; i < n; ++i)
        if (!positionOf.emplace(queue[i].Serial, int(i)).second)
            return WholeQueueWrite(n); // one entry twice: rows cannot be told apart
    std::unordered_map<quint64, qint64> idOf;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (i > 0 && saved[i].QueueID <= saved[i - 1].QueueID)
            return WholeQueueWrite(n);
        idOf.emplace(saved[i].Serial, saved[i].QueueID);
    }
    std::vector<std::optional<qint64>> oldIds(n);
    for (std::size_t i = 0; i < n; ++i)
        if (const auto found = idOf.find(queue[i].Serial); found != idOf.end())
            oldIds[i] = found->second;
    const std::vector<bool> kept = KeptPositions(oldIds);

    QueueSavePlan plan;
    for (const SavedQueueRow& row : saved) {
        const auto at = positionOf.find(row.Serial);
        if (at == positionOf.end() || !kept[std::size_t(at->second)])
            plan.Deletes.push_back(row.QueueID);
    }
    // New QueueIDs for each run of positions between two kept ones, spread
    // over the room their QueueIDs leave.
    plan.QueueIDs.resize(n);
    std::size_t i = 0;
    while (i < n) {
        if (kept[i]) {
            plan.QueueIDs[i] = *oldIds[i];
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && !kept[end])
            ++end;
        const qint64 k = qint64(end - i);
        const std::optional<qint64> low = i > 0 ? std::optional(plan.QueueIDs[i - 1]) : std::nullopt;
        const std::optional<qint64> high = end < n ? std::optional(*oldIds[end]) : std::nullopt;
        if (low && high && *high - *low <= k)
            return WholeQueueWrite(n);
        for (qint64 j = 0; j < k; ++j) {
            const qint64 id = SpreadQueueId(low, high, j, k);
            plan.QueueIDs[i + std::size_t(j)] = id;
            plan.Inserts.push_back(int(i + std::size_t(j)));
        }
        i = end;
    }
    if (plan.Deletes.size() + plan.Inserts.size() > n)
        return WholeQueueWrite(n);
    return plan;
}

