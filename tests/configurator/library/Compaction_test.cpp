/*
 * Runs database compaction on real SQLite files in a temporary program folder. One test fills and
 * empties a table, then compares page counts around CompactDatabase; the other calls
 * CompactDatabaseFile on single files that are locked, free or absent and checks the result for
 * each. Both keep a ReportCapture alive from the start and end by requiring that it stayed empty,
 * so a skipped or missing database must not produce a report.
 */
#include "configurator/library/Compaction.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sqlite3.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

qint64 PageCount(int selector)
{
    return GetRecordset(QStringLiteral("PRAGMA page_count"), selector)->Rows().front().value(0).toLongLong();
}

} // namespace

TEST(Compaction, GivesSpaceBackInPlaceAndLeavesNoCopies)
{
    TempProgramFolder folder(VelmoraProgram::Configurator);
    ReportCapture capture;
    ASSERT_TRUE(folder.IsValid());
    // A leftover of the old copy-and-replace compaction goes away.
    QFile leftover(gstrSettingsDBPath + QLatin1Char('2'));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE Filler (x TEXT)"), kLibrariesDB));
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                                 "INSERT INTO Filler SELECT hex(randomblob(200)) FROM n"),
                                  kLibrariesDB));
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DELETE FROM Filler"), kLibrariesDB));
    // Taken after the DELETE, so it counts the emptied pages still in the file; 2000 rows of 400
    // hex characters had filled them.
    const qint64 before = PageCount(kLibrariesDB);
    CompactDatabase();
    EXPECT_LT(PageCount(kLibrariesDB), before / 4);
    EXPECT_TRUE(QDir(folder.Path()).entryList({QStringLiteral("*2")}, QDir::Files).isEmpty());
    EXPECT_TRUE(capture.reports.empty());
}

TEST(Compaction, SkipsABusyDatabaseQuietlyAndGoesOn)
{
    TempProgramFolder folder(VelmoraProgram::Configurator);
    ReportCapture capture;
    ASSERT_TRUE(folder.IsValid());
    // The player holds the main database in a write transaction.
    sqlite3* player = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(gstrMainDBPath).constData(), &player), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and it is held until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(player, "BEGIN IMMEDIATE; CREATE TABLE Busy (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(CompactDatabaseFile(gstrMainDBPath), CompactResult::Skipped);
    EXPECT_EQ(CompactDatabaseFile(gstrLibrariesDBPath), CompactResult::Compacted);
    sqlite3_exec(player, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(player);

    {
        DbTransaction open(kSettingsDB); // our own transaction: skipped, not broken
        EXPECT_EQ(CompactDatabaseFile(gstrSettingsDBPath), CompactResult::Skipped);
        EXPECT_TRUE(open.Commit());
    }
    EXPECT_EQ(CompactDatabaseFile(QDir(folder.Path()).filePath(QStringLiteral("absent.mdb"))), CompactResult::Missing);
    EXPECT_TRUE(capture.reports.empty());
}
