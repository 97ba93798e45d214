/*
 * Runs the checkpoint helper against real SQLite databases in a temporary folder. A writer
 * connection fills a table while the helper is alive, and the helper's scope ends before the log
 * size and the writer's restored settings are checked.
 */
#include "common/BackgroundCheckpoints.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <sqlite3.h>

namespace {

struct Close {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, Close>;

Connection Open(const QString& path)
{
    sqlite3* db = nullptr;
    // SQLite usually hands back a handle even when opening fails, so it is owned either way; the
    // first statement run on it shows whether the open worked.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    return Connection(db);
}

int IntOf(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    // Stays -1 when the query fails, a value none of the tests expects.
    int value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int(stmt, 0);
    // Must come before the connection closes, because sqlite3_close refuses while a statement is
    // still open.
    sqlite3_finalize(stmt);
    return value;
}

// Writes `rows` rows of about one page each, in transactions of 50.
void WriteRows(sqlite3* db, int rows)
{
    sqlite3_stmt* insert = nullptr;
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t (b) VALUES (zeroblob(4000))", -1, &insert, nullptr), SQLITE_OK);
    for (int i = 0; i < rows; ++i) {
        if (i % 50 == 0) {
            ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
        // The second condition commits a last, shorter batch: 120 rows go in as 50, 50 and 20.
        if (i % 50 == 49 || i + 1 == rows) {
            ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        }
    }
    sqlite3_finalize(insert);
}

} // namespace

// The log is copied on the other thread while the writer goes on, it does
// not grow with the amount written, every row arrives, and the writer's
// own automatic checkpoints are back afterwards.
TEST(BackgroundCheckpointsTest, CopyTheLogWhileTheWriterGoesOnAndKeepItShort)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath("library.db");
    Connection writer = Open(path);
    ASSERT_TRUE(writer);
    ASSERT_EQ(sqlite3_exec(writer.get(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                                         "CREATE TABLE t (b BLOB)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    constexpr int kAutoPages = 100;
    // Differs from SQLite's usual 1000 pages, so the check below can tell the writer's own value
    // from the default.
    sqlite3_wal_autocheckpoint(writer.get(), kAutoPages);

    constexpr int kRestartPages = 300;
    constexpr int kRows = 1000; // over three times the size at which the log starts again
    {
        BackgroundCheckpoints checkpoints(writer.get(), path, kRestartPages);
        WriteRows(writer.get(), kRows);
        QElapsedTimer waited;
        waited.start();
        // The other thread may still be at its first run when the writes end, so the test waits up
        // to ten seconds for it.
        while (checkpoints.Runs() == 0 && waited.elapsed() < 10000)
            QThread::msleep(10);
        EXPECT_GT(checkpoints.Runs(), 0);
    }
    // Measured while the writer is still open, since closing the last connection normally removes
    // the log file.
    const qint64 logBytes = QFileInfo(path + "-wal").size();
    // The limit is 2 * 300 * 4096 = 2,457,600 bytes, while 1000 rows of about a page each would
    // need around 4 MB.
    EXPECT_LT(logBytes, qint64(2 * kRestartPages) * 4096) << "the log grew with the rows written";
    EXPECT_EQ(IntOf(writer.get(), "PRAGMA wal_autocheckpoint"), kAutoPages);

    // A second connection sees only committed rows, whether they are already in the database file
    // or still in the log.
    Connection reader = Open(path);
    EXPECT_EQ(IntOf(reader.get(), "SELECT COUNT(*) FROM t"), kRows);
}

// Without a writer, or with checkpoints switched off, nothing is taken over.
TEST(BackgroundCheckpointsTest, LeavesAWriterWithoutCheckpointsAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath("library.db");
    { BackgroundCheckpoints none(nullptr, path); }
    Connection writer = Open(path);
    ASSERT_EQ(sqlite3_exec(writer.get(), "PRAGMA journal_mode=WAL; CREATE TABLE t (b BLOB)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Zero switches automatic checkpoints off; the helper must neither run nor leave another value
    // behind.
    sqlite3_wal_autocheckpoint(writer.get(), 0);
    {
        BackgroundCheckpoints checkpoints(writer.get(), path);
        WriteRows(writer.get(), 300);
        EXPECT_EQ(checkpoints.Runs(), 0);
    }
    EXPECT_EQ(IntOf(writer.get(), "PRAGMA wal_autocheckpoint"), 0);
}
