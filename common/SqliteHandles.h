#pragma once
// Owning handles of SQLite's connections and statements, and a column's
// value as a QVariant, for the code that speaks to the engine itself rather
// than through the cached connections of Database.h (the schema routine, a
// look at a file that may be damaged, the connection cache itself).
#include <QByteArray>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

struct SqliteConnectionCloser {
    void operator()(sqlite3* db) const;
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteConnectionCloser>;

struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

// The one statement `sql` prepared on `db`; null when it does not prepare
// (the engine's error stays on `db`).
SqliteStatement PrepareSqlite(sqlite3* db, const QByteArray& sql);

// The value in `column` of the statement's current row: a whole number, a
// real, a text, bytes, or null.
QVariant SqliteColumnValue(sqlite3_stmt* stmt, int column);
