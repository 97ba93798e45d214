// The play history store: insert, order, paging and sorting queries,
// removal, and the texts derived from the counts.
#include "player/charts/History.h"

#include "common/Database.h"
#include "player/base/PlayerClock.h"
#include "tests/support/TempProgramFolder.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

class HistoryStore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.IsValid()); }
    // Adds a play of `artist` at the given ISO time.
    void PlayAt(const QString& iso, const QString& artist, const QString& title = QStringLiteral("T"),
                int seconds = 180, qint32 times = 1)
    {
        // The time is pinned for this one insert, so a test can add plays in an order that differs
        // from their times.
        const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
        ScopedPlayerClock clock([at] { return at; });
        AddToHistory(artist, title, QStringLiteral("Album ") + artist, QStringLiteral("/m/") + artist + ".mp3",
                     seconds, times, QStringLiteral("1999"));
    }
    // The first row counts from 1, so a first of 2 with a limit of 2 gives the second and third
    // rows of the sorted list.
    QStringList Artists(const HistorySort& sort, qint64 first = 1, qint64 limit = 100)
    {
        QStringList names;
        const auto rows = HistoryRows(sort, first, limit);
        for (const HistoryEntry& e : rows.value())
            names << e.Artist;
        return names;
    }

    testsupport::TempProgramFolder folder;
    testsupport::ReportCapture reports;
};

TEST_F(HistoryStore, StoresEveryFieldIntactAndTheSameSongTwiceAsTwoRows)
{
    const QDateTime at = QDateTime::fromString(QStringLiteral("2024-05-03T21:07:02"), Qt::ISODate);
    // One fixed clock covers both inserts, so the rows share their time to the second and only
    // PlayOrder can rank them.
    ScopedPlayerClock clock([at] { return at; });
    // Each text field holds an apostrophe, which would break or cut an SQL statement that did not
    // quote its values. The play count goes from 3 to 4 to tell the two rows apart.
    for (int i = 0; i < 2; ++i)
        AddToHistory(QStringLiteral("O'Brien"), QStringLiteral("Don't"), QStringLiteral("Rock 'n' Roll"),
                     QStringLiteral("/m/it's.mp3"), 215, 3 + i, QStringLiteral("'98"));
    const auto rows = HistoryRows({}, 1, 10).value();
    ASSERT_EQ(rows.size(), 2u);
    const HistoryEntry& newest = rows[0];
    EXPECT_EQ(newest.Artist, "O'Brien");
    EXPECT_EQ(newest.Title, "Don't");
    EXPECT_EQ(newest.Album, "Rock 'n' Roll");
    EXPECT_EQ(newest.FileName, "/m/it's.mp3");
    EXPECT_EQ(newest.Seconds, "215");
    EXPECT_EQ(newest.SongYear, "'98");
    EXPECT_EQ(newest.TimesPlayed, "4"); // the later play comes first within one second
    EXPECT_EQ(newest.DateTimePlayed, "2024-05-03T21:07:02");
    EXPECT_GT(newest.PlayOrder, rows[1].PlayOrder);
    EXPECT_EQ(HistoryTimeText(newest.DateTimePlayed), "5/3/2024 9:07:02 PM");
    EXPECT_EQ(HistoryCount(), 2);
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(HistoryStore, NewestFirstAcrossMonthAndYearBoundaries)
{
    // Inserted out of time order; as locale text "9/..." would sort after "12/...".
    PlayAt(QStringLiteral("2023-12-31T23:59:59"), QStringLiteral("YearEnd"));
    PlayAt(QStringLiteral("2024-01-01T00:00:00"), QStringLiteral("NewYear"));
    PlayAt(QStringLiteral("2023-09-30T10:00:00"), QStringLiteral("September"));
    PlayAt(QStringLiteral("2023-10-01T09:00:00"), QStringLiteral("October"));
    EXPECT_EQ(Artists({}), QStringList({"NewYear", "YearEnd", "October", "September"}));
    // A page is a window of that order.
    EXPECT_EQ(Artists({}, 2, 2), QStringList({"YearEnd", "October"}));
    // A start past the last of the four rows gives an empty list and not a failure.
    EXPECT_EQ(Artists({}, 5, 10), QStringList());
}

TEST_F(HistoryStore, HeaderClicksSortAndTheNumberColumnStartsDescending)
{
    // The values are picked so that wrong comparisons show. As text the counts would sort 10, 2, 9
    // and the seconds 100, 5, 90, and a case-sensitive sort would put "beta" after "Gamma".
    PlayAt(QStringLiteral("2024-01-01T10:00:00"), QStringLiteral("beta"), QStringLiteral("x"), 90, 9);
    PlayAt(QStringLiteral("2024-01-01T11:00:00"), QStringLiteral("Alpha"), QStringLiteral("y"), 100, 10);
    PlayAt(QStringLiteral("2024-01-01T12:00:00"), QStringLiteral("Gamma"), QStringLiteral("z"), 5, 2);

    HistorySort sort;
    // The last key starts at 0, which is also the key of the "#" column. The first click on it
    // must still give descending order and not count as a second click that turns the order round.
    int last = 0;
    // Carries the sort and the last key from click to click as the screen would. The same key
    // again reverses the direction, while another key starts afresh, so the order of the calls
    // below matters.
    const auto click = [&](int key) {
        sort = SortAfterHeaderClick(sort, last, key);
        last = key;
        return Artists(sort);
    };
    // "#" first: descending numbers, the load order.
    EXPECT_EQ(click(0), QStringList({"Gamma", "Alpha", "beta"}));
    EXPECT_EQ(click(0), QStringList({"beta", "Alpha", "Gamma"}));
    // Artist: A to Z without regard to case, then Z to A, then A to Z.
    EXPECT_EQ(click(1), QStringList({"Alpha", "beta", "Gamma"}));
    EXPECT_EQ(click(1), QStringList({"Gamma", "beta", "Alpha"}));
    EXPECT_EQ(click(1), QStringList({"Alpha", "beta", "Gamma"}));
    // Play counts and seconds order as numbers (9 before 10).
    EXPECT_EQ(click(3), QStringList({"Gamma", "beta", "Alpha"}));
    // Both columns are new when clicked and so start ascending: counts 2, 9, 10 and then seconds
    // 5, 90, 100 give the same artists.
    EXPECT_EQ(click(5), QStringList({"Gamma", "beta", "Alpha"}));
}

TEST_F(HistoryStore, RemoveDeletesOneRowByItsKeyAndClearEmptiesTheTable)
{
    PlayAt(QStringLiteral("2024-01-01T10:00:00"), QStringLiteral("A"));
    PlayAt(QStringLiteral("2024-01-01T11:00:00"), QStringLiteral("B"));
    PlayAt(QStringLiteral("2024-01-01T12:00:00"), QStringLiteral("C"));
    // The rows come newest first as C, B, A, so rows[1] is B. It is removed by its PlayOrder,
    // which does not depend on its place in the list.
    const auto rows = HistoryRows({}, 1, 10).value();
    EXPECT_TRUE(RemoveHistoryRow(rows[1].PlayOrder));
    EXPECT_EQ(Artists({}), QStringList({"C", "A"}));
    EXPECT_TRUE(ClearHistoryRows());
    EXPECT_EQ(HistoryCount(), 0);
    EXPECT_TRUE(reports.reports.empty());
}

// Numbers are padded to five characters before the dot and simply grow beyond that, as 100000
// does. Pages round up by tens, so 11 songs need 2 and 99999 need 10000, and only a count of 1
// takes the singular.
TEST(HistoryTexts, NumbersCountsAndPages)
{
    const struct {
        qint64 n;
        const char* number;
        const char* count;
        qint64 pages;
    } cases[] = {
        {0, "    0.", "0 Songs In History List", 0},   {1, "    1.", "1 Song In History List", 1},
        {10, "   10.", "10 Songs In History List", 1}, {11, "   11.", "11 Songs In History List", 2},
        {21, "   21.", "21 Songs In History List", 3}, {99999, "99999.", "99999 Songs In History List", 10000},
        {100000, "100000.", "100000 Songs In History List", 10000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HistoryNumberText(c.n), QLatin1String(c.number)) << c.n;
        EXPECT_EQ(HistoryCountText(c.n), QLatin1String(c.count)) << c.n;
        EXPECT_EQ(HistoryPageCount(c.n), c.pages) << c.n;
    }
    // A time that cannot be parsed is shown as it is stored, so a damaged row still displays
    // something.
    EXPECT_EQ(HistoryTimeText(QStringLiteral("not a date")), "not a date");
}

} // namespace
