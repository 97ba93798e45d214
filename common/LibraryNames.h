#pragma once
// Library tables: which tables of the libraries database are music
// libraries, and how their names are checked before they reach SQL.
#include <QString>
#include <QStringList>

// Tables of the libraries database that are never libraries.
const QStringList& ReservedTableNames();
bool IsReservedTableName(const QString& name);
// A name a library may have: letters, digits and "_" only, not reserved,
// not empty, at most kMaxLibraryNameLength characters.
inline constexpr int kMaxLibraryNameLength = 64;
bool IsValidLibraryName(const QString& name);
// Every library table, sorted without regard to case.
QStringList ListLibraryTables();
bool LibraryTableExists(const QString& name);
// The quoted table name for SQL when `name` is a valid, existing library
// table; empty otherwise.
QString LibraryTableSql(const QString& name);
