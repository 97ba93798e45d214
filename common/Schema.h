#pragma once
// Creates the three database files of a program folder when they are
// missing, with every table and their default rows. Existing files are
// left untouched, except that tables missing from them are added.
#include <QString>

bool EnsureDatabases(const QString& folder, QString* error = nullptr);
