// The song cache and the album lists built from the current library.
#include "player/library/SongLists.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "player/library/LibraryPass.h"
#include "player/library/SongScan.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class SongListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
        ASSERT_TRUE(library.IsValid());
        options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
        List1.clear();
        lstAlbums.Assign({});
        lstAlbums2.Assign({});
        lstAlbums3.Assign({});
        lstAlbums.SetSortKey(0);
        gblnSongsLoaded = false;
    }

    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    ReportCapture reports;
    FixtureLibrary library{folder};
};

QStringList Keys(const AlbumList& list)
{
    QStringList keys;
    for (int n = 1; n <= list.Count(); ++n)
        keys << list.Text(n, 0);
    return keys;
}

QStringList Artists(const std::vector<SongListRow>& rows)
{
    QStringList names;
    for (const SongListRow& r : rows)
        names << r.Artist + QLatin1Char('/') + r.Title;
    return names;
}

} // namespace

TEST_F(SongListsTest, BandCopiesHiddenRowsAndAlbumEntries)
{
    FixtureSong solo = Song(QStringLiteral("Sting"), QStringLiteral("Fields"), QStringLiteral("Soul Cages"));
    FixtureSong member = Song(QStringLiteral("Sting"), QStringLiteral("Roxanne"), QStringLiteral("Outlandos"));
    member.BandName = QStringLiteral("Police");
    FixtureSong hiddenUpper = Song(QStringLiteral("Abba"), QStringLiteral("SOS"), QStringLiteral("Abba"));
    hiddenUpper.Display = QStringLiteral("N");
    FixtureSong hiddenLower = Song(QStringLiteral("Abba"), QStringLiteral("Waterloo"), QStringLiteral("Waterloo"));
    hiddenLower.Display = QStringLiteral("n");
    FixtureSong noDisplay = Song(QStringLiteral("Cher"), QStringLiteral("Believe"), QStringLiteral("Believe"));
    noDisplay.Display = QString();
    FixtureSong nullBand = Song(QStringLiteral("Dido"), QStringLiteral("Thank You"), QStringLiteral("No Angel"));
    nullBand.BandName = QString();
    ASSERT_TRUE(library.Add({solo, member, hiddenUpper, hiddenLower, noDisplay, nullBand}));

    GetSongs();

    EXPECT_TRUE(gblnSongsLoaded);
    const std::vector<SongListRow> songs = List1.Rows();
    EXPECT_EQ(Artists(songs), (QStringList{"Cher/Believe", "Dido/Thank You", "Police/Roxanne", "Sting/Roxanne",
                                           "Sting/Fields"}));
    const auto police = std::find_if(songs.begin(), songs.end(), [](auto& r) { return r.Artist == "Police"; });
    ASSERT_NE(police, songs.end());
    EXPECT_EQ(police->BandName, "Police");
    EXPECT_EQ(police->FileName, member.FileName);
    EXPECT_EQ(police->Seconds, "180");
    EXPECT_EQ(police->DateAdded, "2024-01-01T12:00:00");
    // Albums are listed under the band; a null band never equals the artist.
    EXPECT_EQ(Keys(lstAlbums), (QStringList{"Cher", "Police", "Sting"}));
    EXPECT_EQ(lstAlbums.Text(2, 2), "Outlandos");
    EXPECT_EQ(Keys(lstAlbums2), (QStringList{"Believe", "Outlandos", "Soul Cages"}));
    EXPECT_EQ(lstAlbums2.Text(1, 2), "Cher");
}

TEST_F(SongListsTest, PagesYearsAndSortOrders)
{
    // 31 albums of one song each: groups 1-15 page 1, 16-30 page 2, 31 page 3.
    std::vector<FixtureSong> songs;
    for (int i = 1; i <= 31; ++i) {
        FixtureSong s = Song(QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("T"),
                             QStringLiteral("Album %1").arg(32 - i, 2, 10, QLatin1Char('0')));
        s.CDYear = i == 5 ? QString() : QString::number(2000 - i);
        songs.push_back(s);
    }
    ASSERT_TRUE(library.Add(songs));

    GetSongs();

    ASSERT_EQ(lstAlbums.Count(), 31);
    EXPECT_EQ(lstAlbums.Text(15, 3), "1");
    EXPECT_EQ(lstAlbums.Text(16, 3), "2");
    EXPECT_EQ(lstAlbums.Text(31, 3), "3");
    // An empty year: "XXX" after every year in the year list, empty elsewhere.
    EXPECT_EQ(lstAlbums.Text(5, 5), "");
    EXPECT_EQ(lstAlbums3.Text(31, 5), "XXX");
    EXPECT_EQ(lstAlbums3.Text(31, 0), "Artist 05");
    EXPECT_EQ(lstAlbums3.Text(1, 5), "1969");
    EXPECT_EQ(lstAlbums2.Text(1, 0), "Album 01");
    EXPECT_EQ(lstAlbums2.Text(1, 2), "Artist 31");
    // The screens re-order lstAlbums by album or year and back.
    lstAlbums.SetSortKey(2);
    EXPECT_EQ(lstAlbums.Text(1, 2), "Album 01");
    lstAlbums.SetSortKey(5);
    EXPECT_EQ(lstAlbums.Text(1, 5), "");
    EXPECT_EQ(lstAlbums.Text(2, 5), "1969");
    lstAlbums.SetSortKey(0);
    EXPECT_EQ(lstAlbums.Text(1, 0), "Artist 01");
    EXPECT_THROW(lstAlbums.Row(32), std::out_of_range);
    EXPECT_THROW(lstAlbums.Row(0), std::out_of_range);
}

TEST_F(SongListsTest, GroupRulesOverQueryRows)
{
    const QStringList fields = {"Title", "Artist", "Album", "BandName", "Display", "CDYear"};
    const std::vector<QVariantList> rows = {
        // Empty artist and album at the start start no group.
        {"Intro", "", "", "", QVariant(), ""},
        {"One", "A", "X", "B", "Y", "1990"},
        // The artist changed: a group for B; album and band unchanged, so
        // it is not listed by title.
        {"Two", "B", "X", "B", "Y", "1990"},
        // Letter case makes another artist.
        {"Three", "b", "X", "b", "Y", "1990"},
    };
    const SongLists lists = BuildSongLists(fields, rows);
    EXPECT_EQ(lists.songs.size(), 4u);
    ASSERT_EQ(lists.byArtist.size(), 2u);
    EXPECT_EQ(lists.byArtist[0].Artist, "B");
    EXPECT_EQ(lists.byArtist[1].Artist, "b");
    EXPECT_EQ(lists.byArtist[1].Page, "1");
    ASSERT_EQ(lists.byAlbum.size(), 1u);
    EXPECT_EQ(lists.byAlbum[0].Artist, "b");
}

TEST_F(SongListsTest, EmptyLibraryAndFailedProbe)
{
    ASSERT_TRUE(library.Add(Song(QStringLiteral("A"), QStringLiteral("T"))));
    GetSongs();
    ASSERT_EQ(List1.size(), 1u);

    // A library name that is no table: the lists and the flag stay.
    gblnSongsLoaded = false;
    options.Set(gstrCurrentMusicLibrary, QStringLiteral("NoSuchLibrary"));
    GetSongs();
    EXPECT_EQ(List1.size(), 1u);
    EXPECT_EQ(lstAlbums.Count(), 1);
    EXPECT_FALSE(gblnSongsLoaded);
    EXPECT_FALSE(reports.reports.empty());
    EXPECT_EQ(reports.exits, 0);

    // A table the song query cannot read: its failure is reported once, and
    // the lists and the flag stay.
    reports.reports.clear();
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE Broken (FileName TEXT)"), Db::Libraries));
    options.Set(gstrCurrentMusicLibrary, QStringLiteral("Broken"));
    GetSongs();
    EXPECT_EQ(List1.size(), 1u);
    EXPECT_FALSE(gblnSongsLoaded);
    ASSERT_EQ(reports.reports.size(), 1u);
    const QString description = reports.reports[0].description.toString();
    EXPECT_TRUE(description.contains(QStringLiteral("no such column"))) << description.toStdString();
    EXPECT_EQ(reports.exits, 0);

    // All rows hidden: every table empty and the lists count as loaded.
    options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("UPDATE MusicLibrary1 SET Display = 'N'"), Db::Libraries));
    GetSongs();
    EXPECT_TRUE(List1.empty());
    EXPECT_TRUE(lstAlbums.IsEmpty());
    EXPECT_TRUE(lstAlbums2.IsEmpty());
    EXPECT_TRUE(lstAlbums3.IsEmpty());
    EXPECT_TRUE(gblnSongsLoaded);
}

TEST_F(SongListsTest, SortIgnoresCaseAndKeepsTiesInLibraryOrder)
{
    // Same artist, album and title apart from case: library order holds;
    // accented letters sort after the plain ones.
    FixtureSong first = Song(QStringLiteral("émile"), QStringLiteral("Song"), QStringLiteral("Live"));
    FixtureSong second = Song(QStringLiteral("ÉMILE"), QStringLiteral("song"), QStringLiteral("LIVE"));
    FixtureSong before = Song(QStringLiteral("Emile"), QStringLiteral("Zed"), QStringLiteral("Live"));
    FixtureSong after = Song(QStringLiteral("zoe"), QStringLiteral("A"), QStringLiteral("A"));
    ASSERT_TRUE(library.Add({after, first, second, before}));

    GetSongs();

    EXPECT_EQ(Artists(List1.Rows()), (QStringList{"Emile/Zed", "zoe/A", "émile/Song", "ÉMILE/song"}));
    EXPECT_EQ(SortFolded(QStringLiteral("ÉMILE \U00010400")), QStringLiteral("émile \U00010428"));
}

TEST_F(SongListsTest, TitlesOfAnAlbumOrderAsTheirFoldedTexts)
{
    // A difference in the plain start decides; past an accented letter the
    // folded rest does; a shorter start comes first.
    std::vector<FixtureSong> songs;
    for (const char* title : {"Café B", "cafés", "Cafe z", "CAFÉ a", "Caf", "\U00010400x", "\U00010428A"})
        songs.push_back(Song(QStringLiteral("Zed"), QString::fromUtf8(title), QStringLiteral("Mix")));
    ASSERT_TRUE(library.Add(songs));

    GetSongs();

    EXPECT_EQ(Artists(List1.Rows()), (QStringList{"Zed/Caf", "Zed/Cafe z", "Zed/CAFÉ a", "Zed/Café B", "Zed/cafés",
                                                  "Zed/\U00010428A", "Zed/\U00010400x"}));
}

TEST_F(SongListsTest, RowsSharingAFileNameCountAsTheLibraryComparesThem)
{
    // Rows with their own file names are all kept; rows that share one are
    // one song when they differ only in letter case (the library compares
    // names without regard to case), two when a field really differs.
    FixtureSong song = Song(QStringLiteral("Sting"), QStringLiteral("Fields"), QStringLiteral("Soul Cages"));
    song.BandName = QStringLiteral("Police");
    FixtureSong sameButCase = song;
    sameButCase.Title = QStringLiteral("FIELDS");
    FixtureSong otherAlbum = song;
    otherAlbum.Album = QStringLiteral("Live");
    FixtureSong own = Song(QStringLiteral("Cher"), QStringLiteral("Believe"), QStringLiteral("Believe"));
    ASSERT_TRUE(library.Add({song, sameButCase, own}));

    GetSongs();
    // The shared row once, with its band copy.
    EXPECT_EQ(Artists(List1.Rows()), (QStringList{"Cher/Believe", "Police/Fields", "Sting/Fields"}));

    ASSERT_TRUE(library.Add(otherAlbum));
    GetSongs();
    EXPECT_EQ(List1.size(), 5u);
    EXPECT_EQ(Keys(lstAlbums2), (QStringList{"Believe", "Live", "Soul Cages"}));
}

TEST_F(SongListsTest, TextsRepeatedAcrossSongsAreKeptOnce)
{
    // Twenty songs on two albums of one artist: each title and file name
    // is its own text, the artist, albums, years and dates are shared.
    std::vector<FixtureSong> songs;
    for (int i = 0; i < 20; ++i) {
        FixtureSong s = Song(QStringLiteral("Abba"), QStringLiteral("Song %1").arg(i),
                             i < 10 ? QStringLiteral("Arrival") : QStringLiteral("Voulez-Vous"));
        s.CDYear = i < 10 ? QStringLiteral("1976") : QStringLiteral("1979");
        songs.push_back(s);
    }
    ASSERT_TRUE(library.Add(songs));

    GetSongs();

    ASSERT_EQ(List1.size(), 20u);
    EXPECT_LT(List1.TextCount(), 2u * 20u + 16u);
    EXPECT_EQ(List1.Id(0, SongCache::Artist), List1.Id(19, SongCache::Artist));
    EXPECT_EQ(List1.Text(19, SongCache::Album), "Voulez-Vous");
    EXPECT_EQ(List1.Text(19, SongCache::CDYear), "1979");
}

// At start-up the lists come from the scan run beside the window's
// building: the same rows, order and album entries as GetSongs alone gives,
// also where shared file names leave the rows to the song query.
TEST_F(SongListsTest, StartupScanGivesTheSameLists)
{
    FixtureSong member = Song(QStringLiteral("Sting"), QStringLiteral("Roxanne"), QStringLiteral("Outlandos"));
    member.BandName = QStringLiteral("police");
    FixtureSong hidden = Song(QStringLiteral("Abba"), QStringLiteral("SOS"), QStringLiteral("Abba"));
    hidden.Display = QStringLiteral("n");
    FixtureSong upper = Song(QStringLiteral("STING"), QStringLiteral("fields"), QStringLiteral("soul cages"));
    upper.Seconds = 61;
    FixtureSong lower = Song(QStringLiteral("sting"), QStringLiteral("Fields"), QStringLiteral("Soul Cages"));
    lower.CDYear = QStringLiteral("1991");
    FixtureSong band = Song(QStringLiteral("Police"), QStringLiteral("Message"), QStringLiteral("Reggatta"));
    ASSERT_TRUE(library.Add({member, hidden, upper, lower, band}));
    const auto lists = [] {
        QStringList all;
        for (const SongListRow& r : List1.Rows())
            all << QStringList{r.Artist, r.Title, r.BandName, r.Album, r.Seconds, r.CDYear}.join('|');
        return std::pair{all, Keys(lstAlbums) + Keys(lstAlbums2) + Keys(lstAlbums3)};
    };
    for (const bool sharedFile : {false, true}) {
        SCOPED_TRACE(sharedFile ? "a shared file name" : "own file names");
        if (sharedFile) {
            FixtureSong again = lower;
            again.Title = QStringLiteral("FIELDS");
            ASSERT_TRUE(library.Add(again));
        }
        GetSongs();
        const auto alone = lists();
        List1.clear();
        {
            const LibraryPassScope scope(LibraryTableSql(gstrCurrentMusicLibrary));
            GetSongs();
        }
        EXPECT_EQ(lists(), alone);
        EXPECT_EQ(List1.size(), 5u);
    }
}

// The album lists are ordered beside the window's building as they are
// sorted when it begins; a list sorted otherwise by the time it takes them
// is ordered again.
TEST_F(SongListsTest, AlbumListsOrderedBesideTheBuildFollowTheirSortKey)
{
    ASSERT_TRUE(library.Add({Song(QStringLiteral("Abba"), QStringLiteral("1"), QStringLiteral("Zebra")),
                             Song(QStringLiteral("Police"), QStringLiteral("2"), QStringLiteral("Reggatta")),
                             Song(QStringLiteral("Cher"), QStringLiteral("3"), QStringLiteral("Believe"))}));
    for (const int column : {0, 2}) {
        SCOPED_TRACE(column);
        {
            const LibraryPassScope scope(LibraryTableSql(gstrCurrentMusicLibrary));
            lstAlbums.SetSortKey(column);
            GetSongs();
        }
        EXPECT_EQ(Keys(lstAlbums), column == 0 ? QStringList({"Abba", "Cher", "Police"})
                                               : QStringList({"Cher", "Police", "Abba"}));
        EXPECT_EQ(Keys(lstAlbums2), (QStringList{"Believe", "Reggatta", "Zebra"}));
        lstAlbums.SetSortKey(0);
    }
}

// A large library is read in parts at once: the same rows in the same
// order as from one read, with texts shared across the parts kept once and
// band copies of every part after all rows; a file name found in two parts
// (the first and the last, or two after the first) leaves the rows to the
// song query.
TEST_F(SongListsTest, LibraryReadInPartsGivesTheSameRows)
{
    std::vector<FixtureSong> songs = GenerateSongs(6300, 10, 200);
    for (size_t i = 0; i < songs.size(); i += 97) {
        songs[i].BandName = QStringLiteral("Band %1").arg(i % 3);
        songs[i].Artist = songs[i].Artist.toUpper();
    }
    songs[5].Display = QStringLiteral("N");
    songs[6200].Display = QStringLiteral("n");
    ASSERT_TRUE(library.Add(songs));
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    const auto rows = [](const SongCache& cache) {
        QStringList all;
        for (const SongListRow& r : cache.Rows())
            all << QStringList{r.Artist, r.Title, r.BandName, r.Album, r.FileName, r.CDYear, r.DateAdded}.join('|');
        return all;
    };
    const std::optional<SongCache> whole = ScanVisibleSongs(DatabaseConnection(Db::Libraries), table);
    ASSERT_TRUE(whole);
    for (const int parts : {2, 3}) {
        const std::optional<SongCache> inParts = ScanVisibleSongsInParts(DatabasePath(Db::Libraries), table, parts);
        ASSERT_TRUE(inParts);
        EXPECT_EQ(rows(*inParts), rows(*whole));
        EXPECT_EQ(inParts->TextCount(), whole->TextCount());
    }
    for (const size_t copied : {size_t(3150), size_t(10)}) {
        SCOPED_TRACE(copied);
        FixtureSong again = songs[copied];
        again.Title = QStringLiteral("Other");
        ASSERT_TRUE(library.Add(again));
        EXPECT_FALSE(ScanVisibleSongsInParts(DatabasePath(Db::Libraries), table, 3));
        if (copied != 10) {
            ASSERT_TRUE(ExecuteSQLCommand(
                QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT max(rowid) FROM %1)").arg(table), Db::Libraries));
        }
    }
    // GetSongs then reads the song query, at start-up as at any time.
    GetSongs();
    const QStringList alone = rows(List1);
    List1.clear();
    {
        const LibraryPassScope scope(table);
        GetSongs();
    }
    EXPECT_EQ(rows(List1), alone);
}
