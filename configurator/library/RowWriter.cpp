#include "configurator/library/RowWriter.h"

#include "common/BackgroundCheckpoints.h"

#include <sqlite3.h>

#include <pthread.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

DbError EngineError(sqlite3* db) { return DbError::Of(Db::Libraries, db, sqlite3_errcode(db)); }

// A statement prepared once on the writer's connection, so that each row
// only binds and steps; null when the text is empty or does not prepare.
class PersistentStatement {
public:
    PersistentStatement(sqlite3* db, const QByteArray& text)
    {
        if (db && !text.isEmpty()
            && sqlite3_prepare_v3(db, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                                  &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~PersistentStatement() { sqlite3_finalize(m_stmt); }
    PersistentStatement(const PersistentStatement&) = delete;
    PersistentStatement& operator=(const PersistentStatement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// A one-row statement of the writer's. Whatever does not simply run (a
// value refused, a database another program holds) goes the shared way,
// with its retries and its error texts.
class WriterStatement {
public:
    WriterStatement(sqlite3* db, const QString& sql)
        : m_db(db), m_command(sql, Db::Libraries), m_stmt(db, m_command.Text())
    {
    }

    DbError Run(const PackedParams& values) const
    {
        if (sqlite3_stmt* stmt = m_stmt.get(); stmt && BindPacked(stmt, values)) {
            const int rc = sqlite3_step(stmt);
            DbError error(Db::Libraries);
            if (rc != SQLITE_DONE)
                error = EngineError(m_db);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt); // the values go with their job
            if (rc == SQLITE_DONE)
                return error;
            const int primary = rc & 0xff;
            if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED)
                return error;
        }
        return m_command.Run(values);
    }
    const QString& Sql() const { return m_command.Sql(); }
    // The statement as the engine is given it.
    const QByteArray& Text() const { return m_command.Text(); }

private:
    sqlite3* m_db;
    RepeatedCommand m_command; // before m_stmt, which is made from its text
    PersistentStatement m_stmt;
};

// Rows inserted by one statement when the writer is behind: the engine
// then opens its cursors and runs its program once for the group, which
// costs it about a third less than a statement per row.
constexpr int kRowsPerInsert = 32;

// Whether kRowsPerInsert inserts follow from `at`; `group` then holds their values.
template <typename Jobs>
bool InsertsFollow(const Jobs& jobs, std::size_t at, std::vector<const PackedParams*>& group)
{
    group.clear();
    if (jobs.size() - at < static_cast<std::size_t>(kRowsPerInsert))
        return false;
    for (std::size_t i = at; i < at + kRowsPerInsert; ++i) {
        if (jobs[i].update)
            return false;
        group.push_back(&jobs[i].values);
    }
    return true;
}

// The text of an insert of kRowsPerInsert rows: the one-row insert's values
// group repeated; empty when the text holds no such group.
QByteArray GroupInsertText(const QByteArray& oneRow)
{
    const qsizetype values = oneRow.lastIndexOf("VALUES (");
    if (values < 0)
        return {};
    const QByteArray group = ", " + oneRow.mid(values + 7);
    QByteArray text = oneRow;
    for (int i = 1; i < kRowsPerInsert; ++i)
        text += group;
    return text;
}

// The insert of kRowsPerInsert rows at once. A group the engine refuses is
// written again row by row: the failed statement undid its rows, and the
// row at fault is then the only one left out.
class GroupInsert {
public:
    GroupInsert(sqlite3* db, const QByteArray& oneRowText) : m_stmt(db, GroupInsertText(oneRowText)) {}

    // Inserts `rows` (kRowsPerInsert of them); false when anything failed,
    // and nothing of the group was written.
    bool Run(const std::vector<const PackedParams*>& rows) const
    {
        sqlite3_stmt* stmt = m_stmt.get();
        if (!stmt)
            return false;
        if (static_cast<int>(rows.size()) != kRowsPerInsert || !BindPackedRows(stmt, rows)) {
            sqlite3_clear_bindings(stmt);
            return false;
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt); // the values go with their jobs
        return rc == SQLITE_DONE;
    }

private:
    PersistentStatement m_stmt;
};

} // namespace

RowWriter::RowWriter(RowStatements statements, int rowsPerTransaction)
    : m_statements(std::move(statements)), m_rowsPerTransaction(std::max(rowsPerTransaction, 1)),
      m_freer([this](std::stop_token stop) { Free(stop); }), m_thread([this] { Work(); })
{
}

RowWriter::~RowWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_workCondition.notify_one();
    m_thread.join();
    m_freer.request_stop();
    m_freer.join();
}

void RowWriter::Free(std::stop_token stop)
{
    pthread_setname_np(pthread_self(), "row freer"); // for profilers and debuggers
    std::unique_lock lock(m_spentMutex);
    for (;;) {
        const bool more = m_spentCondition.wait(lock, stop, [&] { return !m_spent.empty(); });
        std::vector<std::deque<Job>> spent;
        spent.swap(m_spent);
        lock.unlock();
        spent.clear();
        lock.lock();
        if (!more && m_spent.empty())
            return; // stopped, and nothing left to free
    }
}

void RowWriter::Insert(PackedParams values) { Hand({std::move(values), false}); }

void RowWriter::Update(const SqlParams& values) { Hand({PackedParams(values), true}); }

void RowWriter::Hand(Job job)
{
    std::unique_lock lock(m_mutex);
    const bool wasEmpty = m_jobs.empty();
    m_jobs.push_back(std::move(job));
    lock.unlock();
    if (wasEmpty)
        m_workCondition.notify_one();
}

std::vector<RowWriteFailure> RowWriter::Wait()
{
    std::unique_lock lock(m_mutex);
    const quint64 ticket = ++m_waitsAsked;
    m_workCondition.notify_one();
    m_doneCondition.wait(lock, [&] { return m_waitsDone >= ticket; });
    std::vector<RowWriteFailure> failures;
    failures.swap(m_failures);
    return failures;
}

void RowWriter::Work()
{
    pthread_setname_np(pthread_self(), "row writer"); // for profilers and debuggers
    {
        sqlite3* db = DatabaseConnection(Db::Libraries); // this thread's own
        const WriterStatement insert(db, m_statements.insert);
        const WriterStatement update(db, m_statements.update);
        const GroupInsert inserts(db, insert.Text());
        // This connection's log is copied into the file beside it, as the
        // scan's own is.
        const BackgroundCheckpoints checkpoints(db, DatabasePath(Db::Libraries, false));
        bool open = false;
        int rows = 0;
        const auto commit = [&](std::vector<RowWriteFailure>& failures) {
            // A failed statement may have ended the transaction already.
            if (open && db && sqlite3_get_autocommit(db) == 0
                && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
                failures.push_back({false, true, EngineError(db), QStringLiteral("COMMIT")});
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            open = false;
            rows = 0;
        };

        std::unique_lock lock(m_mutex);
        for (;;) {
            m_workCondition.wait(lock, [&] { return !m_jobs.empty() || m_waitsAsked != m_waitsDone || m_stop; });
            std::vector<RowWriteFailure> failures;
            if (!m_jobs.empty()) {
                std::deque<Job> jobs;
                jobs.swap(m_jobs);
                lock.unlock();
                std::size_t oneByOne = 0; // rows of a refused group, written singly
                std::vector<const PackedParams*> group;
                group.reserve(kRowsPerInsert);
                for (std::size_t i = 0; i < jobs.size();) {
                    if (!open && db)
                        open = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
                    if (oneByOne == 0 && open && InsertsFollow(jobs, i, group)) {
                        if (inserts.Run(group)) {
                            i += group.size();
                            rows += static_cast<int>(group.size());
                            if (rows >= m_rowsPerTransaction)
                                commit(failures);
                            continue;
                        }
                        // A statement that failed may have ended the transaction.
                        open = sqlite3_get_autocommit(db) == 0;
                        oneByOne = group.size();
                        continue;
                    }
                    if (oneByOne > 0)
                        --oneByOne;
                    const Job& job = jobs[i++];
                    const WriterStatement& command = job.update ? update : insert;
                    const DbError error = command.Run(job.values);
                    if (error.Failed())
                        failures.push_back({job.update, false, error, command.Sql()});
                    if (open && ++rows >= m_rowsPerTransaction)
                        commit(failures);
                }
                {
                    const std::lock_guard spentLock(m_spentMutex);
                    m_spent.push_back(std::move(jobs));
                }
                m_spentCondition.notify_one();
                lock.lock();
                m_failures.insert(m_failures.end(), failures.begin(), failures.end());
                continue;
            }
            // Every row handed over is written: commit for the wait (or the end).
            const quint64 asked = m_waitsAsked;
            lock.unlock();
            commit(failures);
            lock.lock();
            m_failures.insert(m_failures.end(), failures.begin(), failures.end());
            m_waitsDone = asked;
            m_doneCondition.notify_all();
            if (m_stop && m_jobs.empty())
                break;
        }
    }
    // The thread's connection and its statements go with it.
    CloseAllConnections();
}
