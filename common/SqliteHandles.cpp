/*
 * Ties SQLite's C interface to owning handles and Qt values: a statement is prepared into a handle
 * that finalizes it, and the columns of its current row are read as QVariants.
 */
#include "common/SqliteHandles.h"

#include <sqlite3.h>

#include <QString>

// With sqlite3_close_v2 a connection may go before its statements; SQLite frees it once the last
// one is finalized.
void SqliteConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStatementFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqliteStatement PrepareSqlite(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    return SqliteStatement(stmt); // null on failure: the engine sets none
}

QVariant SqliteColumnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        // The length is in bytes, not characters, and keeps text that follows an embedded null
        // character.
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                          sqlite3_column_bytes(stmt, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default: return QVariant();
    }
}
