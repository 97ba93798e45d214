#include "common/Schema.h"

#include "common/Globals.h"

#include <sqlite3.h>

#include <QDir>

namespace {

bool CreateFile(const QString& path, const char* sql, QString* error)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    char* msg = nullptr;
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK;
    if (!ok && error)
        *error = QString::fromUtf8(msg);
    sqlite3_free(msg);
    sqlite3_close(db);
    return ok;
}

} // namespace

bool EnsureDatabases(const QString& folder, QString* error)
{
    const QDir dir(folder);
    return CreateFile(dir.filePath(kSettingsDBFile),
                      "CREATE TABLE IF NOT EXISTS Settings (SettingName TEXT COLLATE NOCASE NOT NULL, SettingValue TEXT COLLATE NOCASE);"
                      "CREATE UNIQUE INDEX IF NOT EXISTS SettingsName ON Settings(SettingName);",
                      error)
           && CreateFile(dir.filePath(kMainDBFile),
                         "CREATE TABLE IF NOT EXISTS Skins (SkinName TEXT COLLATE NOCASE NOT NULL, SettingName TEXT COLLATE NOCASE NOT NULL, SettingValue TEXT COLLATE NOCASE);"
                         "CREATE UNIQUE INDEX IF NOT EXISTS SkinsKey ON Skins(SkinName, SettingName);",
                         error)
           && CreateFile(dir.filePath(kLibrariesDBFile), "CREATE TABLE IF NOT EXISTS History (Filename TEXT);", error);
}
