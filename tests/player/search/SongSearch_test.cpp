/*
 * Checks song search against a temporary library, from the request to the rows a page shows. A
 * test adds songs through the fixture, changes a few fields of the request it hands out, and runs
 * the search. The outcome holds results, and SearchResultRows turns a range of them into display
 * rows, which are compared with literal text. Two tests stop at the built SQL or at a statement
 * that fails in the engine. The paging and log tests at the end use no library and compare
 * captions, counts and log text directly.
 */
#include "common/Database.h"
#include "common/Globals.h"
#include "player/search/ResultsPage.h"
#include "player/search/SearchLog.h"
#include "player/search/SearchState.h"
#include "player/search/SongSearch.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace testsupport;

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to sit in the
// namespace of QString. The macro opens that namespace when Qt is built inside one and expands to
// nothing otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

std::vector<SearchResultRow> AllRows(const SearchOutcome& outcome)
{
    // The range runs to results.Count(), not to listed. An artist search without a match has
    // listed 0 but still yields a placeholder row, which a range taken from listed would miss.
    return SearchResultRows(outcome.results, 0, outcome.results.Count());
}

class SongSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
        // on a folder or library that could not be made.
        ASSERT_TRUE(folder.IsValid());
        ASSERT_TRUE(library.IsValid());
        ResetSearchState();
    }
    SearchRequest Request(const QString& text = {}) const
    {
        SearchRequest request;
        request.text = text;
        request.library = library.Table();
        // Sorting by title makes the expected lists alphabetical, whatever order the songs were
        // added in.
        request.sortBy = QStringLiteral("Title");
        // The date is pinned so that day counts give the same cut-off on every run: 10 days back
        // from here is 2024-06-05.
        request.today = QDate(2024, 6, 15);
        return request;
    }
    // Runs the search and reduces the rows to one string each. A row without a title gives its
    // Text instead, which is how a placeholder such as kNoMatchingSongs turns up in the compared
    // lists.
    QStringList Titles(const SearchRequest& request) const
    {
        const auto outcome = RunSearch(request);
        // ASSERT_TRUE cannot be used here, because it returns without a value. The failure is
        // recorded and an empty list goes back to the caller.
        EXPECT_TRUE(outcome.has_value());
        QStringList titles;
        if (outcome)
            for (const SearchResultRow& row : AllRows(*outcome))
                titles << (row.Title.isEmpty() ? row.Text : row.Title);
        return titles;
    }
    // Declared before library, which is constructed from it. Members are destroyed in reverse
    // order, so the library also goes first.
    TempProgramFolder folder;
    FixtureLibrary library{folder};
};

// Every one of the 32 masks admits exactly the ratings its buttons name.
TEST_F(SongSearch, RatingMasksAdmitWhatTheirButtonsName)
{
    // Pairs a stored rating with the mask bit that admits it. "0", empty and null text share
    // kRatingNone, and the three negative ratings share kRatingDown. "5" has no bit, so only mask
    // 0, which filters nothing, lists it.
    const std::vector<std::pair<QString, int>> ratings = {
        {QStringLiteral("3"), kRating3Up}, {QStringLiteral("2"), kRating2Up},   {QStringLiteral("1"), kRating1Up},
        {QStringLiteral("0"), kRatingNone}, {QStringLiteral(""), kRatingNone},   {QString(), kRatingNone},
        {QStringLiteral("-1"), kRatingDown}, {QStringLiteral("-2"), kRatingDown}, {QStringLiteral("-3"), kRatingDown},
        {QStringLiteral("5"), 0}};
    std::vector<FixtureSong> songs;
    for (size_t i = 0; i < ratings.size(); ++i) {
        // Ten songs keep the number to one digit, so title order equals insertion order. An
        // eleventh, "Song 10", would sort between "Song 1" and "Song 2" and upset the expected
        // list.
        FixtureSong song = Song(QStringLiteral("Artist"), QStringLiteral("Song %1").arg(i));
        song.Rating = ratings[i].first;
        songs.push_back(song);
    }
    ASSERT_TRUE(library.Add(songs));
    for (int mask = 0; mask < 32; ++mask) {
        SearchRequest request = Request();
        request.ratingMask = mask;
        QStringList expected;
        for (size_t i = 0; i < ratings.size(); ++i)
            if (mask == 0 || (ratings[i].second & mask))
                expected << QStringLiteral("Song %1").arg(i);
        EXPECT_EQ(Titles(request), expected) << "mask " << mask;
    }
}

TEST_F(SongSearch, WholeWordFindsTheWordOnlyAndTypedTextIsBound)
{
    ASSERT_TRUE(library.Add({Song("A", "Love"), Song("A", "I love you"), Song("A", "love me"), Song("A", "my love"),
                             Song("A", "Lovely"), Song("A", "Glove"), Song("O'Brien", "O'Brien's Lament"),
                             Song("C", "Été Indien"), Song("C", "50% Off"), Song("C", "Half Price")}));
    SearchRequest whole = Request(QStringLiteral("love"));
    whole.wholeWord = true;
    EXPECT_EQ(Titles(whole), (QStringList{"I love you", "Love", "love me", "my love"}));

    EXPECT_EQ(Titles(Request(QStringLiteral("love"))).size(), 6);
    // The apostrophe would end a quoted SQL literal if the text were pasted into the statement;
    // bound as a parameter it is matched like any other character.
    EXPECT_EQ(Titles(Request(QStringLiteral("o'brien"))), QStringList{"O'Brien's Lament"});
    // Upper and lower case have to match for accented letters too, not just for A to Z.
    EXPECT_EQ(Titles(Request(QStringLiteral("ÉTÉ"))), QStringList{"Été Indien"});
    // A typed "%" keeps its wildcard meaning and widens the match.
    EXPECT_EQ(Titles(Request(QStringLiteral("%"))).size(), 10);
    // A trailing blank is part of the pattern.
    EXPECT_EQ(Titles(Request(QStringLiteral("love "))), (QStringList{"I love you", "love me"}));
    // Blanks only count as no text: every song.
    SearchRequest blanks = Request(QStringLiteral("   "));
    // Whole word is switched on to show that blank text lifts the text condition in this mode as
    // well, instead of being looked for as a word.
    blanks.wholeWord = true;
    EXPECT_EQ(Titles(blanks).size(), 10);
}

TEST_F(SongSearch, NewSongsCountBackTheRoundedDays)
{
    FixtureSong recent = Song("A", "Recent");
    recent.DateAdded = QStringLiteral("2024-06-05T08:00:00");
    FixtureSong old = Song("A", "Old");
    old.DateAdded = QStringLiteral("2024-06-04T23:59:59");
    // There is no upper limit, so a song dated after today counts as new. One second past midnight
    // on June 20 also places it just inside the cut-off that -5 days gives.
    FixtureSong future = Song("A", "Future");
    future.DateAdded = QStringLiteral("2024-06-20T00:00:01");
    ASSERT_TRUE(library.Add({recent, old, future}));
    // Text that is no number counts as 0 days, which leaves only Future. Large values stop at
    // 32767, the top of a signed 16-bit integer.
    const std::vector<std::tuple<QString, int, QStringList>> cases = {
        {QStringLiteral("10"), 10, {"Future", "Recent"}},
        {QStringLiteral("10.5"), 10, {"Future", "Recent"}},   // half to even
        {QStringLiteral("11.5"), 12, {"Future", "Old", "Recent"}},
        {QStringLiteral("abc"), 0, {"Future"}},
        {QString(), 0, {"Future"}},
        {QStringLiteral("-5"), -5, {"Future"}},               // a day in the future
        {QStringLiteral("99999"), 32767, {"Future", "Old", "Recent"}},
    };
    for (const auto& [text, days, titles] : cases) {
        EXPECT_EQ(NewDaysValue(text), days) << text.toStdString();
        SearchRequest request = Request();
        request.newSongs = true;
        request.newDays = text;
        EXPECT_EQ(Titles(request), titles) << text.toStdString();
    }
}

// Two empty outcomes are told apart: when songs match the text but all are held back, one
// placeholder row appears; when nothing matches, a title search gives no rows at all.
TEST_F(SongSearch, HiddenAndFilteredRowsLeaveThePlaceholder)
{
    FixtureSong hidden = Song("Ghost", "Hidden Song");
    hidden.Display = QStringLiteral("n");
    FixtureSong loud = Song("Ghost", "Loud Song");
    loud.FileName = QStringLiteral("/music/LOUD.MP3");
    FixtureSong video = Song("Ghost", "Video Song");
    video.FileName = QStringLiteral("/music/clip.mpeg");
    ASSERT_TRUE(library.Add({hidden, loud, video}));

    EXPECT_EQ(Titles(Request(QStringLiteral("Hidden"))), QStringList{kNoMatchingSongs});
    EXPECT_TRUE(Titles(Request(QStringLiteral("nowhere"))).isEmpty()); // no rows at all: empty list
    // "Song" matches all three titles, yet none is listed: one is hidden, one has its extension in
    // capitals, and one is a video.
    SearchRequest audio = Request(QStringLiteral("Song"));
    audio.mediaType = 2; // capitals do not pass
    EXPECT_EQ(Titles(audio), QStringList{kNoMatchingSongs});
    SearchRequest videos = Request(QStringLiteral("Song"));
    videos.mediaType = 3;
    EXPECT_EQ(Titles(videos), QStringList{"Video Song"});

    SearchRequest artists = Request(QStringLiteral("gho"));
    // With titles off the search lists artists, one row for each, with the name in Text and the
    // song count as text in TitleArtist.
    artists.titles = false;
    const auto found = RunSearch(artists);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->listed, 1);
    EXPECT_EQ(AllRows(*found)[0].Text, "Ghost");
    EXPECT_EQ(AllRows(*found)[0].TitleArtist, "3"); // hidden songs count
    // Unlike a title search, an artist search without a match still supplies a placeholder row,
    // with a message in both Text and TitleArtist.
    artists.text = QStringLiteral("zzz");
    const auto none = RunSearch(artists);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->listed, 0);
    EXPECT_EQ(AllRows(*none)[0].Text, kNoMatchingArtist);
    EXPECT_EQ(AllRows(*none)[0].TitleArtist, kNoMatchingSongs);
}

TEST_F(SongSearch, LyricsMarksAndRowLayout)
{
    // Opening a file for writing does not create missing directories, so the folder must exist
    // before synced.xml is opened.
    QDir(folder.Path()).mkpath(QStringLiteral("m"));
    FixtureSong synced = Song("B", "Synced");
    synced.FileName = folder.FilePath(QStringLiteral("m/synced.mp3"));
    synced.HasLyrics = QStringLiteral("Y");
    // An .xml file with the song's base name beside it turns the single star into two. It stays
    // empty here, so its presence alone decides.
    QFile xml(folder.FilePath(QStringLiteral("m/synced.xml")));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.close();
    // The blanks around artist and title are trimmed in Text and TitleArtist, while the Artist
    // field keeps them.
    FixtureSong plain = Song("  B ", "Static ");
    plain.HasLyrics = QStringLiteral("Y");
    FixtureSong lower = Song("B", "Lower");
    // Only a capital "Y" earns a mark; the lower-case letter leaves the row without a star.
    lower.HasLyrics = QStringLiteral("y");
    ASSERT_TRUE(library.Add({synced, plain, lower}));
    const auto outcome = RunSearch(Request());
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->listed, 3);
    EXPECT_EQ(AllRows(*outcome)[0].Text, "B - Lower");
    EXPECT_EQ(AllRows(*outcome)[1].Text, "B - Static *");
    EXPECT_EQ(AllRows(*outcome)[1].TitleArtist, "Static - (B) *");
    EXPECT_EQ(AllRows(*outcome)[1].Artist, "  B "); // fields untrimmed
    EXPECT_EQ(AllRows(*outcome)[2].Text, "B - Synced **");
    EXPECT_TRUE(outcome->staticLegend);
    EXPECT_TRUE(outcome->syncLegend);
}

// A page builds its rows from the listed songs only: the same rows, order
// and marks as the whole list, a song deleted since the search comes back
// empty, and a range past the end is cut short.
TEST_F(SongSearch, PagesBuildTheirRowsFromTheListedSongs)
{
    std::vector<FixtureSong> songs;
    for (int i = 0; i < 15; ++i) {
        // Artist numbers run against title numbers, so sorting by artist visibly reorders the
        // songs. Names sort as text: 0, 1, 10, 12, 13, 14, then 2 to 9. Artist 9 is song 5, an odd
        // one with lyrics, hence "Title 05 *" at the end.
        FixtureSong song = Song(QStringLiteral("Artist %1").arg(14 - i), QStringLiteral("Title %1").arg(i, 2, 10, QChar(u'0')));
        song.HasLyrics = i % 2 ? QStringLiteral("Y") : QString();
        song.Display = i == 3 ? QStringLiteral("n") : QStringLiteral("Y");
        songs.push_back(song);
    }
    ASSERT_TRUE(library.Add(songs));
    SearchRequest request = Request(QStringLiteral("Title"));
    request.sortBy = QStringLiteral("Artist");
    const auto outcome = RunSearch(request);
    ASSERT_TRUE(outcome);
    // Fifteen songs less the hidden one, song 3.
    ASSERT_EQ(outcome->listed, 14);
    const std::vector<SearchResultRow> all = AllRows(*outcome);
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all.front().Text, "Artist 0 - Title 14");
    EXPECT_EQ(all.back().Text, "Artist 9 - Title 05 *");

    // The second argument is a zero-based start and the third a row count, so this is the second
    // page of six: rows 6 to 11 of the full list.
    const std::vector<SearchResultRow> page2 = SearchResultRows(outcome->results, 6, 6);
    ASSERT_EQ(page2.size(), 6u);
    for (size_t i = 0; i < page2.size(); ++i)
        EXPECT_EQ(page2[i].TitleArtist, all[6 + i].TitleArtist) << i;
    EXPECT_EQ(SearchResultRows(outcome->results, 12, 6).size(), 2u);
    EXPECT_TRUE(SearchResultRows(outcome->results, 14, 6).empty());

    // The results were found before this delete. "Title 14" belongs to Artist 0, the first row; it
    // keeps its place as an empty row, so the rows after it do not shift.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DELETE FROM %1 WHERE Title = 'Title 14'").arg(library.Table()),
                                  Db::Libraries));
    const std::vector<SearchResultRow> first = SearchResultRows(outcome->results, 0, 2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0].Artist.isEmpty() && first[0].Text.isEmpty());
    EXPECT_EQ(first[1].Text, all[1].Text);
}

// Table names and sort columns cannot be bound as parameters, so they are checked before they
// enter the SQL. An unknown library yields no statement, while an unknown sort word falls back to
// Artist.
TEST_F(SongSearch, UnknownLibraryOrSortWordNeverReachesTheStatement)
{
    SearchRequest request = Request();
    request.library = QStringLiteral("MusicLibrary1; DROP TABLE x");
    EXPECT_FALSE(SongSearchStatement(request).has_value());
    request = Request();
    request.sortBy = QStringLiteral("Title; DELETE");
    const auto statement = SongSearchStatement(request);
    ASSERT_TRUE(statement);
    EXPECT_TRUE(statement->sql.endsWith(QStringLiteral("ORDER BY Artist")));
}

TEST_F(SongSearch, AFailedStatementIsReportedOnceAndListsNothing)
{
    // A library table without the searched columns: both searches fail in
    // the engine, each with one report, and the program goes on.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE Broken (FileName TEXT)"), Db::Libraries));
    for (const bool titles : {true, false}) {
        SearchRequest request = Request(QStringLiteral("love"));
        request.library = QStringLiteral("Broken");
        request.titles = titles;
        // Created anew in each round and before the search runs, so the count of one belongs to
        // that search alone.
        ReportCapture reports;
        EXPECT_FALSE(RunSearch(request).has_value()) << titles;
        ASSERT_EQ(reports.reports.size(), 1u) << titles;
        const QString description = reports.reports[0].description.toString();
        EXPECT_TRUE(description.contains(QStringLiteral("no such column"))) << description.toStdString();
        EXPECT_EQ(reports.exits, 0);
    }
}

TEST(ResultsPage, PagingCaptionsAndCounts)
{
    // Pages hold six rows and are numbered from 1. Fourteen results need three pages, the last
    // showing 13 to 14; with no results there are no pages, so even page 1 is refused.
    EXPECT_EQ(ResultPageCount(0), 0);
    EXPECT_EQ(ResultPageCount(6), 1);
    EXPECT_EQ(ResultPageCount(7), 2);
    EXPECT_EQ(ResultPageCount(14), 3);
    EXPECT_EQ(ResultRangeText(1, 14), "Displaying 1 - 6");
    EXPECT_EQ(ResultRangeText(2, 12), "Displaying 7 - 12");
    EXPECT_EQ(ResultRangeText(3, 14), "Displaying 13 - 14");
    const ResultsPageState fourteen = FirstResultsPage(14);
    EXPECT_EQ(fourteen.page, 1);
    EXPECT_EQ(fourteen.pageCount, 3);
    EXPECT_EQ(fourteen.count, 14);
    EXPECT_TRUE(HasResultsPage(fourteen, 3));
    EXPECT_FALSE(HasResultsPage(fourteen, 4));
    EXPECT_FALSE(HasResultsPage(fourteen, 0));
    EXPECT_FALSE(HasResultsPage(FirstResultsPage(0), 1));
    EXPECT_EQ(SongCountText(1, "Artist"), "1 Song Found");
    EXPECT_EQ(SongCountText(9, "SongYear"), "9 Songs Found (Ordered By Year)");
    EXPECT_EQ(ArtistCountText(1), "1 Matching Artist Found");
    EXPECT_EQ(SearchTitleText(QStringLiteral("  "), true), "Search Results For Track Titles Matching '  '");

    SearchResultRow row;
    // In a button caption a single "&" marks a shortcut key, so it is doubled to show as itself.
    // The trailing blank is trimmed.
    row.Artist = QStringLiteral("AC&DC ");
    row.Title = QStringLiteral("Song");
    row.SongYear = QStringLiteral("1981");
    EXPECT_EQ(SongSlotCaption(row, " *", "Artist", false, false), "AC&&DC - \nSong *");
    EXPECT_EQ(SongSlotCaption(row, "", "Title", true, true), "SONG\n(AC&&DC - 1981)");
    EXPECT_EQ(ArtistSlotCaption("Bob", "1", true, false), "Bob\n(1 Selection)");
    EXPECT_EQ(ArtistSlotCaption("Bob", "12", false, false), "Bob\n(12 Songs)");
    EXPECT_EQ(ArtistSlotCaption("Bob", "1", false, true), "BOB\n(1 SONG)");
    EXPECT_EQ(RatingPictureName("3"), "3ThumbsUp.gif");
    EXPECT_EQ(RatingPictureName("-3"), "3ThumbsDown.gif");
    EXPECT_TRUE(RatingPictureName("0").isEmpty());
    EXPECT_TRUE(RatingPictureName("4").isEmpty());
}

TEST(SearchLog, GoldenLinesAndOneReportForAFailure)
{
    // 15:07:09 is logged on the 12-hour clock as 03:07:09 PM, and five past midnight as 12:05:00
    // AM. The line break and tab in the text are dropped, so an entry keeps its line layout.
    const QDateTime when(QDate(2009, 3, 4), QTime(15, 7, 9));
    EXPECT_EQ(SearchLogEntry(when, QStringLiteral("lo\nve\t"), 12),
              "Search Performed 03/04/2009 03:07:09 PM For: 'love'\r\n12 Songs Found\r\n"
              "-----------------------------\r\n\r\n");
    EXPECT_EQ(SearchLogEntry(QDateTime(QDate(2009, 12, 24), QTime(0, 5, 0)), QString(), 0).left(47),
              "Search Performed 12/24/2009 12:05:00 AM For: ''");

    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    ResetSearchState();
    LogSearch(when, QStringLiteral("a"), 1);
    LogSearch(when, QStringLiteral("b"), 2);
    QFile log(folder.FilePath(QStringLiteral("SearchLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("Search Performed"), 2);
    // Closed before the removal below, since Windows does not delete a file that is open.
    log.close();

    // A log that cannot be written is reported once; searches go on.
    ASSERT_TRUE(QFile::remove(log.fileName()));
    // A directory of the same name makes opening the log fail. Two searches are then logged but
    // one report is expected, so the note that a failure was reported must outlast a single call.
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("SearchLog.txt")));
    ReportCapture reports;
    LogSearch(when, QStringLiteral("c"), 3);
    LogSearch(when, QStringLiteral("d"), 4);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.exits, 0);
}

} // namespace
