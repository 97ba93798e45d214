#include "tests/support/DamagedFiles.h"

#include "common/Database.h"

#include <QFile>
#include <QRandomGenerator>

namespace testsupport {

namespace {

constexpr qint64 kPage = 4096;

void LeaveOnlyTheFile(const QString& path)
{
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
    file.seek(pages / 2 * kPage);
    file.write(RandomBytes(kPage));
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
