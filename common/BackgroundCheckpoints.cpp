#include "common/BackgroundCheckpoints.h"

#include <QFile>

#include <sqlite3.h>

#include <pthread.h>

namespace {

// The writer's automatic checkpoint size in pages; 0 when off or unknown.
int AutoCheckpointPages(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    int pages = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA wal_autocheckpoint", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        pages = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return pages;
}

} // namespace

BackgroundCheckpoints::BackgroundCheckpoints(sqlite3* writer, const QString& path, int logRestartPages)
    : m_logRestartPages(logRestartPages)
{
    if (!writer)
        return;
    m_previousAutoPages = AutoCheckpointPages(writer);
    if (m_previousAutoPages <= 0)
        return; // checkpoints are off: left so
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_copier, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK) {
        sqlite3_close(m_copier);
        m_copier = nullptr;
        return;
    }
    // A fresh connection knows of the log only once it has looked at the
    // file; a checkpoint before that would find nothing to copy.
    if (sqlite3_exec(m_copier, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(m_copier);
        m_copier = nullptr;
        return;
    }
    m_writer = writer;
    // Replaces the writer's own automatic checkpoints.
    sqlite3_wal_hook(m_writer, &BackgroundCheckpoints::OnCommit, this);
    m_thread = std::jthread([this](std::stop_token stop) { Work(stop); });
}

BackgroundCheckpoints::~BackgroundCheckpoints()
{
    if (!m_writer)
        return;
    sqlite3_wal_autocheckpoint(m_writer, m_previousAutoPages); // the writer's hook again
    m_thread.request_stop();
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    sqlite3_close(m_copier);
}

int BackgroundCheckpoints::Runs() const
{
    const std::lock_guard lock(m_mutex);
    return m_runs;
}

int BackgroundCheckpoints::OnCommit(void* self, sqlite3* db, const char* name, int pages)
{
    auto* checkpoints = static_cast<BackgroundCheckpoints*>(self);
    if (pages < checkpoints->m_previousAutoPages)
        return SQLITE_OK;
    // The copying thread is always a commit behind, and the log starts
    // again from its beginning only when the writer finds it copied
    // completely. Now and then the writer copies the little that is left
    // itself, so that the log does not grow with the size of the build.
    if (checkpoints->m_logRestartPages != kNeverByWriter && pages >= checkpoints->m_logRestartPages) {
        checkpoints->CopyTheRest(db, name);
        return SQLITE_OK;
    }
    std::unique_lock lock(checkpoints->m_mutex);
    if (checkpoints->m_due)
        return SQLITE_OK;
    checkpoints->m_due = true;
    lock.unlock();
    checkpoints->m_wake.notify_one();
    return SQLITE_OK;
}

void BackgroundCheckpoints::CopyTheRest(sqlite3* db, const char* name)
{
    // Two checkpoints never run at once: the copying thread stands back.
    std::unique_lock lock(m_mutex);
    m_writerCopies = true;
    m_wake.wait(lock, [this] { return !m_copying; });
    lock.unlock();
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
    m_writerCopies = false;
    m_due = false; // nothing left to copy
}

void BackgroundCheckpoints::Work(std::stop_token stop)
{
    pthread_setname_np(pthread_self(), "checkpoints");
    std::unique_lock lock(m_mutex);
    while (m_wake.wait(lock, stop, [this] { return m_due && !m_writerCopies; })) {
        m_due = false;
        m_copying = true;
        lock.unlock();
        // Passive: copies what no reader still needs, never waits for one.
        sqlite3_wal_checkpoint_v2(m_copier, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        m_copying = false;
        ++m_runs;
        m_wake.notify_all(); // a writer may wait for its turn
    }
}
