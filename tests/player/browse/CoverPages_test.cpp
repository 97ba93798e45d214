// What a page of the twelve-cover browser shows, without a window.
#include "player/browse/CoverPages.h"

#include "player/startup/StartupState.h"

#include <gtest/gtest.h>

// Checks the arithmetic and text rules that decide what a cover page shows. LoadLists fills three
// global album lists, one for each order: 1 by artist, 2 by title, 3 by year. PlanCoverPage and
// LetterJumpRow then read the list of the order they are given, so the lists must be loaded first,
// and the fixture empties them after each of its tests. PrintTo sits in Qt's namespace because
// googletest finds it by argument-dependent lookup and then prints strings readably.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The band name is the artist plus " Band", so a slot that mixed up the two fields would show it.
AlbumListEntry Album(const QString& artist, const QString& album, const QString& year = QString(),
                     const QString& dateAdded = QString())
{
    return {artist, QStringLiteral("/music/%1/%2/01.mp3").arg(artist, album), album, QString(), artist + QStringLiteral(" Band"),
            year, dateAdded, QString()};
}

// The three lists as the song loader builds them from the same albums.
void LoadLists(const std::vector<AlbumListEntry>& albums)
{
    lstAlbums.Assign(albums);
    lstAlbums2.Assign(albums);
    // Worked on as a copy because the other two lists keep an empty year. "XXX" sorts after any
    // digit, which puts albums without a year last.
    std::vector<AlbumListEntry> byYear = albums;
    for (AlbumListEntry& e : byYear)
        if (e.Year.isEmpty())
            e.Year = QStringLiteral("XXX");
    lstAlbums3.Assign(byYear);
}

// The number is padded to three digits so that text order equals number order: "Artist 002" comes
// before "Artist 013".
std::vector<AlbumListEntry> Numbered(int count)
{
    std::vector<AlbumListEntry> albums;
    for (int i = 1; i <= count; ++i)
        albums.push_back(Album(QStringLiteral("Artist %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Album %1").arg(i)));
    return albums;
}

class CoverPagesTest : public ::testing::Test {
protected:
    // The lists are global and would otherwise carry albums into the next test.
    void TearDown() override { LoadLists({}); }
};

TEST(CoverPageArithmetic, PagesAndStartRows)
{
    // Pages round up: 12 albums fill one page, 13 need two, and 5000 / 12 = 416.67 gives 417.
    const struct {
        int albums, pages;
    } counts[] = {{0, 0}, {1, 1}, {11, 1}, {12, 1}, {13, 2}, {5000, 417}};
    for (const auto& c : counts)
        EXPECT_EQ(CoverPageCount(c.albums), c.pages) << c.albums;
    // The first row is (page - 1) * 12 + 1, so page 3 starts at 2 * 12 + 1 = 25.
    EXPECT_EQ(FirstRowOfCoverPage(1), 1);
    EXPECT_EQ(FirstRowOfCoverPage(3), 25);
    // Far beyond the 16-bit offsets of old: no overflow.
    EXPECT_EQ(FirstRowOfCoverPage(3000), 35989);
    // Works as row / 12 + 1 in whole numbers: 11 gives 1, 12 and 23 give 2, 24 gives 3. The page
    // starts 1, 13 and 25 lead back to pages 1, 2 and 3.
    const struct {
        int row, page;
    } starts[] = {{1, 1}, {11, 1}, {12, 2}, {20, 2}, {23, 2}, {24, 3}};
    for (const auto& s : starts)
        EXPECT_EQ(PageOfStartRow(s.row), s.page) << s.row;
}

TEST(CoverPageArithmetic, FourAPage)
{
    // The same rules with a page size of 4: 9 albums need three pages, and page 3 starts at row 2
    // * 4 + 1 = 9.
    const struct {
        int albums, pages;
    } counts[] = {{0, 0}, {3, 1}, {4, 1}, {8, 2}, {9, 3}, {12, 3}};
    for (const auto& c : counts)
        EXPECT_EQ(CoverPageCount(c.albums, kFourCoverTiles), c.pages) << c.albums;
    EXPECT_EQ(FirstRowOfCoverPage(3, kFourCoverTiles), 9);
    const struct {
        int row, page;
    } starts[] = {{1, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}};
    for (const auto& s : starts)
        EXPECT_EQ(PageOfStartRow(s.row, kFourCoverTiles), s.page) << s.row;
    // A name exactly at the limit stays whole. One character more and it is cut to the limit less
    // 2, plus three dots: 41 characters become 38 and "...".
    const QString a40(40, QLatin1Char('a'));
    EXPECT_EQ(CutArtist(a40, 40), a40);
    EXPECT_EQ(CutArtist(a40 + QLatin1Char('b'), 40), QString(38, QLatin1Char('a')) + QStringLiteral("..."));
}

TEST(CoverCaptions, CutReverseAndYear)
{
    // Without a second argument the limit is 27, so 28 characters become 25 and "...".
    const QString a27(27, QLatin1Char('a'));
    const QString a28(28, QLatin1Char('a'));
    EXPECT_EQ(CutArtist(a27), a27);
    EXPECT_EQ(CutArtist(a28), QString(25, QLatin1Char('a')) + QStringLiteral("..."));
    EXPECT_EQ(ReverseLastFirst(QStringLiteral("Smith, John")), QStringLiteral("John Smith"));
    EXPECT_EQ(ReverseLastFirst(QStringLiteral("Rock, Paper & Glue")), QStringLiteral("Paper & Glue Rock"));
    EXPECT_EQ(ReverseLastFirst(QStringLiteral("Prince")), QStringLiteral("Prince"));
    // The cut comes first: a ", " beyond the 25th character is cut away.
    const QString longName = QString(26, QLatin1Char('x')) + QStringLiteral(", John");
    EXPECT_EQ(ReverseLastFirst(CutArtist(longName)), CutArtist(longName));

    // The year is added in order 3 alone, and the "XXX" of an album without a year is left out.
    EXPECT_EQ(CoverAlbumCaption(3, QStringLiteral("Abc"), QStringLiteral("1995")), QStringLiteral("Abc (1995)"));
    EXPECT_EQ(CoverAlbumCaption(3, QStringLiteral("Abc"), QStringLiteral("XXX")), QStringLiteral("Abc"));
    EXPECT_EQ(CoverAlbumCaption(1, QStringLiteral("Abc"), QStringLiteral("1995")), QStringLiteral("Abc"));

    const AlbumListEntry smith = Album(QStringLiteral("Smith, John"), QStringLiteral("Blue"), QStringLiteral("1969"));
    // The key follows the order: first letter of the artist, first letter of the album, or the
    // decade, where 1969 gives "1960's".
    EXPECT_EQ(CoverThumbKey(1, &smith), QStringLiteral("S"));
    EXPECT_EQ(CoverThumbKey(2, &smith), QStringLiteral("B"));
    EXPECT_EQ(CoverThumbKey(3, &smith), QStringLiteral("1960's"));
    EXPECT_EQ(CoverThumbKey(1, nullptr), QString());
    // Without an album the year counts as 0, so the decade reads "0's", while the letter orders
    // give an empty key.
    EXPECT_EQ(CoverThumbKey(3, nullptr), QStringLiteral("0's"));
}

TEST_F(CoverPagesTest, SlotKeepsStoredValuesBesideItsCaptions)
{
    // 36 characters, so it is over the limit. The first 25 end in "Henr", and the comma survives
    // the cut, which leaves something to reverse.
    const QString artist = QStringLiteral("Longfellow-Whitmore, Henry Wadsworth");
    LoadLists({Album(artist, QStringLiteral("Live & Loud (1999)"), QStringLiteral("1999"))});
    const CoverCaptionRules rules{true, true};
    // Copied out of the page, which is a temporary and gone after this line.
    const CoverSlot slot = PlanCoverPage(1, 1, rules).covers.at(0);
    ASSERT_TRUE(slot.filled);
    // Cut to 25 + "...", then reversed.
    EXPECT_EQ(slot.artistCaption, QStringLiteral("HENR... LONGFELLOW-WHITMORE"));
    // The ampersand is doubled because a label would take a single one as a shortcut mark. The
    // year belongs to the album's own name; order 1 adds none.
    EXPECT_EQ(slot.albumCaption, QStringLiteral("LIVE && LOUD (1999)"));
    // Opening reads these, never the captions.
    EXPECT_EQ(slot.artist, artist);
    // The stored name, year and all: the album page, the cover menu's
    // editors and the cover finder find the album's rows by it.
    EXPECT_EQ(slot.album, QStringLiteral("Live & Loud (1999)"));
    EXPECT_EQ(slot.bandName, artist + QStringLiteral(" Band"));
    EXPECT_EQ(slot.year, QStringLiteral("1999"));
}

TEST_F(CoverPagesTest, PagesOfEachOrderReadTheirOwnList)
{
    // Each order puts a different album first: Abba's by artist, Zed's by title, Moby's by year.
    // Reading the wrong list would show at once.
    LoadLists({Album(QStringLiteral("Zed"), QStringLiteral("Alpha"), QStringLiteral("1971")),
               Album(QStringLiteral("Abba"), QStringLiteral("Omega")),
               Album(QStringLiteral("Moby"), QStringLiteral("Kappa"), QStringLiteral("1965"))});
    const CoverCaptionRules rules;
    const CoverPage byArtist = PlanCoverPage(1, 1, rules);
    EXPECT_EQ(byArtist.covers.at(0).artist, QStringLiteral("Abba"));
    // The key comes from the page's first cover, here Abba.
    EXPECT_EQ(byArtist.thumbKey, QStringLiteral("A"));
    const CoverPage byTitle = PlanCoverPage(2, 1, rules);
    EXPECT_EQ(byTitle.covers.at(0).album, QStringLiteral("Alpha"));
    const CoverPage byYear = PlanCoverPage(3, 1, rules);
    EXPECT_EQ(byYear.covers.at(0).albumCaption, QStringLiteral("Kappa (1965)"));
    EXPECT_EQ(byYear.thumbKey, QStringLiteral("1960's"));
    EXPECT_EQ(byYear.covers.at(2).albumCaption, QStringLiteral("Omega"));
    // The placeholder stays in the slot's year although the caption hides it.
    EXPECT_EQ(byYear.covers.at(2).year, QStringLiteral("XXX"));
    EXPECT_TRUE(byYear.covers.at(3).filled == false);
    // An order without a list shows nothing.
    const CoverPage none = PlanCoverPage(4, 1, rules);
    for (const CoverSlot& s : none.covers)
        EXPECT_FALSE(s.filled);
}

TEST_F(CoverPagesTest, FillFromStartRowAndShortPages)
{
    LoadLists(Numbered(13));
    const CoverCaptionRules rules;
    // Thirteen albums leave just one for page 2, at row 13. The other eleven slots must be marked
    // unfilled.
    const CoverPage page2 = PlanCoverPage(1, FirstRowOfCoverPage(2), rules);
    EXPECT_TRUE(page2.covers.at(0).filled);
    EXPECT_EQ(page2.covers.at(0).artist, QStringLiteral("Artist 013"));
    for (int i = 1; i < kCoverSlots; ++i)
        EXPECT_FALSE(page2.covers.at(size_t(i)).filled) << i;
    // A page may start at any row: from 11 it shows 11, 12 and 13, then runs out.
    const CoverPage fromRow = PlanCoverPage(1, 11, rules);
    EXPECT_EQ(fromRow.covers.at(0).artist, QStringLiteral("Artist 011"));
    EXPECT_EQ(fromRow.covers.at(2).artist, QStringLiteral("Artist 013"));
    EXPECT_FALSE(fromRow.covers.at(3).filled);
}

TEST_F(CoverPagesTest, LetterJumpSearchesTheOrderInForce)
{
    LoadLists({Album(QStringLiteral("Abba"), QStringLiteral("Zoo"), QStringLiteral("1971")),
               Album(QStringLiteral("Cher"), QStringLiteral("Believe"), QStringLiteral("1998")),
               Album(QStringLiteral("Dido"), QStringLiteral("Angel"), QStringLiteral("1999"))});
    // By artist: "B" finds no artist and goes on to "C".
    EXPECT_EQ(LetterJumpRow(1, 'B'), 2);
    // Letter case does not matter for a match: a small a finds Abba.
    EXPECT_EQ(LetterJumpRow(1, 'a'), 1);
    // Lower-case z: nothing from there to 254.
    EXPECT_EQ(LetterJumpRow(1, 'z'), std::nullopt);
    // Upper-case Z goes on through the lower-case codes and lands on A.
    EXPECT_EQ(LetterJumpRow(1, 'Z'), 1);
    // By CD title the album names decide (Angel, Believe, Zoo).
    EXPECT_EQ(LetterJumpRow(2, 'B'), 2);
    EXPECT_EQ(lstAlbums2.Row(2).Album, QStringLiteral("Believe"));
    // By year a digit finds the years.
    EXPECT_EQ(LetterJumpRow(3, '1'), 1);
    EXPECT_EQ(LetterJumpRow(4, 'A'), std::nullopt);
}

TEST(CoverAutoTurn, CyclesThroughThePages)
{
    // With a single page there is nothing to turn to, so no page is returned.
    EXPECT_EQ(NextAutoTurnPage(0, 1), std::nullopt);
    std::vector<int> shown;
    int last = 0;
    for (int n = 0; n < 6; ++n) {
        // A last page of 0 means none was shown yet and leads to page 1. The result can be
        // dereferenced because five pages always have a next one.
        last = *NextAutoTurnPage(last, 5);
        shown.push_back(last);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 1}));
    EXPECT_EQ(NextAutoTurnPage(2, 2), 1);
    EXPECT_EQ(NextAutoTurnPage(9, 3), 1); // the list shrank meanwhile
}

} // namespace
