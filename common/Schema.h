#pragma once
// Creates the three database files of a program folder when they are
// missing, with every table and their default rows. Existing files are
// left untouched, except that tables missing from them are added (with
// their default rows). The libraries file gets the default library
// "MusicLibrary1" only while it holds no library table at all.
#include <QString>
#include <QStringList>

bool EnsureDatabases(const QString& folder, QString* error = nullptr);
// The same for one of the three files, known by its name (a file set aside
// as damaged is made anew this way); false for another name.
bool EnsureDatabaseFile(const QString& path, QString* error = nullptr);

// Gives a settings file its Settings table with the default rows when the
// file, the table or every row of it is missing (a zero-byte file is an
// empty database), as a new program folder has them. A file in order is
// only read. Waits at most `busyMs` for a file another program holds.
enum class SettingsTableState { Present, Restored, NotRestored };
SettingsTableState RestoreSettingsTable(const QString& path, int busyMs, QString* error = nullptr);

// The tables each file holds, by file name (for checks and tools).
QStringList SettingsDatabaseTables();
QStringList MainDatabaseTables();
QStringList LibrariesDatabaseTables();
