#include "configurator/library/RowWriter.h"

#include "configurator/library/BackgroundCheckpoints.h"

#include <sqlite3.h>

#include <pthread.h>

#include <algorithm>
#include <utility>

namespace {

DbError EngineError(sqlite3* db)
{
    DbError error;
    error.code = sqlite3_errcode(db);
    error.text = QString::fromUtf8(sqlite3_errmsg(db));
    return error;
}

} // namespace

RowWriter::RowWriter(RowStatements statements, int rowsPerTransaction)
    : m_statements(std::move(statements)), m_rowsPerTransaction(std::max(rowsPerTransaction, 1)),
      m_thread([this] { Work(); })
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
}

void RowWriter::Insert(const SqlParams& values) { Hand({PackedParams(values), false}); }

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
        const RepeatedCommand insert(m_statements.insert, Db::Libraries);
        const RepeatedCommand update(m_statements.update, Db::Libraries);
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
                for (const Job& job : jobs) {
                    if (!open && db)
                        open = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
                    const RepeatedCommand& command = job.update ? update : insert;
                    const DbError error = command.Run(job.values);
                    if (error.Failed())
                        failures.push_back({job.update, false, error, command.Sql()});
                    if (open && ++rows >= m_rowsPerTransaction)
                        commit(failures);
                }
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
