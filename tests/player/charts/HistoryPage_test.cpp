// What the History screen shows for N entries and a chosen entry.
#include "player/charts/HistoryPage.h"

#include <gtest/gtest.h>

namespace {

// A page holds ten entries, so the first entry is (page - 1) * 10 + 1: page 3 of 21 starts at 21
// and fills one panel. A page below 1 is taken as 1, but one past the end is kept, so page 5 of 15
// starts at 41 and fills none.
TEST(HistoryPage, PagePlanTable)
{
    const struct {
        qint64 count;
        qint64 page;
        // The playlist flag needs this setting and at least two entries. Clear needs one entry,
        // and paging needs more than one page.
        bool playlistSetting;
        HistoryPagePlan plan;
    } cases[] = {
        // count, page: page, pages, first, filled, clear, playlist, paging
        {0, 1, true, {1, 0, 1, 0, false, false, false}},
        {1, 1, true, {1, 1, 1, 1, true, false, false}},
        {2, 1, true, {1, 1, 1, 2, true, true, false}},
        {2, 1, false, {1, 1, 1, 2, true, false, false}},
        {10, 1, true, {1, 1, 1, 10, true, true, false}},
        {11, 2, true, {2, 2, 11, 1, true, true, true}},
        {20, 2, true, {2, 2, 11, 10, true, true, true}},
        {21, 3, true, {3, 3, 21, 1, true, true, true}},
        {15, 5, true, {5, 2, 41, 0, true, true, true}}, // beyond the last page: every panel hidden
        {15, 0, true, {1, 2, 1, 10, true, true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlanHistoryPage(c.count, c.page, c.playlistSetting), c.plan) << c.count << " page " << c.page;
}

TEST(HistoryPage, PageLabelTexts)
{
    EXPECT_EQ(HistoryPageFromLabel(QStringLiteral("3")), 3);
    // The leading number is read and rounded, so 2.6 gives 3. Text without a number, and numbers
    // below 1, fall back to page 1.
    EXPECT_EQ(HistoryPageFromLabel(QStringLiteral("2.6 pages")), 3);
    for (const char* text : {"0", "", "abc", "-4"})
        EXPECT_EQ(HistoryPageFromLabel(QLatin1String(text)), 1) << text;
}

TEST(HistoryPage, ItemButtonsTable)
{
    const struct {
        bool creditMode;
        qint32 credits;
        qint64 queue;
        bool showPlayNow;
        bool showRemove;
        // An empty optional and false are different results and compare unequal. The second value
        // follows showPlayNow once the queue holds two songs and is empty below that; the third
        // follows showRemove in each row.
        HistoryItemButtons expected;
    } cases[] = {
        {false, 0, 0, true, true, {true, std::nullopt, true}},
        {false, 0, 1, true, false, {true, std::nullopt, false}}, // only the song playing: no Play Next
        {false, 0, 2, true, true, {true, true, true}},
        {false, 0, 2, false, true, {true, false, true}},
        {true, 0, 5, true, true, {std::nullopt, std::nullopt, true}}, // no credits: neither is offered
        {true, 2, 5, true, false, {true, true, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlanHistoryItemButtons(c.creditMode, c.credits, c.queue, c.showPlayNow, c.showRemove), c.expected)
            << c.creditMode << c.credits << " queue " << c.queue;
}

TEST(HistoryPage, PanelTexts)
{
    HistoryEntry e;
    e.Artist = QStringLiteral("Beatles, The");
    e.Title = QStringLiteral("Rock & Roll");
    e.Album = QStringLiteral("Abbey Road");
    // Two blanks, not an empty string: the two differ once capitals are on, as the checks below
    // show.
    e.SongYear = QStringLiteral("  ");
    e.DateTimePlayed = QStringLiteral("2024-01-02T03:04:05");

    // The last two arguments are the capitals and the reversed names settings. The second one
    // turns "Beatles, The" into "The Beatles".
    HistoryPanelText plain = HistoryPanelFor(e, 12, false, true);
    EXPECT_EQ(plain.number, "12.");
    EXPECT_EQ(plain.artist, "The Beatles");
    // Qt labels and buttons take a single ampersand as a shortcut mark, so it is doubled to be
    // shown.
    EXPECT_EQ(plain.title, "Rock && Roll");
    EXPECT_FALSE(plain.yearShown); // blanks count as no year
    EXPECT_FALSE(plain.numberPointSize);
    EXPECT_EQ(plain.time, "1/2/2024 3:04:05 AM");
    EXPECT_EQ(HistoryPanelFor(e, 12, false, false).artist, "Beatles, The");

    HistoryPanelText caps = HistoryPanelFor(e, 999, true, false);
    EXPECT_EQ(caps.title, "ROCK && ROLL");
    EXPECT_TRUE(caps.yearShown); // with UseAllCaps blanks are content
    // The number shrinks to fit its panel: 999 gets 11 points, and the fourth digit of 1000 brings
    // it down to 8.
    EXPECT_EQ(caps.numberPointSize, 11.0);
    EXPECT_EQ(HistoryPanelFor(e, 1000, true, false).numberPointSize, 8.0);
    e.SongYear.clear();
    EXPECT_FALSE(HistoryPanelFor(e, 1, true, false).yearShown);
}

} // namespace
