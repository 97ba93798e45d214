// Song end and next song: the refill rules, the end-of-queue reset, the
// song-done path and the skip.
#include "player/playback/PlaybackEngine.h"
#include "player/playback/QueuePlayer.h"
#include "player/playback/SongEnd.h"
#include "player/playback/SongStartReads.h"
#include "tests/player/playback/PlaybackTestSupport.h"

#include <QFile>
#include <QTemporaryDir>


using namespace playbacktest;

namespace {

// Songs a, b and c stand for the patrons' queue, while r is in the library and in both pick lists.
// A file r in the queue can therefore only have come from a refill, and the tests can name it.
class SongEndTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        ASSERT_TRUE(library.Add({SongFor(QStringLiteral("a")), SongFor(QStringLiteral("b")),
                                 SongFor(QStringLiteral("c")), SongFor(QStringLiteral("r"))}));
        // One row in each list makes the random and the Auto DJ pick predictable: whatever the
        // generator draws, the result is r, even when r is already queued.
        List1 = {RowFor(QStringLiteral("r"))};
        lstAutoDJ = {RowFor(QStringLiteral("r"))};
        // The displays as a song left them.
        NowPlaying().Update([](NowPlayingState& s) {
            // These values differ from the ones a reset leaves (false, 0 and 0:00), so a test can
            // tell a reset from displays that were never touched.
            s.hasSong = true;
            s.queueSeconds = 5;
            s.queueTime = QStringLiteral("0:05");
        });
    }
    static const NowPlayingState& Shown() { return NowPlaying().State(); }
};

// The whole path of a natural end: the finished entry leaves the queue, the new head is loaded
// once into player 0, and the displays, volumes and history follow.
TEST_F(SongEndTest, SongEndMovesToTheNextEntryAndStartsItOnce)
{
    Queue({"a", "b", "c"});
    PlayQueueHead();
    // Starting a has already made its own load and volume calls. Dropping them here leaves the
    // ones the song end makes, so exact lists can be compared below.
    audio.ClearCalls();
    NowPlaying().Update([](NowPlayingState& s) {
        s.lyricLines = {QStringLiteral("old line")};
        s.currentLyric = QStringLiteral("old");
    });
    const quint64 song = Shown().songNumber;

    audio.FinishSong(0);
    FinishSongStartReads();

    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("b"), FileOf("c")}));
    EXPECT_EQ(audio.CallsOf("LoadSoundFast"), QStringList{"LoadSoundFast(0," + FileOf("b") + ")"});
    // The first two volume calls are skipped. What counts is the pair that follows, which leaves
    // both players at 50; MutedSongEndLeavesTheVolumesAlone shows that this second pair is missing
    // while muted.
    EXPECT_EQ(audio.CallsOf("SetPlayerVolume").mid(2),
              (QStringList{"SetPlayerVolume(0,50)", "SetPlayerVolume(1,50)"})); // after the start
    EXPECT_TRUE(gblnPlaying);
    EXPECT_TRUE(Shown().currentLyric.isEmpty());
    EXPECT_EQ(Shown().lyricLines, QStringList{"Lyrics Not Available"}) << "the song start's lines stay";
    EXPECT_GT(Shown().songNumber, song) << "the queue screen drops its moved entry's buttons";
    EXPECT_EQ(gsngAutoDJIdle, 0.0f);
    // History is read after the pending work has run, here and in the other tests. Row 0 is the
    // start of a by PlayQueueHead, so b is row 1.
    RunPending();
    ASSERT_EQ(HistoryRows().size(), 2u);
    EXPECT_EQ(HistoryRows()[1].FileName, FileOf("b"));
}

TEST_F(SongEndTest, MutedSongEndLeavesTheVolumesAlone)
{
    Queue({"a", "b"});
    gblnMuted = true;
    NextSong();
    // The exact list matters: one pair of zeros and nothing after it. A further pair at the
    // slider's level would make a muted player audible at each song change.
    EXPECT_EQ(audio.CallsOf("SetPlayerVolume"), (QStringList{"SetPlayerVolume(0,0)", "SetPlayerVolume(1,0)"}));
}

TEST_F(SongEndTest, LastSongInRandomModeQueuesAndPlaysARandomSong)
{
    Queue({"a"});
    gblnRandomMode = true;
    // Removing a empties the queue, but the refill comes before the queue is judged to be at its
    // end: r is appended, becomes the head and is played.
    NextSong();
    EXPECT_EQ(QueueFiles(), QStringList{FileOf("r")});
    EXPECT_EQ(audio.CallsOf("PlaySound"), QStringList{"PlaySound(0)"});
    RunPending();
    EXPECT_EQ(HistoryRows().at(0).TimesPlayed, 0); // a random pick is not counted
    EXPECT_TRUE(Shown().hasSong); // no end-of-queue reset
}

// With the up-next display on, the refill does not wait for an empty queue; it keeps one entry
// waiting behind the song that plays.
TEST_F(SongEndTest, RandomModeWithShowUpNextPrePicksTheNextSong)
{
    Queue({"a", "b"});
    gblnRandomMode = true;
    options.Set(gblnShowUpNext, true);
    audio.SetStatus(0, AudioControl::StatusPlaying);
    SongDone(0);
    // From [a, b] the end of a leaves [b], and r is added behind it, marked as a random pick so
    // that a patron's song can take its place later.
    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("b"), FileOf("r")}));
    EXPECT_TRUE(ThePlayQueue().NextIsRandomPick());

    SongDone(0); // [r] after the change: one more up-next pick
    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("r"), FileOf("r")}));
}

TEST_F(SongEndTest, ContinuousAutoDJAppendsBehindWaitingSongs)
{
    Queue({"a", "b", "c"});
    options.Set(gblnAutoDJ, true);
    options.Set(gblnAutoDJContinuous, true);
    // Unlike the random refill, this one adds a song although c still waits. The queue goes from
    // [a, b, c] to [b, c, r], then [c, r, r], then [r, r, r].
    NextSong();
    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("b"), FileOf("c"), FileOf("r")}));
    EXPECT_EQ(audio.CallsOf("LoadSoundFast"), QStringList{"LoadSoundFast(0," + FileOf("b") + ")"});
    // The patrons' songs are counted and the Auto DJ's are not, though each
    // end appends another Auto DJ song behind them.
    NextSong();
    NextSong();
    ASSERT_EQ(QueueFiles().front(), FileOf("r"));
    RunPending();
    const auto rows = HistoryRows();
    // Three rows for b, c and r. Song a has none because this test never started it with
    // PlayQueueHead; NextSong only removed it.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].TimesPlayed, 1);
    EXPECT_EQ(rows[1].TimesPlayed, 1);
    EXPECT_EQ(rows[2].TimesPlayed, 0);
    EXPECT_EQ(TimesPlayed(FileOf("b")), 1);
    EXPECT_EQ(TimesPlayed(FileOf("c")), 1);
    EXPECT_EQ(TimesPlayed(FileOf("r")), 0);
    EXPECT_TRUE(Shown().randomPick);
}

// With no refill mode on, the end of the last song stops playing and puts the displays back to
// their idle values instead of loading anything.
TEST_F(SongEndTest, EndOfQueueClearsTheNowPlayingDisplays)
{
    Queue({"a"});
    SongDone(0);
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_FALSE(gblnPlaying);
    EXPECT_TRUE(audio.CallsOf("LoadSoundFast").isEmpty());
    EXPECT_FALSE(Shown().hasSong);
    EXPECT_EQ(Shown().queueTime, QStringLiteral("0:00"));
    EXPECT_EQ(Shown().queueSeconds, 0);
    EXPECT_EQ(gsngAutoDJIdle, 0.0f);
}

TEST_F(SongEndTest, NextSongOnAnEmptyQueueStartsNothing)
{
    NextSong();
    EXPECT_TRUE(QueueEntries().empty());
    // Not even a stop or a volume call reaches the audio, yet the displays are still reset:
    // hasSong was true after SetUp.
    EXPECT_TRUE(audio.Calls().isEmpty());
    EXPECT_FALSE(Shown().hasSong);
}

TEST_F(SongEndTest, CrossfadedSongEndLeavesTheIncomingSongPlaying)
{
    Queue({"a", "b"});
    options.Set(gblnCrossFade, true);
    audio.SetStatus(0, AudioControl::StatusPlaying);
    // Puts the players where a crossfade has them, with b already sounding on player 1 while a
    // runs out on player 0. The calls are cleared so that this load is not taken for one made at
    // the song end.
    audio.LoadSoundFast(1, FileOf("b"));
    audio.PlaySound(1);
    audio.ClearCalls();
    audio.FinishSong(0);
    EXPECT_EQ(QueueFiles(), QStringList{FileOf("b")});
    EXPECT_EQ(audio.CallsOf("StopSound"), QStringList{"StopSound(0)"});
    // Loading b again would start it from the beginning in the middle of the fade. The end of a
    // therefore stops player 0 alone and leaves player 1 as it is.
    EXPECT_TRUE(audio.CallsOf("LoadSoundFast").isEmpty());
    EXPECT_EQ(audio.State(1).status, AudioControl::StatusPlaying);
    EXPECT_EQ(audio.CallsOf("SetPlayerVolume").mid(2),
              (QStringList{"SetPlayerVolume(0,50)", "SetPlayerVolume(1,50)"}));
    RunPending();
    // The start of b is recorded although nothing was loaded at this song end.
    EXPECT_EQ(HistoryRows().size(), 1u);
}

TEST_F(SongEndTest, SkipNeverCrossfadesAndRestoresTheSetting)
{
    Queue({"a", "b"});
    options.Set(gblnCrossFade, true);
    audio.SetStatus(0, AudioControl::StatusPlaying);
    audio.SetStatus(1, AudioControl::StatusPlaying);
    // Both players sound when the skip comes, so both must be stopped before b is loaded into
    // player 0. The crossfade option is on again afterwards, so a skip does not change the user's
    // setting.
    TheQueuePlayer().Skip();
    EXPECT_TRUE(gblnCrossFade);
    EXPECT_EQ(audio.CallsOf("StopSound").mid(0, 2), (QStringList{"StopSound(0)", "StopSound(1)"}));
    EXPECT_EQ(audio.CallsOf("LoadSoundFast"), QStringList{"LoadSoundFast(0," + FileOf("b") + ")"});
    EXPECT_EQ(gdblNowPlayingIdle, 0.0);
}

TEST_F(SongEndTest, SkipInRandomModeWithShowUpNextQueuesAnUpNextSong)
{
    Queue({"a", "b"});
    gblnRandomMode = true;
    options.Set(gblnShowUpNext, true);
    TheQueuePlayer().Skip();
    // A skip refills by the same rule as a natural end: [a, b] becomes [b], then [b, r].
    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("b"), FileOf("r")}));
    EXPECT_TRUE(ThePlayQueue().NextIsRandomPick());
}

TEST_F(SongEndTest, VideoEndTickEndsTheVideoAtItsEnd)
{
    // A clip that is there but holds nothing the video object can play.
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.mpg"));
    QFile junk(clip);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly) && junk.write("no video") > 0);
    junk.close();
    Queue({"a", "b"});
    // The entry is made by name first and then pointed at the clip, which is not in the library;
    // the head now goes the video way when played.
    EditQueue([&](std::vector<QueueEntry>& q) { q[0].FileName = clip; });
    PlayQueueHead();
    ASSERT_FALSE(gobjVideoFullScreen.isNull());
    EXPECT_TRUE(ThePlaybackController().tmrVideo.isActive());
    // A file that cannot play stands at its end: the tick moves on.
    VideoEndTick();
    EXPECT_EQ(QueueFiles(), QStringList{FileOf("b")});
    EXPECT_TRUE(audio.CallsOf("StopSound").contains("StopSound(0)"));
    RunPending();
    // The single row belongs to b, so the clip itself left none in the history.
    EXPECT_TRUE(HistoryRows().size() == 1u && HistoryRows()[0].FileName == FileOf("b"));
}

} // namespace
