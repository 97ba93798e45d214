/*
 * Runs the walk that counts MP3 files and sums the two halves of their last-write times against
 * real files in a temporary folder. Make and Touch stamp files with known times, and Expected
 * rebuilds the same sums from the offsets alone, so a snapshot is compared with figures that never
 * came from the disk. The walk also works through globals: it leaves its count in glngFileCount,
 * and a raised gblnCancelBuild makes it yield no snapshot, so that flag must be down before a walk
 * that is meant to finish. The last test carries the result on into the stored settings.
 */
#include "common/Mp3CountWalk.h"

#include "common/ChangeMarker.h"

#include "common/Globals.h"
#include "common/SettingsStore.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

class Mp3CountWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Only the path is fixed here; the folder itself appears with the first Make.
        root = dir.filePath(QStringLiteral("music"));
        options.Set(gblnCancelBuild, false);
    }
    // A file with a chosen last-write time (seconds after 2020-01-01).
    void Make(const QString& relative, qint64 offset)
    {
        const QString path = root + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // The time has to be set last, because creating the file stamps it with the current time.
        Touch(relative, offset);
    }
    void Touch(const QString& relative, qint64 offset)
    {
        // The base is 2020-01-01 00:00 UTC in Unix seconds, and the quarter second makes the
        // fraction count too: offset 2000 gives 1577838800.25.
        const timespec t{1577836800 + offset, 250000000};
        const timespec times[2] = {t, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(root + QLatin1Char('/') + relative).constData(), times, 0), 0);
    }
    Mp3Snapshot Expected(std::initializer_list<qint64> offsets) const
    {
        Mp3Snapshot s;
        for (const qint64 o : offsets) {
            // The halves are added up separately, with no carry from the low total into the high
            // one.
            const ChangeMarker m = SplitHalves(WindowsFileTime(1577836800 + o, 250000000));
            ++s.count;
            s.lowTotal += m.low;
            s.highTotal += m.high;
        }
        return s;
    }
    testsupport::ScopedOptions options;
    QTemporaryDir dir;
    QString root;
};

} // namespace

TEST_F(Mp3CountWalkTest, SumsTheMp3FilesOfTheTree)
{
    Make(QStringLiteral("a.mp3"), 1);
    Make(QStringLiteral("Artist/Album/02 SONG.MP3"), 2000);
    Make(QStringLiteral("Artist/Album/03.Mp3"), 3000000);
    Make(QStringLiteral("Artist/Album/cover.jpg"), 5);
    Make(QStringLiteral("Artist/Album/clip.wma.tag"), 6);
    // Offsets 5 to 8 belong to files that must not count: other extensions, and MP3 files below
    // folders whose names start with a dot.
    Make(QStringLiteral(".hidden/secret.mp3"), 7);
    Make(QStringLiteral("Artist/.cache/x.mp3"), 8);
    QDir().mkpath(root + QStringLiteral("/folder.mp3")); // a folder is never counted
    // A link to a folder outside (or above) the music path is not followed.
    QTemporaryDir outside;
    QFile(outside.filePath(QStringLiteral("elsewhere.mp3"))).open(QIODevice::WriteOnly);
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(), QFile::encodeName(root + QStringLiteral("/linked")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(root).constData(), QFile::encodeName(root + QStringLiteral("/Artist/loop")).constData()), 0);

    const auto snapshot = TakeMp3Snapshot(root);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(*snapshot, Expected({1, 2000, 3000000}));
    EXPECT_EQ(glngFileCount, 3);

    // Renaming and moving keep the numbers; touching a file changes them.
    ASSERT_TRUE(QFile::rename(root + QStringLiteral("/a.mp3"), root + QStringLiteral("/Artist/renamed.mp3")));
    // The sums hold times but no paths, and a rename leaves the last-write time alone.
    EXPECT_EQ(TakeMp3Snapshot(root), snapshot);
    Touch(QStringLiteral("Artist/renamed.mp3"), 2);
    const auto touched = TakeMp3Snapshot(root);
    EXPECT_NE(touched, snapshot);
    EXPECT_EQ(*touched, Expected({2, 2000, 3000000}));
    Make(QStringLiteral("new.mp3"), 9);
    EXPECT_EQ(TakeMp3Snapshot(root)->count, 4);
}

TEST_F(Mp3CountWalkTest, FollowsTheRecordAndStopsOnCancel)
{
    Make(QStringLiteral("one/a.mp3"), 1);
    Make(QStringLiteral("two/b.mp3"), 2);
    glngFileCount = gvarFileDateLowTotal = gvarFileDateHighTotal = 0;
    FileSearchParams params;
    params.Folder = root;
    params.Recurse = false;
    // Both files lie one level down, so nothing is found, yet a walk that finds nothing still
    // succeeds.
    EXPECT_TRUE(SearchForMP3Files(params));
    EXPECT_EQ(glngFileCount, 0) << "without Recurse only the folder itself is searched";

    int entries = 0;
    // Raises the flag at the second call, so the cancel arrives while the walk is under way and
    // not before it.
    const auto cancelOnSecond = [this, &entries] {
        if (++entries == 2)
            options.Set(gblnCancelBuild, true);
    };
    EXPECT_FALSE(TakeMp3Snapshot(root, cancelOnSecond)) << "a cancelled walk is no snapshot";
    options.Set(gblnCancelBuild, false);
    // An empty path gives no snapshot, whereas a missing folder below gives a valid one with all
    // zeros.
    EXPECT_FALSE(TakeMp3Snapshot(QString()));
    const auto empty = TakeMp3Snapshot(dir.filePath(QStringLiteral("no such folder")));
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, Mp3Snapshot{});
}

TEST(Mp3Snapshot, StoresTheSnapshotOnlyForACompleteWalk)
{
    testsupport::ScopedOptions options;
    TempProgramFolder folder(VelmoraProgram::Configurator);
    ReportCapture capture;
    ASSERT_TRUE(folder.IsValid());
    const QString music = folder.FilePath(QStringLiteral("music"));
    QDir().mkpath(music);
    QFile(music + QStringLiteral("/a.mp3")).open(QIODevice::WriteOnly);
    options.Set(gblnCancelBuild, false);

    // Known numbers go in first, so a cancelled walk that stored anything would show up as a count
    // other than 7.
    WriteMp3Snapshot({7, 8, 9});
    options.Set(gblnCancelBuild, true);
    EXPECT_FALSE(RecordMp3Snapshot(music));
    options.Set(gblnCancelBuild, false);
    EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("7"));

    ASSERT_TRUE(RecordMp3Snapshot(music));
    EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("1"));
    // With a single file the totals are simply that file's own halves.
    const ChangeMarker m = Mp3ChangeMarker(music + QStringLiteral("/a.mp3"));
    EXPECT_EQ(ReadSetting(QStringLiteral("FileDateLowTotal")), QString::number(m.low));
    EXPECT_EQ(ReadSetting(QStringLiteral("FileDateHighTotal")), QString::number(m.high));

    EXPECT_EQ(SnapshotSumText(-2147483648LL * 3), QStringLiteral("-6442450944"));
    EXPECT_EQ(SnapshotSumText(999999999999999LL), QStringLiteral("999999999999999"));
    // Up to 15 digits are written in full; these 16 digits are rounded to 15 and get an exponent,
    // so the ending 3456 becomes 346.
    EXPECT_EQ(SnapshotSumText(1234567890123456LL), QStringLiteral("1.23456789012346E+15"));
    EXPECT_EQ(SnapshotSumText(-3000000000000000LL), QStringLiteral("-3E+15"));
    EXPECT_TRUE(capture.reports.empty());
}
