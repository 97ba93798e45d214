/*
 * Turns what stat reports about a path into the two signed halves of a marker. Both routes begin
 * in StatPath and end in SplitHalves: an MP3's modification time passes through WindowsFileTime
 * first, while a side file's byte count goes in as it is. Nothing is cached, so every call
 * examines the disk again.
 */
#include "common/ChangeMarker.h"

#include <QFile>

#include <algorithm>
#include <cstdint>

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
    // Masking and shifting work on the unsigned value, so the bits survive the cast:
    // 0x00000001FFFFFFFF gives low -1 and high 1.
    return {static_cast<qint32>(static_cast<quint32>(value & 0xFFFFFFFFu)),
            static_cast<qint32>(static_cast<quint32>(value >> 32))};
}

quint64 WindowsFileTime(qint64 unixSeconds, qint64 nanoseconds)
{
    // File times count 100 ns units from 1601 in 64 unsigned bits; a time
    // outside that range (a file stamped far from now) is held at the
    // nearest end instead of overflowing.
    constexpr quint64 kTicksPerSecond = 10000000ULL;
    // The division leaves 9551615 ticks over, less than a whole second, so one more second is
    // given up to let a tick part of up to 9999999 be added without wrapping.
    constexpr qint64 kLastSecond = static_cast<qint64>(UINT64_MAX / kTicksPerSecond) - 1;
    if (unixSeconds < -kFileTimeEpochOffsetSeconds)
        return 0;
    // The limit is lowered instead of unixSeconds being raised first, because that sum could
    // overflow qint64 before it was compared.
    const qint64 seconds = unixSeconds > kLastSecond - kFileTimeEpochOffsetSeconds
                               ? kLastSecond
                               : unixSeconds + kFileTimeEpochOffsetSeconds;
    // Whole ticks only: 250 ns after the start of 1970 gives 116444736000000002.
    const quint64 ticks = static_cast<quint64>(std::clamp<qint64>(nanoseconds, 0, 999999999)) / 100;
    return static_cast<quint64>(seconds) * kTicksPerSecond + ticks;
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
