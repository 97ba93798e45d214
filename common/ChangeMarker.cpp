#include "common/ChangeMarker.h"

#include <QFile>

#include <sys/stat.h>

namespace {

std::optional<struct stat> StatPath(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

quint64 FileSize(const QString& path)
{
    const auto st = StatPath(path);
    if (!st || S_ISDIR(st->st_mode))
        return 0;
    return static_cast<quint64>(st->st_size);
}

} // namespace

ChangeMarker SplitHalves(quint64 value)
{
    return {static_cast<qint32>(static_cast<quint32>(value & 0xFFFFFFFFu)),
            static_cast<qint32>(static_cast<quint32>(value >> 32))};
}

quint64 WindowsFileTime(qint64 unixSeconds, qint64 nanoseconds)
{
    return static_cast<quint64>((unixSeconds + kFileTimeEpochOffsetSeconds) * 10000000LL + nanoseconds / 100);
}

std::optional<quint64> FileWriteTime(const QString& path)
{
    const auto st = StatPath(path);
    if (!st)
        return std::nullopt;
    return WindowsFileTime(st->st_mtim.tv_sec, st->st_mtim.tv_nsec);
}

ChangeMarker Mp3ChangeMarker(const QString& path)
{
    const auto time = FileWriteTime(path);
    return time ? SplitHalves(*time) : ChangeMarker{};
}

qint32 GetFileSizeLow(const QString& path) { return SplitHalves(FileSize(path)).low; }

qint32 GetFileSizeHigh(const QString& path) { return SplitHalves(FileSize(path)).high; }

ChangeMarker SideFileChangeMarker(const QString& sideFilePath) { return SplitHalves(FileSize(sideFilePath)); }
