#include "common/DamagedDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <vector>

namespace {

constexpr int kHeaderBytes = 100;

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
    const QString sql = check == DamageCheck::Thorough ? QStringLiteral("PRAGMA quick_check(1)")
                                                        : QStringLiteral("SELECT Count(*) FROM sqlite_master");
    const DbResult<Recordset> result = QueryDatabase(sql, db);
    if (!result.Ok())
        return result.error.Damaged();
    if (check != DamageCheck::Thorough)
        return false;
    const Recordset& rows = *result.value;
    return rows.Eof() || rows.Field(0).toString() != QLatin1String("ok");
}

QString DamagedFileName(const QString& path, const QDateTime& when)
{
    const QFileInfo file(path);
    const QString stem = file.completeBaseName() + QStringLiteral("-damaged-")
                         + when.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QDir folder = file.dir();
    QString name = stem + suffix;
    for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
        name = stem + QLatin1Char('-') + QString::number(n) + suffix;
    return folder.filePath(name);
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
    return true;
}

QString PathParagraph(const QString& path)
{
    return QStringLiteral("\n\n") + QDir::toNativeSeparators(path) + QStringLiteral("\n\n");
}
