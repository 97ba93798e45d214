// File copy, folder copy and the skin-folder listing.
#include "common/FileHelpers.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReportCapture;

namespace {

// Makes the parent folders first, because QFile does not create them on opening. A failed ASSERT
// leaves just this helper, and the calling test runs on.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The marker text keeps a file that cannot be opened apart from an empty one, so a comparison
// fails with a clear reason.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(FileHelpers, CopyFileOverwritesInThePlayerAndKeepsInTheConfigurator)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("cover.jpg"));
    const QString target = dir.filePath(QStringLiteral("Skins/New/cover.jpg"));
    Write(source, "new");
    // One capture spans the whole test and its reports add up, so each check for an empty list
    // covers all the copies made before it.
    ReportCapture capture;

    CopyFilePlayer(source, target); // creates the missing folders
    EXPECT_EQ(Read(target), QByteArray("new"));
    // The target already holds "new" from the first copy; without other bytes in it, the next
    // check would pass even if nothing were copied.
    Write(target, "old");
    // Given a folder, the copy keeps the source's own name, so the bytes land in
    // Skins/New/cover.jpg.
    CopyFilePlayer(source, dir.filePath(QStringLiteral("Skins/New"))); // a folder as destination
    EXPECT_EQ(Read(target), QByteArray("new"));

    Write(target, "old");
    CopyFileConfigurator(source, target);
    EXPECT_EQ(Read(target), QByteArray("old")) << "an existing cover is never overwritten";
    EXPECT_TRUE(capture.reports.empty());

    // A missing source passes silently in the Configurator, while the same copy in the player
    // below gives one report that is not fatal.
    CopyFileConfigurator(dir.filePath(QStringLiteral("missing.jpg")), target);
    EXPECT_TRUE(capture.reports.empty());
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
    CopyFilePlayer(missing, target);
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_EQ(capture.reports[0].title, QStringLiteral("Could Not Copy File"));
    EXPECT_EQ(capture.reports[0].message,
              QStringLiteral("Could not copy '") + missing + QStringLiteral("'.\n\nPlease make sure the file path is valid."));
    EXPECT_FALSE(capture.reports[0].fatal);
    EXPECT_EQ(capture.exits, 0);
}

TEST(FileHelpers, CopyFolderCopiesTheTree)
{
    QTemporaryDir dir;
    Write(dir.filePath(QStringLiteral("src/a.bmp")), "a");
    Write(dir.filePath(QStringLiteral("src/sub/b.bmp")), "b");
    // The destination exists with an older a.bmp, which shows that copying into a folder replaces
    // files of the same name.
    Write(dir.filePath(QStringLiteral("dst/a.bmp")), "old");
    EXPECT_TRUE(CopyFolder(dir.filePath(QStringLiteral("src")), dir.filePath(QStringLiteral("dst"))));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("dst/a.bmp"))), QByteArray("a"));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("dst/sub/b.bmp"))), QByteArray("b"));
    // Neither "fresh" nor "fresh/new" exists yet, so the copy has to create both levels.
    EXPECT_TRUE(CopyFolder(dir.filePath(QStringLiteral("src")), dir.filePath(QStringLiteral("fresh/new"))));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("fresh/new/a.bmp"))), QByteArray("a"));
    EXPECT_FALSE(CopyFolder(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("dst2"))));
}

TEST(FileHelpers, SearchForSkinsListsOneLevelOfFolders)
{
    QTemporaryDir dir;
    const QString skins = dir.filePath(QStringLiteral("Skins"));
    // Inner lies one level too deep and readme.txt is a file, so neither may appear in the list.
    QDir().mkpath(skins + QStringLiteral("/Classic/Inner"));
    QDir().mkpath(skins + QStringLiteral("/Neon"));
    Write(skins + QStringLiteral("/readme.txt"), "x");

    garrSkinFolders.clear();
    SearchForSkins(skins);
    QStringList found = garrSkinFolders;
    // Sorted so that the check does not depend on the order in which the folders are found; "."
    // and ".." are expected entries, which readers of the list will meet.
    found.sort();
    EXPECT_EQ(found, (QStringList{".", "..", "Classic", "Neon"}));

    // A folder that does not exist leaves the earlier entries in place, so an old list is not a
    // sign of a successful search.
    garrSkinFolders = QStringList{QStringLiteral("kept")};
    SearchForSkins(dir.filePath(QStringLiteral("NoSuchFolder")));
    EXPECT_EQ(garrSkinFolders, QStringList{QStringLiteral("kept")});
    garrSkinFolders.clear();
}
