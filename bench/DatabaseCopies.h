#pragma once
// Whole-database copies for the benchmarks: a private program folder made
// from the build's, and a run put back to the databases it started from,
// so that each measured run begins from the same state.
#include "common/Globals.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <memory>

namespace benchdb {

struct SqliteClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using SqlitePtr = std::unique_ptr<sqlite3, SqliteClose>;

inline SqlitePtr OpenDatabase(const QString& path, int flags, QString* error)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    SqlitePtr db(raw);
    if (rc != SQLITE_OK) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(raw ? sqlite3_errmsg(raw) : "cannot open"));
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), 5000);
    return db;
}

// Copies a database with the backup API, so that a write-ahead log that
// has not been checkpointed yet is part of the copy (and a target's own
// log is replaced with the rest of it).
inline bool CopyDatabase(const QString& from, const QString& to, QString* error)
{
    SqlitePtr source = OpenDatabase(from, SQLITE_OPEN_READONLY, error);
    if (!source)
        return false;
    SqlitePtr target = OpenDatabase(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!target)
        return false;
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!backup) {
        *error = QString::fromUtf8(sqlite3_errmsg(target.get()));
        return false;
    }
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        *error = QStringLiteral("copy of %1 failed: %2").arg(from, QString::fromUtf8(sqlite3_errstr(rc)));
        return false;
    }
    return true;
}

// Copies the program's three databases from the folder `from` to the
// folder `to`.
inline bool CopyProgramDatabases(const QString& from, const QString& to, QString* error)
{
    for (const char* name : {kMainDBFile, kSettingsDBFile, kLibrariesDBFile})
        if (!CopyDatabase(QDir(from).filePath(QString::fromLatin1(name)), QDir(to).filePath(QString::fromLatin1(name)),
                          error))
            return false;
    return true;
}

} // namespace benchdb
