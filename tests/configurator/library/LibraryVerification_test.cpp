/*
 * Checks that cleaning a library deletes the rows whose files have vanished and leaves the others.
 * Tests add rows with or without a file behind them, run CleanLibrary, and compare the remaining
 * rows, the global orphan count and, in one test, the XML log. The log flags must be set and the
 * log opened before cleaning, and the log flushed before it is read. The clock, log and flags are
 * global, so TearDown resets them.
 */
#include "configurator/library/LibraryVerification.h"

#include "configurator/library/BuildLog.h"
#include "configurator/library/BuildState.h"
#include "configurator/library/SongRows.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <unistd.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

class VerificationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
        music = QDir(folder.Path()).filePath(QStringLiteral("music"));
        // Creates the music folder and, inside it, a folder named like a song, which one test uses
        // as a row's path.
        QDir().mkpath(music + QStringLiteral("/Album.mp3"));
        gBuildClock = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
    }
    void TearDown() override
    {
        // The log is closed here, before the fixture's members are destroyed and the temporary
        // folder with them.
        gobjLogFile.Close();
        gblnCreateLog = gblnXMLLog = false;
        gBuildClock = nullptr;
    }
    // The row is inserted either way; onDisk only decides whether an empty file is created for it.
    void AddRow(const QString& path, bool onDisk)
    {
        if (onDisk) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        SongRow row;
        row.FileName = path;
        ASSERT_TRUE(InsertSongRow(row));
    }
    QStringList Rows() const
    {
        QStringList paths;
        const auto rs = GetRecordset(QStringLiteral("SELECT Filename FROM MusicLibrary1 ORDER BY rowid"), kLibrariesDB);
        for (const QVariantList& r : rs->Rows())
            paths.append(r.value(0).toString());
        return paths;
    }
    testsupport::ScopedOptions options;
    TempProgramFolder folder{VelmoraProgram::Configurator};
    ReportCapture capture;
    QString music;
};

} // namespace

TEST_F(VerificationTest, RemovesExactlyTheRowsOfVanishedFiles)
{
    const QString kept = music + QStringLiteral("/kept.mp3");
    // The trailing space belongs to the file name. If the path were trimmed before the check, the
    // file would not be found and a valid row would be lost.
    const QString trailing = music + QStringLiteral("/Trailing.mp3 ");
    const QString folderRow = music + QStringLiteral("/Album.mp3");
    // The apostrophe checks that the deletion copes with a quote inside a path.
    const QString gone1 = music + QStringLiteral("/O'Brien.wma");
    const QString gone2 = music + QStringLiteral("/KEPT.mp3"); // another case is another file
    const QString gone3 = music + QStringLiteral("/deleted.mp3");
    AddRow(kept, true);
    AddRow(gone1, false);
    AddRow(trailing, true);
    AddRow(gone2, false);
    AddRow(folderRow, false); // a folder of that name counts as present
    AddRow(gone3, false);
    const QString link = music + QStringLiteral("/dangling.mp3");
    // The link exists but its target does not. A check that follows links would call it missing,
    // yet the row must stay.
    ASSERT_EQ(::symlink("/nowhere/at/all", QFile::encodeName(link).constData()), 0);
    AddRow(link, false);

    gblnCreateLog = true;
    gblnXMLLog = true;
    ASSERT_TRUE(OpenBuildLog(folder.Path()));
    ASSERT_TRUE(CleanLibrary());
    // Of the seven rows, four have something at their path and three do not.
    EXPECT_EQ(glngOrphanedRecords, 3);
    EXPECT_EQ(Rows().join(QLatin1Char('|')).toStdString(), QStringList({kept, trailing, folderRow, link}).join(QLatin1Char('|')).toStdString());

    ASSERT_TRUE(FlushBuildLog());
    QFile f(gstrLogFileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(f.readAll());
    QStringList orphans;
    QString count;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The two element names differ by one letter: the plural one carries the total, the
        // singular one a single path.
        if (xml.name() == QLatin1String("ORPHANED_RECORDS"))
            count = xml.attributes().value(QStringLiteral("Count")).toString();
        if (xml.name() == QLatin1String("ORPHANED_RECORD"))
            orphans.append(xml.attributes().value(QStringLiteral("Filename")).toString());
    }
    EXPECT_EQ(count, QStringLiteral("3"));
    EXPECT_EQ(orphans.join(QLatin1Char('|')).toStdString(), QStringList({gone1, gone2, gone3}).join(QLatin1Char('|')).toStdString())
        << "in table order";
    EXPECT_TRUE(capture.reports.empty());
}

TEST_F(VerificationTest, AnEmptyTableOrNoLogChangesNothingElse)
{
    // A nonzero start value shows that the count is reset even when there is nothing to check.
    glngOrphanedRecords = 5;
    EXPECT_TRUE(CleanLibrary());
    EXPECT_EQ(glngOrphanedRecords, 0);

    AddRow(music + QStringLiteral("/gone.mp3"), false);
    gblnCreateLog = false;
    EXPECT_TRUE(CleanLibrary());
    EXPECT_EQ(glngOrphanedRecords, 1);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(QDir(folder.Path()).entryList({QStringLiteral("MusicLibraryLog-*")}).isEmpty());
}

TEST_F(VerificationTest, AFailedDeleteKeepsEveryRow)
{
    AddRow(music + QStringLiteral("/a.mp3"), false);
    AddRow(music + QStringLiteral("/b.mp3"), false);
    // Another connection holds the write lock: the deletion cannot commit.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(gstrLibrariesDBPath).constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once but still allows reads, so the rows can be
    // examined while their deletion fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(DatabaseConnection(kLibrariesDB), 20); // do not wait out the lock
    EXPECT_FALSE(CleanLibrary());
    sqlite3_busy_timeout(DatabaseConnection(kLibrariesDB), 5000);
    EXPECT_EQ(capture.reports.size(), 1u);
    // The lock is released before the rows are counted.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Rows().size(), 2);
    // Both files are missing, but the count covers rows actually deleted, so it stays 0.
    EXPECT_EQ(glngOrphanedRecords, 0);
}
