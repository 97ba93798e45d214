// Database access: selectors, recordsets, error classes (with the exit hook
// replaced), transactions and the case rules of text comparison.
#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/SqliteFunctions.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QVersionNumber>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

// Marks a database with a table named after it, so a test can see which
// file a selector reached.
void Mark(const QString& path, const QString& name)
{
    // A connection still open on the old file would go on using it after the removal, and the
    // table would not land in the new file.
    CloseAllConnections();
    QFile::remove(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // an empty file is a valid empty database
    f.close();
    sqlite3* db = DatabaseConnection(path);
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("SELECT 1"), kMainDB)); // keeps the version check warm
    testsupport::ScopedOptions options;
    // Commands take a selector, not a path, so the main database's path points at this file while
    // its table is created. The change lasts for the scope of the options object, and later
    // commands on kMainDB reach the real main file again.
    options.Set(gstrMainDBPath, path);
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE %1 (x)").arg(name)));
}

// Names the marker table in the file that a selector reaches. The filter on names starting with
// "Is" passes over the program's own tables, and the first match is returned, so a file should
// hold one marker when this is called. A failed query or a file without a marker gives a null
// string, which equals none of the expected names.
QString WhichFile(int selector)
{
    const auto rs = GetRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Is%'"),
                                 selector);
    return rs && !rs->Eof() ? rs->Field(0).toString() : QString();
}

} // namespace

TEST(Database, SelectorsReachTheirFiles)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    // Each file gets its marker through its named constant. The checks below then read by bare
    // number, which ties the numbers to the files.
    ExecuteSQLCommand(QStringLiteral("CREATE TABLE IsMain (x)"), kMainDB);
    ExecuteSQLCommand(QStringLiteral("CREATE TABLE IsSettings (x)"), kSettingsDB);
    ExecuteSQLCommand(QStringLiteral("CREATE TABLE IsLibraries (x)"), kLibrariesDB);
    // A number with no file of its own, such as 7, falls back to the main database, and so does 4
    // while the player is the current program.
    for (int selector : {0, 1, 4, 7})
        EXPECT_EQ(WhichFile(selector), QStringLiteral("IsMain")) << selector;
    EXPECT_EQ(WhichFile(2), QStringLiteral("IsSettings"));
    EXPECT_EQ(WhichFile(3), QStringLiteral("IsLibraries"));

    // In the Configurator, queries on selector 4 read the older libraries
    // file: VLMRLibraries8.mdb when it exists, else VLMRLibraries.mdb.
    SetCurrentProgram(VelmoraProgram::Configurator);
    Mark(folder.FilePath(QString::fromLatin1(kOldestLibrariesDBFile)), QStringLiteral("IsOldest"));
    EXPECT_EQ(WhichFile(4), QStringLiteral("IsOldest"));
    // The oldest file stays in place, so this shows that the newer name wins while both exist, not
    // just that it is found when alone.
    Mark(folder.FilePath(QString::fromLatin1(kPreviousLibrariesDBFile)), QStringLiteral("IsPrevious"));
    EXPECT_EQ(WhichFile(4), QStringLiteral("IsPrevious"));
    EXPECT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE IsCommandTarget (x)"), 4));
    // Back to the player before looking: the table created through selector 4 must turn up in the
    // main database and not in the older libraries file that queries on 4 have just read.
    SetCurrentProgram(VelmoraProgram::Player);
    EXPECT_TRUE(GetRecordset(QStringLiteral("SELECT * FROM IsCommandTarget"), kMainDB).has_value())
        << "the Configurator's commands treat 4 as the main database";
}

TEST(Database, RecordsetNavigationAndBoundValues)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE T (Name TEXT, N INTEGER)")));
    // The apostrophe would end a quoted literal and the tab is a control character, which is
    // removed from statement text. Both must survive here because they travel as bound values.
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO T VALUES (?, ?)"), kMainDB,
                                      {QStringLiteral("it's\tno. %1").arg(i), i}));
    auto rs = GetRecordset(QStringLiteral("SELECT Name, N FROM T ORDER BY N"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_FALSE(rs->Bof());
    // The column is called Name and is asked for as "name": fields are found without regard to
    // case.
    EXPECT_EQ(rs->Field(QStringLiteral("name")).toString(), QStringLiteral("it's\tno. 1")) << "bound values keep every character";
    rs->MoveLast();
    EXPECT_EQ(rs->Field(1).toInt(), 3);
    // One step past the last of the three rows is the end position. Reading a field there gives a
    // null value instead of failing, and MoveFirst can still return to the rows.
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_TRUE(rs->Field(0).isNull());
    rs->MoveFirst();
    EXPECT_EQ((*rs)[QStringLiteral("N")].toInt(), 1);

    const auto empty = GetRecordset(QStringLiteral("SELECT * FROM T WHERE N > 99"));
    ASSERT_TRUE(empty);
    // An empty result stands at both ends at once, which is how a caller tells it from a failed
    // query, where there is no recordset to ask.
    EXPECT_TRUE(empty->Bof() && empty->Eof());

    // A control character inside the statement text is removed before it runs.
    EXPECT_TRUE(ExecuteSQLCommand(QStringLiteral("UPDATE T SET N = 5\n WHERE N = 99")));
    EXPECT_EQ(LastRecordsAffected(), 0) << "no row matched, still a success";
    EXPECT_TRUE(ExecuteSQLCommand(QStringLiteral("UPDATE T SET N = N + 10")));
    EXPECT_EQ(LastRecordsAffected(), 3);
}

// Four statements fail in four ways: an unknown column, an unknown table, a refused NULL and a
// placeholder without a value. Each must return failure, add one report and leave the program
// running. The capture has to exist before the first of them, since it collects the reports and
// counts the exits.
TEST(Database, StatementErrorsAreReportedAndNotFatal)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    ReportCapture capture;

    EXPECT_FALSE(GetRecordset(QStringLiteral("SELECT NoSuchColumn FROM Settings WHERE SettingName = ?"), kSettingsDB,
                              {QStringLiteral("secret-value")}));
    EXPECT_FALSE(ExecuteSQLCommand(QStringLiteral("UPDATE NoSuchTable SET x = ?"), kMainDB, {QStringLiteral("secret-value")}));
    EXPECT_FALSE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Settings (SettingName) VALUES (NULL)"), kSettingsDB));
    EXPECT_FALSE(GetRecordset(QStringLiteral("SELECT ? FROM Settings"), kSettingsDB)) << "a missing value is a statement error";

    ASSERT_EQ(capture.reports.size(), 4u);
    EXPECT_EQ(capture.exits, 0);
    const ErrorMessageArgs& query = capture.reports[0];
    EXPECT_EQ(query.title, QStringLiteral("Music Library Error..."));
    EXPECT_EQ(query.message, QStringLiteral("An unexpected problem occurred while trying to access the Music Library."));
    EXPECT_EQ(query.procedure, QStringLiteral("GetRecordset"));
    EXPECT_EQ(query.module, QStringLiteral("modGlobal"));
    // An unknown column in a query is reported under the missing-parameter number, while the
    // unknown table in the command below gets the command-text number. Code that tells errors
    // apart by number depends on this difference.
    EXPECT_EQ(query.number.toLongLong(), kErrMissingParameter);
    EXPECT_FALSE(query.fatal);
    // The report quotes the statement with its placeholder still in it. That is why values belong
    // in the parameter list: text written into the SQL itself would show up here.
    EXPECT_TRUE(query.description.toString().contains(QStringLiteral(" - SQL Statement: SELECT NoSuchColumn FROM Settings WHERE SettingName = ?")));
    const ErrorMessageArgs& command = capture.reports[1];
    EXPECT_EQ(command.message, QStringLiteral("An unexpected problem occurred while trying to update the Music Library."));
    EXPECT_EQ(command.procedure, QStringLiteral("ExecuteSQLCommand"));
    EXPECT_EQ(command.number.toLongLong(), kErrCommandText);
    for (const ErrorMessageArgs& r : capture.reports)
        EXPECT_FALSE(r.description.toString().contains(QStringLiteral("secret-value"))) << "values never reach a report";
}

// The same missing file is met by both programs. The player reports it and asks to exit. The
// Configurator reports and goes on, because it can be asked to build the files that are not there.
// Each block has its own capture, so its counts start at zero.
TEST(Database, AMissingFileEndsThePlayerButNotTheConfigurator)
{
    testsupport::ScopedOptions options;
    TempProgramFolder folder(VelmoraProgram::Player, false); // nothing seeded
    {
        ReportCapture capture;
        EXPECT_FALSE(GetRecordset(QStringLiteral("SELECT 1 FROM Settings"), kSettingsDB));
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_EQ(capture.reports[0].message, QStringLiteral("Velmora cannot continue due to an unexpected fatal error."));
        // The exit is counted by the capture instead of carried out, which lets the test go on to
        // the next block.
        EXPECT_EQ(capture.exits, 1) << "the program ends at once after the report";
        EXPECT_FALSE(capture.reports[0].fatal) << "passed as not fatal; the exit follows directly";
    }
    {
        ReportCapture capture;
        // Checking for the file is milder than querying it: the player gets a message that names
        // the path, and no exit is asked for.
        EXPECT_FALSE(CheckDatabaseExists(gstrMainDBPath));
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_EQ(capture.reports[0].title, QStringLiteral("Music Library Cannot Be Found"));
        EXPECT_TRUE(capture.reports[0].message.contains(QStringLiteral("\n\n") + gstrMainDBPath + QStringLiteral("\n is not a valid path.")));
        EXPECT_EQ(capture.exits, 0);
    }
    SetCurrentProgram(VelmoraProgram::Configurator);
    {
        ReportCapture capture;
        // The last argument turns reporting off. The caller still learns of the failure from the
        // empty result.
        EXPECT_FALSE(GetRecordset(QStringLiteral("SELECT 1"), kLibrariesDB, {}, false));
        EXPECT_TRUE(capture.reports.empty());

        // While a build is running, a failed query gives a notice in place of an error, and it
        // names the main database's path although the query went to the libraries file. It also
        // clears the build flag, so the command that follows is reported as an ordinary unexpected
        // error.
        options.Set(gblnBuildInProgress, true);
        EXPECT_FALSE(GetRecordset(QStringLiteral("SELECT 1"), kLibrariesDB));
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_EQ(capture.reports[0].title, QStringLiteral("For Your Information..."));
        EXPECT_TRUE(capture.reports[0].message.contains(gstrMainDBPath));
        EXPECT_FALSE(gblnBuildInProgress);

        EXPECT_FALSE(ExecuteSQLCommand(QStringLiteral("DELETE FROM Settings"), kSettingsDB));
        ASSERT_EQ(capture.reports.size(), 2u);
        EXPECT_EQ(capture.reports[1].title, QStringLiteral("Unexpected Error..."));
        EXPECT_EQ(capture.exits, 0);
    }
    // The current program is shared by the whole process, so it is put back for the tests that run
    // after this one.
    SetCurrentProgram(VelmoraProgram::Player);
}

TEST(Database, ConfiguratorProbesAndIgnoredErrors)
{
    TempProgramFolder folder(VelmoraProgram::Configurator);
    ASSERT_TRUE(folder.IsValid());
    ReportCapture capture;

    // For the Configurator, a query on a missing library table is a question and not an error. The
    // result has a value but is not open, so has_value() alone does not show that the table
    // exists; IsOpen() does.
    const auto probe = GetRecordset(QStringLiteral("SELECT * FROM NoSuchLibrary"), kLibrariesDB);
    ASSERT_TRUE(probe.has_value());
    EXPECT_FALSE(probe->IsOpen());
    EXPECT_TRUE(probe->Bof() && probe->Eof());

    // With errors ignored, the command returns true even though the DROP fails.
    // LastDatabaseError() is then the sole trace of the failure, and the next command that
    // succeeds clears it, so it has to be read straight after the call.
    EXPECT_TRUE(ExecuteSQLCommand(QStringLiteral("DROP TABLE NoSuchLibrary"), kLibrariesDB, {}, true));
    EXPECT_FALSE(LastDatabaseError().isEmpty()) << "an ignored failure can still be told";
    EXPECT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE Fine (x)"), kLibrariesDB, {}, true));
    EXPECT_TRUE(LastDatabaseError().isEmpty());
    EXPECT_TRUE(capture.reports.empty());
}

TEST(Database, TransactionsCommitOrRollBack)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE T (N INTEGER)")));
    // Counts through the same selector as the transactions below, so it also sees rows that are
    // written but not yet committed.
    auto count = [] { return GetRecordset(QStringLiteral("SELECT Count(*) FROM T"))->Field(0).toInt(); };
    {
        DbTransaction t(kMainDB);
        ASSERT_TRUE(t.IsActive());
        ExecuteSQLCommand(QStringLiteral("INSERT INTO T VALUES (1)"));
        {
            // SQLite refuses a second BEGIN inside a transaction, so the inner one must undo its
            // own insert without ending the outer one. After it, row 1 is still there and row 2 is
            // gone, giving a count of 1; when the outer scope also ends without Commit(), the
            // count is 0.
            DbTransaction inner(kMainDB);
            ExecuteSQLCommand(QStringLiteral("INSERT INTO T VALUES (2)"));
        } // inner rolled back
        EXPECT_EQ(count(), 1);
    } // outer rolled back
    EXPECT_EQ(count(), 0);
    {
        DbTransaction t(kMainDB);
        ExecuteSQLCommand(QStringLiteral("INSERT INTO T VALUES (3)"));
        EXPECT_TRUE(t.Commit());
    }
    EXPECT_EQ(count(), 1);
}

TEST(Database, TextComparesWithoutRegardToCaseBeyondAscii)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    // SQLite's built-in NOCASE folds just the 26 ASCII letters, so the matches on É and Ü below
    // depend on the program's own collation. Path has no collation and keeps exact comparison.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE T (Name TEXT COLLATE NOCASE, Path TEXT)")));
    for (const char* name : {"Émile", "ÉMILE", "zoë", "Zürich", "apple"})
        ExecuteSQLCommand(QStringLiteral("INSERT INTO T VALUES (?, ?)"), kMainDB,
                          {QString::fromUtf8(name), QString::fromUtf8(name)});
    auto count = [](const QString& where, const QString& value) {
        return GetRecordset(QStringLiteral("SELECT Count(*) FROM T WHERE ") + where, kMainDB, {value})->Field(0).toInt();
    };
    EXPECT_EQ(count(QStringLiteral("Name = ?"), QStringLiteral("émile")), 2);
    EXPECT_EQ(count(QStringLiteral("Path = ?"), QStringLiteral("émile")), 0) << "paths compare exactly";
    EXPECT_EQ(count(QStringLiteral("Name LIKE ?"), QStringLiteral("%ZÜR%")), 1);
    // The underscore stands for one character, not one byte: ë takes two bytes in UTF-8, yet "ZO_"
    // must match "zoë".
    EXPECT_EQ(count(QStringLiteral("Name LIKE ?"), QStringLiteral("ZO_")), 1);
    EXPECT_EQ(count(QStringLiteral("Name LIKE ?"), QStringLiteral("a%e")), 1);
    const auto sorted = GetRecordset(QStringLiteral("SELECT Name FROM T ORDER BY Name"));
    EXPECT_EQ(sorted->Rows().front().value(0).toString(), QStringLiteral("apple"));
    QStringList order;
    for (const QVariantList& row : sorted->Rows())
        order.append(row.value(0).toString());
    // Either of the two may come first, as they compare equal. What matters is that no other name
    // falls between them.
    EXPECT_EQ(std::abs(order.indexOf(QStringLiteral("Émile")) - order.indexOf(QStringLiteral("ÉMILE"))), 1)
        << "names differing only in case sort together";

    // The escaped percent sign matches just itself, so "100%" fits and "1000" does not. Without
    // the escape character, as in the last check, % again stands for any run of text, here " 5".
    EXPECT_TRUE(LikeMatch(QStringLiteral("100\\%"), QStringLiteral("100%"), QLatin1Char('\\')));
    EXPECT_FALSE(LikeMatch(QStringLiteral("100\\%"), QStringLiteral("1000"), QLatin1Char('\\')));
    EXPECT_TRUE(LikeMatch(QStringLiteral("STRASSE%"), QStringLiteral("strasse 5")));
}

// The collation walks a shared ASCII start once and hands the rest to the
// Unicode comparison: where ASCII and other text meet, the order must be the
// Unicode comparison's own.
TEST(Database, CaseBlindOrderWhereAsciiMeetsOtherText)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    // The pairs put the meeting point in different places: a difference before any other script is
    // reached, one text that is the start of the other, an accented letter against an ASCII one
    // after a shared start of eight characters, an empty text, and characters beyond 16 bits that
    // differ only in case.
    const char* pairs[][2] = {
        {"abc", "ABD"},          {"ABC", "abc"},           {"ab", "abÉ"},          {"abé", "ABÉ"},
        {"abé", "abz"},          {"abz", "abÉ"},           {"Zoë", "zoe"},         {"a\xc3\xa9b", "AÉc"},
        {"É", "e"},              {"", "é"},                {"straße", "STRASSE"},  {"b", "Äa"},
        {"Ab\U0001F600", "aB"}, {"x\U00010400", "X\U00010428"}, {"Generated Artist 01", "GENERATED artist 02"},
        {"Generated Ärtist", "Generated artist"}, {"12345678é", "12345678E"}, {"Same Name Here", "Same Name Here"},
        {"Same Name Herd", "Same Name Here!"}};
    for (const auto& pair : pairs) {
        const QString a = QString::fromUtf8(pair[0]);
        const QString b = QString::fromUtf8(pair[1]);
        const int c = a.compare(b, Qt::CaseInsensitive);
        // compare() promises just the sign of its result, so it is reduced to -1, 0 or 1, the
        // values the SQL below gives. For "abé" and "abz" this is 1, since é has a higher code
        // than z.
        const int expected = c < 0 ? -1 : c > 0 ? 1 : 0;
        // The statement compares twice, once for equality and once for order, so both texts are
        // bound twice. This also checks that the two answers of the collation agree.
        const auto got = GetRecordset(
            QStringLiteral("SELECT CASE WHEN ? = ? COLLATE NOCASE THEN 0 WHEN ? < ? COLLATE NOCASE THEN -1 ELSE 1 END"),
            kMainDB, {a, b, a, b});
        ASSERT_TRUE(got);
        EXPECT_EQ(got->Field(0).toInt(), expected) << pair[0] << " / " << pair[1];
    }
}

TEST(Database, VersionTextAndMinimum)
{
    EXPECT_FALSE(GetMDACVersion().isEmpty());
    EXPECT_TRUE(DatabaseVersionIsSufficient(GetMDACVersion()));
    // The parts are compared as numbers, not as text: 3.100 passes because 100 is above 35, and
    // 3.4 fails because 4 is below it, whereas a text comparison would give the opposite in both
    // cases. A missing third part does no harm, and text without a number fails.
    const struct {
        const char* version;
        bool passes;
    } cases[] = {{"3.35", true}, {"3.35.0", true}, {"3.40.1", true}, {"3.100", true}, {"4.0", true},
                 {"3.34.9", false}, {"3.4", false}, {"2.99", false}, {"", false}, {"junk", false}};
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseVersionIsSufficient(QString::fromLatin1(c.version)), c.passes) << c.version;
}

TEST(Database, SeveralStatementsInOneCommandApplyTogether)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    ReportCapture capture;
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE T (N INTEGER)")));
    // The one bound value goes to the placeholder of the first statement; the second needs none.
    // The affected rows are added up over the whole command, giving 2 and not the 1 of the last
    // statement.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO T VALUES (?); INSERT INTO T VALUES (2)"), kMainDB, {1}));
    EXPECT_EQ(LastRecordsAffected(), 2);
    // The first insert works and the second fails. The count must stay at 2, and the command as a
    // whole gives a single report, not one for each statement.
    EXPECT_FALSE(ExecuteSQLCommand(QStringLiteral("INSERT INTO T VALUES (3); INSERT INTO NoSuchTable VALUES (4)")));
    EXPECT_EQ(GetRecordset(QStringLiteral("SELECT Count(*) FROM T"))->Field(0).toInt(), 2)
        << "the first insert of a failed command is rolled back";
    EXPECT_EQ(capture.reports.size(), 1u);
    EXPECT_EQ(capture.exits, 0);
}

TEST(Database, ABusyDatabaseIsWaitedFor)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    ReportCapture capture;
    ASSERT_TRUE(GetRecordset(QStringLiteral("SELECT 1 FROM Settings"), kSettingsDB)); // this program's connection is open
    // Another program holds the write lock for a moment.
    std::promise<void> locked;
    // This connection is made with SQLite directly, so it shares nothing with the program's own
    // and behaves like another process. BEGIN IMMEDIATE takes the write lock at once instead of at
    // the first write.
    std::thread other([&, path = QFile::encodeName(gstrSettingsDBPath)] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE Settings SET SettingValue = 'Other' WHERE SettingName = 'ActiveSkin'",
                     nullptr, nullptr, nullptr);
        // Signalled after the lock is taken, so the update below is bound to run into it.
        // Signalling earlier would let the update slip in first and prove nothing.
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    locked.get_future().wait();
    const bool written = ExecuteSQLCommand(QStringLiteral("UPDATE Settings SET SettingValue = ? WHERE SettingName = 'CrossFade'"),
                                           kSettingsDB, {QStringLiteral("False")});
    // Joined before any check that can leave the test, because destroying a thread that is still
    // joinable ends the process.
    other.join();
    EXPECT_TRUE(written);
    EXPECT_TRUE(capture.reports.empty());
    // Sorted by name, the other program's ActiveSkin comes first and this program's CrossFade
    // second. Both must be there: waiting for the lock must not lose either write.
    auto rs = GetRecordset(QStringLiteral("SELECT SettingValue FROM Settings WHERE SettingName IN ('ActiveSkin', 'CrossFade') "
                                                "ORDER BY SettingName"),
                                 kSettingsDB);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Field(0).toString(), QStringLiteral("Other"));
    rs->MoveNext();
    EXPECT_EQ(rs->Field(0).toString(), QStringLiteral("False"));
}

// A repeated command binds each run's texts without copying them: every
// row keeps its own values, whatever the runs before and after it bound
// (an empty text, other scripts, a text long enough to leave the heap).
TEST(Database, ARepeatedCommandStoresEachRunsOwnTexts)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE T (N INTEGER, A TEXT, B TEXT)")));
    const QStringList texts = {QStringLiteral("first"), QString(), QStringLiteral("Grüße 東京"),
                               QString(100000, QLatin1Char('x')), QStringLiteral("last")};
    const RepeatedCommand insert(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), Db::Main);
    // The text with "!" added is a temporary that is gone once the call returns. As texts are
    // bound without a copy, a run must be finished with its values by then. The rows are read back
    // after the last run, so a value disturbed by a later run would also show.
    for (int i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(insert.Execute({i, texts[i], texts[i] + QStringLiteral("!")}));
    auto rs = GetRecordset(QStringLiteral("SELECT A, B FROM T ORDER BY N"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), texts.size());
    for (int i = 0; i < texts.size(); ++i, rs->MoveNext()) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs->Field(0).toString(), texts[i]);
        EXPECT_EQ(rs->Field(1).toString(), texts[i] + QStringLiteral("!"));
    }
}

// Values of every kind, packed once (as a row made on one thread and
// written on another is), arrive as they were given, each in its own type;
// texts and blobs between numbers keep their own bytes.
TEST(Database, PackedValuesOfEveryKindArriveAsGiven)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE T (N INTEGER, V)")));
    // The length is given because the blob holds a zero byte, at which a plain C string would end.
    const QByteArray blob("a\0b\xff", 4);
    // An empty text must be stored as text, while a variant with no value is stored as NULL even
    // if its type is QString. A null "stored" means that the text is not compared: the type says
    // enough for those rows, and the blob is compared by its bytes.
    const struct {
        QVariant value;
        const char* type;
        QString stored;
    } cases[] = {
        {QVariant(), "null", QString()},
        {QVariant(QMetaType::fromType<QString>()), "null", QString()},
        {42, "integer", QStringLiteral("42")},
        {true, "integer", QStringLiteral("1")},
        {Q_INT64_C(9000000000), "integer", QStringLiteral("9000000000")},
        {2.5, "real", QStringLiteral("2.5")},
        {QStringLiteral("Grüße 東京"), "text", QStringLiteral("Grüße 東京")},
        {QStringLiteral(""), "text", QString()},
        {blob, "blob", QString()},
        {QDate(2026, 12, 19), "text", QStringLiteral("2026-12-19")},
        {QDateTime(QDate(2026, 12, 19), QTime(13, 5, 9)), "text", QStringLiteral("2026-12-19T13:05:09")},
        {QChar(u'Ж'), "text", QStringLiteral("Ж")},
    };
    const RepeatedCommand insert(QStringLiteral("INSERT INTO T VALUES (?, ?)"), Db::Main);
    SqlParams row;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        ASSERT_FALSE(insert.Run(PackedParams({i, cases[i].value})).Failed()) << i;
        row << cases[i].value;
    }
    // Column V is declared without a type, so SQLite converts nothing on the way in and typeof()
    // tells how each value was really bound.
    auto rs = GetRecordset(QStringLiteral("SELECT typeof(V), V FROM T ORDER BY N"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i, rs->MoveNext()) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs->Field(0).toString(), QLatin1String(cases[i].type));
        if (QLatin1String(cases[i].type) == QLatin1String("blob"))
            EXPECT_EQ(rs->Field(1).toByteArray(), blob);
        else if (!cases[i].stored.isNull())
            EXPECT_EQ(rs->Field(1).toString(), cases[i].stored);
    }
    // All of them in one row, packed together.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE W (A, B, C, D, E, F, G, H, I, J, K, L)")));
    // One column for each of the twelve cases, in their order, so field 6 is the text, 8 the blob,
    // 10 the date with time and 11 the single character. Packed together, a wrong offset or length
    // in one value would spoil its neighbours.
    const RepeatedCommand wide(QStringLiteral("INSERT INTO W VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), Db::Main);
    ASSERT_FALSE(wide.Run(PackedParams(row)).Failed());
    auto all = GetRecordset(QStringLiteral("SELECT * FROM W"));
    ASSERT_TRUE(all && all->RecordCount() == 1);
    EXPECT_EQ(all->Field(6).toString(), QStringLiteral("Grüße 東京"));
    EXPECT_EQ(all->Field(8).toByteArray(), blob);
    EXPECT_EQ(all->Field(10).toString(), QStringLiteral("2026-12-19T13:05:09"));
    EXPECT_EQ(all->Field(11).toString(), QStringLiteral("Ж"));
}

// Values packed one by one are the values packed from their variants: a
// null text binds as an empty one, as its variant does.
TEST(Database, ValuesPackedOneByOneAreThoseOfTheirVariants)
{
    const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("Grüße 東京"), QStringLiteral("a\tb")};
    PackedParams built;
    // Six values follow: four texts and two integers.
    built.Reserve(6, 16);
    SqlParams variants;
    for (const QString& text : texts) {
        built.AddText(text);
        // This variant holds a null QString, which Qt 6 does not count as a null variant. It
        // therefore packs as an empty text, unlike the variant without a value in the test above.
        variants << text;
    }
    built.AddInteger(Q_INT64_C(-9000000000));
    variants << Q_INT64_C(-9000000000);
    built.AddInteger(7);
    variants << 7;
    const PackedParams packed(variants);
    // The loop below indexes both field lists by one size, so the sizes must match before it runs.
    // The fields are compared as well as the bytes, because equal bytes could still be cut into
    // values at different places.
    ASSERT_EQ(built.size(), packed.size());
    EXPECT_EQ(built.Bytes(), packed.Bytes());
    for (qsizetype i = 0; i < packed.size(); ++i) {
        SCOPED_TRACE(i);
        const PackedParams::Field& a = built.Fields()[static_cast<std::size_t>(i)];
        const PackedParams::Field& b = packed.Fields()[static_cast<std::size_t>(i)];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.integer, b.integer);
        EXPECT_EQ(a.offset, b.offset);
        EXPECT_EQ(a.length, b.length);
    }
}

namespace {

// Which threads asked the disk to flush a database file (not its log): a
// file layer in front of the system's for the scope, as the engine meets
// it. Every connection is opened again through it, and again without it at
// the end.
class DatabaseFlushes {
public:
    // Connections keep the file layer they were opened with, so they are closed first. The copy of
    // the system's layer keeps its other functions and replaces just the opening of files.
    // Registering it as the default sends later connections through it.
    DatabaseFlushes()
    {
        CloseAllConnections();
        s_system = sqlite3_vfs_find(nullptr);
        s_layer = *s_system;
        // SQLite allocates this many bytes for each file it opens. The block must hold this
        // layer's record and, right behind it, the system's own.
        s_layer.szOsFile = static_cast<int>(sizeof(File)) + s_system->szOsFile;
        s_layer.zName = "velmora-test-flushes";
        s_layer.pNext = nullptr;
        s_layer.xOpen = Open;
        sqlite3_vfs_register(&s_layer, 1);
    }
    // Connections must be closed before the layer is taken away, since their files still call into
    // it. The system's layer is then made the default again, and the noted threads are cleared
    // because the list is static and would carry over into the next object.
    ~DatabaseFlushes()
    {
        CloseAllConnections();
        sqlite3_vfs_unregister(&s_layer);
        sqlite3_vfs_register(s_system, 1);
        const std::lock_guard lock(s_mutex);
        s_threads.clear();
    }
    DatabaseFlushes(const DatabaseFlushes&) = delete;
    DatabaseFlushes& operator=(const DatabaseFlushes&) = delete;

    // Flushes asked by this thread and by the others.
    std::pair<int, int> Counts() const
    {
        const std::lock_guard lock(s_mutex);
        // The calling thread counts as "this" one: with three flushes noted, one of them by the
        // caller, the result is {1, 2}.
        const auto here = std::count(s_threads.begin(), s_threads.end(), std::this_thread::get_id());
        return {int(here), int(s_threads.size() - std::size_t(here))};
    }

private:
    struct File {
        // Must stay the first member: SQLite passes a pointer to this part, and the casts take it
        // for a pointer to the whole record.
        sqlite3_file base;
        bool database;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    // Notes the thread if the file is a database, then lets the real flush go ahead. The lock
    // covers just the list, so threads do not wait for each other's disk work.
    static int Sync(sqlite3_file* f, int flags)
    {
        if (reinterpret_cast<File*>(f)->database) {
            const std::lock_guard lock(s_mutex);
            s_threads.push_back(std::this_thread::get_id());
        }
        return Real(f)->pMethods->xSync(Real(f), flags);
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* layer = reinterpret_cast<File*>(file);
        // The system's record starts directly behind this one, in the extra room asked for through
        // szOsFile.
        layer->real = reinterpret_cast<sqlite3_file*>(layer + 1);
        // SQLite tells by this flag whether it opens a database itself or a log, journal or
        // temporary file, whose flushes are passed on without being counted.
        layer->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        // SQLite calls xClose on a file whose methods are set, even after a failed open. They stay
        // null until the system's file has methods of its own, so there is something to pass the
        // close on to.
        layer->base.pMethods = nullptr;
        const int rc = s_system->xOpen(s_system, name, layer->real, flags, outFlags);
        if (!layer->real->pMethods)
            return rc;
        // Every call passes on to the system's file; flushes are noted.
        static const sqlite3_io_methods methods = [&] {
            // Built once, from the first file opened, and shared by later ones. That works because
            // each function looks up the real file from the one it is given. The copied version
            // number tells SQLite whether the shared-memory and mapping functions may be called,
            // so those are not called where the system's file lacks them.
            sqlite3_io_methods m = *layer->real->pMethods;
            m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
            m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); };
            m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                return Real(f)->pMethods->xWrite(Real(f), b, n, o);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); };
            m.xSync = Sync;
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
            m.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
            m.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* o) { return Real(f)->pMethods->xCheckReservedLock(Real(f), o); };
            m.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
            m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
            m.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** o) {
                return Real(f)->pMethods->xShmMap(Real(f), p, s, e, o);
            };
            m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
            m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
            return m;
        }();
        layer->base.pMethods = &methods;
        return rc;
    }

    // The state is static because SQLite calls plain functions that know no object. Two of these
    // objects must therefore not be alive at the same time.
    static inline sqlite3_vfs* s_system = nullptr;
    static inline sqlite3_vfs s_layer{};
    // Guards the list of threads, which is written by whichever thread flushes and read by the
    // test.
    static inline std::mutex s_mutex;
    static inline std::vector<std::thread::id> s_threads;
};

} // namespace

// A write that fills the log, and the small ones after it, return without
// waiting for the disk: the window thread never copies a log into its
// database file (a copy flushes the whole of both, seconds on a busy disk),
// another thread does, and every row is there once the connections close.
TEST(Database, TheWindowThreadLeavesCopyingTheLogToAnotherThread)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    // Declared after the folder, so it is destroyed first and closes the connections while the
    // files are still there.
    DatabaseFlushes flushes;
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE Big (B BLOB)")));
    {
        DbTransaction transaction(kMainDB);
        for (int i = 0; i < 1500; ++i) // more pages than the log's copying size
            ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Big VALUES (zeroblob(4000))")));
        ASSERT_TRUE(transaction.Commit());
    }
    // Each insert is a commit of its own while the log is already over its copying size, so each
    // is another occasion on which this thread might start the copy.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Big VALUES (zeroblob(10))")));
    // The copy runs at a time of its own, so the test polls for the first flush from another
    // thread and gives up after ten seconds instead of hanging.
    const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (flushes.Counts().second == 0 && std::chrono::steady_clock::now() < waitUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(flushes.Counts().first, 0) << "the window thread waited for the disk";
    EXPECT_GT(flushes.Counts().second, 0) << "the log was not copied";
    // The 1500 large rows and the 20 small ones, read back after the copy has begun.
    EXPECT_EQ(GetRecordset(QStringLiteral("SELECT COUNT(*) FROM Big"))->Field(0).toInt(), 1520);
}
