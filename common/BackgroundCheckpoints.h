#pragma once
// Copies a database's write-ahead log into the database file on a thread of
// its own while a connection writes: the library scan's rows, the player's
// window. A checkpoint waits for the disk twice; run by the writing
// connection itself it held the scan's one thread for that long several
// times per ten thousand songs, and the player's window for seconds on a
// busy disk. The copying thread uses its own connection and never waits for
// the writer (passive checkpoints), so the log stays short and the closing
// compaction has little left to do.
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

class BackgroundCheckpoints {
public:
    // Takes over the checkpoints of `writer` (a connection on the database
    // at `path`) until destroyed; the writer's automatic checkpoints are
    // put back then. The copying starts when the log reaches the writer's
    // automatic checkpoint size; at `logRestartPages` the writer copies the
    // rest itself, so that the log starts again from its beginning under a
    // writer that never pauses (kNeverByWriter: a writer that pauses, whose
    // log starts again at its next write once copied). Does nothing when the
    // writer is null, its automatic checkpoints are off or a second
    // connection cannot be opened.
    static constexpr int kLogRestartPages = 4096; // 16 MB of 4 KB pages
    static constexpr int kNeverByWriter = 0;
    BackgroundCheckpoints(sqlite3* writer, const QString& path, int logRestartPages = kLogRestartPages);
    ~BackgroundCheckpoints();
    BackgroundCheckpoints(const BackgroundCheckpoints&) = delete;
    BackgroundCheckpoints& operator=(const BackgroundCheckpoints&) = delete;

    // Checkpoints the copying thread ran (tests).
    int Runs() const;

private:
    static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
    // The writer's own checkpoint, once the copying thread stood back.
    void CopyTheRest(sqlite3* db, const char* name);
    void Work(std::stop_token stop);

    sqlite3* m_writer = nullptr;
    sqlite3* m_copier = nullptr;
    int m_previousAutoPages = 0;
    int m_logRestartPages = kLogRestartPages;
    mutable std::mutex m_mutex;
    std::condition_variable_any m_wake;
    bool m_due = false;          // the log reached the copying size
    bool m_copying = false;      // the copying thread runs a checkpoint
    bool m_writerCopies = false; // the writer runs one
    int m_runs = 0;
    std::jthread m_thread; // last: stopped and joined first
};
