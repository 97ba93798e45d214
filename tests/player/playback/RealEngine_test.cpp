// The engine on the real audio control over a clock-paced fakesink: two
// short MP3s crossfade, the queue advances without restarting the
// incoming song, and both plays are recorded; then a broken file in the
// queue is passed over.
#include "player/playback/PlaybackEngine.h"
#include "player/playback/frmFullScreenVideo.h"
#include "tests/player/playback/PlaybackTestSupport.h"
#include "tests/support/EventWait.h"
#include "tests/support/MediaFixtures.h"

#include <QTemporaryDir>

using namespace playbacktest;

namespace {

// Runs the engine in real time on generated files, so the tests wait for a state with a time limit
// instead of ending songs by hand as the tests on the fake do.
class RealEngineTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        m_previousSink = qgetenv("VELMORA_AUDIO_SINK");
        // Set before InitDJSystem so that the players find it when they are set up. Without
        // sync=true a fakesink takes data as fast as it comes, and a two-second song would be over
        // almost at once.
        qputenv("VELMORA_AUDIO_SINK", "fakesink sync=true");
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(control.InitDJSystem(2), AudioControl::Ok);
        control.setScaleUnits(AudioControl::ScaleSeconds);
    }
    void TearDown() override
    {
        // The controller is shared beyond this fixture, so crossfading is switched off again; both
        // players are stopped while the control still exists.
        ThePlaybackController().SetCrossfadeEnabled(false);
        control.StopSound(0);
        control.StopSound(1);
        qputenv("VELMORA_AUDIO_SINK", m_previousSink);
        PlaybackTest::TearDown();
    }
    // Makes the file, its library row and a queue entry under one path, so that plays can be
    // counted on the row. The entry is only returned; the caller queues it. A function that
    // returns a value cannot use ASSERT, hence EXPECT.
    QueueEntry Add(const QString& name, double seconds)
    {
        const QString path = dir.filePath(name + QStringLiteral(".mp3"));
        EXPECT_TRUE(testsupport::MakeMp3(path, seconds));
        testsupport::FixtureSong song = SongFor(name);
        song.FileName = path;
        EXPECT_TRUE(library.Add(song));
        QueueEntry entry = Entry(name);
        entry.FileName = path;
        return entry;
    }

    QTemporaryDir dir;
    AudioControl control;
    // Declared after the control it points to, so it is destroyed first.
    playertest::ScopedAudioControl controlInPlace{&control}; // in place of the fixture's fake
    QByteArray m_previousSink;
};

TEST_F(RealEngineTest, TwoSongsCrossfadeAndTheQueueAdvances)
{
    SetQueue({Add(QStringLiteral("first"), 2.0), Add(QStringLiteral("second"), 2.0)});
    // Copied now, because this song moves from index 1 to 0 once the first one leaves.
    const QString second = QueueEntries()[1].FileName;
    options.Set(gblnCrossFade, true);
    options.Set(gintCrossFadeSeconds, 2);
    ThePlaybackController().SetCrossfadeEnabled(true);

    PlayQueueHead();
    ASSERT_EQ(control.GetPlayerStatus(0), AudioControl::StatusPlaying);
    // The fade starts the second song on player 1 before the first ends.
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return control.GetPlayerStatus(1) == AudioControl::StatusPlaying; }, 5000));
    // During the fade both songs sound and both are still queued; the head leaves only when the
    // first song is done.
    EXPECT_EQ(QueueEntries().size(), 2u);
    ASSERT_TRUE(testsupport::WaitUntil([] { return QueueEntries().size() == 1; }, 5000));
    EXPECT_EQ(QueueEntries()[0].FileName, second);
    EXPECT_EQ(control.GetPlayerStatus(1), AudioControl::StatusPlaying); // not restarted on player 0
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusStopped);
    EXPECT_EQ(control.GetPlayerVolume(1), 50);
    // Lets deferred work run before the history is read.
    RunPending();
    const auto rows = HistoryRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].FileName, second);
    EXPECT_EQ(TimesPlayed(second), 1);

    // The last song ends by itself and nothing is left.
    ASSERT_TRUE(testsupport::WaitUntil([] { return QueueEntries().empty(); }, 5000));
    EXPECT_FALSE(gblnPlaying);
}

TEST_F(RealEngineTest, ABrokenFileIsPassedOverWithoutARecord)
{
    const QString broken = dir.filePath(QStringLiteral("broken.mp3"));
    ASSERT_TRUE(testsupport::MakeTextFile(broken));
    QueueEntry bad = Entry(QStringLiteral("broken"));
    bad.FileName = broken;
    SetQueue({bad, Add(QStringLiteral("good"), 1.0)});
    PlayQueueHead();
    // Both conditions are needed: the queue may already be down to one song before the good one
    // has started.
    ASSERT_TRUE(testsupport::WaitUntil([] { return QueueEntries().size() == 1 && gblnPlaying; }, 5000));
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusPlaying);
    RunPending();
    const auto rows = HistoryRows();
    // Only the good song is recorded; the text file under an .mp3 name never counted as a play.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].FileName.endsWith(QStringLiteral("good.mp3")));
}

TEST_F(RealEngineTest, AWavPlaysThroughTheVideoObjectsAndTheVideoTickEndsIt)
{
    const QString wav = dir.filePath(QStringLiteral("clip.wav"));
    ASSERT_TRUE(testsupport::MakeWav(wav, 1.0));
    QueueEntry clip = Entry(QStringLiteral("clip"));
    clip.FileName = wav;
    SetQueue({clip, Add(QStringLiteral("after"), 1.0)});
    options.Set(gblnVideoFullScreen, true);
    options.Set(gblnVideoNowPlaying, true);
    options.Set(gblnVideoArtists, true);
    options.Set(gblnVideoQueue, true);

    PlayQueueHead();
    ASSERT_FALSE(gobjVideoFullScreen.isNull());
    EXPECT_TRUE(gobjVideoFullScreen->HasAudio());
    EXPECT_FALSE(gobjVideoFullScreen->HasVideo());
    EXPECT_EQ(gobjVideoFullScreen->Volume(), -1250); // the slider at 50
    // The clip is opened in four objects, but only the full-screen one follows the volume slider;
    // the other three are held at a far lower volume.
    for (const clsMusic* copy : {gobjVideoNowPlaying.data(), gobjVideoArtists.data(), gobjVideoQueue.data()}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Volume(), -10000);
    }
    EXPECT_FALSE(FullScreenVideoVisible()); // no picture: the window stays hidden
    EXPECT_TRUE(ThePlaybackController().tmrVideo.isActive());
    RunPending();
    EXPECT_EQ(HistoryRows().size(), 1u);
    // The WAV touches neither audio control: the fixture's fake got no calls because the real one
    // replaced it, and player 0 of the real one is idle.
    EXPECT_TRUE(audio.Calls().isEmpty() && control.GetPlayerStatus(0) == AudioControl::StatusStopped);

    // No audio player reports the end of this clip; tmrVideo notices it, the full-screen object is
    // released, and the MP3 behind it starts on player 0 with the timer off.
    ASSERT_TRUE(testsupport::WaitUntil([] { return QueueEntries().size() == 1; }, 5000));
    EXPECT_TRUE(gobjVideoFullScreen.isNull());
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusPlaying);
    EXPECT_FALSE(ThePlaybackController().tmrVideo.isActive());
    RunPending();
    EXPECT_EQ(HistoryRows().size(), 2u);
}

} // namespace
