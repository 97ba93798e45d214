#pragma once
// Writes the MP3 rows of a scan on a thread of its own, with its own
// connection, so that the scan's thread goes on with the next file while
// the engine inserts the row and keeps the table's indexes. Rows are
// written in the order they are handed over, in transactions of up to a
// thousand rows: a cancel or a crash keeps every batch already committed.
// Smaller batches wrote the same index pages into the log again and again,
// which made the log, and the work of emptying it after the build, several
// times larger.
// The writer reports nothing itself (it has no window): Wait hands its
// failures to the scan's thread, which reports them.
#include "common/Database.h"
#include "configurator/library/SongRows.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

// A write that failed: a row's statement, or a batch's commit.
struct RowWriteFailure {
    bool update = false; // the row was an update (else an insert)
    bool commit = false; // the batch's commit failed (its rows were counted)
    DbError error;
    QString sql;         // the statement, with its placeholders
};

class RowWriter {
public:
    static constexpr int kRowsPerTransaction = 1000;

    // `statements` are those of the library the rows go to
    // (CurrentRowStatements on the scan's thread).
    explicit RowWriter(RowStatements statements, int rowsPerTransaction = kRowsPerTransaction);
    // Writes and commits what was handed over, then stops the thread.
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // A row's values as InsertRowValues and UpdateRowValues give them; an
    // update's are packed on the scan's thread.
    void Insert(PackedParams values);
    void Update(const SqlParams& values);

    // Waits until every row handed over is written and committed, so that
    // the database is free for another writer (the scan's own rows, the
    // player, whatever the window's events start). The failures since the
    // last wait, in the order of the rows.
    std::vector<RowWriteFailure> Wait();

private:
    struct Job {
        PackedParams values;
        bool update = false;
    };
    void Hand(Job job);
    void Work();
    void Free(std::stop_token stop);

    const RowStatements m_statements;
    const int m_rowsPerTransaction;
    std::mutex m_mutex;
    std::condition_variable m_workCondition;
    std::condition_variable m_doneCondition;
    std::deque<Job> m_jobs;
    std::vector<RowWriteFailure> m_failures;
    quint64 m_waitsAsked = 0;
    quint64 m_waitsDone = 0;
    bool m_stop = false;
    // Rows written, freed on a thread of their own: they were packed on
    // other threads, and handing their memory back would cost the writer
    // a tenth of its time.
    std::mutex m_spentMutex;
    std::condition_variable_any m_spentCondition;
    std::vector<std::deque<Job>> m_spent;
    std::jthread m_freer;  // stopped and joined after the writer, before the rest goes
    std::jthread m_thread; // last: joined first
};
