#pragma once
// Creates the three database files of a program folder when they are
// missing, with every table and their default rows. Existing files are
// left untouched, except that tables missing from them are added (with
// their default rows). The libraries file gets the default library
// "MusicLibrary1" only while it holds no library table at all.
#include <QString>
#include <QStringList>

bool EnsureDatabases(const QString& folder, QString* error = nullptr);

// The tables each file holds, by file name (for checks and tools).
QStringList SettingsDatabaseTables();
QStringList MainDatabaseTables();
QStringList LibrariesDatabaseTables();
