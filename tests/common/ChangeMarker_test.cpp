/*
 * Checks how a moment in seconds and nanoseconds becomes 100 ns steps since 1601, and how a 64-bit
 * number splits into two signed 32-bit halves, low half first. The arithmetic is tried on fixed
 * numbers, then the file functions on a 300-byte file whose time is set to the same moment, so
 * both must reach the same marker.
 */
#include "common/ChangeMarker.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

#include <fcntl.h>
#include <sys/stat.h>

TEST(ChangeMarker, SplitsWindowsFileTimesAndSizesIntoSignedHalves)
{
    // 2024-03-05 14:07:09.1234567 UTC, in 100 ns steps since 1601.
    const quint64 time = WindowsFileTime(1709647629, 123456700);
    EXPECT_EQ(time, 133541212291234567ULL);
    EXPECT_EQ(SplitHalves(time), (ChangeMarker{0x697E7B07, 31092486}));
    // The low half keeps its bits, so 0xFFFFFFFF reads as -1 and the high half stays 0.
    EXPECT_EQ(SplitHalves(0xFFFFFFFFull), (ChangeMarker{-1, 0}));
    EXPECT_EQ(SplitHalves(0x100000000ull + 5), (ChangeMarker{5, 1}));
    EXPECT_EQ(WindowsFileTime(0, 0), 116444736000000000ULL);
    // Times far from now are held at the ends of the range, never overflowed.
    EXPECT_EQ(WindowsFileTime(std::numeric_limits<qint64>::min(), 0), 0u);
    EXPECT_EQ(WindowsFileTime(-kFileTimeEpochOffsetSeconds - 1, 5), 0u);
    EXPECT_EQ(WindowsFileTime(-kFileTimeEpochOffsetSeconds, 100), 1u);
    EXPECT_GT(WindowsFileTime(std::numeric_limits<qint64>::max(), 999999999), 18440000000000000000ULL);
    EXPECT_GT(WindowsFileTime(std::numeric_limits<qint64>::max(), 0), WindowsFileTime(4102444800, 0)); // after 2100

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("song.mp3"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, 'x'));
    f.close();
    const timespec times[2] = {{1709647629, 123456700}, {1709647629, 123456700}};
    // Set once the file is closed, because a later write would move its modification time.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    EXPECT_EQ(Mp3ChangeMarker(file), SplitHalves(133541212291234567ULL));
    EXPECT_EQ(SideFileChangeMarker(file), (ChangeMarker{300, 0}));
    EXPECT_EQ(GetFileSizeLow(file), 300);
    EXPECT_EQ(GetFileSizeHigh(file), 0);
    EXPECT_EQ(GetFileSizeLow(dir.path()), 0) << "a folder has no size";
    EXPECT_EQ(Mp3ChangeMarker(dir.filePath(QStringLiteral("none"))), ChangeMarker{});
}
