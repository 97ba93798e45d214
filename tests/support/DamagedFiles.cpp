/*
 * Puts database files into broken or foreign states for tests. Each function that alters the file
 * first closes the program's connections and removes the -wal and -shm files beside it, so SQLite
 * can't replay a log over the damage. The damage then goes in through plain file access or, for
 * the foreign databases, with the help of SQLite itself.
 */
#include "tests/support/DamagedFiles.h"

#include "common/Database.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <vector>

namespace testsupport {

namespace {

// Page offsets below are multiples of this, so it has to equal the database's page size.
constexpr qint64 kPage = 4096;

void LeaveOnlyTheFile(const QString& path)
{
    // Closing comes first: when the last connection closes, SQLite normally moves the log's
    // commits into the main file, so deleting the log afterwards loses none of them.
    CloseAllConnections();
    for (const char* suffix : {"-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

QByteArray RandomBytes(qint64 bytes)
{
    QRandomGenerator random(8191); // the same damage on every run
    QByteArray data(bytes, Qt::Uninitialized);
    for (char& byte : data)
        byte = static_cast<char>(random.bounded(256));
    return data;
}

} // namespace

void WriteRandomBytes(const QString& path, qint64 bytes)
{
    LeaveOnlyTheFile(path);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(RandomBytes(bytes));
}

void CutToHalf(const QString& path)
{
    LeaveOnlyTheFile(path);
    QFile file(path);
    file.resize(file.size() / 2);
}

void DamageMiddlePage(const QString& path)
{
    LeaveOnlyTheFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return;
    const qint64 pages = file.size() / kPage;
    // Ten pages give offset 5 * 4096 = 20480; a single page gives offset 0, which overwrites the
    // file header.
    file.seek(pages / 2 * kPage);
    file.write(RandomBytes(kPage));
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PutFolderInPlace(const QString& path)
{
    LeaveOnlyTheFile(path);
    QFile::remove(path);
    QDir().mkpath(path);
}

namespace {

void RunOn(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

void WriteOtherProgramsDatabase(const QString& path)
{
    LeaveOnlyTheFile(path);
    QFile::remove(path);
    RunOn(path, "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users (name) VALUES ('ada');");
}

void PutOtherFilesLog(const QString& path)
{
    LeaveOnlyTheFile(path);
    // The other file's changes wait in its log, which goes beside ours.
    const QString other = path + QStringLiteral(".other");
    QFile::remove(other);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(other).constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE users (id INTEGER);", nullptr,
                 nullptr, nullptr);
    // Copied while the connection is open, because closing it would write the log back and delete
    // it. Autocheckpoint 0 keeps the table in the log until then.
    QFile::copy(other + QStringLiteral("-wal"), path + QStringLiteral("-wal"));
    sqlite3_close(db);
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(other + QLatin1String(suffix));
}

bool ZeroTablePage(const QString& path, const QString& table, TablePage which)
{
    LeaveOnlyTheFile(path);
    // The pages of the table's rows, in the order of its rows.
    std::vector<qint64> pages;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // dbstat exists only in SQLite builds that include it; elsewhere the prepare fails, pages
        // stays empty and the function returns false.
        const char* sql = "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            const QByteArray name = table.toUtf8();
            sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                pages.push_back(sqlite3_column_int64(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    if (pages.size() < 2)
        return false; // one page of rows is the table's root: no damage of one stretch
    // For pages 5, 9 and 12, Last keeps 12, Every keeps all three, and otherwise index 3 / 2 = 1
    // picks page 9.
    if (which != TablePage::Every)
        pages = {which == TablePage::Last ? pages.back() : pages[pages.size() / 2]};
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // SQLite counts pages from 1, so page 9 starts at 8 * 4096 = 32768.
    for (const qint64 page : pages)
        if (!file.seek((page - 1) * kPage) || file.write(QByteArray(kPage, '\0')) != kPage)
            return false;
    return true;
}

} // namespace testsupport
