// Damaged database files: which files count as damaged, how one is set
// aside, and what the data layer says when a statement meets one.
#include "common/DamagedDatabase.h"
#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/WriteFailures.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/DialogFit.h"
#include "tests/support/HeldDatabase.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

// Enough rows that the library spans many pages.
void FillLibrary(int rows)
{
    DbTransaction transaction(Db::Libraries);
    for (int i = 0; i < rows; ++i)
        ExecuteSQLCommand(QStringLiteral("INSERT INTO MusicLibrary1 (Filename, Title, Artist, Album) VALUES (?, ?, ?, ?)"),
                          Db::Libraries,
                          {QStringLiteral("/music/Artist %1/Album %2/Song %3.mp3").arg(i % 40).arg(i % 90).arg(i),
                           QStringLiteral("Song %1").arg(i), QStringLiteral("Artist %1").arg(i % 40),
                           QStringLiteral("Album %1").arg(i % 90)});
    ASSERT_TRUE(transaction.Commit());
    CloseAllConnections();
}

} // namespace

TEST(DamagedDatabase, OnlyAFileThatIsNoDatabaseOrDoesNotHoldTogetherIsDamaged)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        bool quick;    // damaged to the quick look
        bool thorough; // damaged to the look at every page
    };
    const Case cases[] = {
        {"a sound file", [](const QString&) {}, false, false},
        {"8 KB of random bytes", [](const QString& path) { WriteRandomBytes(path, 8192); }, true, true},
        {"40 bytes", [](const QString& path) { WriteRandomBytes(path, 40); }, true, true},
        {"cut to half", [](const QString& path) { CutToHalf(path); }, true, true},
        {"a damaged page inside", [](const QString& path) { DamageMiddlePage(path); }, false, true},
        {"a zero-byte file", [](const QString& path) { WriteRandomBytes(path, 0); }, false, false},
        {"no file", [](const QString& path) { CloseAllConnections(); QFile::remove(path); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder;
        ASSERT_TRUE(folder.IsValid());
        FillLibrary(3000);
        c.make(gstrLibrariesDBPath);
        EXPECT_EQ(IsDamagedDatabase(Db::Libraries, DamageCheck::Quick), c.quick);
        EXPECT_EQ(IsDamagedDatabase(Db::Libraries, DamageCheck::Thorough), c.thorough);
    }

    // A file another program holds even against readers cannot be looked
    // at: it is not called damaged.
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    CloseAllConnections();
    OtherProgram other(gstrSettingsDBPath);
    ASSERT_TRUE(other.HoldAgainstReaders());
    EXPECT_FALSE(IsDamagedDatabase(Db::Settings, DamageCheck::Thorough));
    other.LetGo();
    ForgetHeldDatabases();
}

TEST(DamagedDatabase, ADamagedFileIsKeptAsItWasUnderANameThatSaysSo)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    WriteRandomBytes(gstrMainDBPath, 8192);
    const QByteArray damaged = FileBytes(gstrMainDBPath);
    QFile log(gstrMainDBPath + QStringLiteral("-wal")); // left by the program that wrote it last
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("frames");
    log.close();

    const QDateTime when(QDate(2026, 1, 5), QTime(14, 30, 5));
    const QString keptAs = DamagedFileName(gstrMainDBPath, when);
    EXPECT_EQ(keptAs, folder.FilePath(QStringLiteral("Velmora81-damaged-2026-01-05-143005.mdb")));
    QString error;
    ASSERT_TRUE(SetDamagedFileAside(gstrMainDBPath, keptAs, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(gstrMainDBPath));
    EXPECT_FALSE(QFileInfo::exists(gstrMainDBPath + QStringLiteral("-wal"))) << "a new file would read the old log";
    EXPECT_EQ(FileBytes(keptAs), damaged);
    EXPECT_EQ(FileBytes(keptAs + QStringLiteral("-wal")), QByteArray("frames"));

    // A second damage in the same second is kept beside the first.
    EXPECT_EQ(DamagedFileName(gstrMainDBPath, when),
              folder.FilePath(QStringLiteral("Velmora81-damaged-2026-01-05-143005-2.mdb")));
    EXPECT_FALSE(SetDamagedFileAside(gstrMainDBPath, keptAs, &error)) << "a kept file is never replaced";
}

// A statement that meets a damaged main or library database names the file
// and says what to do; it never calls the damage a program error. The
// player cannot go on without the file; the Configurator goes on and says
// it once.
TEST(DamagedDatabase, AStatementOnADamagedFileNamesTheFileAndWhatToDo)
{
    struct Case {
        const char* what;
        Db db;
        std::function<void(const QString&)> damage;
        const char* advice;
    };
    const Case cases[] = {
        {"main, random bytes", Db::Main, [](const QString& path) { WriteRandomBytes(path, 8192); },
         "When Velmora starts, it offers to set the damaged file aside"},
        {"libraries, cut to half", Db::Libraries, [](const QString& path) { CutToHalf(path); },
         "When Velmora Configurator starts, it offers to set the damaged file aside"},
    };
    for (const VelmoraProgram program : {VelmoraProgram::Player, VelmoraProgram::Configurator}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (program == VelmoraProgram::Player ? " (player)" : " (configurator)"));
            TempProgramFolder folder(program);
            ASSERT_TRUE(folder.IsValid());
            FillLibrary(3000);
            c.damage(DatabasePath(c.db));
            ResetWriteFailures();
            ReportCapture capture;
            const QString sql = c.db == Db::Main ? QStringLiteral("SELECT * FROM Skins")
                                                 : QStringLiteral("SELECT * FROM MusicLibrary1 ORDER BY Title");
            GetRecordset(sql, c.db);
            ExecuteSQLCommand(QStringLiteral("DELETE FROM History"), Db::Libraries);
            ASSERT_EQ(capture.reports.size(), 1u);
            const ErrorMessageArgs& report = capture.reports[0];
            EXPECT_EQ(report.title, QStringLiteral("Database Damaged"));
            EXPECT_TRUE(report.message.contains(QStringLiteral("\n\n") + DatabasePath(c.db) + QStringLiteral("\n\n")))
                << report.message.toStdString();
            EXPECT_TRUE(report.message.contains(QLatin1String(c.advice))) << report.message.toStdString();
            EXPECT_FALSE(report.message.contains(QStringLiteral("unexpected"))) << report.message.toStdString();
            EXPECT_TRUE(report.module.isEmpty()) << "a plain message, not an error report";
            const bool player = program == VelmoraProgram::Player;
            EXPECT_EQ(report.fatal, player);
            EXPECT_EQ(capture.exits, player ? 1 : 0);
        }
    }

    // The start-up's check of the main database says the same, not that
    // the file cannot be found.
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    WriteRandomBytes(gstrMainDBPath, 8192);
    ResetWriteFailures();
    ReportCapture capture;
    EXPECT_FALSE(CheckDatabaseExists(gstrMainDBPath));
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_EQ(capture.reports[0].title, QStringLiteral("Database Damaged"));
    ResetWriteFailures();
}

// What is said of a damaged file stands whole in the dialog, with a path as
// long as a program folder's may be.
TEST(DamagedDatabase, TheMessagesOfDamagedFilesShowWhole)
{
    testsupport::ScopedOptions options;
    const QString folder = QStringLiteral("/srv/jukebox/the-bar-on-the-corner/Velmora/");
    options.Set(gstrMainDBPath, folder + QLatin1String(kMainDBFile));
    options.Set(gstrSettingsDBPath, folder + QLatin1String(kSettingsDBFile));
    options.Set(gstrLibrariesDBPath, folder + QLatin1String(kLibrariesDBFile));
    for (const VelmoraProgram program : {VelmoraProgram::Player, VelmoraProgram::Configurator}) {
        SetCurrentProgram(program);
        const QString who = program == VelmoraProgram::Player ? QStringLiteral("player") : QStringLiteral("configurator");
        EXPECT_TRUE(ShowsWhole(DamagedDatabaseMessage(Db::Main), QStringLiteral("Database Damaged"), false,
                               who + QStringLiteral("-main-database-damaged")));
        EXPECT_TRUE(ShowsWhole(DamagedDatabaseMessage(Db::Libraries), QStringLiteral("Database Damaged"), false,
                               who + QStringLiteral("-library-database-damaged")));
        EXPECT_TRUE(ShowsWhole(StoreProblemMessage(StoreProblem::Damaged, Db::Settings),
                               StoreProblemTitle(StoreProblem::Damaged), false,
                               who + QStringLiteral("-settings-damaged")));
        EXPECT_TRUE(ShowsWhole(StoreProblemMessage(StoreProblem::ReadOnlySnapshot), StoreProblemTitle(StoreProblem::ReadOnly),
                               false, who + QStringLiteral("-folder-read-only-snapshot")));
    }
    SetCurrentProgram(VelmoraProgram::Player);
}
