#include "player/queue/QueueTable.h"

#include "common/Database.h"
#include "common/TextHelpers.h"
#include "common/WriteFailures.h"
#include "player/queue/QueuePlayback.h"
#include "player/queue/QueueSeams.h"
#include "player/queue/QueueStore.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace {

// Room left between the QueueIDs of a whole write, for songs put in
// between later (PLAY NEXT, a move) without touching their neighbours.
constexpr qint64 kQueueIdGap = 1024;

// Seconds are stored as a whole number; a text that is no number counts 0.
qint64 SecondsValue(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? qint64(std::nearbyint(value)) : 0;
}

const QString kInsert = QStringLiteral(
    "INSERT INTO Queue(QueueID, ArtistTitle, FileName, ImageFile, Artist, Title, Album, Duration, Seconds, "
    "CDYear, BandName, Genre, CommentTitle, CommentText, SongYear, AutoPicked) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

const QString kDeleteAll = QStringLiteral("DELETE FROM Queue");
const QString kDeleteRow = QStringLiteral("DELETE FROM Queue WHERE QueueID = ?");

// One write of the queue table; a failure is reported as every write's is
// (a full disk once, on the status line).
bool WriteQueue(const QString& sql, const SqlParams& params = {})
{
    const DbResult<int> result = CommandDatabase(sql, Db::Main, params);
    if (!result.Ok())
        ReportCommandError(result.error, sql);
    return result.Ok();
}

// The mark of a random or Auto DJ pick is kept in a column that databases
// from before it lack, and a row is found by its QueueID through an index
// they lack too: both are added the first time the queue is saved.
// The table last given that shape (a rolled-back save forgets it).
QString gShapedPath;
quint64 gShapedGeneration = 0;

bool EnsureQueueTableShape()
{
    const QString path = DatabasePath(Db::Main, false);
    if (path == gShapedPath && SchemaGeneration() == gShapedGeneration)
        return true;
    const DbResult<Recordset> probe = QueryDatabase(
        QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('Queue') WHERE name = 'AutoPicked' COLLATE NOCASE"),
        Db::Main);
    const bool hasMark = probe.Ok() && probe.value->Field(0).toInt() > 0;
    if (!hasMark && !WriteQueue(QStringLiteral("ALTER TABLE Queue ADD COLUMN AutoPicked INTEGER")))
        return false;
    if (!WriteQueue(QStringLiteral("CREATE INDEX IF NOT EXISTS QueueOrder ON Queue(QueueID)")))
        return false;
    gShapedPath = path;
    gShapedGeneration = SchemaGeneration();
    return true;
}

bool InsertRow(const QueueEntry& e, qint64 queueId)
{
    const SqlParams params{queueId,    e.ArtistTitle, e.FileName, e.ImageFile,   e.Artist,
                           e.Title,    e.Album,       e.Duration, SecondsValue(e.Seconds),
                           e.CDYear,   e.BandName,    e.Genre,    e.CommentTitle, e.CommentText,
                           e.SongYear, e.AutoPicked ? 1 : 0};
    return WriteQueue(kInsert, params);
}

int SavedRowCount()
{
    const DbResult<Recordset> count = QueryDatabase(QStringLiteral("SELECT COUNT(*) FROM Queue"), Db::Main);
    return count.Ok() ? count.value->Field(0).toInt() : -1;
}

// What the table holds, as far as this program wrote or read it: the rows
// of the last save, or nothing known (the next save writes everything).
struct TableState {
    QString path;
    bool known = false;
    std::vector<SavedQueueRow> rows;
};
TableState gTable;

bool KnownFor(const QString& path) { return gTable.known && gTable.path == path; }

// A failed save (reported by the data layer) is made good by the next one,
// which writes the whole queue again.
bool gLastSaveFailed = false;

// Runs the plan inside the caller's transaction; a table that does not
// then hold one row per entry (changed behind the program's back) is
// written again whole.
bool ApplyPlan(const QueueSavePlan& plan)
{
    const int n = QueueCount();
    if (!plan.RewriteAll) {
        for (qint64 id : plan.Deletes)
            if (!WriteQueue(kDeleteRow, {id}))
                return false;
        for (int i : plan.Inserts)
            if (!InsertRow(gQueue[std::size_t(i)], plan.QueueIDs[std::size_t(i)]))
                return false;
        if (SavedRowCount() == n)
            return true;
    }
    if (!WriteQueue(kDeleteAll))
        return false;
    for (int i = 0; i < n; ++i)
        if (!InsertRow(gQueue[std::size_t(i)], plan.QueueIDs[std::size_t(i)]))
            return false;
    return true;
}

QueueSavePlan WholeWrite(std::size_t n)
{
    QueueSavePlan plan;
    plan.RewriteAll = true;
    for (std::size_t i = 0; i < n; ++i)
        plan.QueueIDs.push_back(qint64(i + 1) * kQueueIdGap);
    return plan;
}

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

} // namespace

QueueSavePlan PlanQueueSave(const std::vector<SavedQueueRow>& saved, const std::vector<QueueEntry>& queue)
{
    const std::size_t n = queue.size();
    std::unordered_map<quint64, int> positionOf;
    for (std::size_t i = 0; i < n; ++i)
        if (!positionOf.emplace(queue[i].Serial, int(i)).second)
            return WholeWrite(n); // one entry twice: rows cannot be told apart
    std::unordered_map<quint64, qint64> idOf;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (i > 0 && saved[i].QueueID <= saved[i - 1].QueueID)
            return WholeWrite(n);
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
            return WholeWrite(n);
        for (qint64 j = 0; j < k; ++j) {
            qint64 id = 0;
            if (low && high)
                id = *low + (*high - *low) * (j + 1) / (k + 1);
            else if (low)
                id = *low + (j + 1) * kQueueIdGap;
            else if (high)
                id = *high - (k - j) * kQueueIdGap;
            else
                id = (j + 1) * kQueueIdGap;
            plan.QueueIDs[i + std::size_t(j)] = id;
            plan.Inserts.push_back(int(i + std::size_t(j)));
        }
        i = end;
    }
    if (plan.Deletes.size() + plan.Inserts.size() > n)
        return WholeWrite(n);
    return plan;
}

void ClearQueueTable()
{
    const QString path = DatabasePath(Db::Main, false);
    const bool cleared = WriteQueue(kDeleteAll);
    gTable = {path, cleared, {}};
}

namespace {

bool WriteQueueRows()
{
    const QString path = DatabasePath(Db::Main, false);
    const QueueSavePlan plan = KnownFor(path) ? PlanQueueSave(gTable.rows, gQueue) : WholeWrite(gQueue.size());
    if (!plan.RewriteAll && plan.Deletes.empty() && plan.Inserts.empty())
        return true; // nothing changed since the last save
    // One transaction: a failure anywhere keeps the rows of the last save.
    DbTransaction transaction(Db::Main);
    if (!transaction.IsActive() || !EnsureQueueTableShape() || !ApplyPlan(plan) || !transaction.Commit()) {
        gTable.known = false;
        gShapedPath.clear();
        return false;
    }
    std::vector<SavedQueueRow> rows;
    rows.reserve(gQueue.size());
    for (std::size_t i = 0; i < gQueue.size(); ++i)
        rows.push_back({gQueue[i].Serial, plan.QueueIDs[i]});
    gTable = {path, true, std::move(rows)};
    return true;
}

} // namespace

bool SaveQueueTable()
{
    const bool saved = WriteQueueRows();
    if (saved && gLastSaveFailed)
        NoteRecoveredWrite();
    gLastSaveFailed = !saved;
    return saved;
}

void LoadQueueTable()
{
    auto rows = GetRecordset(QStringLiteral("SELECT * FROM Queue ORDER BY QueueID"), Db::Main);
    if (!rows)
        return;
    if (rows->Bof() || rows->Eof()) {
        gTable = {DatabasePath(Db::Main, false), true, {}};
        return;
    }
    // The rows read are what the table holds, so the next save writes only
    // what changes; QueueIDs that do not rise (a table written elsewhere)
    // leave that unknown, and the next save writes everything.
    TableState read{DatabasePath(Db::Main, false), true, {}};
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
        const auto text = [&](const char* name) { return NullToString(rows->Field(QLatin1String(name))); };
        QueueEntry entry;
        entry.ArtistTitle = text("ArtistTitle");
        entry.FileName = text("FileName");
        entry.ImageFile = text("ImageFile");
        entry.Artist = text("Artist");
        entry.Title = text("Title");
        entry.Album = text("Album");
        entry.Duration = text("Duration");
        entry.Seconds = QString::number(qint64(NullToNumber(rows->Field(QStringLiteral("Seconds")))));
        entry.CDYear = text("CDYear");
        entry.BandName = text("BandName");
        entry.Genre = text("Genre");
        entry.CommentTitle = text("CommentTitle");
        entry.CommentText = text("CommentText");
        entry.SongYear = text("SongYear");
        // A database from before the mark holds no such column: a patron's pick.
        entry.AutoPicked = NullToNumber(rows->Field(QStringLiteral("AutoPicked"))) != 0;
        AppendQueueEntry(entry);

        const QVariant id = rows->Field(QStringLiteral("QueueID"));
        bool whole = false;
        const qint64 queueId = id.toLongLong(&whole);
        if (id.isNull() || !whole || (!read.rows.empty() && queueId <= read.rows.back().QueueID))
            read.known = false;
        read.rows.push_back({gQueue.back().Serial, queueId});
    }
    gTable = read.known ? std::move(read) : TableState{};
    if (QueueCount() > 0)
        StartQueueHead();
}
