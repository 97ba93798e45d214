/*
 * Plays a second program on the settings database through a raw SQLite connection. Either Hold
 * method leaves a transaction open, and its locks last until LetGo commits and reconnects. Value
 * and Store run on that same connection, so during a hold they work inside the open transaction.
 */
#include "tests/support/HeldDatabase.h"

#include <sqlite3.h>

#include <QFile>

namespace testsupport {

OtherProgram::OtherProgram(const QString& settingsPath) : m_path(QFile::encodeName(settingsPath)) { Open(); }

OtherProgram::~OtherProgram() { sqlite3_close(m_db); }

// Without SQLITE_OPEN_CREATE a missing file is not created.
void OtherProgram::Open() { sqlite3_open_v2(m_path.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr); }

bool OtherProgram::HoldAgainstWriters()
{
    // IMMEDIATE takes the write lock at once, and the UPDATE writes each value back unchanged.
    return sqlite3_exec(m_db, "BEGIN IMMEDIATE; UPDATE Settings SET SettingValue = SettingValue", nullptr, nullptr,
                        nullptr) == SQLITE_OK;
}

bool OtherProgram::HoldAgainstReaders()
{
    // On a WAL database BEGIN EXCLUSIVE alone would still admit readers, hence the locking mode
    // too.
    return sqlite3_exec(m_db,
                        "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                        "UPDATE Settings SET SettingValue = SettingValue",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
}

void OtherProgram::LetGo()
{
    sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    // Exclusive locking mode keeps its lock past COMMIT; closing the connection releases it.
    sqlite3_close(m_db);
    Open();
}

QString OtherProgram::Value(const char* name)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT SettingValue FROM Settings WHERE SettingName = ?", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
    QString value;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return value;
}

bool OtherProgram::Store(const char* name, const QString& value)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db,
                       "INSERT INTO Settings (SettingName, SettingValue) VALUES (?, ?) "
                       "ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue",
                       -1, &stmt, nullptr);
    // SQLITE_STATIC makes no copy, so this buffer must outlive the step.
    const QByteArray text = value.toUtf8();
    sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, text.constData(), int(text.size()), SQLITE_STATIC);
    const bool stored = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return stored;
}

} // namespace testsupport
