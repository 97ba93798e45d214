#pragma once
// The change marker of a library row: two signed 32-bit numbers stored in
// FileDateTimeLow and FileDateTimeHigh. An MP3 file's marker is its
// last-write time as a Windows file time (100 ns units since 1601-01-01
// UTC) split into halves; any other medium's is the size of its tag side
// file split the same way. The build, the snapshot walk and the player's
// folder watch all take the marker here, so the numbers always agree.
#include <QString>
#include <QtGlobal>
#include <optional>

struct ChangeMarker {
    qint32 low = 0;
    qint32 high = 0;
    friend bool operator==(const ChangeMarker&, const ChangeMarker&) = default;
};

// Seconds between 1601-01-01 and 1970-01-01.
inline constexpr qint64 kFileTimeEpochOffsetSeconds = 11644473600LL;

// The halves of a 64-bit value, each read as a signed 32-bit number.
ChangeMarker SplitHalves(quint64 value);

// A Unix time (seconds and nanoseconds) as a Windows file time.
quint64 WindowsFileTime(qint64 unixSeconds, qint64 nanoseconds);

// The last-write time of the file at `path` (links followed) as a Windows
// file time; nothing when the path names nothing readable.
std::optional<quint64> FileWriteTime(const QString& path);

// Marker of an MP3 file: the halves of its last-write time; {0, 0} when
// the file cannot be examined.
ChangeMarker Mp3ChangeMarker(const QString& path);

// The low and high 32 bits of the file's size; 0 when the path names a
// folder or nothing.
qint32 GetFileSizeLow(const QString& path);
qint32 GetFileSizeHigh(const QString& path);

// Marker of a side-file medium: the halves of the size of `sideFilePath`.
ChangeMarker SideFileChangeMarker(const QString& sideFilePath);
