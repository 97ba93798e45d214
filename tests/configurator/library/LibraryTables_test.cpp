/*
 * Checks how music library tables are created, dropped and listed, working on a database inside a
 * temporary program folder. The fixture gives each test its own folder and its own capture of
 * reports; a test calls the library functions and then reads the outcome back through SQL or
 * through an in-memory list box. MusicLibrary1 is expected to exist from the start, so tests use
 * it without creating it.
 */
#include "configurator/library/LibraryTables.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/SqlText.h"
#include "common/SettingsStore.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

// Stands in for the real list box and keeps what the listing wrote, so a test can compare names
// and selection directly. A selected value of -1 means that no entry is selected.
struct FakeListBox : LibraryListBox {
    QStringList items;
    int selected = -1;
    void Clear() override { items.clear(); selected = -1; }
    void AddItem(const QString& name) override { items.append(name); }
    // indexOf compares with case and gives -1 for a name that is not in the list, so a miss also
    // wipes an earlier selection before false is returned.
    bool SelectText(const QString& name) override
    {
        selected = static_cast<int>(items.indexOf(name));
        return selected >= 0;
    }
    // Unlike SelectText, a refused index leaves the earlier selection alone. On an empty list even
    // index 0 is refused.
    bool SelectIndex(int index) override
    {
        if (index < 0 || index >= items.size())
            return false;
        selected = index;
        return true;
    }
};

std::vector<std::pair<QString, QString>> TableInfo(const QString& table)
{
    std::vector<std::pair<QString, QString>> columns;
    const auto rs = GetRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), kLibrariesDB, {table});
    for (const QVariantList& row : rs->Rows())
        columns.emplace_back(row.value(0).toString(), row.value(1).toString());
    return columns;
}

// A table name cannot be bound in a FROM clause, so it is quoted into the text instead. The table
// must exist; Count(*) then yields one row even when the table is empty, which makes front()
// valid.
qint64 Rows(const QString& table)
{
    return GetRecordset(QStringLiteral("SELECT Count(*) FROM ") + QuoteIdentifier(table), kLibrariesDB)
        ->Rows()
        .front()
        .value(0)
        .toLongLong();
}

class LibraryTablesTest : public ::testing::Test {
protected:
    TempProgramFolder folder{VelmoraProgram::Configurator};
    ReportCapture capture;
};

} // namespace

TEST_F(LibraryTablesTest, CreatesTheTwentyFiveColumnsWithTheirTypes)
{
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
    ASSERT_TRUE(CreateMusicLibrary(QStringLiteral("Party_Mix")));
    // The comparison goes by position, so a column that has the right type but moved to another
    // place fails too.
    const std::vector<std::pair<QString, QString>> expected = {
        {"Artist", "TEXT"},       {"Title", "TEXT"},          {"Album", "TEXT"},
        {"BandName", "TEXT"},     {"Duration", "TEXT"},       {"Seconds", "INTEGER"},
        {"Track", "INTEGER"},     {"SongYear", "TEXT"},       {"SongDecade", "TEXT"},
        {"CDYear", "TEXT"},       {"Genre", "TEXT"},          {"CommentTitle", "TEXT"},
        {"CommentText", "TEXT"},  {"Filename", "TEXT"},       {"FileDateTimeLow", "INTEGER"},
        {"FileDateTimeHigh", "INTEGER"}, {"FileLength", "INTEGER"}, {"TimesPlayed", "INTEGER"},
        {"LastDateTimePlayed", "TEXT"}, {"HasLyrics", "TEXT"}, {"Rating", "TEXT"},
        {"Display", "TEXT"},      {"Compilation", "TEXT"},    {"DateAdded", "TEXT"},
        {"LastUpdated", "TEXT"},
    };
    EXPECT_EQ(TableInfo(QStringLiteral("Party_Mix")), expected);
    // Paths compare exactly, other texts without regard to case.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Party_Mix (Artist, Filename) VALUES ('Abba', '/m/a.mp3')"),
                                  kLibrariesDB));
    EXPECT_EQ(Rows(QStringLiteral("Party_Mix")), 1);
    // Both values differ from the stored row only in case. The artist alone would match, as the
    // next query shows with 1, so the 0 here comes from the path.
    EXPECT_EQ(GetRecordset(QStringLiteral("SELECT Count(*) FROM Party_Mix WHERE Artist = 'ABBA' AND Filename = '/m/A.mp3'"),
                           kLibrariesDB)->Rows().front().value(0).toInt(), 0);
    EXPECT_EQ(GetRecordset(QStringLiteral("SELECT Count(*) FROM Party_Mix WHERE Artist = 'ABBA'"), kLibrariesDB)
                  ->Rows().front().value(0).toInt(), 1);
    EXPECT_TRUE(capture.reports.empty());
}

TEST_F(LibraryTablesTest, CreateReplacesAnEmptyTableAndKeepsOneWithRows)
{
    // Starting from a single column makes the replacement visible: finding 25 columns afterwards
    // means the table was really made anew.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE Old_Set (Artist TEXT)"), kLibrariesDB));
    EXPECT_TRUE(CreateMusicLibrary(QStringLiteral("Old_Set")));
    EXPECT_EQ(TableInfo(QStringLiteral("Old_Set")).size(), 25u);

    // One row is enough to turn the same call from a replacement into a refusal, and that row must
    // survive it.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Old_Set (Filename) VALUES ('/m/x.mp3')"), kLibrariesDB));
    EXPECT_FALSE(CreateMusicLibrary(QStringLiteral("Old_Set")));
    EXPECT_EQ(Rows(QStringLiteral("Old_Set")), 1);
    EXPECT_TRUE(CreateMusicLibrary(QStringLiteral("MusicLibrary1"))) << "an empty library is made again";
}

TEST_F(LibraryTablesTest, RefusesNamesThatAreNotLibraryNames)
{
    const QStringList before = ListLibraryTables();
    // The last name ends in a line break, which a pattern check using a plain end-of-line anchor
    // could let through. Every name is tried for both creating and dropping, since both put it
    // into SQL.
    for (const QString& name : {QStringLiteral(""), QStringLiteral("Settings"), QStringLiteral("history"),
                                QStringLiteral("sqlite_x"), QStringLiteral("Rock'n'Roll"),
                                QStringLiteral("x\"; DROP TABLE MusicLibrary1; --"), QStringLiteral("Two Words"),
                                QString(65, QLatin1Char('a')), QStringLiteral("Library2\n")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(CreateMusicLibrary(name));
        EXPECT_FALSE(DropLibraryTable(name));
    }
    EXPECT_EQ(ListLibraryTables(), before);
    EXPECT_TRUE(LibraryTableExists(QStringLiteral("MusicLibrary1")));
    // Each space turns into an underscore, the trailing one included, so the input is not trimmed
    // first.
    EXPECT_EQ(LibraryNameFromInput(QStringLiteral("Two Words ")), QStringLiteral("Two_Words_"));
}

TEST_F(LibraryTablesTest, DropsALibraryAndReportsAMissingOne)
{
    ASSERT_TRUE(CreateMusicLibrary(QStringLiteral("Gone")));
    EXPECT_TRUE(DropLibraryTable(QStringLiteral("Gone")));
    EXPECT_FALSE(LibraryTableExists(QStringLiteral("Gone")));
    EXPECT_TRUE(capture.reports.empty());

    EXPECT_FALSE(DropLibraryTable(QStringLiteral("Gone")));
    EXPECT_EQ(capture.reports.size(), 1u) << "the data layer reports the failed drop";
}

TEST_F(LibraryTablesTest, ListsLibrariesWithoutRegardToCaseAndSelectsTheCurrentOne)
{
    for (const char* name : {"zeta", "Alpha", "beta"})
        ASSERT_TRUE(CreateMusicLibrary(QString::fromLatin1(name)));
    FakeListBox box;
    box.items = {QStringLiteral("stale")};

    WriteSetting(QStringLiteral("CurrentMusicLibrary"), QStringLiteral("beta"));
    GetMusicLibraries(box);
    // Sorting by character code would put MusicLibrary1 before beta, because capitals come first.
    // The missing "stale" entry shows that the box was cleared before it was filled.
    EXPECT_EQ(box.items, (QStringList{"Alpha", "beta", "MusicLibrary1", "zeta"}));
    EXPECT_EQ(box.selected, 1);
    EXPECT_EQ(gstrCurrentMusicLibrary, QStringLiteral("beta"));

    WriteSetting(QStringLiteral("CurrentMusicLibrary"), QStringLiteral("NotThere"));
    GetMusicLibraries(box);
    EXPECT_EQ(box.selected, 0) << "an unknown current library selects the first entry";

    // With an empty setting the global falls back to MusicLibrary1, which is at index 2 of the
    // four sorted names.
    WriteSetting(QStringLiteral("CurrentMusicLibrary"), QString());
    GetMusicLibraries(box);
    EXPECT_EQ(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
    EXPECT_EQ(box.selected, 2);
    EXPECT_TRUE(capture.reports.empty());
}

TEST_F(LibraryTablesTest, AnEmptyListingLeavesTheListBoxAsItWas)
{
    ASSERT_TRUE(DropLibraryTable(QStringLiteral("MusicLibrary1")));
    FakeListBox box;
    box.items = {QStringLiteral("kept")};
    GetMusicLibraries(box);
    EXPECT_EQ(box.items, QStringList{QStringLiteral("kept")});
    // The selection does move, from -1 to 0: the entries are not cleared, yet the first one is
    // still selected. Had the box been cleared, SelectIndex(0) would have been refused.
    EXPECT_EQ(box.selected, 0);
}
