#include "common/DamagedDatabase.h"

#include "common/Schema.h"
#include "common/SqlText.h"
#include "common/SqliteHandles.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtEndian>

#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr int kHeaderBytes = 100;

bool IsDamagedCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Opens the file to read only, with the changes in its log, so that looking
// at a file never changes it (not even its journal mode). Where the log's
// shared memory cannot be made, it is read as the file alone; a file that
// another program holds against readers, or a damaged one, is not opened,
// and `failure` says which.
SqliteConnection OpenToRead(const QString& path, int* failure = nullptr)
{
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2((uri + options).constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                       nullptr);
        SqliteConnection db(raw);
        if (raw)
            sqlite3_busy_timeout(raw, WindowThreadBusyWaitMs());
        if (rc == SQLITE_OK && sqlite3_exec(raw, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK)
            return db;
        const int code = raw ? sqlite3_errcode(raw) : rc;
        if (failure)
            *failure = code;
        if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED || IsDamagedCode(code))
            return nullptr;
    }
    return nullptr;
}

// The damage `check` finds in a file open to read.
bool DamagedAsRead(sqlite3* reader, DamageCheck check)
{
    const SqliteStatement stmt = PrepareSqlite(
        reader, check == DamageCheck::Thorough ? "PRAGMA quick_check(1)" : "SELECT Count(*) FROM sqlite_master");
    if (!stmt)
        return IsDamagedCode(sqlite3_errcode(reader));
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW)
        return IsDamagedCode(rc);
    if (check != DamageCheck::Thorough)
        return false;
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    return !verdict || QByteArray(verdict) != "ok";
}

// The files that belong to a database beside it: its write-ahead log, its
// shared memory, a rollback journal.
const std::vector<QString>& CompanionSuffixes()
{
    static const std::vector<QString> suffixes{QStringLiteral("-wal"), QStringLiteral("-shm"),
                                               QStringLiteral("-journal")};
    return suffixes;
}

bool HasContent(const QString& path) { return QFileInfo(path).size() > 0; }

quint32 Number(const QByteArray& header, int offset)
{
    return qFromBigEndian<quint32>(header.constData() + offset);
}

// What the file's first bytes and its length tell: false for a file that is
// no database or is shorter than its header says. An empty file is an
// empty database; a file that cannot be read is not judged here.
bool HeaderHoldsTogether(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return true;
    const QByteArray header = file.read(kHeaderBytes);
    if (header.size() < kHeaderBytes || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    quint32 pageSize = qFromBigEndian<quint16>(header.constData() + 16);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return false;
    // The page count holds only while the change counter matches the number
    // it was written with; a log or a journal beside the file may still hold
    // pages the file itself does not have yet.
    for (const char* pending : {"-wal", "-journal"})
        if (HasContent(path + QLatin1String(pending)))
            return true;
    const quint32 pages = Number(header, 28);
    const bool countHolds = pages != 0 && Number(header, 24) == Number(header, 92);
    return !countHolds || qint64(pages) * pageSize <= file.size();
}

} // namespace

bool IsDamagedDatabase(Db db, DamageCheck check)
{
    const QString path = DatabasePath(db);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    if (!HeaderHoldsTogether(path))
        return true;
    int failure = SQLITE_OK;
    const SqliteConnection reader = OpenToRead(path, &failure);
    return reader ? DamagedAsRead(reader.get(), check) : IsDamagedCode(failure);
}

QString DamagedFileName(const QString& path, const QDateTime& when, const QString& word)
{
    const QFileInfo file(path);
    const QString stem = file.completeBaseName() + QLatin1Char('-') + word + QLatin1Char('-')
                         + when.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QDir folder = file.dir();
    QString name = stem + suffix;
    for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
        name = stem + QLatin1Char('-') + QString::number(n) + suffix;
    return folder.filePath(name);
}

QString SetAsideWord(DatabaseFileState state)
{
    return state == DatabaseFileState::Damaged ? QStringLiteral("damaged") : QStringLiteral("set-aside");
}

QString SetAsideThing(DatabaseFileState state)
{
    switch (state) {
    case DatabaseFileState::Damaged: return QStringLiteral("the damaged file");
    case DatabaseFileState::Folder: return QStringLiteral("the folder");
    case DatabaseFileState::Foreign:
    case DatabaseFileState::InOrder: break;
    }
    return QStringLiteral("the file");
}

QString UnusableFileTitle(DatabaseFileState state)
{
    return state == DatabaseFileState::Damaged ? QStringLiteral("Database Damaged")
                                               : QStringLiteral("Database Cannot Be Used");
}

bool SetDamagedFileAside(const QString& path, const QString& keptAs, QString* error)
{
    CloseAllConnections();
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (QFileInfo::exists(keptAs))
        return fail(QDir::toNativeSeparators(keptAs) + QStringLiteral(" is there already."));
    // The companions go first: a log left behind would be read into the new
    // file. Whatever moved goes back when a later move fails.
    std::vector<std::pair<QString, QString>> moved;
    auto undo = [&] {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            QFile::rename(it->second, it->first);
    };
    std::vector<std::pair<QString, QString>> moves;
    for (const QString& suffix : CompanionSuffixes())
        if (QFileInfo::exists(path + suffix))
            moves.emplace_back(path + suffix, keptAs + suffix);
    moves.emplace_back(path, keptAs);
    for (const auto& [from, to] : moves) {
        QFile file(from);
        if (!file.rename(to)) {
            undo();
            return fail(QDir::toNativeSeparators(from) + QStringLiteral(" cannot be renamed: ") + file.errorString());
        }
        moved.emplace_back(from, to);
    }
    // The path is free for a new file, which may be written.
    ForgetDamagedDatabase(path);
    return true;
}

QString PathParagraph(const QString& path)
{
    return QStringLiteral("\n\n") + QDir::toNativeSeparators(path) + QStringLiteral("\n\n");
}

namespace {

// The names of the file's tables; nothing when its list does not read.
std::optional<QStringList> TableNames(sqlite3* db)
{
    const SqliteStatement stmt = PrepareSqlite(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!stmt)
        return std::nullopt;
    QStringList names;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return names;
}

bool HasColumn(sqlite3* db, const QString& table, const char* column)
{
    const SqliteStatement stmt = PrepareSqlite(db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE");
    if (!stmt)
        return false;
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, name.constData(), int(name.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt.get(), 2, column, -1, SQLITE_STATIC);
    return sqlite3_step(stmt.get()) == SQLITE_ROW;
}

// True when one of the tables is the file's own: the settings file's
// Settings, one of the main database's tables, the library database's
// History or a library (its rows are songs, named by Filename).
bool HoldsItsOwnTables(Db db, sqlite3* reader, const QStringList& tables)
{
    const QStringList own = db == Db::Settings    ? SettingsDatabaseTables()
                            : db == Db::Libraries ? QStringList{QStringLiteral("History")}
                                                  : MainDatabaseTables();
    for (const QString& table : tables) {
        if (own.contains(table, Qt::CaseInsensitive))
            return true;
        if (db == Db::Libraries && HasColumn(reader, table, "Filename"))
            return true;
    }
    return false;
}

} // namespace

DatabaseFileState ExamineDatabaseFile(Db db, DamageCheck check)
{
    const QString path = DatabasePath(db);
    const QFileInfo file(path);
    if (file.isDir())
        return DatabaseFileState::Folder;
    if (!file.isFile())
        return DatabaseFileState::InOrder;
    if (!HeaderHoldsTogether(path))
        return DatabaseFileState::Damaged;
    // One reader for the damage check and the look at the tables.
    int failure = SQLITE_OK;
    const SqliteConnection reader = OpenToRead(path, &failure);
    if (!reader)
        return IsDamagedCode(failure) ? DatabaseFileState::Damaged : DatabaseFileState::InOrder; // held: not judged
    if (DamagedAsRead(reader.get(), check))
        return DatabaseFileState::Damaged;
    const std::optional<QStringList> tables = TableNames(reader.get());
    if (!tables || (tables->isEmpty() && db != Db::Main && db != Db::Skins))
        return DatabaseFileState::InOrder; // damaged, held, or new: not judged here
    return HoldsItsOwnTables(db, reader.get(), *tables) ? DatabaseFileState::InOrder : DatabaseFileState::Foreign;
}

QString DatabaseFileNoun(Db db)
{
    switch (db) {
    case Db::Settings: return QStringLiteral("the settings file");
    case Db::Libraries:
    case Db::PreviousLibraries: return QStringLiteral("the library database");
    case Db::Main:
    case Db::Skins: break;
    }
    return QStringLiteral("the main database");
}

QString DatabaseFileSubject(Db db)
{
    const QString noun = DatabaseFileNoun(db);
    return noun.left(1).toUpper() + noun.mid(1);
}

QString UnusableFileSubject(Db db, DatabaseFileState state)
{
    return state == DatabaseFileState::Damaged ? QStringLiteral("It") : DatabaseFileSubject(db);
}

QString UnusableFileParagraph(Db db, DatabaseFileState state, const QString& given)
{
    const QString path = given.isEmpty() ? DatabasePath(db) : given;
    const QString noun = DatabaseFileNoun(db);
    const QString subject = DatabaseFileSubject(db);
    if (state == DatabaseFileState::Folder)
        return QStringLiteral("A folder stands where %1 should be:").arg(noun) + PathParagraph(path);
    if (state != DatabaseFileState::Foreign)
        return subject + QStringLiteral(" is damaged and cannot be read:") + PathParagraph(path);
    QString text = subject + QStringLiteral(" holds none of Velmora's tables: it is another program's database");
    if (QFileInfo(path + QStringLiteral("-wal")).size() > 0)
        text += QStringLiteral(", or the log beside it, ") + QFileInfo(path).fileName()
                + QStringLiteral("-wal, was left there by another file");
    return text + QLatin1Char(':') + PathParagraph(path);
}

Recordset ReadWhatCanBeRead(const QString& path, const QString& table, int limit)
{
    const SqliteConnection db = OpenToRead(path);
    if (!db)
        return {};
    // The table is walked by its row numbers: where a page does not read, a
    // walk from further on descends past it to the pages that still do.
    const SqliteStatement stmt = PrepareSqlite(
        db.get(),
        (QStringLiteral("SELECT rowid, * FROM ") + QuoteIdentifier(table) + QStringLiteral(" WHERE rowid > ? ORDER BY rowid"))
            .toUtf8());
    if (!stmt)
        return {};
    sqlite3_stmt* raw = stmt.get();
    const int columns = sqlite3_column_count(raw);
    QStringList names;
    for (int c = 1; c < columns; ++c)
        names << QString::fromUtf8(sqlite3_column_name(raw, c));
    std::vector<QVariantList> rows;

    constexpr qint64 kLast = std::numeric_limits<qint64>::max();
    qint64 after = 0; // the row numbers the program's tables are given start at 1
    qint64 skip = 0;  // how far past the last row read the walk starts again
    while (int(rows.size()) < limit) {
        sqlite3_reset(raw);
        const qint64 from = skip > kLast - after ? kLast : after + skip;
        sqlite3_bind_int64(raw, 1, from);
        int rc = SQLITE_OK;
        while (int(rows.size()) < limit && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
            QVariantList row;
            row.reserve(columns - 1);
            for (int c = 1; c < columns; ++c)
                row.append(SqliteColumnValue(raw, c));
            rows.push_back(std::move(row));
            after = sqlite3_column_int64(raw, 0);
            skip = 0;
        }
        if (rc == SQLITE_DONE || rc == SQLITE_ROW || from == kLast)
            break;
        // Further on each time, so that a damaged stretch of any length is
        // passed in a few tries; the rows inside it are lost.
        skip = skip == 0 ? 1 : (skip > kLast / 2 ? kLast : skip * 2);
    }
    return Recordset(std::move(names), std::move(rows));
}
