#include "configurator/library/Compaction.h"

#include "common/Database.h"
#include "common/Globals.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// How long a compaction waits for a busy database before it gives up.
constexpr int kCompactBusyMs = 250;
constexpr int kNormalBusyMs = 5000;

int FreePages(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    int pages = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA freelist_count", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        pages = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return pages;
}

} // namespace

CompactResult CompactDatabaseFile(const QString& path)
{
    if (path.isEmpty())
        return CompactResult::Missing;
    const QString leftover = path + QLatin1Char('2');
    if (QFileInfo(leftover).isFile())
        QFile::remove(leftover);
    if (!QFileInfo(path).isFile())
        return CompactResult::Missing;

    sqlite3* db = DatabaseConnection(path);
    if (!db)
        return CompactResult::Skipped; // exists but cannot be opened now (locked)
    if (sqlite3_get_autocommit(db) == 0)
        return CompactResult::Skipped; // a transaction of ours is open on it

    sqlite3_busy_timeout(db, kCompactBusyMs);
    // A file without free pages has nothing to give back; rewriting it
    // would only cost time at every start and after every build.
    bool ok = FreePages(db) == 0 || sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Hand the space back from the write-ahead log too; a writer still at
    // work (the player) keeps it, and the file waits for the next time.
    if (ok) {
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        ok = rc != SQLITE_BUSY && rc != SQLITE_LOCKED;
    }
    sqlite3_busy_timeout(db, kNormalBusyMs);
    return ok ? CompactResult::Compacted : CompactResult::Skipped;
}

void CompactDatabase()
{
    for (const QString& path : {gstrMainDBPath, gstrSettingsDBPath, gstrLibrariesDBPath})
        CompactDatabaseFile(path);
}
