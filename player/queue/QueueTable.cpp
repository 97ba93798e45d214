#include "player/queue/QueueTable.h"

#include "common/DamagedDatabase.h"
#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SqlText.h"
#include "common/TextHelpers.h"
#include "common/WriteFailures.h"
#include "player/queue/QueueSavePlans.h"
#include "player/queue/QueueStore.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Seconds are stored as a whole number; a text that is no number counts 0.
qint64 SecondsValue(const QString& text) { return qint64(std::nearbyint(TextToNumber(text))); }

const QString kInsert = QStringLiteral(
    "INSERT INTO Queue(QueueID, ArtistTitle, FileName, ImageFile, Artist, Title, Album, Duration, Seconds, "
    "CDYear, BandName, Genre, CommentTitle, CommentText, SongYear, AutoPicked, RandomUpNext, Credits) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

const QString kDeleteAll = QStringLiteral("DELETE FROM Queue");
const QString kDeleteRow = QStringLiteral("DELETE FROM Queue WHERE QueueID = ?");

// Why the last write of the queue table failed.
DbError gWriteFailure(Db::Main);

// One write of the queue table; a failure is reported as every write's is
// (a full disk once, on the status line).
bool WriteQueue(const QString& sql, const SqlParams& params = {})
{
    const DbResult<int> result = CommandDatabase(sql, Db::Main, params);
    if (!result.Ok()) {
        gWriteFailure = result.error;
        ReportCommandError(result.error, sql);
    }
    return result.Ok();
}

// A save that failed because of the store (another program holds the file,
// the folder cannot be written, the disk is full) is tried again a little
// later while it is owed, so that a power cut after the store came back
// does not bring back an older queue. A damaged file is written no more,
// and a statement the table refuses would only be refused again.
constexpr int kSaveRetryMs = 5000;

bool TriedAgainLater(const DbError& failure)
{
    return !IsKnownDamagedDatabase(DatabasePath(Db::Main, false))
           && (failure.InUse() || failure.ReadOnly() || failure.DiskFull());
}

WriteRetry& SaveRetry()
{
    static WriteRetry retry(kSaveRetryMs, [] { RetryQueueSave(); });
    return retry;
}

// The marks of a random or Auto DJ pick and a pick's charge are kept in
// columns that databases from before them lack, and a row is found by its QueueID through an index
// they lack too: all are added the first time the queue is saved.
// The table last given that shape (a rolled-back save forgets it).
QString gShapedPath;
quint64 gShapedGeneration = 0;

bool EnsureColumn(const char* column)
{
    const DbResult<Recordset> probe =
        QueryDatabase(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('Queue') WHERE name = ? COLLATE NOCASE"),
                      Db::Main, {QString::fromLatin1(column)});
    if (probe.Ok() && probe.value->Field(0).toInt() > 0)
        return true;
    // The column name is one of ours, never outside text.
    return WriteQueue(QStringLiteral("ALTER TABLE Queue ADD COLUMN %1 INTEGER").arg(QLatin1String(column)));
}

bool EnsureQueueTableShape()
{
    const QString path = DatabasePath(Db::Main, false);
    if (path == gShapedPath && SchemaGeneration() == gShapedGeneration)
        return true;
    if (!EnsureColumn("AutoPicked") || !EnsureColumn("RandomUpNext") || !EnsureColumn("Credits"))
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
                           e.SongYear, e.AutoPicked ? 1 : 0, e.RandomUpNext ? 1 : 0, e.Credits};
    return WriteQueue(kInsert, params);
}

int SavedRowCount()
{
    const DbResult<Recordset> count = QueryDatabase(QStringLiteral("SELECT COUNT(*) FROM Queue"), Db::Main);
    return count.Ok() ? count.value->Field(0).toInt() : -1;
}

// Runs the plan inside the caller's transaction; a table that does not
// then hold one row per entry (changed behind the program's back) is
// written again whole.
bool ApplyPlan(const QueueSavePlan& plan, const std::vector<QueueEntry>& queue)
{
    const int n = int(queue.size());
    if (!plan.RewriteAll) {
        for (qint64 id : plan.Deletes)
            if (!WriteQueue(kDeleteRow, {id}))
                return false;
        for (int i : plan.Inserts)
            if (!InsertRow(queue[std::size_t(i)], plan.QueueIDs[std::size_t(i)]))
                return false;
        if (SavedRowCount() == n)
            return true;
    }
    if (!WriteQueue(kDeleteAll))
        return false;
    for (int i = 0; i < n; ++i)
        if (!InsertRow(queue[std::size_t(i)], plan.QueueIDs[std::size_t(i)]))
            return false;
    return true;
}

} // namespace

// Writes the queue's changes, and is what the rest of the program knows of
// the table: the rows of the last save, or nothing known (the next save
// writes everything).
class QueueTableSaver::Rows {
public:
    void QueueChanged(const PlayQueue& queue, const QueueChanges& changes)
    {
        if (m_loading) {
            TakeLoadedRows(changes);
            if (m_known)
                return;
        }
        if (!gblnSaveQueue) {
            // Not written: what the table holds is no longer known.
            m_known = false;
            return;
        }
        Save(queue.Entries(), &changes);
    }

    bool Save(const std::vector<QueueEntry>& queue, const QueueChanges* changes)
    {
        const QString path = DatabasePath(Db::Main, false);
        const bool known = m_known && m_path == path;
        const QueueSavePlan plan = !known ? WholeQueueWrite(queue.size())
                                   : changes && !m_lastFailed ? PlanQueueChanges(m_rows, *changes, queue)
                                                              : PlanQueueSave(m_rows, queue);
        bool saved = true;
        if (plan.RewriteAll || !plan.Deletes.empty() || !plan.Inserts.empty())
            saved = Write(path, plan, queue);
        if (saved && m_lastFailed) {
            NoteRecoveredWrite();
            if (m_owed)
                ShowStatus(kQueueSavedStatus);
        }
        m_lastFailed = !saved;
        m_owed = !saved && TriedAgainLater(m_failure);
        if (m_owed) {
            ShowStatus(kQueueNotSavedStatus);
            SaveRetry().Schedule();
        }
        return saved;
    }

    // A save failed for the store and the queue has not been saved since.
    bool Owed() const { return m_owed && gblnSaveQueue; }

    bool Tracks() const { return m_known && m_path == DatabasePath(Db::Main, false); }

    void Cleared(bool cleared)
    {
        m_path = DatabasePath(Db::Main, false);
        m_known = cleared;
        m_rows.clear();
    }

    // A load puts rows the table holds in the queue: they are not written
    // again. `known`: their QueueIDs rise, and they are all the table holds.
    void ExpectLoad(std::vector<qint64> queueIds, bool known)
    {
        m_loading = true;
        m_loadIds = std::move(queueIds);
        m_loadKnown = known;
    }

private:
    void TakeLoadedRows(const QueueChanges& changes)
    {
        m_loading = false;
        const auto& records = changes.Records();
        const bool one = records.size() == 1 && records.front().kind == QueueChangeKind::Loaded &&
                         records.front().serials.size() == m_loadIds.size();
        m_path = DatabasePath(Db::Main, false);
        m_known = one && m_loadKnown;
        m_rows.clear();
        if (m_known)
            for (std::size_t i = 0; i < m_loadIds.size(); ++i)
                m_rows.push_back({records.front().serials[i], m_loadIds[i]});
        m_loadIds.clear();
    }

    bool Write(const QString& path, const QueueSavePlan& plan, const std::vector<QueueEntry>& queue)
    {
        // One transaction: a failure anywhere keeps the rows of the last save,
        // which the next save compares the queue with.
        DbTransaction transaction(Db::Main);
        // A file that cannot even begin one (damaged, held) is said as every
        // write's failure is.
        if (!transaction.IsActive())
            ReportCommandError(transaction.Error(), QStringLiteral("BEGIN IMMEDIATE"));
        if (!transaction.IsActive() || !EnsureQueueTableShape() || !ApplyPlan(plan, queue) ||
            !transaction.Commit()) {
            // A statement's failure, or the transaction's own (it could not
            // begin or commit).
            m_failure = transaction.IsActive() ? gWriteFailure : transaction.Error();
            gShapedPath.clear();
            return false;
        }
        m_rows.clear();
        m_rows.reserve(queue.size());
        for (std::size_t i = 0; i < queue.size(); ++i)
            m_rows.push_back({queue[i].Serial, plan.QueueIDs[i]});
        m_path = path;
        m_known = true;
        return true;
    }

    QString m_path;
    bool m_known = false;
    std::vector<SavedQueueRow> m_rows;
    bool m_lastFailed = false;
    bool m_owed = false;
    DbError m_failure{Db::Main};
    bool m_loading = false;
    std::vector<qint64> m_loadIds;
    bool m_loadKnown = false;
};

QueueTableSaver::QueueTableSaver() : m_rows(std::make_unique<Rows>()) {}

QueueTableSaver::~QueueTableSaver() = default;

void QueueTableSaver::QueueChanged(const PlayQueue& queue, const QueueChanges& changes)
{
    m_rows->QueueChanged(queue, changes);
}

namespace {

QueueTableSaver* gQueueTableSaver = nullptr;

QueueTableSaver::Rows& Saver() { return TheQueueTableSaver().Known(); }

QueueEntry EntryOfRow(const Recordset& rows)
{
    const auto text = [&](const char* name) { return NullToString(rows.Field(QLatin1String(name))); };
    QueueEntry entry;
    entry.ArtistTitle = text("ArtistTitle");
    entry.FileName = text("FileName");
    entry.ImageFile = text("ImageFile");
    entry.Artist = text("Artist");
    entry.Title = text("Title");
    entry.Album = text("Album");
    entry.Duration = text("Duration");
    entry.Seconds = QString::number(qint64(NullToNumber(rows.Field(QStringLiteral("Seconds")))));
    entry.CDYear = text("CDYear");
    entry.BandName = text("BandName");
    entry.Genre = text("Genre");
    entry.CommentTitle = text("CommentTitle");
    entry.CommentText = text("CommentText");
    entry.SongYear = text("SongYear");
    // A database from before the marks holds no such columns: a patron's
    // pick, of which nothing is known to have been paid.
    entry.AutoPicked = NullToNumber(rows.Field(QStringLiteral("AutoPicked"))) != 0;
    entry.RandomUpNext = NullToNumber(rows.Field(QStringLiteral("RandomUpNext"))) != 0;
    const double credits = NullToNumber(rows.Field(QStringLiteral("Credits")));
    entry.Credits = credits > 0 && credits < 1e9 ? qint32(credits) : 0;
    return entry;
}

} // namespace

QueueTableSaver& TheQueueTableSaver()
{
    if (!gQueueTableSaver)
        qFatal("the queue's table saver is used before the program's assembly handed it in");
    return *gQueueTableSaver;
}

void UseQueueTableSaver(QueueTableSaver* saver) { gQueueTableSaver = saver; }

void ClearQueueTable() { Saver().Cleared(WriteQueue(kDeleteAll)); }

bool SaveQueueTable() { return Saver().Save(ThePlayQueue().Entries(), nullptr); }

bool QueueSaveOwed() { return Saver().Owed(); }

bool QueueSaveRetryScheduled() { return SaveRetry().Scheduled(); }

bool RetryQueueSave()
{
    if (!Saver().Owed())
        return true;
    // The window never waits for a held file: the timer tries again.
    const ScopedDatabaseWait noWait(0);
    return SaveQueueTable();
}

void FollowSaveQueueSetting()
{
    if (gblnSaveQueue && !Saver().Tracks())
        SaveQueueTable();
}

QString SavedQueueCutMessage(int saved)
{
    const QLocale numbers(QLocale::English);
    return QStringLiteral("The saved queue held %1 songs, more than the queue holds.\n\n"
                          "The first %2 are back in the queue; the other %3 were left out.")
        .arg(numbers.toString(saved), numbers.toString(kQueueCapacity), numbers.toString(saved - kQueueCapacity));
}

int CarryOverSavedQueue(const QString& damagedPath)
{
    const Recordset saved = ReadWhatCanBeRead(damagedPath, QStringLiteral("Queue"), kQueueCapacity);
    if (saved.RecordCount() == 0)
        return 0;
    // The columns both tables have (a damaged file from before the marks
    // lacks some); their names come from the new table.
    const auto have = QueryDatabase(QStringLiteral("SELECT name FROM pragma_table_info('Queue')"), Db::Main);
    if (!have.Ok())
        return -1;
    QStringList names;
    QStringList marks;
    std::vector<int> from;
    for (const QVariantList& row : have.value->Rows()) {
        const QString name = row.value(0).toString();
        const int index = saved.FieldIndex(name);
        if (index < 0)
            continue;
        names << QuoteIdentifier(name);
        marks << QStringLiteral("?");
        from.push_back(index);
    }
    // The queue's order is its QueueIDs'; rows without one keep their place
    // after the others.
    std::vector<QVariantList> rows = saved.Rows();
    const int id = saved.FieldIndex(QStringLiteral("QueueID"));
    if (id >= 0)
        std::stable_sort(rows.begin(), rows.end(), [id](const QVariantList& a, const QVariantList& b) {
            bool aWhole = false, bWhole = false;
            const qint64 x = a.value(id).toLongLong(&aWhole), y = b.value(id).toLongLong(&bWhole);
            return aWhole && (!bWhole || x < y);
        });
    const QString sql = QStringLiteral("INSERT INTO Queue(%1) VALUES(%2)").arg(names.join(u','), marks.join(u','));
    DbTransaction transaction(Db::Main);
    for (const QVariantList& row : rows) {
        SqlParams params;
        for (int index : from)
            params << row.value(index);
        if (!WriteQueue(sql, params))
            return -1;
    }
    return transaction.Commit() ? int(rows.size()) : -1;
}

void LoadQueueTable()
{
    const DbResult<Recordset> counted = QueryDatabase(QStringLiteral("SELECT COUNT(*) FROM Queue"), Db::Main);
    const int total = counted.Ok() ? counted.value->Field(0).toInt() : 0;
    // No more rows are read than the queue holds.
    auto rows = GetRecordset(QStringLiteral("SELECT * FROM Queue ORDER BY QueueID LIMIT ?"), Db::Main,
                             {kQueueCapacity});
    if (!rows)
        return;
    // The rows read are what the table holds, so the next save writes only
    // what changes; QueueIDs that do not rise (a table written elsewhere),
    // or rows left unread, leave that unknown, and the next save writes the
    // queue whole.
    std::vector<QueueEntry> entries;
    std::vector<qint64> ids;
    bool known = total <= kQueueCapacity;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
        entries.push_back(EntryOfRow(*rows));
        const QVariant id = rows->Field(QStringLiteral("QueueID"));
        bool whole = false;
        const qint64 queueId = id.toLongLong(&whole);
        if (id.isNull() || !whole || (!ids.empty() && queueId <= ids.back()))
            known = false;
        ids.push_back(queueId);
    }
    Saver().ExpectLoad(std::move(ids), known);
    ThePlayQueue().Load(entries);
    if (total > kQueueCapacity)
        ShowErrorMessage({.message = SavedQueueCutMessage(total),
                          .icon = MessageIcon::Information,
                          .title = QStringLiteral("Queue Full"),
                          .fatal = false,
                          .modal = false});
}
