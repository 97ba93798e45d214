/*
 * Checks the pure functions behind the album page's strip of other albums and its album grid, with
 * no widget or database. Strip cases build rows in memory, replay a string of button presses and
 * compare the rows and buttons left at the end. The functions keep no state between presses: the
 * caller hands the returned offset to the next call. Grid and caption checks call their functions
 * directly, and the captions also depend on the all-caps setting.
 */
#include "common/PlayerSettings.h"
#include "player/albumpage/AlbumStrip.h"
#include "tests/support/ScopedOptions.h"

#include <gtest/gtest.h>

namespace {

// Album n sits at row n, counted from 1, so the row numbers expected below can be read as album
// names.
std::vector<AlbumListRow> Albums(int n)
{
    std::vector<AlbumListRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({QStringLiteral("Album %1").arg(i), QStringLiteral("Band"), QStringLiteral("Band"), QString(),
                        QStringLiteral("/m/%1.mp3").arg(i), 1});
    return rows;
}

struct StripCase {
    const char* name;
    int albums;
    QString selected;            // the album on display
    // Applied from left to right, starting at offset 0; an empty string checks the strip as first
    // shown.
    QString steps;               // 'f' forward, 'b' back
    // Row numbers refer to the full album list, so the album on display leaves a gap: with Album 3
    // of 5 selected, the others are 1, 2, 4, 5 and the first window is 1, 2, 4.
    std::vector<int> rows;       // rows shown afterwards
    bool forward, back;
};

} // namespace

TEST(AlbumStrip, WindowAndButtonsAlongTheArtistsOtherAlbums)
{
    const StripCase cases[] = {
        {"4 albums, one on display", 4, "Album 2", "", {1, 3, 4}, false, false},
        {"5 albums: forward shown", 5, "Album 5", "", {1, 2, 3}, true, false},
        {"5 albums: one press reaches the end", 5, "Album 5", "f", {2, 3, 4}, false, true},
        {"selected first", 5, "Album 1", "", {2, 3, 4}, true, false},
        {"selected first, forward", 5, "Album 1", "f", {3, 4, 5}, false, true},
        {"selected first, forward and back", 5, "Album 1", "fb", {2, 3, 4}, true, false},
        {"selected at row 3 of 5", 5, "Album 3", "", {1, 2, 4}, true, false},
        {"selected at row 3 of 5, forward", 5, "Album 3", "f", {2, 4, 5}, false, true},
        {"case and blanks do not matter", 5, " album 1 ", "fbb", {2, 3, 4}, true, false},
        {"never past either end", 6, "Album 9", "fffff", {4, 5, 6}, false, true},
    };
    for (const StripCase& c : cases) {
        const auto albums = Albums(c.albums);
        StripView view = StripAt(albums, c.selected, 0);
        // Each press starts from the offset the last one returned. With six albums and no match,
        // the third press reaches 4, 5, 6 and two more change nothing.
        for (const QChar step : c.steps)
            view = step == QLatin1Char('f') ? StripForward(albums, c.selected, view.offset)
                                            : StripBack(albums, c.selected, view.offset);
        EXPECT_EQ(view.rows, c.rows) << c.name;
        EXPECT_EQ(view.forward, c.forward) << c.name;
        EXPECT_EQ(view.back, c.back) << c.name;
    }
}

// The grid holds nine cells and its second argument skips rows of three: GridRows(10, 1) starts at
// 4. The down arrow shows while albums remain below, so 13 needs it at offset 1 but 12 does not.
TEST(AlbumGrid, RowsAndArrowsFor9To12Albums)
{
    EXPECT_EQ(GridRows(9, 0).size(), 9u);
    EXPECT_FALSE(GridDownVisible(9, 0));
    EXPECT_TRUE(GridDownVisible(10, 0));
    EXPECT_EQ(GridRows(10, 1), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(GridDownVisible(10, 1));
    EXPECT_EQ(GridRows(12, 1).size(), 9u);
    EXPECT_EQ(GridRows(12, 1).back(), 12);
    EXPECT_FALSE(GridDownVisible(12, 1));
    EXPECT_TRUE(GridDownVisible(13, 1));
}

TEST(AlbumGrid, CaptionsAndTheOrderToggle)
{
    testsupport::ScopedOptions options;
    // The year is added only in CDYear order and when there is one. The ampersand is doubled
    // because Qt button text takes a single one as a shortcut mark.
    options.Set(gblnUseAllCaps, false);
    EXPECT_EQ(AlbumPlaceCaption(QStringLiteral("Rock & Roll"), QStringLiteral("1999"), QStringLiteral("CDYear")),
              QStringLiteral("Rock && Roll  (1999)"));
    EXPECT_EQ(AlbumPlaceCaption(QStringLiteral("Hits"), QString(), QStringLiteral("CDYear")), QStringLiteral("Hits"));
    EXPECT_EQ(AlbumPlaceCaption(QStringLiteral("Hits"), QStringLiteral("1999"), QStringLiteral("Album")),
              QStringLiteral("Hits"));
    options.Set(gblnUseAllCaps, true);
    EXPECT_EQ(AlbumPlaceCaption(QStringLiteral("Hits"), QStringLiteral("1999"), QStringLiteral("CDYear")),
              QStringLiteral("HITS  (1999)"));

    EXPECT_EQ(NextAlbumOrder(QStringLiteral("CDYear")), QStringLiteral("Album"));
    EXPECT_EQ(NextAlbumOrder(QStringLiteral("Album")), QStringLiteral("CDYear"));
    // With no order stored yet, the toggle goes to CDYear.
    EXPECT_EQ(NextAlbumOrder(QString()), QStringLiteral("CDYear"));
}
