// Random mode and Auto DJ picks: the RatingsMin draw, the entry built from
// the library row, and switching random mode on.
#include "player/playback/PlaybackEngine.h"
#include "player/playback/RandomPicks.h"
#include "player/queue/AddToQueue.h"
#include "tests/player/playback/PlaybackTestSupport.h"

#include <set>

using namespace playbacktest;

namespace {

// The library holds just "a", "b" and "O'Hara"; a test that needs another song adds it, and one
// that leaves it out gets a file the library does not know. The lists to draw from, List1 and
// lstAutoDJ, are filled by each test.
class RandomPicksTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        // The apostrophe sits in the file name and the texts, so a lookup that pasted the name
        // unescaped into SQL would miss this row. The extra fields give the entry something that
        // must come from the library.
        testsupport::FixtureSong odd = SongFor(QStringLiteral("O'Hara"));
        odd.CommentTitle = QStringLiteral("ct");
        odd.Genre = QStringLiteral("Jazz");
        odd.Seconds = 215;
        ASSERT_TRUE(library.Add({SongFor(QStringLiteral("a")), SongFor(QStringLiteral("b")), odd}));
    }
};

// Names the rows s0, s1 and so on in the order of the ratings, so an index drawn is also the place
// of its rating in the call.
std::vector<SongListRow> Rated(std::initializer_list<const char*> ratings)
{
    std::vector<SongListRow> rows;
    int i = 0;
    for (const char* rating : ratings)
        rows.push_back(RowFor(QStringLiteral("s%1").arg(i++), QString::fromLatin1(rating)));
    return rows;
}

TEST(RandomDraw, EveryQualifyingRowIsReachableTheLastIncluded)
{
    // A blank rating counts as 0, so RatingsMin 0 keeps index 0 and drops only index 2, the "-1";
    // RatingsMin 3 leaves index 4 alone.
    const auto rows = Rated({"", "1", "-1", "0", "3", "2"});
    const struct {
        int min;
        std::set<size_t> reachable;
    } cases[] = {{-3, {0, 1, 2, 3, 4, 5}}, {0, {0, 1, 3, 4, 5}}, {1, {1, 4, 5}}, {3, {4}}};
    for (const auto& c : cases) {
        std::set<size_t> seen;
        // A sweep from 0.00 to 0.99 stands in for the random source, so the test is repeatable.
        // With six qualifying rows an even draw gives each about 16 of the 100 values, enough to
        // reach them all.
        for (int i = 0; i < 100; ++i) {
            const double r = i / 100.0;
            const auto drawn = DrawQualifyingRow(rows, c.min, [r] { return r; });
            ASSERT_TRUE(drawn.has_value());
            EXPECT_GE(RowRating(rows[*drawn].Rating), c.min);
            seen.insert(*drawn);
        }
        EXPECT_EQ(seen, c.reachable) << "RatingsMin " << c.min;
    }
    // A value at the very top of the range still lands on the last row.
    EXPECT_EQ(DrawQualifyingRow(rows, -3, [] { return 0.9999999999; }), std::optional<size_t>(5));
}

TEST(RandomDraw, NoQualifyingRowDrawsNothing)
{
    // Blank and "x" both read as 0, so the best rating here is still below 1. The second call
    // shows that an empty list draws nothing even when the minimum would let every rating used
    // here through.
    EXPECT_FALSE(DrawQualifyingRow(Rated({"-1", "-3", "", "x"}), 1, [] { return 0.5; }).has_value());
    EXPECT_FALSE(DrawQualifyingRow({}, -3, [] { return 0.5; }).has_value());
}

// Text without a leading number gives 0, not an error, so an unrated song passes a RatingsMin of 0
// but not one of 1.
TEST(RandomDraw, RatingTextReadsItsLeadingNumber)
{
    EXPECT_EQ(RowRating(QString()), 0);
    EXPECT_EQ(RowRating(QStringLiteral("-2")), -2);
    EXPECT_EQ(RowRating(QStringLiteral("3 stars")), 3);
    EXPECT_EQ(RowRating(QStringLiteral("none")), 0);
}

TEST_F(RandomPicksTest, RandomSongIsAppendedAsAFullEntryFromTheLibrary)
{
    // A song already waits, so the pick has to land behind it at index 1 and not replace it.
    Queue({"a"});
    List1 = {RowFor(QStringLiteral("O'Hara"))};
    {
        // The pick alone: nothing is to start the song before it.
        const QueuePlayer::Hold pickOnly(TheQueuePlayer());
        QueueRandomSong();
    }
    ASSERT_EQ(QueueEntries().size(), 2u);
    const QueueEntry& e = QueueEntries()[1];
    EXPECT_EQ(e.FileName, FileOf("O'Hara"));
    EXPECT_EQ(e.Artist, QStringLiteral("O'Hara"));
    EXPECT_EQ(e.Title, QStringLiteral("Title O'Hara"));
    // The caption rule of a patron's pick: artist, " -", two spaces, title.
    EXPECT_EQ(e.ArtistTitle, QStringLiteral("O'Hara -  Title O'Hara"));
    // The cover path is built from the album name, here "Album O'Hara", with its apostrophe kept.
    EXPECT_EQ(e.ImageFile, QStringLiteral("/covers/Album O'Hara.jpg"));
    EXPECT_EQ(e.Seconds, QStringLiteral("215"));
    EXPECT_EQ(e.Genre, QStringLiteral("Jazz"));
    EXPECT_EQ(e.CommentTitle, QStringLiteral("ct"));
    EXPECT_TRUE(gblnAutoPicked);
}

// The name has to reach the library lookup with both ampersands. Were they folded into one, the
// row would not be found and Seconds would stay blank, as it does for a song the library lacks.
TEST_F(RandomPicksTest, AFileNameWithDoubledAmpersandsIsQueuedAsItIs)
{
    testsupport::FixtureSong song = SongFor(QStringLiteral("Rock && Roll"));
    song.Seconds = 99;
    ASSERT_TRUE(library.Add({song}));
    List1 = {RowFor(QStringLiteral("Rock && Roll"))};
    QueueRandomSong();
    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_EQ(QueueEntries()[0].FileName, FileOf("Rock && Roll"));
    EXPECT_EQ(QueueEntries()[0].Seconds, QStringLiteral("99")); // found in the library
}

TEST_F(RandomPicksTest, APickAndAPatronsAddGiveTheSameEntry)
{
    // A row whose fields carry "&amp;", "&&" and blanks: the two old rules
    // differed on every one of them.
    testsupport::FixtureSong song = SongFor(QStringLiteral("Ebb"));
    song.Artist = QStringLiteral("Salt &amp; Pepper");
    song.Album = QStringLiteral("Rock && Roll");
    song.Genre = QStringLiteral(" Blues ");
    song.Duration = QStringLiteral("4:05 ");
    ASSERT_TRUE(library.Add({song}));
    List1 = {RowFor(QStringLiteral("Ebb"))};
    QueueRandomSong();
    ASSERT_EQ(QueueEntries().size(), 1u);
    // Copied, not referenced, because ClearQueue removes the entry before the comparison. Emptying
    // the queue also puts the patron's add at index 0.
    const QueueEntry picked = QueueEntries()[0];
    ClearQueue();
    ASSERT_EQ(AddSongToQueue(song.FileName, false), AddOutcome::Added);
    ASSERT_EQ(QueueEntries().size(), 1u);
    const QueueEntry added = QueueEntries()[0];
    // Member pointers let one loop compare the text fields, and the name beside each tells which
    // one differs. AutoPicked stays out of the table because it is the one field here that must
    // differ.
    const std::pair<const char*, QString QueueEntry::*> fields[] = {
        {"ArtistTitle", &QueueEntry::ArtistTitle}, {"FileName", &QueueEntry::FileName},
        {"ImageFile", &QueueEntry::ImageFile},     {"Artist", &QueueEntry::Artist},
        {"Title", &QueueEntry::Title},             {"Album", &QueueEntry::Album},
        {"Duration", &QueueEntry::Duration},       {"Seconds", &QueueEntry::Seconds},
        {"CDYear", &QueueEntry::CDYear},           {"BandName", &QueueEntry::BandName},
        {"Genre", &QueueEntry::Genre},             {"CommentTitle", &QueueEntry::CommentTitle},
        {"CommentText", &QueueEntry::CommentText}, {"SongYear", &QueueEntry::SongYear}};
    for (const auto& [name, field] : fields)
        EXPECT_EQ(picked.*field, added.*field) << name;
    // Equal entries could still be equally wrong, so the cleaned texts are checked too: "&amp;"
    // becomes "&", the album's "&&" becomes a single "&" in the cover path, and the blanks around
    // the genre go.
    EXPECT_EQ(picked.ArtistTitle, QStringLiteral("Salt & Pepper -  Title Ebb"));
    EXPECT_EQ(picked.ImageFile, QStringLiteral("/covers/Rock & Roll.jpg"));
    EXPECT_EQ(picked.Genre, QStringLiteral("Blues"));
    EXPECT_TRUE(picked.AutoPicked);
    EXPECT_FALSE(added.AutoPicked);
}

TEST_F(RandomPicksTest, NothingQualifiesOrNothingListedQueuesNothing)
{
    List1 = {RowFor(QStringLiteral("a"), QStringLiteral("-1"))};
    options.Set(gintRatingsMin, 0);
    QueueRandomSong();
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_TRUE(gblnAutoPicked);
    // gblnAutoPicked is set even when nothing could be queued. It is cleared here so that the last
    // check sees what QueueAutoDJSong did and not what the random pick left behind.
    gblnAutoPicked = false;
    QueueAutoDJSong(); // empty pool
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_TRUE(gblnAutoPicked);
}

TEST_F(RandomPicksTest, SongMissingFromTheLibraryStillGivesAnEntry)
{
    lstAutoDJ = {RowFor(QStringLiteral("gone"))};
    QueueAutoDJSong();
    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_EQ(QueueEntries()[0].FileName, FileOf("gone"));
    // With artist and title both empty the caption shrinks to its separator: no blank before the
    // dash, but the two after it stay. The empty album likewise leaves a cover path with no name
    // before ".jpg".
    EXPECT_EQ(QueueEntries()[0].ArtistTitle, QStringLiteral("-  "));
    EXPECT_TRUE(QueueEntries()[0].Seconds.isEmpty());
    EXPECT_EQ(QueueEntries()[0].ImageFile, QStringLiteral("/covers/.jpg"));
    EXPECT_TRUE(QueueEntries()[0].Artist.isEmpty());
}

// Each pool holds one song, so the file queued tells which list was drawn from. Only the second
// library knows "x", so the genre "Other" shows that the entry was also filled from that library
// and not from the current one.
TEST_F(RandomPicksTest, RandomModeCanDrawFromTheAutoDJLibrary)
{
    testsupport::FixtureLibrary other(folder, QStringLiteral("MusicLibrary2"));
    ASSERT_TRUE(other.IsValid());
    testsupport::FixtureSong song = SongFor(QStringLiteral("x"));
    song.Genre = QStringLiteral("Other");
    ASSERT_TRUE(other.Add(song));
    lstAutoDJ = {RowFor(QStringLiteral("x"))};
    List1 = {RowFor(QStringLiteral("a"))};
    options.Set(gblnRandomUseAutoDJ, true);
    options.Set(gintAutoDJMode, 2);
    options.Set(gstrAutoDJLibrary, QStringLiteral("MusicLibrary2"));
    QueueRandomSong();
    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_EQ(QueueEntries()[0].FileName, FileOf("x"));
    EXPECT_EQ(QueueEntries()[0].Genre, QStringLiteral("Other"));
}

// ToggleRandom acts on gblnRandomMode as it stands, so the tests set the flag first. List1 has a
// single row, so both draws give "a": one is started on player 0, the other waits as the up-next
// pick.
TEST_F(RandomPicksTest, SwitchingOnWhileIdleStartsARandomSongAndAnUpNext)
{
    List1 = {RowFor(QStringLiteral("a"))};
    gblnRandomMode = true;
    options.Set(gblnShowUpNext, true);
    ToggleRandom();
    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("a"), FileOf("a")}));
    EXPECT_EQ(audio.CallsOf("PlaySound"), QStringList{"PlaySound(0)"});
    EXPECT_TRUE(gblnPlaying);
    EXPECT_TRUE(ThePlayQueue().NextIsRandomPick());
}

// Either sign of playing is enough to hold random mode back: a busy audio player, or gblnPlaying
// with both players idle. The status goes back to stopped in between so that the second call rests
// on the flag alone.
TEST_F(RandomPicksTest, SwitchingOnWhileSomethingPlaysQueuesNothing)
{
    List1 = {RowFor(QStringLiteral("a"))};
    gblnRandomMode = true;
    audio.SetStatus(0, AudioControl::StatusPlaying);
    ToggleRandom();
    EXPECT_TRUE(QueueEntries().empty());
    audio.SetStatus(0, AudioControl::StatusStopped);
    gblnPlaying = true; // a video plays
    ToggleRandom();
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_TRUE(audio.CallsOf("PlaySound").isEmpty());
}

// Behind a song that plays, switching on changes nothing at once, ShowUpNext
// or not: the random songs come when the queue runs dry (or, with
// ShowUpNext, as the up-next pick at the next song start).
TEST_F(RandomPicksTest, SwitchingOnWhileASongPlaysQueuesNoUpNext)
{
    List1 = {RowFor(QStringLiteral("r"))};
    Queue({"a"});
    audio.LoadSoundFast(0, FileOf("a"));
    audio.PlaySound(0);
    gblnPlaying = true;
    // The playing state was built by hand with calls to the audio fake; they are wiped so that the
    // check after ToggleRandom sees only what switching on does.
    audio.ClearCalls();
    gblnRandomMode = true;
    options.Set(gblnShowUpNext, true);
    ToggleRandom();
    EXPECT_EQ(QueueFiles(), QStringList{FileOf("a")});
    EXPECT_TRUE(audio.Calls().isEmpty()) << "the song playing goes on";
    audio.FinishSong(0);
    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("r"), FileOf("r")})) << "a random song and its up-next";
    EXPECT_TRUE(ThePlayQueue().NextIsRandomPick());
}

// Songs that wait in a queue that has stopped are not given up for random
// play: switching on starts the first of them.
TEST_F(RandomPicksTest, SwitchingOnWithSongsWaitingStartsTheFirstOfThem)
{
    // "r" is the only song a random draw could give, so its absence from the queue shows that
    // nothing was picked.
    List1 = {RowFor(QStringLiteral("r"))};
    Queue({"a", "b"});
    gblnRandomMode = true;
    ToggleRandom();
    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("a"), FileOf("b")}));
    EXPECT_EQ(audio.CallsOf("LoadSoundFast"), QStringList{"LoadSoundFast(0," + FileOf("a") + ")"});
    EXPECT_TRUE(gblnPlaying);
}

// Switching off neither removes what waits nor starts it, though the queue is idle; switching on
// in the same state would start "a".
TEST_F(RandomPicksTest, SwitchingOffLeavesQueuedPicks)
{
    Queue({"a", "b"});
    gblnRandomMode = false;
    ToggleRandom();
    EXPECT_EQ(QueueEntries().size(), 2u);
    EXPECT_TRUE(audio.Calls().isEmpty());
}

} // namespace
