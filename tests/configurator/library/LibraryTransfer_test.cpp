/*
 * Runs the transfer of music libraries from an older database file into the current one. The
 * fixture registers a recording view and writes the older file through a separate SQLite
 * connection; a test then starts the transfer and inspects the target tables, the captured
 * questions and reports, and the view's statuses. The older file comes into being only when a test
 * first writes a table to it, which is how the case without a file is reached. Cancelling works
 * through a global flag that a test can set from the view's event hook.
 */
#include "configurator/library/LibraryTransfer.h"

#include "configurator/library/BuildView.h"
#include "configurator/library/LibraryTables.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/SqlText.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

// The columns have no types, so SQLite stores whatever it is given, even text in Seconds. Their
// order differs from the current table and CDYear is absent, so values have to be matched by name
// and not by position.
constexpr const char* kOlderColumns =
    "(Album, Artist, Title, BandName, Duration, Seconds, Track, SongYear, SongDecade, Genre, Rating, Compilation, "
    "CommentTitle, CommentText, FileName, FileDateTimeLow, FileDateTimeHigh, DateAdded, LastUpdated, HasLyrics, "
    "FileLength, TimesPlayed, LastDateTimePlayed, Display)";

// Counts entering and leaving the busy state separately, so a test can check each number and not
// just the final state.
struct RecordingView : BuildView {
    QStringList statuses;
    int busy = 0;
    int idle = 0;
    // Runs on each ProcessEvents call, which lets a test act in the middle of a transfer, as a
    // user pressing a button would.
    std::function<void()> onEvents;
    void SetStatus(const QString& text) override { statuses.append(text); }
    void EnterTransferBusyState() override { ++busy; }
    void LeaveTransferBusyState() override { ++idle; }
    void ProcessEvents() override
    {
        if (onEvents)
            onEvents();
    }
};

class TransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        // The cancel flag is global and one of the tests sets it, so each test has to begin with
        // it cleared.
        options.Set(gblnCancelBuild, false);
        SetBuildView(&view);
        // Only the path is formed here; no file exists yet.
        older = folder.FilePath(QStringLiteral("VLMRLibraries8.mdb"));
    }
    void TearDown() override
    {
        // The view is a member of the fixture and dies with it, so the registered pointer must not
        // outlive the test.
        SetBuildView(nullptr);
    }
    // Runs statements on the older file through a connection of its own.
    void Older(const char* sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(older).constData(), &db), SQLITE_OK);
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
        // On success message is still null, which sqlite3_free accepts, so no check is needed.
        sqlite3_free(message);
        sqlite3_close(db);
    }
    // Rows are numbered from 1, and the number serves as both track and file name: row 2 has track
    // 2 and path /m/2.mp3. Only row 1 gets a last-played time; Artist, TimesPlayed and Display are
    // Null in each row, and the title carries outer spaces and an apostrophe.
    void MakeOlderTable(const char* name, int rows)
    {
        Older(QStringLiteral("CREATE TABLE %1 %2").arg(QLatin1String(name), QLatin1String(kOlderColumns)).toUtf8().constData());
        for (int i = 1; i <= rows; ++i)
            Older(QStringLiteral("INSERT INTO %1 VALUES ('Alb', NULL, ' O''Neil ', 'Band', '4:05', 245, %2, '1985', "
                                 "'1980''s', 'Rock', '2', 'Y', '', 'c', '/m/%2.mp3', -7, 3, '2003-01-02', "
                                 "'2003-01-02T10:00:00', 'Y', 1234, NULL, %3, NULL)")
                      .arg(QLatin1String(name))
                      .arg(i)
                      .arg(i == 1 ? QStringLiteral("'2004-05-06T07:08:09'") : QStringLiteral("NULL"))
                      .toUtf8()
                      .constData());
    }
    // Sorting by Track puts the row with track n at index n - 1. SELECT * keeps the table's column
    // order, which is what the numeric indexes in the tests rely on. A failed query gives an empty
    // list.
    QList<QVariantList> Rows(const QString& table)
    {
        const auto rs = GetRecordset(QStringLiteral("SELECT * FROM ") + QuoteIdentifier(table) + QStringLiteral(" ORDER BY Track"),
                                     kLibrariesDB);
        return rs ? QList<QVariantList>(rs->Rows().begin(), rs->Rows().end()) : QList<QVariantList>();
    }
    testsupport::ScopedOptions options;
    TempProgramFolder folder{VelmoraProgram::Configurator};
    ReportCapture capture{kAnswerYes};
    RecordingView view;
    QString older;
};

} // namespace

TEST_F(TransferTest, CopiesEveryOlderLibraryIntoTheCurrentDatabase)
{
    MakeOlderTable("MusicLibrary1", 2);
    MakeOlderTable("Party", 3);
    MakeOlderTable("Empty", 0);
    // Settings is present in the older file but must not count as a library; the list of previous
    // libraries checked below leaves it out.
    Older("CREATE TABLE Settings (SettingName TEXT, SettingValue TEXT)");
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO MusicLibrary1 (Filename) VALUES ('/m/built.mp3')"),
                                  kLibrariesDB));

    TransferPreviousMusicLibraries();
    ASSERT_EQ(capture.questions.size(), 1u);
    EXPECT_TRUE(capture.questions.front().startsWith(QStringLiteral("Velmora has detected a previous version")));
    EXPECT_EQ(*GetPreviousMusicLibraries(), (QStringList{"Empty", "MusicLibrary1", "Party"}));

    const auto party = Rows(QStringLiteral("Party"));
    ASSERT_EQ(party.size(), 3);
    const QVariantList& first = party.front();
    // Columns in table order: Artist, Title, Album, BandName, Duration, Seconds, Track, SongYear,
    // SongDecade, CDYear, Genre, CommentTitle, CommentText, Filename, Low, High, FileLength,
    // TimesPlayed, LastDateTimePlayed, HasLyrics, Rating, Display, Compilation, DateAdded, LastUpdated.
    EXPECT_EQ(first.value(0).toString(), QString()) << "a Null artist arrives empty, not as a default";
    EXPECT_EQ(first.value(1).toString(), QStringLiteral("O'Neil")) << "texts are trimmed, quotes kept";
    EXPECT_EQ(first.value(5).toLongLong(), 245);
    EXPECT_EQ(first.value(6).toLongLong(), 1);
    EXPECT_EQ(first.value(9).toString(), QStringLiteral("1985")) << "CDYear takes the older SongYear";
    EXPECT_EQ(first.value(13).toString(), QStringLiteral("/m/1.mp3"));
    // A negative number has to arrive with its sign and not as a large unsigned value.
    EXPECT_EQ(first.value(14).toLongLong(), -7);
    EXPECT_EQ(first.value(16).toLongLong(), 1234);
    EXPECT_EQ(first.value(17).toLongLong(), 0) << "a Null play count becomes 0";
    EXPECT_EQ(first.value(18).toString(), QStringLiteral("2004-05-06T07:08:09"));
    EXPECT_TRUE(party.at(1).value(18).isNull()) << "a Null last play stays Null";
    EXPECT_EQ(first.value(21).toString(), QString());
    EXPECT_EQ(first.value(23).toString(), QStringLiteral("2003-01-02"));

    const auto delivered = Rows(QStringLiteral("MusicLibrary1"));
    EXPECT_EQ(delivered.size(), 2) << "the rows the build had put there are replaced";
    EXPECT_FALSE(LibraryTableExists(QStringLiteral("Empty"))) << "an empty older table is not created";
    EXPECT_TRUE(view.statuses.contains(QStringLiteral("Automatically Transferring Party - Record #3 of 3")));
    EXPECT_EQ(view.statuses.back(), QStringLiteral("Ready..."));
    // Two entries are answered by a single leave, so a view must not treat the busy state as
    // nested pairs.
    EXPECT_EQ(view.busy, 2);
    EXPECT_EQ(view.idle, 1);
    EXPECT_FALSE(gblnBuildInProgress);
    EXPECT_TRUE(capture.reports.empty());

    // Run again: tables whose rows all arrived are not copied again.
    view.statuses.clear();
    TransferPreviousMusicLibraries();
    // Not even the closing "Ready..." appears on the second run. The list was cleared first
    // because it would still hold the statuses of the first run.
    EXPECT_TRUE(view.statuses.isEmpty());
}

TEST_F(TransferTest, ATableThatCannotBeCopiedKeepsItsRows)
{
    // The older table lacks a column the transfer reads.
    Older("CREATE TABLE Broken (Album TEXT, FileName TEXT)");
    Older("INSERT INTO Broken VALUES ('a', '/m/a.mp3')");
    ASSERT_TRUE(CreateMusicLibrary(QStringLiteral("Broken")));
    // Two rows here against one in the older table make the outcomes distinct: replacing would
    // leave 1, adding would leave 3, and only an untouched table still has 2.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Broken (Filename) VALUES ('/m/mine.mp3'), ('/m/two.mp3')"),
                                  kLibrariesDB));
    EXPECT_EQ(TransferMusicLibrary(QStringLiteral("Broken")), TransferOutcome::Failed);
    EXPECT_EQ(Rows(QStringLiteral("Broken")).size(), 2);

    // A value a number column cannot take rolls the whole table back.
    MakeOlderTable("Bad", 3);
    // The text sits in the last of three rows, so valid rows come before it. Finding only
    // /m/keep.mp3 afterwards shows that neither the copied rows nor the removal of the existing
    // one took effect.
    Older("UPDATE Bad SET Seconds = 'four' WHERE Track = 3");
    ASSERT_TRUE(CreateMusicLibrary(QStringLiteral("Bad")));
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Bad (Filename) VALUES ('/m/keep.mp3')"), kLibrariesDB));
    EXPECT_EQ(TransferMusicLibrary(QStringLiteral("Bad")), TransferOutcome::Failed);
    const auto bad = Rows(QStringLiteral("Bad"));
    ASSERT_EQ(bad.size(), 1);
    EXPECT_EQ(bad.front().value(13).toString(), QStringLiteral("/m/keep.mp3"));
}

TEST_F(TransferTest, CancelKeepsTheRowsCopiedSoFar)
{
    MakeOlderTable("Alpha", 4);
    MakeOlderTable("Beta", 2);
    int events = 0;
    view.onEvents = [this, &events] {
        if (++events == 4) // the table pass, then rows 1 and 2; stop before row 3
            options.Set(gblnCancelBuild, true);
    };
    TransferPreviousMusicLibraries();
    // Cancelling commits what was copied, 2 of 4 rows, whereas a failure undoes the whole table.
    // Beta comes after Alpha and is never begun, so its table does not exist.
    EXPECT_EQ(Rows(QStringLiteral("Alpha")).size(), 2);
    EXPECT_FALSE(LibraryTableExists(QStringLiteral("Beta")));
    EXPECT_FALSE(gblnBuildInProgress);
}

TEST_F(TransferTest, NoOlderFileOrNoMeansNoQuestionOrNoCopy)
{
    // No older table has been made yet, so there is no file and nothing to ask. The view is still
    // told to leave the busy state.
    TransferPreviousMusicLibraries();
    EXPECT_TRUE(capture.questions.empty());
    EXPECT_EQ(view.idle, 1);

    MakeOlderTable("Party", 1);
    // While it lives, this capture takes over from the fixture's, which answers yes; the question
    // is therefore counted here.
    ReportCapture no(kAnswerNo);
    TransferPreviousMusicLibraries();
    EXPECT_EQ(no.questions.size(), 1u);
    EXPECT_FALSE(LibraryTableExists(QStringLiteral("Party")));

    // Both older files: only the newer one is read.
    EXPECT_EQ(PreviousLibrariesFile(folder.Path()), older);
    // An empty file is enough, because the lookup goes by presence and not by content. It is
    // passed over while the newer file exists and chosen once that one is removed.
    QFile(folder.FilePath(QStringLiteral("VLMRLibraries.mdb"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(PreviousLibrariesFile(folder.Path()), older);
    QFile::remove(older);
    EXPECT_EQ(PreviousLibrariesFile(folder.Path()), folder.FilePath(QStringLiteral("VLMRLibraries.mdb")));
}

TEST_F(TransferTest, OlderLibrariesWhoseNamesCannotBeLibrariesAreNamedNotCopied)
{
    MakeOlderTable("Party", 1);
    // The hyphen forces the quotes in SQL and also makes the name unfit for a library. One column
    // suffices since the rows are never copied.
    Older("CREATE TABLE \"Rock-n-Roll\" (FileName TEXT)");
    Older("INSERT INTO \"Rock-n-Roll\" VALUES ('/m/a.mp3')");
    Older("CREATE TABLE \"Empty One\" (FileName TEXT)");
    TransferPreviousMusicLibraries();
    EXPECT_EQ(Rows(QStringLiteral("Party")).size(), 1);
    EXPECT_FALSE(ListLibraryTables().contains(QStringLiteral("Rock-n-Roll")));
    // The refused name produces one report for the whole run, and Party is still transferred.
    ASSERT_EQ(capture.reports.size(), 1u);
    const QString message = capture.reports.front().message;
    EXPECT_TRUE(message.contains(QStringLiteral("Rock-n-Roll")));
    EXPECT_FALSE(message.contains(QStringLiteral("Empty One"))) << "an empty older table is skipped as before";
    EXPECT_FALSE(gblnBuildInProgress);
}
