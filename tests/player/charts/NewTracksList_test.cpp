// The NEW lists: the cut-off day, CD grouping, captions and touch offers.
#include "player/charts/NewTracksList.h"

#include "ChartsTestSupport.h"

using namespace chartstest;

namespace {

// The date is ISO text with a time of day, so a test can place a song on either side of midnight.
testsupport::FixtureSong Added(const QString& artist, const QString& title, const QString& album,
                               const QString& dateAdded)
{
    auto song = testsupport::Song(artist, title, album);
    song.DateAdded = dateAdded;
    return song;
}

class NewTracksListTest : public ChartsTest {};

// The cut-off is today less the number of days, taken from midnight: 10 May less 10 days is 30
// April, so 30 April 00:00:00 is listed and 29 April 23:59 is not.
TEST_F(NewTracksListTest, CutOffTakesTheWholeCutOffDayAndNothingBefore)
{
    const QDate today(2024, 5, 10);
    ASSERT_TRUE(library.Add({Added("A", "midnight of the cut-off day", "X", "2024-04-30T00:00:00"),
                             Added("B", "the minute before", "X", "2024-04-29T23:59:00"),
                             Added("C", "this morning", "X", "2024-05-10T08:00:00"),
                             Added("D", "last night", "X", "2024-05-09T23:59:59")}));
    struct Case {
        int days;
        QStringList artists;
    };
    // Zero days leave today alone, so D, added one second before midnight, drops out. Eleven days
    // move the cut-off to 29 April and bring B in.
    for (const Case& c : {Case{10, {"A", "C", "D"}}, Case{0, {"C"}}, Case{11, {"A", "B", "C", "D"}}}) {
        const auto lists = QueryNewTracks(kNewSongsView, library.Table(), NewTracksCutOff(today, c.days)).value();
        QStringList artists;
        for (const NewSongRow& row : lists.songs)
            artists << row.Artist;
        EXPECT_EQ(artists, c.artists) << c.days;
        EXPECT_EQ(lists.listedSongs, c.artists.size());
    }
    // The table name never becomes SQL.
    EXPECT_FALSE(QueryNewTracks(kNewSongsView, QStringLiteral("MusicLibrary1; DROP TABLE History"),
                                NewTracksCutOff(today, 10)));
}

// Display decides what is listed: a lower-case n hides the song, an empty value shows it. "Aaa"
// would sort first, so the first letter B proves that a hidden song has no part in it.
TEST_F(NewTracksListTest, SongRowsAndHiddenSongs)
{
    auto song = testsupport::Song(QStringLiteral("Tom & Jerry "), QStringLiteral("Cat "), QStringLiteral("Chase"));
    auto hidden = testsupport::Song(QStringLiteral("Aaa"), QStringLiteral("gone"));
    hidden.Display = QStringLiteral("n");
    auto unset = testsupport::Song(QStringLiteral("Bbb"), QStringLiteral("shown"));
    unset.Display.clear();
    ASSERT_TRUE(library.Add({song, hidden, unset}));
    const auto lists = QueryNewTracks(kNewSongsView, library.Table(), QDate(2023, 12, 1)).value();
    ASSERT_EQ(lists.songs.size(), 2u);
    EXPECT_EQ(lists.firstLetter, "B");
    EXPECT_EQ(lists.songs[1].Text, "Tom & Jerry - Cat");
    EXPECT_EQ(lists.songs[1].Caption, "Cat - (Tom & Jerry)");
    EXPECT_EQ(lists.songs[1].Album, "Chase");
    // Button text doubles the ampersand because Qt reads a single one as a shortcut mark. The
    // row's own Text and Caption keep it single.
    EXPECT_EQ(NewSongCaption(lists.songs[1].Artist, lists.songs[1].Title, false), "Tom && Jerry\nCat");
    EXPECT_EQ(NewSongCaption(QStringLiteral("abc"), QStringLiteral("def"), true), "ABC\nDEF");
    EXPECT_EQ(NoSongsRow(30).Text, "No Songs Added In The Last 30 Days");
    EXPECT_EQ(NoSongsRow(30).Caption, NoSongsRow(30).Text);
    EXPECT_TRUE(NoSongsRow(30).Artist.isEmpty());
}

// Twelve tracks of One CD and one song for each Greatest Hits make 14 listed songs but three CDs.
TEST_F(NewTracksListTest, CDsGroupRunsOfOneAlbumAndBand)
{
    std::vector<testsupport::FixtureSong> songs;
    // The two-digit number makes text order equal track order, so the CD takes its file from Track
    // 01.
    for (int t = 1; t <= 12; ++t)
        songs.push_back(testsupport::Song(QStringLiteral("Band A"), QStringLiteral("Track %1").arg(t, 2, 10, QLatin1Char('0')),
                                          QStringLiteral("One CD")));
    // Same title, different bands: two CDs.
    songs.push_back(testsupport::Song(QStringLiteral("Band B"), QStringLiteral("x"), QStringLiteral("Greatest Hits")));
    songs.push_back(testsupport::Song(QStringLiteral("Band C"), QStringLiteral("y"), QStringLiteral("Greatest Hits")));
    ASSERT_TRUE(library.Add(songs));
    auto lists = QueryNewTracks(kNewCDsView, library.Table(), QDate(2023, 12, 1)).value();
    ASSERT_EQ(lists.cds.size(), 3u);
    EXPECT_EQ(lists.listedSongs, 14);
    EXPECT_EQ(lists.cds[0].Album, "One CD");
    EXPECT_TRUE(lists.cds[0].FileName.endsWith("Track 01.mp3")) << lists.cds[0].FileName.toStdString();
    EXPECT_EQ(lists.cds[2].BandName, "Band C");
    EXPECT_TRUE(lists.songs.empty());

    // 8 CDs fit one page, the ninth starts page 2.
    ASSERT_TRUE(library.Clear());
    for (int n : {8, 9}) {
        ASSERT_TRUE(library.Clear());
        std::vector<testsupport::FixtureSong> albums;
        for (int a = 0; a < n; ++a)
            albums.push_back(testsupport::Song(QStringLiteral("Band %1").arg(a), QStringLiteral("t"),
                                               QStringLiteral("CD %1").arg(a)));
        ASSERT_TRUE(library.Add(albums));
        lists = QueryNewTracks(kNewCDsView, library.Table(), QDate(2023, 12, 1)).value();
        ASSERT_EQ(lists.cds.size(), size_t(n));
        EXPECT_EQ(NewTracksPageCount(qint64(lists.cds.size()), kNewCDsPerPage), n == 8 ? 1 : 2);
        // PageIndex counts from 0, unlike the page count: the eighth CD gives 7 / 8 = 0, the ninth
        // 8 / 8 = 1.
        EXPECT_EQ(lists.cds.back().PageIndex, n == 8 ? 0 : 1);
    }
    // Page counts round up, and an empty list has no page at all rather than one empty page.
    EXPECT_EQ(NewTracksPageCount(0, kNewSongsPerPage), 0);
    EXPECT_EQ(NewTracksPageCount(10, kNewSongsPerPage), 1);
    EXPECT_EQ(NewTracksPageCount(11, kNewSongsPerPage), 2);
}

// Shortening runs before turning. "Abcdefghijklmnopqrstuv, Wxyz" has 28 characters, so it is cut
// to its first 25, "Abcdefghijklmnopqrstuv, W", plus three dots; turned, that reads "W...
// Abcdefghijklmnopqrstuv".
TEST_F(NewTracksListTest, CDCaptionsCutLongBandsBeforeTurningNames)
{
    const QString band27(27, QLatin1Char('b'));
    const QString band28(28, QLatin1Char('b'));
    struct Case {
        QString band;
        bool reverse;
        bool caps;
        QString artist;
    };
    // With nothing before the comma, ", Lead" turns into "Lead " with a blank at its end. The
    // comparison trims the expected text, so the caption itself must come without that blank.
    const Case cases[] = {
        {band27, false, false, band27},
        {band28, false, false, QString(25, QLatin1Char('b')) + "..."},
        {"Doe, John", true, false, "John Doe"},
        {"Doe, John", false, false, "Doe, John"},
        {", Lead", true, false, "Lead "},
        {"Tom & Jerry", false, true, "TOM && JERRY"},
        {QString(), false, false, "The Artist"}, // no band: the artist
    };
    for (const Case& c : cases) {
        const NewCDRow row{QStringLiteral("The Artist"), QString(), QStringLiteral("Rock & Roll"), 0, c.band};
        const NewCDCaptions captions = NewCDSlotCaptions(row, c.reverse, c.caps);
        EXPECT_EQ(captions.artist, c.artist.trimmed()) << c.band.toStdString();
        EXPECT_EQ(captions.album, c.caps ? "ROCK && ROLL" : "Rock && Roll");
    }
    // The cut comes first: a long "Last, First" turns after shortening.
    EXPECT_EQ(ReverseNameOrder(ShortenBandName(QStringLiteral("Abcdefghijklmnopqrstuv, Wxyz"))),
              "W... Abcdefghijklmnopqrstuv");
}

TEST_F(NewTracksListTest, TouchOffersAndPageLabels)
{
    EXPECT_FALSE(PlanNewSongTouch(true, 0, 3, true, true)); // no credits
    struct Case {
        qint64 queue;
        bool showNow, showNext;
        bool playNext, playNow;
    };
    // An empty queue has nothing to go ahead of. With one entry the place behind it is also the
    // end of the queue, so playNext needs two. The last case shows that the two settings can
    // withdraw both offers.
    for (const Case& c : {Case{0, true, true, false, false}, Case{1, true, true, false, true},
                          Case{2, true, true, true, true}, Case{2, false, false, false, false}}) {
        const NewSongOffer offer = PlanNewSongTouch(false, 0, c.queue, c.showNow, c.showNext).value();
        EXPECT_EQ(offer.playNext, c.playNext) << c.queue;
        EXPECT_EQ(offer.playNow, c.playNow) << c.queue;
    }
    // Leading digits are read and the rest is dropped; text without any gives 0, which is no valid
    // page number.
    EXPECT_EQ(NewTracksPageFromLabel(QStringLiteral("3")), 3);
    EXPECT_EQ(NewTracksPageFromLabel(QStringLiteral("abc")), 0);
    EXPECT_EQ(NewTracksPageFromLabel(QStringLiteral("12x")), 12);
    EXPECT_EQ(NewCDsHeading(14), "New CDs Added Within The Past 14 Days");
    EXPECT_EQ(NewSongsHeading(14), "Individual Songs Added Within The Past 14 Days");
}

} // namespace
