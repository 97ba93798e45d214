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
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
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
// and says what to do; it never calls the damage a program error. Both
// programs go on (the jukebox plays what it holds) and say it once, and
// nothing more is written to the file.
TEST(DamagedDatabase, AStatementOnADamagedFileNamesTheFileAndWhatToDo)
{
    struct Case {
        const char* what;
        Db db;
        std::function<void(const QString&)> damage;
        const char* playerAdvice;
        const char* configuratorAdvice;
    };
    const Case cases[] = {
        {"main, random bytes", Db::Main, [](const QString& path) { WriteRandomBytes(path, 8192); },
         "When Velmora starts next, it offers to set the damaged file aside",
         "When Velmora starts, it offers to set the damaged file aside"},
        {"libraries, cut to half", Db::Libraries, [](const QString& path) { CutToHalf(path); },
         "When Velmora starts next, it offers to start Velmora Configurator, which sets the damaged file aside",
         "Click 'Build Music Library' (or start Velmora Configurator again): it offers to set the damaged file aside"},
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
            const bool player = program == VelmoraProgram::Player;
            EXPECT_TRUE(report.message.contains(QLatin1String(player ? c.playerAdvice : c.configuratorAdvice)))
                << report.message.toStdString();
            EXPECT_EQ(report.message.contains(QStringLiteral("Velmora plays on with the songs it holds")), player);
            EXPECT_FALSE(report.message.contains(QStringLiteral("unexpected"))) << report.message.toStdString();
            EXPECT_TRUE(report.module.isEmpty()) << "a plain message, not an error report";
            EXPECT_FALSE(report.fatal);
            EXPECT_FALSE(report.modal) << "beside the window: the jukebox plays on";
            EXPECT_EQ(capture.exits, 0);

            // Written no more: neither a command nor a transaction touches
            // the file, and nothing more is said.
            const QByteArray damaged = FileBytes(DatabasePath(c.db));
            EXPECT_FALSE(ExecuteSQLCommand(c.db == Db::Main ? QStringLiteral("INSERT INTO Genres (Genre) VALUES ('Polka')")
                                                            : QStringLiteral("DELETE FROM History"),
                                           c.db));
            EXPECT_FALSE(DbTransaction(c.db).IsActive());
            CloseAllConnections();
            EXPECT_EQ(FileBytes(DatabasePath(c.db)), damaged);
            EXPECT_EQ(capture.reports.size(), 1u);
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

namespace {

// A saved queue long enough to span many pages.
void FillQueueTable(int rows)
{
    DbTransaction transaction(Db::Main);
    for (int id = 1; id <= rows; ++id)
        ExecuteSQLCommand(QStringLiteral("INSERT INTO Queue (QueueID, FileName, Title, Credits) VALUES (?, ?, ?, ?)"),
                          Db::Main, {id, QStringLiteral("/music/Song %1 of a long saved queue.mp3").arg(id),
                                     QStringLiteral("Song %1").arg(id), id % 3});
    ASSERT_TRUE(transaction.Commit());
    CloseAllConnections();
}

} // namespace

// What can still be read of a table of a damaged file: the rows before and
// after a page that does not read, in their order, with the file left as it
// was; nothing from a file that is no database, or a table it lacks.
TEST(DamagedDatabase, TheRowsOnEitherSideOfADamagedPageCanStillBeRead)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    FillQueueTable(600);
    ASSERT_TRUE(ZeroTablePage(gstrMainDBPath, QStringLiteral("Queue")));
    ASSERT_TRUE(IsDamagedDatabase(Db::Main, DamageCheck::Thorough));
    ASSERT_FALSE(QueryDatabase(QStringLiteral("SELECT * FROM Queue"), Db::Main).Ok()) << "a plain read stops at the damage";
    CloseAllConnections();
    const QByteArray damaged = FileBytes(gstrMainDBPath);

    const Recordset rows = ReadWhatCanBeRead(gstrMainDBPath, QStringLiteral("Queue"), 10000);
    EXPECT_EQ(rows.FieldIndex(QStringLiteral("FileName")), 2);
    ASSERT_GT(rows.RecordCount(), 500);
    EXPECT_LT(rows.RecordCount(), 600) << "the rows of the zeroed page are lost";
    const int id = rows.FieldIndex(QStringLiteral("QueueID"));
    EXPECT_EQ(rows.Rows().front().value(id).toInt(), 1);
    EXPECT_EQ(rows.Rows().back().value(id).toInt(), 600);
    EXPECT_TRUE(std::is_sorted(rows.Rows().begin(), rows.Rows().end(), [id](const QVariantList& a, const QVariantList& b) {
        return a.value(id).toInt() < b.value(id).toInt();
    }));
    EXPECT_EQ(ReadWhatCanBeRead(gstrMainDBPath, QStringLiteral("Queue"), 10).RecordCount(), 10);
    EXPECT_EQ(ReadWhatCanBeRead(gstrMainDBPath, QStringLiteral("NoSuchTable"), 10).RecordCount(), 0);
    EXPECT_EQ(FileBytes(gstrMainDBPath), damaged);

    WriteRandomBytes(gstrMainDBPath, 8192);
    EXPECT_EQ(ReadWhatCanBeRead(gstrMainDBPath, QStringLiteral("Queue"), 10000).RecordCount(), 0);
}

// Besides damage, what stands under a database's name: a folder, another
// program's database, or the program's own file read through a log that
// another file left beside it. An empty main database holds none of its
// tables; an empty settings or library file is a new one.
TEST(DamagedDatabase, AFolderOrAnotherProgramsDatabaseUnderTheNameIsToldApart)
{
    const auto empty = [](const QString& path) { WriteRandomBytes(path, 0); };
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        DatabaseFileState main, settings, libraries;
    };
    using S = DatabaseFileState;
    const Case cases[] = {
        {"the program's own", [](const QString&) {}, S::InOrder, S::InOrder, S::InOrder},
        {"a folder", PutFolderInPlace, S::Folder, S::Folder, S::Folder},
        {"another program's database", WriteOtherProgramsDatabase, S::Foreign, S::Foreign, S::Foreign},
        {"a log another file left", PutOtherFilesLog, S::Foreign, S::Foreign, S::Foreign},
        {"an empty file", empty, S::Foreign, S::InOrder, S::InOrder},
    };
    for (const Case& c : cases) {
        for (const auto& [db, expected] : {std::pair{Db::Main, c.main}, std::pair{Db::Settings, c.settings},
                                           std::pair{Db::Libraries, c.libraries}}) {
            SCOPED_TRACE(std::string(c.what) + " at " + DatabasePath(db).toStdString());
            TempProgramFolder folder;
            ASSERT_TRUE(folder.IsValid());
            c.make(DatabasePath(db));
            EXPECT_EQ(ExamineDatabaseFile(db, DamageCheck::Thorough), expected);
            if (expected != S::InOrder) {
                const QString said = UnusableFileParagraph(db, expected);
                EXPECT_TRUE(said.contains(PathParagraph(DatabasePath(db)))) << said.toStdString();
                EXPECT_EQ(said.contains(QStringLiteral("-wal, was left there by another file")),
                          std::string(c.what) == "a log another file left")
                    << said.toStdString();
            }
        }
    }
}
