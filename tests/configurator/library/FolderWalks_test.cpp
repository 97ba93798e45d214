// The build's scan and the MP3 count walk list folders through one lister:
// over the same tree they find the same snapshot, and both call a tree
// with a folder they could not list incomplete.
#include "common/FolderLister.h"
#include "common/Globals.h"
#include "common/Mp3CountWalk.h"
#include "configurator/library/BuildState.h"
#include "configurator/library/BuildView.h"
#include "configurator/library/LibraryVerification.h"
#include "configurator/library/MusicScan.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

// Makes a chain of folders deeper than a path may be long, below `root`,
// with an MP3 at its bottom; returns false when the system refused.
bool MakeTooDeepTree(const QString& root)
{
    int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY);
    const QByteArray name(200, 'd');
    for (int level = 0; fd >= 0 && level < 25; ++level) {
        ::mkdirat(fd, name.constData(), 0755);
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    if (fd < 0)
        return false;
    const int file = ::openat(fd, "deep.mp3", O_WRONLY | O_CREAT, 0644);
    ::close(fd);
    if (file < 0)
        return false;
    ::write(file, "x", 1);
    ::close(file);
    return true;
}

struct Tree {
    const char* name;
    std::function<bool(const QString& root)> make;
    qint64 count; // MP3 files counted; -1: the snapshot is incomplete
};

} // namespace

TEST(FolderWalks, TheScanAndTheCountWalkFindTheSameSnapshot)
{
    testsupport::ScopedOptions options;
    TempProgramFolder folder{VelmoraProgram::Configurator};
    ReportCapture capture;
    ASSERT_TRUE(folder.IsValid());
    auto mp3 = [](const QString& path) { return testsupport::MakePlainMp3(path); };
    const Tree trees[] = {
        {"plain and upper case", [&](const QString& r) { return mp3(r + "a/one.mp3") && mp3(r + "b/TWO.MP3"); }, 2},
        {"dot folder", [&](const QString& r) { return mp3(r + "one.mp3") && mp3(r + ".hidden/two.mp3"); }, 1},
        {"link to a folder",
         [&](const QString& r) {
             return mp3(r + "real/one.mp3") && QFile::link(r + "real", r + "linked");
         },
         1},
        {"dangling link", [&](const QString& r) { return mp3(r + "one.mp3") && QFile::link(r + "nowhere.mp3", r + "x.mp3"); }, 1},
        {"name that is not UTF-8",
         [&](const QString& r) {
             return mp3(r + "one.mp3") && mp3(r + "two.mp3")
                    && ::rename(QFile::encodeName(r + "two.mp3").constData(),
                                (QFile::encodeName(r) + "caf\xe9.mp3").constData()) == 0;
         },
         2},
        {"folder too deep to list", [&](const QString& r) { return mp3(r + "one.mp3") && MakeTooDeepTree(r); }, -1},
    };
    for (const Tree& tree : trees) {
        SCOPED_TRACE(tree.name);
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(tree.make(root));
        options.Set(gblnCancelBuild, false);
        Mp3Snapshot scanned{-1, 0, 0};
        QStringList unlisted;
        BuildView view;
        ASSERT_TRUE(ScanMusicPath(root, view, &scanned, nullptr, &unlisted));
        // After the scan: it may give a tag-less file a tag, changing its time.
        const auto walked = TakeMp3Snapshot(root);
        if (tree.count < 0) {
            EXPECT_FALSE(walked);
            EXPECT_EQ(scanned.count, -1);
            EXPECT_FALSE(unlisted.isEmpty());
            continue;
        }
        ASSERT_TRUE(walked);
        EXPECT_EQ(walked->count, tree.count);
        EXPECT_EQ(scanned, *walked);
        EXPECT_TRUE(unlisted.isEmpty());
    }
}

TEST(FolderWalks, AFolderThatCannotBeListedIsNotTakenForEmpty)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(testsupport::MakePlainMp3(root + "one.mp3"));
    ASSERT_TRUE(QFile::link(root + "loop", root + "loop"));
    // A link loop cannot be examined: not gone, so its rows stay.
    EXPECT_FALSE(PathIsGone(root + "loop/song.mp3"));
    EXPECT_TRUE(PathIsGone(root + "missing/song.mp3"));
    EXPECT_TRUE(PathIsGone(root + "one.mp3/song.mp3")); // not a directory
    EXPECT_FALSE(PathIsGone(root + "one.mp3"));

    const FolderListing listing = ListFolder(root + "loop");
    EXPECT_FALSE(listing.Complete());
    EXPECT_TRUE(ListFolder(root + "missing").Complete()); // gone: nothing to list
    if (::geteuid() != 0) {
        ASSERT_TRUE(QDir().mkpath(root + "locked"));
        ::chmod(QFile::encodeName(root + "locked").constData(), 0);
        EXPECT_FALSE(ListFolder(root + "locked").Complete());
        EXPECT_FALSE(PathIsGone(root + "locked/song.mp3"));
        ::chmod(QFile::encodeName(root + "locked").constData(), 0755);
    }
}

// A scan that fills blank tag fields saves the file: its snapshot holds
// the file's time after the save, as a later walk finds it.
TEST(FolderWalks, TheScanSnapshotFollowsATagItFilled)
{
    testsupport::ScopedOptions options;
    TempProgramFolder folder{VelmoraProgram::Configurator};
    ReportCapture capture;
    ASSERT_TRUE(folder.IsValid());
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    const QString song = root + "Ann - Song.mp3";
    ASSERT_TRUE(testsupport::MakePlainMp3(song));
    ASSERT_TRUE(testsupport::WriteRawId3v2(song, {{"TALB", testsupport::TextPayload("Album")}}));
    struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}}; // long ago: any save shows
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(song).constData(), old, 0), 0);

    const bool previousFill = gblnUpdateBlankTags;
    const QString previousFormat = gstrBlankTagFormat;
    gblnUpdateBlankTags = true;
    gstrBlankTagFormat = QStringLiteral("%A - %T");
    options.Set(gblnCancelBuild, false);
    Mp3Snapshot scanned{-1, 0, 0};
    BuildView view;
    const bool ran = ScanMusicPath(root, view, &scanned);
    gblnUpdateBlankTags = previousFill;
    gstrBlankTagFormat = previousFormat;
    ASSERT_TRUE(ran);
    const auto walked = TakeMp3Snapshot(root);
    ASSERT_TRUE(walked);
    EXPECT_EQ(walked->count, 1);
    EXPECT_EQ(scanned, *walked);
}
