// The song start: which path a file takes, the volumes before a start, the
// crossfade's hands-off case, the play record and failed starts.
#include "player/playback/PlaybackEngine.h"
#include "player/playback/QueuePlayer.h"
#include "tests/player/playback/PlaybackTestSupport.h"

#include "common/Database.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/WriteFailures.h"
#include "player/charts/History.h"
#include "player/playback/PlaybackTick.h"
#include "player/queue/QueueState.h"

#include <functional>

using namespace playbacktest;

namespace {

// Adds to the shared fixture a library holding a, b and c, and a list of the status texts shown.
// Names outside that library, such as m2 or bad0, exist only as queue entries, so TimesPlayed
// gives -1 for them.
class PlaySongTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        ASSERT_TRUE(library.Add({SongFor(QStringLiteral("a")), SongFor(QStringLiteral("b")),
                                 SongFor(QStringLiteral("c"))}));
        SetStatusSink([this](const QString& text) { statuses << text; });
    }
    void TearDown() override
    {
        // The sink is a lambda that holds this fixture. It must be gone before the fixture is
        // destroyed, or a later status text would be added to a dead list.
        SetStatusSink(nullptr);
        PlaybackTest::TearDown();
    }
    QStringList statuses;
};

TEST(PlaybackRules, Mp3ByLastThreeLettersInAnyCase)
{
    EXPECT_TRUE(IsMp3File(QStringLiteral("/m/Song.MP3")));
    EXPECT_TRUE(IsMp3File(QStringLiteral("/m/b.Mp3")));
    EXPECT_FALSE(IsMp3File(QStringLiteral("/m/song.wma")));
    EXPECT_FALSE(IsMp3File(QStringLiteral("/m/clip.mpg")));
    EXPECT_FALSE(IsMp3File(QString()));
}

TEST(PlaybackRules, VideoVolumeFollowsTheSlider)
{
    // From 2 to 100 the unmuted cases lie on one line of 25 units a slider point: 50 gives (50 -
    // 100) * 25 = -1250. Below that the sound goes straight to -10000, as it does when muted. The
    // slider is not rounded first: 47.6 gives -1310, where 48 would give -1300.
    const struct {
        double slider;
        bool muted;
        int volume;
    } cases[] = {{100, false, 0}, {50, false, -1250}, {2, false, -2450}, {1, false, -10000},
                 {0, false, -10000}, {100, true, -10000}, {47.6, false, -1310}};
    for (const auto& c : cases)
        EXPECT_EQ(VideoVolumeForSlider(c.slider, c.muted), c.volume) << c.slider << " muted " << c.muted;
}

TEST(PlaybackRules, StartVolume)
{
    // The arguments are muted, started by Auto DJ, slider and Auto DJ level. Mute wins over Auto
    // DJ, Auto DJ wins over the slider, and a fractional slider is rounded, 49.6 to 50.
    EXPECT_EQ(AudioStartVolume(true, true, 50, 30), 0);
    EXPECT_EQ(AudioStartVolume(false, true, 50, 30), 30);
    EXPECT_EQ(AudioStartVolume(false, false, 49.6, 30), 50);
}

TEST(PlaybackRules, CaptionHelpers)
{
    // The part after the comma moves to the front only when the flag is set, and a name without a
    // comma comes back as it was.
    EXPECT_EQ(DisplayArtist(QStringLiteral("Lanterns, The"), true), QStringLiteral("The Lanterns"));
    EXPECT_EQ(DisplayArtist(QStringLiteral("Lanterns, The"), false), QStringLiteral("Lanterns, The"));
    EXPECT_EQ(DisplayArtist(QStringLiteral("Cher"), true), QStringLiteral("Cher"));
    // The ampersand is doubled because Qt widgets read a single one as the mark of a shortcut key
    // and would not draw it.
    EXPECT_EQ(PrepareCaption(QStringLiteral("Rock & Roll"), true), QStringLiteral("ROCK && ROLL"));
}

TEST_F(PlaySongTest, Mp3StartsOnPlayerZeroAfterStoppingBoth)
{
    Queue({"a", "b"});
    PlayQueueHead();
    // The whole list is compared, so the order counts too: both volumes are set and both players
    // stopped before anything is loaded. The 50 is the resting slider of the now-playing model.
    EXPECT_EQ(audio.Calls(), (QStringList{"SetPlayerVolume(0,50)", "SetPlayerVolume(1,50)", "StopSound(0)",
                                          "StopSound(1)", "LoadSoundFast(0," + FileOf("a") + ")", "PlaySound(0)"}));
    EXPECT_TRUE(gblnPlaying);
    EXPECT_TRUE(ThePlaybackController().Timer1.isActive());
    EXPECT_FALSE(ThePlaybackController().tmrVideo.isActive());
    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("a"), FileOf("b")})); // the queue is not changed
}

TEST_F(PlaySongTest, VolumesBeforeTheStart)
{
    Queue({"a"});
    gblnMuted = true;
    PlayQueueHead();
    // Both players get the volume, not only the one about to play, since a crossfade may bring in
    // the other later.
    EXPECT_EQ(audio.CallsOf("SetPlayerVolume"), (QStringList{"SetPlayerVolume(0,0)", "SetPlayerVolume(1,0)"}));

    audio.ClearCalls();
    gblnMuted = false;
    // Mute is switched off first because it would win over the Auto DJ level. The 30 expected
    // below is the gintAutoDJVolumeLevel from the fixture, and the start uses the flag up, so a
    // further start would take the slider again.
    gblnAutoDJTriggered = true;
    PlayQueueHead();
    EXPECT_EQ(audio.CallsOf("SetPlayerVolume"), (QStringList{"SetPlayerVolume(0,30)", "SetPlayerVolume(1,30)"}));
    EXPECT_EQ(NowPlaying().State().volume, 50); // the slider does not move
    EXPECT_FALSE(gblnAutoDJTriggered);
}

// Under crossfade the fade has started the head on player 1: the start
// leaves it alone and records the play. A player sounding another song is
// no start of the head: it gives way and the head starts on player 0.
TEST_F(PlaySongTest, CrossfadeLeavesThePlayerSoundingTheHeadAloneButRecordsThePlay)
{
    options.Set(gblnCrossFade, true);
    // The hands-off round has to come first. The other one ends with player 0 sounding b, which
    // would carry over and spoil the picture of a lone player 1.
    for (const bool soundsTheHead : {true, false}) {
        SCOPED_TRACE(soundsTheHead ? "player 1 sounds the head" : "player 1 sounds another song");
        ClearQueue();
        Queue({"b"});
        // Player 1 is put into the state a fade leaves it in. The calls made for that are cleared
        // afterwards, so the checks see only what the start itself does.
        audio.LoadSoundFast(1, FileOf(soundsTheHead ? "b" : "a"));
        audio.PlaySound(1);
        audio.ClearCalls();
        PlayQueueHead();
        if (soundsTheHead) {
            EXPECT_TRUE(audio.CallsOf("StopSound").isEmpty());
            EXPECT_TRUE(audio.CallsOf("LoadSoundFast").isEmpty());
            EXPECT_TRUE(audio.CallsOf("PlaySound").isEmpty());
        } else {
            // Only the player that was sounding is stopped. With crossfade off, both would be.
            EXPECT_EQ(audio.CallsOf("StopSound"), QStringList{"StopSound(1)"});
            EXPECT_EQ(audio.CallsOf("LoadSoundFast"), QStringList{"LoadSoundFast(0," + FileOf("b") + ")"});
            EXPECT_EQ(audio.State(0).status, AudioControl::StatusPlaying);
        }
        // The play record is written from the event loop, so it is let through before the next
        // round empties the queue.
        RunPending();
    }
    // One row from each round: the play counts even where the start did not touch the audio
    // control at all.
    EXPECT_EQ(HistoryFiles(), (QStringList{FileOf("b"), FileOf("b")}));
    EXPECT_EQ(TimesPlayed(FileOf("b")), 2);
}

TEST_F(PlaySongTest, CrossfadeWithNothingPlayingStartsPlayerZero)
{
    Queue({"a"});
    options.Set(gblnCrossFade, true);
    PlayQueueHead();
    // With crossfade on and no player sounding there is nothing to give way, so the stops seen in
    // a start without crossfade do not occur here.
    EXPECT_TRUE(audio.CallsOf("StopSound").isEmpty());
    EXPECT_EQ(audio.CallsOf("PlaySound"), QStringList{"PlaySound(0)"});
}

TEST_F(PlaySongTest, RecordsTheHistoryRowAndPlayCount)
{
    Queue({"a"});
    EditQueue([&](std::vector<QueueEntry>& q) {
        // The apostrophe would end a text literal if the name were pasted into the SQL statement,
        // so this row also shows that names reach the database whole.
        q[0].Artist = QStringLiteral("O'Brien");
    });
    options.Set(gblnUseAllCaps, true);
    PlayQueueHead();
    PlayQueueHead();
    RunPending();
    const auto rows = HistoryRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Artist, QStringLiteral("O'BRIEN"));
    EXPECT_EQ(rows[0].Title, QStringLiteral("TITLE A"));
    EXPECT_EQ(rows[0].Album, QStringLiteral("ALBUM A"));
    EXPECT_EQ(rows[0].FileName, FileOf("a")); // never upper-cased
    // The queue entry carries its seconds as the text 180.4, and the row reads back as the whole
    // number 180.
    EXPECT_EQ(rows[0].Seconds, 180);
    EXPECT_EQ(rows[0].SongYear, QStringLiteral("1998"));
    // Each row keeps the count as it stood after its own play, 1 and then 2, while the library row
    // holds the running total of 2.
    EXPECT_EQ(rows[0].TimesPlayed, 1);
    EXPECT_EQ(rows[1].TimesPlayed, 2);
    EXPECT_EQ(TimesPlayed(FileOf("a")), 2);
}

// The record follows the start once the event loop runs; a start or a
// stop that comes first still finds every play written, in the order played.
TEST_F(PlaySongTest, APlayIsWrittenThoughTheNextStartComesAtOnce)
{
    Queue({"a", "b"});
    PlayQueueHead();
    // The skip comes before the event loop has run, so a's record is still waiting when b starts.
    // A single waiting slot that b overwrote would lose a's row and count.
    TheQueuePlayer().Skip();
    RunPending();
    const auto rows = HistoryRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].FileName, FileOf("a"));
    EXPECT_EQ(rows[1].FileName, FileOf("b"));
    EXPECT_EQ(TimesPlayed(FileOf("a")), 1);
    EXPECT_EQ(TimesPlayed(FileOf("b")), 1);
}

TEST_F(PlaySongTest, APlayIsWrittenThoughTheProgramStopsRightAfterIt)
{
    Queue({"a"});
    PlayQueueHead();
    // No RunPending comes before this, so closing the connections has to write the waiting play
    // itself. The RunPending further down then checks that the work still queued does not write it
    // a second time.
    CloseAllConnections();   // what the shut-down does last
    const auto rows = HistoryRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].FileName, FileOf("a"));
    EXPECT_EQ(TimesPlayed(FileOf("a")), 1);
    RunPending();
    EXPECT_EQ(HistoryRows().size(), 1u) << "written once";
}

TEST_F(PlaySongTest, AutoPickedSongIsNotCounted)
{
    Queue({"a"});
    EditQueue([&](std::vector<QueueEntry>& q) {
        q[0].AutoPicked = true;
    });
    gblnAutoPicked = true;
    PlayQueueHead();
    RunPending();
    ASSERT_EQ(HistoryRows().size(), 1u);
    // The song gets its history row, but with a count of 0, and the library count stays at 0 as
    // well. The global flag is cleared by the start, so it cannot spill over to the next song.
    EXPECT_EQ(HistoryRows()[0].TimesPlayed, 0);
    EXPECT_EQ(TimesPlayed(FileOf("a")), 0);
    EXPECT_FALSE(gblnAutoPicked);
}

TEST_F(PlaySongTest, AnEmptyFileNameEndsLikeAFailedStart)
{
    {
        // The hold lasts to the end of this block and keeps the appends from starting anything. It
        // must be released before PlayQueueHead, hence the extra braces.
        const QueuePlayer::Hold setUp(TheQueuePlayer());
        ThePlayQueue().Append(QueueEntry{});
        ThePlayQueue().Append(Entry(QStringLiteral("a")));
    }
    gobjVideoArtists = NewVideoObject();
    PlayQueueHead();
    EXPECT_TRUE(audio.Calls().isEmpty());
    EXPECT_TRUE(gobjVideoArtists.isNull()); // the videos were released
    // An entry without a file counts as a failed start, yet its song end is only queued here.
    // RunPending delivers it, which drops the entry and starts a.
    EXPECT_EQ(gintFailedStartsInRow, 1);
    RunPending();
    EXPECT_EQ(QueueFiles(), QStringList{FileOf("a")});   // the queue moved on
    EXPECT_TRUE(gblnPlaying);
    ClearQueue();
    PlayQueueHead(); // an empty queue starts nothing
}

TEST_F(PlaySongTest, MissingFilesAreDroppedWithoutCountingAsFailedStarts)
{
    // Files 2-9 of a ten-song queue were deleted after they were queued.
    const QStringList names{"a", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "b"};
    for (const QString& name : names) {
        const QueuePlayer::Hold setUp(TheQueuePlayer());
        ThePlayQueue().Append(Entry(name));
        if (name.startsWith(QLatin1Char('m')))
            audio.MissingFile(FileOf(name));
    }
    PlayQueueHead();
    TheQueuePlayer().Skip();   // a's end
    // Eight files are missing and each drop may queue the next step, so the loop runs more rounds
    // than are needed. Surplus rounds find nothing to do.
    for (int i = 0; i < 12; ++i)
        RunPending();
    EXPECT_EQ(QueueFiles(), QStringList{FileOf("b")});
    EXPECT_TRUE(gblnPlaying);
    // Eight missing files in a row are more than the five failed starts that stop playback. Had
    // they been counted, b would never have been reached.
    EXPECT_EQ(gintFailedStartsInRow, 0);
    EXPECT_TRUE(statuses.contains(QStringLiteral("Song Not Found: m2.mp3")));
    EXPECT_FALSE(statuses.contains(kPlaybackStoppedText));
    const auto rows = HistoryRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].FileName, FileOf("b"));
}

TEST_F(PlaySongTest, AFileThatWillNotLoadEndsLikeASongEndAndIsNotRecorded)
{
    Queue({"a", "b"});
    audio.FailLoad(FileOf("a"));
    PlayQueueHead();
    EXPECT_TRUE(HistoryRows().empty());
    RunPending();
    EXPECT_EQ(QueueFiles(), QStringList{FileOf("b")});
    ASSERT_EQ(HistoryRows().size(), 1u);
    EXPECT_EQ(HistoryRows()[0].FileName, FileOf("b"));
    // The failed start of a had raised the count to 1, and b's good start puts it back to 0. Only
    // failures without a success between them add up.
    EXPECT_EQ(gintFailedStartsInRow, 0);
    EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(PlaySongTest, FiveFailedStartsInARowStopPlayback)
{
    // Seven bad songs are two more than the limit. The starts of bad0 to bad4 fail and those
    // entries leave the queue, then playback stops with bad5 and bad6 untouched.
    for (int i = 0; i < 7; ++i) {
        const QString name = QStringLiteral("bad%1").arg(i);
        const QueuePlayer::Hold setUp(TheQueuePlayer());
        ThePlayQueue().Append(Entry(name));
        audio.FailLoad(FileOf(name));
    }
    PlayQueueHead();
    for (int i = 0; i < 10; ++i)
        RunPending();
    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("bad5"), FileOf("bad6")})); // the rest waits
    EXPECT_FALSE(gblnPlaying);
    EXPECT_EQ(statuses.value(statuses.size() - 1), kPlaybackStoppedText);
    EXPECT_TRUE(HistoryRows().empty());
    // The ten rounds above leave room for further starts, so exactly five loads show that the stop
    // holds.
    EXPECT_EQ(audio.CallsOf("LoadSoundFast").size(), 5);
}

TEST_F(PlaySongTest, ASkipCancelsAFailedStartsPendingEnd)
{
    Queue({"a", "b", "c"});
    audio.FailLoad(FileOf("a"));
    PlayQueueHead();
    TheQueuePlayer().Skip(); // the patron skips before the failed start's end comes
    RunPending();
    // The skip has already removed a. If the end of the failed start still came, it would take b
    // away too and leave only c.
    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("b"), FileOf("c")}));
}

// Lets a database grow no further, as a full disk does.
void FillDatabase(Db db, bool full)
{
    // VACUUM gives free pages back, so page_count covers only pages in use. Otherwise new rows
    // could go into free pages and the database would not be full.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("VACUUM"), db));
    const auto pages = GetRecordset(QStringLiteral("PRAGMA page_count"), db);
    ASSERT_TRUE(pages);
    // A limit equal to the present size forbids any new page, while the large number lifts the
    // limit again. SQLite keeps it per connection, not in the file.
    const qint64 limit = full ? pages->Field(0).toLongLong() : 1073741823;
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("PRAGMA max_page_count = %1").arg(limit), db));
}

int SavedQueueRows()
{
    // A query that fails gives -1, so the 0 a test expects really means an empty table.
    const auto rows = GetRecordset(QStringLiteral("SELECT COUNT(*) FROM Queue"), Db::Main);
    return rows ? rows->Field(0).toInt() : -1;
}

TEST_F(PlaySongTest, AFullDiskIsReportedOnceAndWhatWasNotSavedIsWrittenLater)
{
    // The failure state and the unsaved records outlive a test. The destructor clears them even
    // when an ASSERT leaves the test early, so they cannot be written into the next test's
    // database.
    struct Reset {
        Reset() { ResetWriteFailures(); }
        ~Reset()
        {
            ResetWriteFailures();
            ForgetUnsavedHistory();
            ForgetUnsavedPlays();
        }
    } reset;
    Queue({"a", "b", "c"});
    EditQueue([](std::vector<QueueEntry>& q) {
        for (QueueEntry& entry : q)
            entry.Artist = QString(6000, QLatin1Char('x')); // rows that need new pages
    });
    options.Set(gblnSaveQueue, true);
    FillDatabase(Db::Main, true);
    FillDatabase(Db::Libraries, true);

    PlayQueueHead();
    PlayQueueHead();
    RunPending();
    EXPECT_TRUE(HistoryRows().empty());
    EXPECT_EQ(SavedQueueRows(), 0);
    EXPECT_EQ(statuses.count(kDiskFullStatus), 1);   // once, not at every write
    EXPECT_EQ(reports.reports.size(), 1u);
    EXPECT_TRUE(gblnPlaying);                        // the jukebox plays on

    // Space again: the next play and the next queue change write it all.
    FillDatabase(Db::Main, false);
    FillDatabase(Db::Libraries, false);
    PlayQueueHead();
    ThePlayQueue().Remove(2);
    RunPending();
    // Two plays were held back while the disk was full, and the third start writes them along with
    // its own, which makes three rows.
    EXPECT_EQ(HistoryRows().size(), 3u);
    // The save after Remove writes the queue as it is now, a and b, not the three entries that
    // failed to be saved before.
    EXPECT_EQ(SavedQueueRows(), 2);
    EXPECT_FALSE(WriteFailureReported());
}

TEST(QueueEndRules, ScreenToReturnTo)
{
    using S = QueueEndScreen;
    // watching, byArtistButton, coverViewOnStartup, byAlbumButton, covers12
    EXPECT_EQ(ChooseQueueEndScreen(false, true, true, true, true), S::None);
    EXPECT_EQ(ChooseQueueEndScreen(true, true, true, false, false), S::Albums3);
    EXPECT_EQ(ChooseQueueEndScreen(true, true, true, false, true), S::Albums);
    EXPECT_EQ(ChooseQueueEndScreen(true, true, false, true, true), S::Artists);
    EXPECT_EQ(ChooseQueueEndScreen(true, false, true, true, false), S::Albums3);
    EXPECT_EQ(ChooseQueueEndScreen(true, false, true, false, false), S::Artists);
}

// After a start the next MP3 is readied; when the queue changes, the tick
// readies the new entry 1. (A file readied for an entry that moved is
// never played for another: the audio control's own tests hold that.)
TEST_F(PlaySongTest, TheNextEntryIsPreparedAndFollowsTheQueue)
{
    Queue({"a", "b", "c"});
    PlayQueueHead();
    EXPECT_TRUE(audio.PreparedSound().isEmpty()) << "not on the way to the sound";
    RunPending();
    EXPECT_EQ(audio.PreparedSound(), FileOf("b"));

    struct Change {
        const char* what;
        std::function<void()> apply;
        QString prepared;
    };
    // The changes build on each other, so their order matters. The queue goes from a, b, c to a,
    // c, then a, b, c, then a, v, b, c, and at last a alone. A video or an empty place at entry 1
    // readies nothing, so b stays prepared in the last two.
    const Change changes[] = {
        {"entry 1 removed", [] { ThePlayQueue().Remove(1); }, FileOf("c")},
        {"a song put in front", [] { ThePlayQueue().InsertNext(Entry(QStringLiteral("b"))); }, FileOf("b")},
        {"a video next", [] { ThePlayQueue().InsertNext(Entry(QStringLiteral("v"), QStringLiteral("mpg"))); },
         FileOf("b")},
        {"only the head left", [] { ThePlayQueue().ClearWaiting(); }, FileOf("b")},
    };
    for (const Change& change : changes) {
        change.apply();
        Timer1_Timer();
        EXPECT_EQ(audio.PreparedSound(), change.prepared) << change.what;
    }
}

} // namespace
