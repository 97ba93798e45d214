// The four-cover tiles' song listings without a window: what a listed song
// reads, the library query with its band fallback and hidden songs, the
// NEW badge and the eight-song window.
#include "player/browse/TileTracks.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"

#include <gtest/gtest.h>

// Checks how a tile's songs become text, which of them are listed and which eight are in view.
// MakeTileTrack and the scroll functions work on plain values. ListTileTracks queries the library
// table named in the options, so the fixture sets that option before a query runs. The day that
// counts as today is passed in with the badge rule, which keeps the results independent of the
// clock.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace testsupport;

namespace {

TEST(TileTrackText, CaptionKeyTextAndShortTitle)
{
    // Number and title are trimmed, and the ampersand is doubled so that a label shows it.
    const TileTrack plain = MakeTileTrack(QStringLiteral(" 7 "), QStringLiteral(" Rock & Roll "), QStringLiteral("Band"),
                                          QString());
    EXPECT_EQ(plain.title, "Rock && Roll");
    EXPECT_EQ(TileTrackCaption(plain), "7.  Rock && Roll");
    // A compilation song keeps its caption; its key text names the artist.
    const TileTrack compilation = MakeTileTrack(QStringLiteral("2"), QStringLiteral("Song"), QStringLiteral("Guest"),
                                                QStringLiteral(" y "));
    EXPECT_EQ(compilation.title, "Guest - Song");
    EXPECT_EQ(TileTrackCaption(compilation), "2.  Song");
    EXPECT_EQ(TileTrackCaption(MakeTileTrack(QString(), QStringLiteral("No Number"), QString(), QString())),
              ".  No Number");
    // Up to 29 characters stay whole. Thirty become the first 27 and "...".
    const QString t29(29, QLatin1Char('t'));
    EXPECT_EQ(MakeTileTrack(QString(), t29, QString(), QString()).titleShort, t29);
    EXPECT_EQ(MakeTileTrack(QString(), t29 + QLatin1Char('u'), QString(), QString()).titleShort,
              QString(27, QLatin1Char('t')) + QStringLiteral("..."));
}

TEST(TileTrackWindow, ScrollsOneSongInsideTheList)
{
    // Eight songs fill the window exactly. A ninth leaves one below it, so the down arrow appears.
    EXPECT_EQ(TrackWindowAt(1, 8).downVisible, false);
    EXPECT_EQ(TrackWindowAt(1, 9).downVisible, true);
    // One step down shows songs 2 to 9: something is now above, and nothing is left below.
    TrackWindow w = ScrollTrackWindow(1, 9, +1);
    EXPECT_EQ(w.top, 2);
    EXPECT_TRUE(w.upVisible);
    EXPECT_FALSE(w.downVisible);
    EXPECT_EQ(ScrollTrackWindow(2, 9, +1).top, 2); // never past the end
    w = ScrollTrackWindow(2, 9, -1);
    EXPECT_EQ(w.top, 1);
    EXPECT_FALSE(w.upVisible);
    EXPECT_TRUE(w.downVisible);
    // Twenty songs need twelve steps: from top 1 to top 13, where 13 to 20 fill the window. After
    // any of these steps a song lies above.
    int top = 1;
    for (int n = 0; n < 12; ++n) {
        w = ScrollTrackWindow(top, 20, +1);
        top = w.top;
        EXPECT_TRUE(w.upVisible);
    }
    EXPECT_EQ(top, 13);
    EXPECT_FALSE(w.downVisible);
}

class TileTrackQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        options.Set(gstrCurrentMusicLibrary, library.Table());
    }
    // The fixed January date is months before the June day the rules use, so a song is not new
    // unless a test changes its date.
    FixtureSong Track(const QString& artist, const QString& album, int track, const QString& title)
    {
        FixtureSong song = Song(artist, title, album);
        song.Track = track;
        song.DateAdded = QStringLiteral("2024-01-01T10:00:00");
        return song;
    }
    testsupport::ScopedOptions options;
    // Declared before the library because members are built in this order and the library is made
    // from the folder.
    TempProgramFolder folder;
    FixtureLibrary library{folder};
    // The fields are whether the badge is on, how many days a song stays new, and today's date.
    const TileNewRule noBadge{false, 0, QDate(2024, 6, 1)};
};

TEST_F(TileTrackQuery, ListsInTrackOrderWithoutHiddenSongsAndFallsBackToTheBand)
{
    // The apostrophes in artist and album check that such names reach the query intact.
    FixtureSong hidden = Track(QStringLiteral("O'Neil"), QStringLiteral("Don't Stop"), 2, QStringLiteral("Hidden"));
    hidden.Display = QStringLiteral("n");
    // No song has "The Band" as its artist, so the lookup below can succeed through the band name
    // alone.
    FixtureSong guest = Track(QStringLiteral("Guest"), QStringLiteral("Covers"), 1, QStringLiteral("Borrowed"));
    guest.BandName = QStringLiteral("The Band");
    ASSERT_TRUE(library.Add({Track(QStringLiteral("O'Neil"), QStringLiteral("Don't Stop"), 10, QStringLiteral("Ten")),
                             hidden,
                             Track(QStringLiteral("O'Neil"), QStringLiteral("Don't Stop"), 3, QStringLiteral("Three")),
                             guest}));
    const TileTrackList list = ListTileTracks(QStringLiteral("O'Neil"), QStringLiteral("Don't Stop"), noBadge);
    ASSERT_EQ(list.tracks.size(), 2u);
    EXPECT_EQ(TileTrackCaption(list.tracks[0]), "3.  Three"); // numeric track order
    EXPECT_EQ(TileTrackCaption(list.tracks[1]), "10.  Ten");
    const TileTrackList byBand = ListTileTracks(QStringLiteral("The Band"), QStringLiteral("Covers"), noBadge);
    ASSERT_EQ(byBand.tracks.size(), 1u);
    EXPECT_EQ(byBand.tracks[0].title, "Borrowed");
    // An empty tile lists nothing, even when songs lack artist and album.
    ASSERT_TRUE(library.Add(Track(QString(""), QString(""), 1, QStringLiteral("Orphan"))));
    EXPECT_TRUE(ListTileTracks(QString(), QString(), noBadge).tracks.empty());
}

TEST_F(TileTrackQuery, NewBadgeFromAnyListedSongButNotAHiddenOne)
{
    std::vector<FixtureSong> songs;
    // Nine songs are one more than the window holds. The new one is last, so the badge must look
    // at the whole list, not just the eight in view.
    for (int n = 1; n <= 9; ++n)
        songs.push_back(Track(QStringLiteral("A"), QStringLiteral("Nine"), n, QStringLiteral("Song %1").arg(n)));
    songs.back().DateAdded = QStringLiteral("2024-05-31T10:00:00"); // ninth song, yesterday
    FixtureSong hiddenNew = Track(QStringLiteral("B"), QStringLiteral("Old"), 1, QStringLiteral("Hidden new"));
    // A capital N hides a song just as the small n does in the test above.
    hiddenNew.Display = QStringLiteral("N");
    // Added on the very day the rule calls today, so it would earn the badge if it were not
    // hidden.
    hiddenNew.DateAdded = QStringLiteral("2024-06-01T08:00:00");
    songs.push_back(hiddenNew);
    songs.push_back(Track(QStringLiteral("B"), QStringLiteral("Old"), 2, QStringLiteral("Old")));
    ASSERT_TRUE(library.Add(songs));
    // With one day allowed, 31 May still counts as new on 1 June.
    const TileNewRule oneDay{true, 1, QDate(2024, 6, 1)};
    const TileTrackList nine = ListTileTracks(QStringLiteral("A"), QStringLiteral("Nine"), oneDay);
    EXPECT_EQ(nine.tracks.size(), 9u);
    EXPECT_TRUE(nine.showNew);
    // The same nine songs with the rule switched off: the recent date alone gives no badge.
    EXPECT_FALSE(ListTileTracks(QStringLiteral("A"), QStringLiteral("Nine"), {false, 1, QDate(2024, 6, 1)}).showNew);
    EXPECT_FALSE(ListTileTracks(QStringLiteral("B"), QStringLiteral("Old"), oneDay).showNew);
}

} // namespace
