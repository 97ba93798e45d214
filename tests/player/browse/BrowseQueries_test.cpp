// The browse screens' lists and queries over a fixture library.
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "player/browse/ArtistList.h"
#include "player/browse/BrowseState.h"
#include "player/browse/GenreList.h"
#include "player/browse/GenreSongs.h"
#include "player/browse/HomeLists.h"
#include "player/browse/HomeStatistics.h"
#include "player/library/LibraryPass.h"
#include "common/Database.h"
#include "common/LibraryNames.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <utility>

#include <gtest/gtest.h>

using namespace testsupport;

// GoogleTest finds PrintTo by argument-dependent lookup, so the function has to stand in the
// namespace that holds QString. The two macros open and close that namespace when Qt is built with
// one. With it in place a failed comparison prints the text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Gives each test its own program folder and library table. The library is built from the folder,
// so the folder must stay declared above it. Members are destroyed in reverse order, which makes
// the options the last to go, after the library and the folder.
class BrowseQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
        // folder or table that could not be made.
        ASSERT_TRUE(folder.IsValid());
        ASSERT_TRUE(library.IsValid());
        options.Set(gstrCurrentMusicLibrary, library.Table());
        options.Set(gblnUseAllCaps, false);
        options.Set(gblnReverseNames, false);
        // This global outlives a single test. Clearing it keeps a letter left by an earlier test
        // from satisfying a later check.
        gstrFirstGenreLetter.clear();
    }
    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    ReportCapture reports;
    FixtureLibrary library{folder};
};

// Genre and decade are separate fields, and the genre list shows both kinds of entry, so one such
// song can be counted under its genre and again under its decade.
FixtureSong Tagged(const QString& artist, const QString& title, const QString& genre, const QString& decade)
{
    FixtureSong s = Song(artist, title);
    s.Genre = genre;
    s.SongDecade = decade;
    return s;
}

} // namespace

TEST(ArtistPaging, PageCountsAndRows)
{
    // Page counts round up, so 14 names at 13 a page need a second page, and an empty list has 0
    // pages. Pages and buttons count from 1 but rows from 0: page 3, button 1 is row (3 - 1) * 13
    // = 26, and row 20 lies on page 20 / 13 + 1 = 2.
    EXPECT_EQ(PageCount(0, 13), 0);
    EXPECT_EQ(PageCount(13, 13), 1);
    EXPECT_EQ(PageCount(14, 13), 2);
    EXPECT_EQ(PageCount(26, 13), 2);
    EXPECT_EQ(PageCount(25, 12), 3);
    EXPECT_EQ(PageRow(3, 1, 13), 26);
    EXPECT_EQ(PageOfRow(20, 13), 2);
    // The indicator moves in proportion to the row: row 26 of 100 stands at 1770 + 5415 * 0.26 =
    // 3177.9.
    EXPECT_DOUBLE_EQ(LetterIndicatorTop(26, 100), 1770 + 5415.0 * 26 / 100);
}

TEST(ArtistPaging, ButtonCaptionsAndReversedNames)
{
    testsupport::ScopedOptions options;
    // Reversing splits at the first comma, so "Alpha, Beta, Gamma" becomes "Beta, Gamma Alpha",
    // while the tag keeps the stored order. An ampersand is doubled because Qt would otherwise
    // take it as a shortcut mark. A name with nothing before its comma gets neither caption nor
    // tag, even with reversing off.
    struct Case {
        QString name;
        bool reverse;
        bool caps;
        QString caption;
        QString tag;
    } cases[] = {
        {"Harbour Lights, The", true, false, "The Harbour Lights", "Harbour Lights, The"},
        {"Alpha, Beta, Gamma", true, false, "Beta, Gamma Alpha", "Alpha, Beta, Gamma"},
        {"Solo", true, false, "Solo", "Solo"},
        {"Harbour Lights, The", false, false, "Harbour Lights, The", "Harbour Lights, The"},
        {"Alpha & Beta", false, true, "ALPHA && BETA", "ALPHA && BETA"},
        {", Nobody", false, false, "", ""},
    };
    for (const Case& c : cases) {
        options.Set(gblnReverseNames, c.reverse);
        options.Set(gblnUseAllCaps, c.caps);
        const ArtistButtonText text = ArtistButtonContent(c.name);
        EXPECT_EQ(text.caption, c.caption) << c.name.toStdString();
        EXPECT_EQ(text.tag, c.tag) << c.name.toStdString();
    }
}

TEST(ArtistPaging, LetterJumpWrapsPastZ)
{
    // The jump gives the index of the first match in the sorted list, so M finds Mozart at 2 and
    // not mud at 3.
    const QStringList names{"Abba", "Beatles", "Mozart", "mud", "Zappa"};
    EXPECT_EQ(FindLetterJump(names, 'M'), 2);
    EXPECT_EQ(FindLetterJump(names, 'Z'), 4);
    // No name at or after "N" but Zappa; after Z the codes 97.. look for A again.
    EXPECT_EQ(FindLetterJump(QStringList{"Abba", "Beatles"}, 'Z'), 0);
    // Neither name begins with C or a later letter, so the search wraps round and ends at Abba,
    // index 0.
    EXPECT_EQ(FindLetterJump(QStringList{"Abba", "Beatles"}, 'C'), 0);
    EXPECT_EQ(FindLetterJump(QStringList{}, 'A'), std::nullopt);
    // The first letter of this name has code 233, below the 254 asked for, and the result is empty
    // instead of an index.
    EXPECT_EQ(FindLetterJump(QStringList{"éclair"}, 254), std::nullopt);
}

TEST_F(BrowseQueries, ArtistListMergesBandsWithoutRegardToCase)
{
    FixtureSong a = Song("abba", "One");
    a.BandName = "ABBA";
    FixtureSong b = Song("Beatles", "Two");
    b.BandName = "Wings  ";
    FixtureSong c = Song("Cher", "Three");
    c.BandName = QString(); // NULL band: no entry
    ASSERT_TRUE(library.Add({a, b, c}));
    LoadArtistList();
    ASSERT_EQ(List2.size(), 4);
    // Compared in lower case because this test is about merging. The artist "abba" and the band
    // "ABBA" are one entry, and which spelling survives is checked in the next test.
    EXPECT_EQ(List2[0].toLower(), "abba");
    // The band "Wings  " is listed without its trailing blanks, and the NULL band of the third
    // song adds nothing. Three artists and one further band give the four entries.
    EXPECT_EQ(List2.mid(1), (QStringList{"Beatles", "Cher", "Wings"}));
    EXPECT_EQ(gstrFirstArtistLetter.toLower(), "a");

    library.Clear();
    LoadArtistList();
    EXPECT_TRUE(List2.isEmpty());
    EXPECT_EQ(gstrFirstArtistLetter.toLower(), "a"); // kept when the query returns nothing
}

// Names that differ only in case are one entry: the spelling kept is that of
// the last row (in table order) whose band holds the name, else of the last
// row whose artist does. Names with blanks around them are entries of their
// own until trimmed; the first letter comes from the untrimmed first name.
TEST_F(BrowseQueries, ArtistListKeepsTheLastSpellingBandsOverArtists)
{
    // The title is the same in each row, so the rows differ just in the artist, the band and their
    // place in the table, which is what decides the spelling.
    const auto row = [](const QString& artist, const QString& band) {
        FixtureSong s = Song(artist, "T");
        s.BandName = band;
        return s;
    };
    ASSERT_TRUE(library.Add({
        row("abba", "ABBA"),       // bands: ABBA, then Abba last
        row("ABBA", "Abba"),
        row("aBBa", "Queen"),      // a later artist spelling does not beat a band
        row("cher", QString()),    // no band spelling: the last artist's
        row("CHER", "Wings"),
        row("Cher", QString()),
        row("WINGS", "wings"),     // the band's, though the artist's row is later
        row("Wings", "Wings "),
        row(QString(), " abba"),   // a null name is no entry
        row("émile", "Zoë"),
        row("ÉMILE", "ZOË"),
        row("QUEEN", QString()),
    }));
    // The same from the start-up's shared pass over the rows.
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared pass" : "query");
        // The optional keeps the shared pass open to the end of the loop body. The first round
        // never fills it and therefore tests the plain query.
        std::optional<LibraryPassScope> scope;
        if (shared)
            scope.emplace(LibraryTableSql(gstrCurrentMusicLibrary));
        // The letter is kept when a load returns nothing, so without this line the second round
        // could pass on the value left by the first.
        gstrFirstArtistLetter.clear();
        LoadArtistList();
        // "abba" comes from " abba" and the second "Wings" from "Wings ": both were separate
        // entries before trimming and stay so afterwards. The merge also covers accented letters,
        // as the two spellings of Émile show. É has a higher code than Z, which puts that name
        // last.
        EXPECT_EQ(List2, (QStringList{"abba", "Abba", "Cher", "Queen", "wings", "Wings", "ZOË", "ÉMILE"}));
        // The entry " abba" sorts first, and the letter is taken before its blank is trimmed.
        EXPECT_EQ(gstrFirstArtistLetter, " ");
    }
}

// The start-up's shared pass gives what the statements give, also where a
// name is stored as bytes, and a change to the library between two readers
// is seen by the second.
TEST_F(BrowseQueries, SharedPassAgreesWithTheStatementsAndSeesChanges)
{
    FixtureSong a = Song("Amy", "1", "Same");
    a.Rating = "3";
    a.Genre = "Rock";
    FixtureSong b = Song("amy", "2", "SAME");
    b.BandName = " Amy";
    b.Rating = "-2";
    b.Genre = "";
    FixtureSong c = Song(QString(), "3", QString());
    c.BandName = QString();
    c.Rating = QString();
    c.Display = "N";
    c.Genre = "rock";
    ASSERT_TRUE(library.Add({a, b, c}));
    // Reads the artist names and the statistics together, so one comparison covers both readers.
    // Missing figures become an empty list, which cannot equal the seven expected texts.
    const auto read = [] {
        LoadArtistList();
        const auto figures = ReadLibraryStatistics();
        return std::pair{List2, figures ? QStringList{figures->songs, figures->artists, figures->cds,
                                                      figures->genres, figures->thumbsUp, figures->thumbsDown,
                                                      figures->noRatings}
                                        : QStringList{}};
    };
    const auto fromQueries = read();
    // The figures in order are 3 songs, 2 artists (Amy and NULL), 2 albums (Same and NULL), 1
    // genre, then one song each rated up, rated down and unrated. The song with Display "N" is
    // counted too, and the empty genre is not.
    EXPECT_EQ(fromQueries.second, (QStringList{"3", "2", "2", "1", "1", "1", "1"}));
    {
        const LibraryPassScope scope(LibraryTableSql(gstrCurrentMusicLibrary));
        EXPECT_EQ(read(), fromQueries);
        // The song is added while the pass is still open. If the pass went on serving the rows it
        // had read before, the next read would still end at Amy and count 3 songs.
        ASSERT_TRUE(library.Add(Song("Zed", "4", "Other")));
        const auto afterAdd = read();
        EXPECT_EQ(afterAdd.first.last(), "Zed");
        EXPECT_EQ(afterAdd.second.first(), "4");
    }
    // In SQLite X'4142' is stored as a blob and not as text, whatever the column's declared type.
    // The band of the same row is ordinary text, so the two readers meet both kinds of value in
    // one row.
    ASSERT_TRUE(ExecuteSQLCommand(
        QStringLiteral("UPDATE %1 SET Artist = X'4142', BandName = 'AB' WHERE Title = '4'").arg(library.Table()),
        Db::Libraries));
    // Read before the scope below is opened, so these values come from the statements. Swapping
    // the two lines would compare the shared pass with itself.
    const auto bytesFromQueries = read();
    const LibraryPassScope scope(LibraryTableSql(gstrCurrentMusicLibrary));
    EXPECT_EQ(read(), bytesFromQueries);
}

// A large library's names are read in parts at once: the same figures and
// artist names as from one read, where the spellings to keep, the nulls and
// the ratings lie in different parts, and none where a part meets a name
// that is not text.
TEST_F(BrowseQueries, NamesReadInPartsAgreeWithOneRead)
{
    // With three equal parts of 6300 rows each part holds 2100. Rows 40, 3000 and 6000 then fall
    // into the first, second and third part, and rows 100 and 5800 into the first and third, so
    // the spellings have to be merged across parts.
    std::vector<FixtureSong> songs = GenerateSongs(6300, 10, 200);
    songs[40].Artist = QStringLiteral("MIXED case");
    songs[3000].BandName = QStringLiteral("Mixed Case");
    songs[6000].Artist = QStringLiteral("mixed CASE");
    songs[100].Artist = QStringLiteral("ARTISTS only");
    songs[5800].Artist = QStringLiteral("artists ONLY");
    songs[2500].Artist = QString();
    songs[5200].BandName = QString();
    // Rates each seventh song from -2 to 2: row 0 gets -2, row 7 gets 0 and row 14 gets 2. The
    // cast to int comes before the subtraction because an unsigned remainder of 0 or 1 would wrap
    // round instead of going negative.
    for (size_t i = 0; i < songs.size(); i += 7)
        songs[i].Rating = QString::number(int(i % 5) - 2);
    songs[4400].Genre = QString();
    ASSERT_TRUE(library.Add(songs));
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    // Flattens a summary into one list so that a single comparison covers names and figures. The
    // words "no read" and "no names" keep a failed read and missing names apart from lists that
    // are merely empty.
    const auto summary = [](const std::optional<LibrarySummary>& read) {
        if (!read)
            return QStringList{QStringLiteral("no read")};
        QStringList all = read->artistNames.value_or(QStringList{QStringLiteral("no names")});
        if (const auto& f = read->figures)
            for (const qint64 n : {f->songs, f->artists, f->albums, f->genres, f->thumbsUp, f->thumbsDown, f->noRatings})
                all << QString::number(n);
        return all;
    };
    for (const bool blob : {false, true}) {
        SCOPED_TRACE(blob ? "a name stored as bytes" : "all names text");
        if (blob) {
            // Row 5500 lies in the last of three equal parts, so the other parts meet nothing but
            // text and the result must still be given up as a whole.
            ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("UPDATE %1 SET Artist = X'4142' WHERE rowid = 5500").arg(table),
                                          Db::Libraries));
        }
        const QStringList whole = summary(ReadLibrarySummary(DatabaseConnection(Db::Libraries), table));
        // The names are missing exactly in the round with the blob. This also shows that the
        // comparison below is not just between two failed reads.
        EXPECT_EQ(whole.contains(QStringLiteral("no names")), blob);
        EXPECT_EQ(summary(ReadLibrarySummaryInParts(DatabasePath(Db::Libraries), table, 3)), whole);
    }
}

TEST_F(BrowseQueries, ArtistListOfAnUnknownTableIsEmpty)
{
    // The old entry is there so that an empty list afterwards proves that the load cleared it.
    List2 = QStringList{"Old"};
    options.Set(gstrCurrentMusicLibrary, "No such; DROP TABLE x");
    LoadArtistList();
    EXPECT_TRUE(List2.isEmpty());
}

TEST_F(BrowseQueries, GenreListDecadesFirstBlanksDroppedCaseMerged)
{
    ASSERT_TRUE(library.Add({Tagged("A", "1", "Rock", "1980's"), Tagged("B", "2", "rock", "1980's"),
                             Tagged("C", "3", "Jazz  ", "1990's"), Tagged("D", "4", "   ", ""),
                             Tagged("E", "5", QString(), QString())}));
    LoadGenreList();
    // Five songs give four entries: two decades, then Jazz without its trailing blanks, then Rock
    // and rock merged with a count of 2. The genre of three blanks, the empty decade and the NULLs
    // give none.
    ASSERT_EQ(lstGenres.size(), 4u);
    EXPECT_EQ(lstGenres[0].Genre, "1980's");
    EXPECT_EQ(lstGenres[0].Count, "2");
    EXPECT_EQ(lstGenres[1].Genre, "1990's");
    EXPECT_EQ(lstGenres[2].Genre, "Jazz");
    EXPECT_EQ(lstGenres[3].Genre.toLower(), "rock");
    EXPECT_EQ(lstGenres[3].Count, "2");
    EXPECT_EQ(gstrFirstGenreLetter, "1");

    library.Clear();
    LoadGenreList();
    EXPECT_TRUE(lstGenres.empty()); // not the previous library's rows
}

TEST(GenreButtons, CaptionAndCountLine)
{
    // The count is passed as text, and "1" alone takes the singular. The ampersand is doubled in
    // the caption and in the tag, so code that needs the stored genre has to undo the doubling.
    EXPECT_EQ(GenreButtonContent("Rock", "1", false).caption, "Rock\n\n(1 Selection)");
    EXPECT_EQ(GenreButtonContent("Rock", "2", false).caption, "Rock\n\n(2 Selections)");
    EXPECT_EQ(GenreButtonContent("R&B", "12", true).caption, "R&&B\n\n(12 Selections)");
    EXPECT_EQ(GenreButtonContent("R&B", "12", true).tag, "R&&B");
    EXPECT_EQ(GenreCountLine("100"), "(100 Selections)");
}

TEST_F(BrowseQueries, GenreSongsOfAGenreAndOfADecade)
{
    QTemporaryDir dir;
    FixtureSong synced = Tagged("Zed", "Sync", "Rock 'n' Roll", "1980's");
    synced.FileName = dir.filePath("sync.mp3");
    synced.SongYear = "1984";
    QFile side(dir.filePath("sync.xml"));
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    // The file stays empty: its presence beside sync.mp3 is enough to earn the song the two stars
    // checked below.
    side.close();
    FixtureSong plain = Tagged("Amy", "Plain", "Rock 'n' Roll", "1980's");
    plain.HasLyrics = "Y";
    plain.SongYear = "1981";
    FixtureSong lower = Tagged("Bob", "Lower", "rock 'N' roll", "1970's");
    // The lower-case "y" earns no star below, while the "Y" of the song before does. A lower-case
    // "n" in Display does hide a song, as the next one shows.
    lower.HasLyrics = "y";
    FixtureSong hidden = Tagged("Cat", "Hidden", "Rock 'n' Roll", "1980's");
    hidden.Display = "n";
    FixtureSong clip = Tagged("Dan", "Clip", "Pop", "1980's");
    clip.FileName = dir.filePath("clip.mpeg");
    // Swapping the last three letters of clip.mpeg for xml would give clip.mxml. The file exists
    // so that a lookup working that way would wrongly mark the song.
    QFile(dir.filePath("clip.mxml")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(library.Add({synced, plain, lower, hidden, clip}));

    // The genre is asked for in another case than it is stored, and its quotes have to get through
    // the query intact. Three songs match: Amy, Bob and Zed, with the hidden one left out.
    const auto genre = QueryGenreSongs("ROCK 'N' ROLL", "Artist");
    ASSERT_TRUE(genre);
    EXPECT_FALSE(genre->decade);
    ASSERT_EQ(genre->songCount, 3);
    EXPECT_EQ(genre->rows[0].Text, "Amy - Plain *");
    EXPECT_EQ(genre->rows[1].Text, "Bob - Lower");
    EXPECT_EQ(genre->rows[2].TitleArtist, "Sync - (Zed) **");
    EXPECT_TRUE(genre->staticLegend);
    EXPECT_TRUE(genre->syncLegend);
    EXPECT_EQ(genre->buttons[0].caption, "Amy - \nPlain *");
    EXPECT_EQ(genre->countText, "3 Songs Found (Ordered By Artist Name)");
    EXPECT_EQ(genre->pressedSortButton, 1);
    EXPECT_EQ(genre->sortBarHeight, 2400);
    EXPECT_EQ(genre->title, "All Songs In The ROCK 'N' ROLL Genre");
    EXPECT_EQ(genre->pagingVisible, false);

    const auto decade = QueryGenreSongs("1980's", "Title");
    ASSERT_TRUE(decade);
    EXPECT_TRUE(decade->decade);
    // The decade cuts across genres: the Pop clip is in, Bob's song from the 1970's is out and the
    // hidden one is left out again. Sorted by title this gives Clip, Plain, Sync.
    ASSERT_EQ(decade->songCount, 3);
    EXPECT_EQ(decade->buttons[0].caption, "Clip\n(Dan - )"); // the four-letter extension probes .xml
    EXPECT_EQ(decade->buttons[1].caption, "Plain\n(Amy - 1981) *");
    EXPECT_EQ(decade->buttons[2].caption, "Sync\n(Zed - 1984) **");
    // A decade's sort bar is 3600 high against 2400 for the genre above.
    EXPECT_EQ(decade->sortBarHeight, 3600);
    EXPECT_EQ(decade->pressedSortButton, 2);
    EXPECT_EQ(decade->title, "All Songs From The 1980's");
}

TEST_F(BrowseQueries, GenreSongCountsPagesAndHiddenRows)
{
    // A page holds six songs, so 6 fit on one page, 7 need two and 13 need three. The range text
    // describes the first page, which is why it stops at 6 in the larger cases.
    struct Case {
        int songs;
        int pages;
        std::optional<bool> paging;
        QString range;
    } cases[] = {{1, 1, false, "Displaying 1 - 1"},
                 {6, 1, false, "Displaying 1 - 6"},
                 {7, 2, true, "Displaying 1 - 6"},
                 {12, 2, true, "Displaying 1 - 6"},
                 {13, 3, true, "Displaying 1 - 6"}};
    for (const Case& c : cases) {
        library.Clear();
        std::vector<FixtureSong> songs;
        // The number is padded to two digits so that sorting as text gives the same order as
        // sorting by number.
        for (int i = 0; i < c.songs; ++i)
            songs.push_back(Tagged(QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0')), "T", "Blues", "1960's"));
        ASSERT_TRUE(library.Add(songs));
        const auto r = QueryGenreSongs("Blues", "Artist");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->songCount, c.songs);
        EXPECT_EQ(r->pageCount, c.pages);
        EXPECT_EQ(r->pagingVisible, c.paging);
        EXPECT_EQ(r->rangeText, c.range);
        EXPECT_EQ(r->buttons.size(), size_t(std::min(c.songs, 6)));
        // Sorting and playlist creation are offered from two songs on.
        EXPECT_EQ(r->sortBarVisible, c.songs >= 2);
        EXPECT_EQ(r->createPlaylistVisible, c.songs >= 2);
    }
    EXPECT_EQ(GenreCountText(1, "Artist"), "1 Song Found");

    library.Clear();
    FixtureSong hidden = Tagged("A", "T", "Blues", "1960's");
    hidden.Display = "N";
    ASSERT_TRUE(library.Add(hidden));
    auto allHidden = QueryGenreSongs("Blues", "Artist");
    ASSERT_TRUE(allHidden);
    // A genre whose songs are hidden still yields one row, and that row carries the message. A
    // genre without a song, checked further down, yields no rows and has the message in the count
    // text alone. Code that walks the rows must not take this one for a song.
    ASSERT_EQ(allHidden->rows.size(), 1u);
    EXPECT_EQ(allHidden->rows[0].Text, "No Matching Songs Found");
    EXPECT_EQ(allHidden->countText, "No Matching Songs Found");
    // The paging flag has three states, and here it is left unset, which is not the same as false.
    EXPECT_FALSE(allHidden->pagingVisible.has_value());

    auto none = QueryGenreSongs("Nothing", "Artist");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->rows.empty());
    EXPECT_EQ(none->countText, "No Matching Songs Found");
}

TEST_F(BrowseQueries, StatisticsOfAnEmptyTable)
{
    // On an empty table the plain counts give "0" and the counts of distinct names give "Unknown".
    // Neither case raises a report.
    EXPECT_EQ(GetTotalNumberOfSongs(), "0");
    EXPECT_EQ(GetTotalNumberOfArtists(), "Unknown");
    EXPECT_EQ(GetTotalNumberOfCDs(), "Unknown");
    EXPECT_EQ(GetTotalNumberOfGenres(), "Unknown");
    EXPECT_EQ(GetThumbsUpSongs(), "0");
    EXPECT_EQ(GetThumbsDownSongs(), "0");
    EXPECT_EQ(GetNoRatingsSongs(), "0");
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(BrowseQueries, StatisticsCountNullAndEmptyOnceEach)
{
    FixtureSong a = Song("Amy", "1", "Same");
    a.Rating = "3";
    a.Genre = "Rock";
    FixtureSong b = Song("Bob", "2", "same");
    b.Rating = "-1";
    b.Genre = "ROCK";
    FixtureSong c = Song("", "3", "");
    c.Rating = " 1";
    FixtureSong d = Song(QString(), "4", QString());
    d.Rating = QString();
    d.Display = "N";
    FixtureSong e = Song("amy", "5", "Other");
    e.Rating = "0";
    ASSERT_TRUE(library.Add({a, b, c, d, e}));
    EXPECT_EQ(GetTotalNumberOfSongs(), "5");
    EXPECT_EQ(GetTotalNumberOfArtists(), "4"); // Amy, Bob, "", NULL
    EXPECT_EQ(GetTotalNumberOfCDs(), "4");     // Same, "", NULL, Other
    EXPECT_EQ(GetTotalNumberOfGenres(), "1");
    // The three rating figures add up to 1 + 1 + 2 = 4 for five songs, so one of the ratings is
    // counted in none of them.
    EXPECT_EQ(GetThumbsUpSongs(), "1");
    EXPECT_EQ(GetThumbsDownSongs(), "1");
    EXPECT_EQ(GetNoRatingsSongs(), "2");
}

TEST_F(BrowseQueries, HomeListsCaptionsAndOrder)
{
    std::vector<FixtureSong> songs;
    const int plays[] = {1, 2, 0, 5};
    for (int i = 0; i < 4; ++i) {
        FixtureSong s = Song(i == 3 ? "Amy" : "Bob & Co", QStringLiteral("T%1").arg(i), "Disc");
        s.TimesPlayed = plays[i];
        // Song T1 gets an empty date. T3, dated April, has to come first among the newest songs
        // and T1 last, with nothing after "ADDED ON".
        s.DateAdded = i == 1 ? QString("") : QStringLiteral("2024-0%1-01T00:00:00").arg(i + 1);
        songs.push_back(s);
    }
    ASSERT_TRUE(library.Add(songs));

    const auto popular = QueryMostPlayedSongs();
    ASSERT_TRUE(popular);
    // T2 was never played and is left out, which leaves T3 with 5 plays, T1 with 2 and T0 with 1.
    ASSERT_EQ(popular->size(), 3u);
    EXPECT_EQ(popular->at(0).caption, "Amy - T3\n (Played 5 Times)");
    EXPECT_EQ(popular->at(2).caption, "Bob && Co - T0\n (Played 1 Time)");
    EXPECT_EQ(popular->at(2).tag, "/music/Bob & Co/Disc/T0.mp3");
    EXPECT_EQ(popular->at(2).toolTip, "Disc");

    const auto artists = QueryMostPlayedArtists();
    ASSERT_TRUE(artists);
    ASSERT_EQ(artists->size(), 2u);
    EXPECT_EQ(artists->at(0).caption, "Amy\n (5 Total Plays)");
    // The plays are summed per artist: 1 + 2 + 0 = 3 for Bob & Co. The caption doubles the
    // ampersand, while the tag keeps the stored name for lookups.
    EXPECT_EQ(artists->at(1).caption, "Bob && Co\n (3 Total Plays)");
    EXPECT_EQ(artists->at(1).tag, "Bob & Co");

    options.Set(gblnUseAllCaps, true);
    const auto newest = QueryNewestSongs();
    ASSERT_TRUE(newest);
    ASSERT_EQ(newest->size(), 4u);
    // Capitals apply to the whole caption, "Added on" included. The tag is a file path and keeps
    // its case.
    EXPECT_TRUE(newest->at(0).caption.startsWith("AMY - T3\n (ADDED ON "));
    EXPECT_TRUE(newest->at(3).caption.endsWith(" (ADDED ON )"));
    EXPECT_EQ(newest->at(0).tag, "/music/Amy/Disc/T3.mp3");
}

TEST(HomeDates, MidnightDropsTheTime)
{
    EXPECT_FALSE(HomeDateText("2024-03-01T00:00:00").contains(':'));
    EXPECT_TRUE(HomeDateText("2024-03-01T13:05:09").contains("5:09"));
    EXPECT_EQ(HomeDateText(""), "");
}
