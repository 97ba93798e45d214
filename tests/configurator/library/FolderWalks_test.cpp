// The build's scan and the MP3 count walk list folders through one lister:
// over the same tree they find the same snapshot, and both call a tree
// with a folder they could not list incomplete.
#include "common/Database.h"
#include "common/FolderLister.h"
#include "common/Globals.h"
#include "common/Mp3CountWalk.h"
#include "common/ScopeExit.h"
#include "configurator/library/BuildState.h"
#include "configurator/library/BuildView.h"
#include "configurator/library/CoverArt.h"
#include "configurator/library/LibraryVerification.h"
#include "configurator/library/MusicScan.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// Another program replaces a folder of the music folder by a link to a
// folder outside it while the build runs: after the walk listed the folder
// above it (the walk then lists it), after it listed the folder itself
// (the read-ahead then opens its song), or a folder higher up after the
// song's folder was listed. The link is never gone through: nothing from
// outside comes into the library, and a song the walk listed and could not
// open where it was is named as left out.
TEST(FolderWalks, AFolderSwappedForALinkDuringTheScanIsNotGoneThrough)
{
    testsupport::ScopedOptions options;
    TempProgramFolder folder{VelmoraProgram::Configurator};
    ReportCapture capture;
    ASSERT_TRUE(folder.IsValid());
    const struct {
        const char* name;
        const char* listed;  // the folder whose listing the swap follows
        const char* swapped; // the folder replaced by a link
        bool namedLeftOut;
    } cases[] = {
        {"the folder, after its parent was listed", "Artist/", "Artist/Album", false},
        {"the folder, after it was listed", "Artist/Album/", "Artist/Album", true},
        {"a folder above, after the song's folder was listed", "Artist/Album/", "Artist", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString base = QFileInfo(dir.path()).canonicalFilePath() + QLatin1Char('/');
        const QString root = base + QStringLiteral("music/");
        const QString outside = base + QStringLiteral("outside/");
        for (const auto& [tree, title] : {std::pair{root, "Inside"}, std::pair{outside, "Outside"}}) {
            const QString song = tree + QStringLiteral("Artist/Album/song.mp3");
            ASSERT_TRUE(testsupport::MakePlainMp3(song));
            ASSERT_TRUE(testsupport::WriteRawId3v2(song, {{"TPE1", testsupport::TextPayload("Artist")},
                                                          {"TIT2", testsupport::TextPayload(title)},
                                                          {"TALB", testsupport::TextPayload("Album")}}));
        }
        bool swapped = false;
        const ScopedFolderListedHook swap([&](const QString& listed) {
            if (swapped || listed != root + QLatin1String(c.listed))
                return;
            const QString place = root + QLatin1String(c.swapped);
            swapped = QDir().rename(place, base + QStringLiteral("moved"))
                      && QFile::link(outside + QLatin1String(c.swapped), place);
        });
        options.Set(gblnCancelBuild, false);
        BuildView view;
        std::vector<LeftOutEntry> leftOut;
        ASSERT_TRUE(ScanMusicPath(root, view, nullptr, nullptr, nullptr, &leftOut));
        ASSERT_TRUE(swapped);
        const auto rows = GetRecordset(QStringLiteral("SELECT Title FROM MusicLibrary1"), kLibrariesDB);
        ASSERT_TRUE(rows);
        EXPECT_TRUE(rows->Rows().empty()) << rows->Rows().front().value(0).toString().toStdString();
        const bool named = std::any_of(leftOut.begin(), leftOut.end(), [&](const LeftOutEntry& e) {
            return e.path == root + QStringLiteral("Artist/Album/song.mp3") && e.reason.contains(QStringLiteral("link"));
        });
        EXPECT_EQ(named, c.namedLeftOut);
        ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DELETE FROM MusicLibrary1"), kLibrariesDB));
    }
}

namespace {

// Calls `act` once the build shows its first song's progress: after the
// song was listed and its tag read, before its cover and tag are written.
class ActOnFirstSong : public BuildView {
public:
    explicit ActOnFirstSong(std::function<void()> act) : m_act(std::move(act)) {}
    void ShowBuildProgress(const QString&, const QString&, const QString&) override
    {
        if (m_act)
            std::exchange(m_act, {})();
    }

private:
    std::function<void()> m_act;
};

QMap<QString, QByteArray> FilesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(QDir(folder).filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

} // namespace

// Another program replaces the album's folder by a link to a folder
// outside the music folder after the build read the song's tag: the build
// wrote the album's cover (from the tag's picture) into the outside folder
// in 7 builds of 8. The build's writes go below its root's descriptor, as
// its listings do: nothing is written through the link, and the ID3v1
// song's tag stays as it was there too.
TEST(FolderWalks, AFolderSwappedForALinkBeforeTheCoverIsWrittenTakesNoCover)
{
    testsupport::ScopedOptions options;
    TempProgramFolder folder{VelmoraProgram::Configurator};
    ReportCapture capture;
    ASSERT_TRUE(folder.IsValid());
    QTemporaryDir dir;
    const QString base = QFileInfo(dir.path()).canonicalFilePath() + QLatin1Char('/');
    const QString root = base + QStringLiteral("music/");
    const QString outside = base + QStringLiteral("outside/Artist/Album");
    const QString album = root + QStringLiteral("Artist/Album");
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(testsupport::MakePlainMp3(album + QStringLiteral("/song.mp3")));
    ASSERT_TRUE(testsupport::WriteRawId3v2(
        album + QStringLiteral("/song.mp3"),
        {{"TPE1", testsupport::TextPayload("Artist")}, {"TIT2", testsupport::TextPayload("Song")},
         {"TALB", testsupport::TextPayload("Album")},
         {"APIC", testsupport::PicturePayload("image/jpeg", testsupport::MakePicture(32, 32))}}));
    ASSERT_TRUE(testsupport::MakePlainMp3(album + QStringLiteral("/v1.mp3")));
    ASSERT_TRUE(testsupport::WriteRawId3v1(album + QStringLiteral("/v1.mp3"), {"Old", "Artist", "Album", {}, {}}));
    for (const char* name : {"/song.mp3", "/v1.mp3"})
        ASSERT_TRUE(QFile::copy(album + QLatin1String(name), outside + QLatin1String(name)));
    const QMap<QString, QByteArray> planted = FilesBelow(outside);

    const bool extract = std::exchange(gblnExtractEmbeddedImages, true);
    const ScopeExit restoreExtract([extract] { gblnExtractEmbeddedImages = extract; });
    bool swapped = false;
    ActOnFirstSong swap([&] {
        swapped = QDir().rename(album, base + QStringLiteral("moved")) && QFile::link(outside, album);
    });
    SetBuildView(&swap);
    const ScopeExit restoreView([] { SetBuildView(nullptr); });
    options.Set(gblnCancelBuild, false);
    BuildView view;
    ASSERT_TRUE(ScanMusicPath(root, view));
    ASSERT_TRUE(swapped);
    const QMap<QString, QByteArray> now = FilesBelow(outside);
    EXPECT_TRUE(now == planted) << QStringList(now.keys()).join(", ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("moved/Album.jpg")));
}
