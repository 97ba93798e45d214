// The crossfade tick: when the incoming song starts, the volumes second by
// second, the cases that must not fade, and a queue change while the next
// song fades in.
#include "player/playback/Crossfade.h"
#include "player/playback/PlaybackEngine.h"
#include "player/queue/QueueCommands.h"
#include "player/queue/QueueShuffle.h"
#include "player/queue/QueueStore.h"
#include "player/shell/QueueAction.h"
#include "tests/player/playback/PlaybackTestSupport.h"

#include <functional>

using namespace playbacktest;

namespace {

class CrossfadeTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        ASSERT_TRUE(library.Add({SongFor(QStringLiteral("a")), SongFor(QStringLiteral("b")),
                                 SongFor(QStringLiteral("r"))}));
        options.Set(gblnCrossFade, true);
        options.Set(gintCrossFadeSeconds, 5);
        audio.SetFileDuration(FileOf("a"), 215400);
    }

    // Player 0 plays "a" at a whole-second position.
    void At(int seconds)
    {
        audio.SetPositionMs(0, qint64(seconds) * 1000 + 300);
        audio.ClearCalls();
        CrossfadeTick();
    }
    void StartA()
    {
        audio.LoadSoundFast(0, FileOf("a"));
        audio.PlaySound(0);
    }
};

TEST(CrossfadeRules, StepRoundsHalvesToEven)
{
    EXPECT_EQ(CrossfadeStep(50, 10), 5);
    EXPECT_EQ(CrossfadeStep(55, 10), 6);
    EXPECT_EQ(CrossfadeStep(45, 10), 4);
    EXPECT_EQ(CrossfadeStep(50, 5), 10);
    EXPECT_EQ(CrossfadeStep(50, 0), 0);
    EXPECT_EQ(CrossfadeStep(50, -3), 0);
}

TEST(CrossfadeRules, VolumesStayWithinRange)
{
    EXPECT_EQ(CrossfadeVolumes(4.4, 10, 50).outgoing, 40);
    EXPECT_EQ(CrossfadeVolumes(4.4, 10, 50).incoming, 10);
    EXPECT_EQ(CrossfadeVolumes(10, 6, 55).outgoing, 60);
    EXPECT_EQ(CrossfadeVolumes(10, 6, 55).incoming, 0);   // -5 before the clamp
    EXPECT_EQ(CrossfadeVolumes(-0.8, 10, 50).outgoing, 0); // past the end
    EXPECT_EQ(CrossfadeVolumes(-0.8, 10, 50).incoming, 50);
    EXPECT_EQ(CrossfadeVolumes(30, 10, 100).outgoing, 100);
}

TEST_F(CrossfadeTest, TimelineOfA215400MillisecondSong)
{
    Queue({"a", "b"});
    StartA();
    At(209);
    EXPECT_TRUE(audio.Calls().isEmpty());
    At(210); // 5.4 s left
    EXPECT_TRUE(audio.Calls().isEmpty());
    At(211); // 4.4 s left: the next song starts silent on player 1
    EXPECT_EQ(audio.Calls(), (QStringList{"SetPlayerVolume(1,0)", "LoadSoundFast(1," + FileOf("b") + ")",
                                          "PlaySound(1)", "SetPlayerVolume(0,40)", "SetPlayerVolume(1,10)"}));
    EXPECT_TRUE(gblnPlaying);
    const std::pair<int, QStringList> later[] = {
        {212, {"SetPlayerVolume(0,30)", "SetPlayerVolume(1,20)"}},
        {213, {"SetPlayerVolume(0,20)", "SetPlayerVolume(1,30)"}},
        {214, {"SetPlayerVolume(0,10)", "SetPlayerVolume(1,40)"}},
        {215, {"SetPlayerVolume(0,0)", "SetPlayerVolume(1,50)"}},
    };
    for (const auto& [second, calls] : later) {
        At(second);
        EXPECT_EQ(audio.Calls(), calls) << second;
    }
    EXPECT_EQ(gintFadeVolumePlayer0, 0);
    EXPECT_EQ(gintFadeVolumePlayer1, 50);
}

TEST_F(CrossfadeTest, SongOnPlayerOneHandsOverToPlayerZero)
{
    Queue({"b", "a"});
    audio.SetFileDuration(FileOf("b"), 100000);
    audio.LoadSoundFast(1, FileOf("b"));
    audio.PlaySound(1);
    audio.SetPositionMs(1, 97000);
    audio.ClearCalls();
    CrossfadeTick();
    EXPECT_EQ(audio.Calls(), (QStringList{"SetPlayerVolume(0,0)", "LoadSoundFast(0," + FileOf("a") + ")",
                                          "PlaySound(0)", "SetPlayerVolume(1,30)", "SetPlayerVolume(0,20)"}));
}

TEST_F(CrossfadeTest, NoFadeWhenTheNextEntryIsNotMp3)
{
    Queue({"a"});
    ThePlayQueue().Append(Entry(QStringLiteral("clip"), QStringLiteral("wma")));
    StartA();
    At(213);
    EXPECT_TRUE(audio.Calls().isEmpty());
}

TEST_F(CrossfadeTest, LastSongFadesOutWithoutStartingAnything)
{
    Queue({"a"});
    StartA();
    At(213);
    EXPECT_EQ(audio.Calls(), (QStringList{"SetPlayerVolume(1,0)", "SetPlayerVolume(0,20)", "SetPlayerVolume(1,30)"}));
    EXPECT_EQ(QueueEntries().size(), 1u);
}

TEST_F(CrossfadeTest, LastSongInRandomModeQueuesAndStartsARandomSong)
{
    Queue({"a"});
    List1 = {RowFor(QStringLiteral("r"))};
    gblnRandomMode = true;
    StartA();
    At(213);
    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("a"), FileOf("r")}));
    EXPECT_TRUE(audio.Calls().contains("LoadSoundFast(1," + FileOf("r") + ")"));
    EXPECT_TRUE(gblnAutoPicked);
}

TEST_F(CrossfadeTest, MutedStartsTheIncomingSongButSendsNoFadeVolumes)
{
    Queue({"a", "b"});
    gblnMuted = true;
    StartA();
    At(212);
    EXPECT_EQ(audio.Calls(), (QStringList{"SetPlayerVolume(1,0)", "LoadSoundFast(1," + FileOf("b") + ")",
                                          "PlaySound(1)"}));
}

TEST_F(CrossfadeTest, NoFadeLengthMeansNoCrossfade)
{
    Queue({"a", "b"});
    StartA();
    for (int seconds : {0, -2}) {
        options.Set(gintCrossFadeSeconds, seconds);
        At(215);
        EXPECT_TRUE(audio.Calls().isEmpty()) << seconds;
    }
}

TEST_F(CrossfadeTest, AnIncomingFileThatWillNotLoadIsTriedOncePerFade)
{
    Queue({"a", "b"});
    audio.FailLoad(FileOf("b"));
    StartA();
    At(212);
    At(213);
    EXPECT_TRUE(audio.CallsOf("LoadSoundFast").isEmpty());
    EXPECT_EQ(audio.State(1).status, AudioControl::StatusStopped);
}

TEST_F(CrossfadeTest, FullFadeThroughTheSongEndPlaysOnWithoutARestart)
{
    Queue({"a", "b"});
    PlayQueueHead();
    audio.SetDurationMs(0, 215400);
    for (int second = 205; second <= 215; ++second)
        At(second);
    audio.ClearCalls();
    audio.FinishSong(0);
    EXPECT_EQ(QueueFiles(), QStringList{FileOf("b")});
    EXPECT_TRUE(audio.CallsOf("LoadSoundFast").isEmpty());
    EXPECT_EQ(audio.State(1).status, AudioControl::StatusPlaying);
    EXPECT_EQ(audio.State(1).volume, 50);
    RunPending();
    EXPECT_EQ(HistoryRows().size(), 2u);
}

// Every command that changes the queue while "b" fades in under "a": the
// song heard after the fade is entry 0, each song is heard and recorded
// once, and the queue's order after the change is the order of play.
TEST_F(CrossfadeTest, AQueueChangeDuringTheFadePlaysTheNewHead)
{
    ASSERT_TRUE(library.Add({SongFor(QStringLiteral("c")), SongFor(QStringLiteral("d")),
                             SongFor(QStringLiteral("e"))}));
    struct Case {
        const char* name;
        std::function<void()> change;
        QStringList heard; // empty: the queue's order right after the change
    };
    const auto files = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* name : names)
            out << FileOf(QLatin1String(name));
        return out;
    };
    const Case cases[] = {
        // ADD SONG TO TOP OF QUEUE and the search results' PLAY NEXT.
        {"add to top", [] { ASSERT_TRUE(QueueSong(kChargeTop, FileOf("d")).queued); }, files({"a", "d", "b", "c", "e"})},
        {"UP", [] { ASSERT_TRUE(MoveEntryUp(2)); }, files({"a", "c", "b", "e"})},
        {"DOWN", [] { ASSERT_TRUE(MoveEntryDown(1)); }, files({"a", "c", "b", "e"})},
        {"REMOVE", [] { ASSERT_TRUE(RemoveEntry(1)); }, files({"a", "c", "e"})},
        {"Clear", [] { ClearWaitingEntries(); }, files({"a"})},
        {"Shuffle",
         [] {
             for (int i = 0; i < 60 && QueueEntries()[1].FileName == FileOf("b"); ++i)
                 ShuffleQueue();
             ASSERT_NE(QueueEntries()[1].FileName, FileOf("b"));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int p : {0, 1})
            audio.StopSound(p);
        ClearQueue();
        Queue({"a", "b", "c", "e"});
        for (const char* name : {"a", "b", "c", "d", "e"})
            audio.SetFileDuration(FileOf(QLatin1String(name)), 24000);
        PlayQueueHead();
        At(20); // 4 s left: "b" fades in on player 1
        ASSERT_EQ(audio.State(1).file, FileOf("b"));
        ASSERT_EQ(audio.State(1).status, AudioControl::StatusPlaying);

        c.change();
        const QStringList heard = c.heard.isEmpty() ? QueueFiles() : c.heard;
        if (QueueEntries().size() >= 2)
            EXPECT_EQ(audio.PreparedSound(), QueueEntries()[1].FileName) << "the new entry 1 readied at once";
        At(21);
        // The fade goes on with the new entry 1, or the song fades out alone.
        if (QueueEntries().size() >= 2) {
            EXPECT_EQ(audio.State(1).file, QueueEntries()[1].FileName);
            EXPECT_EQ(audio.State(1).status, AudioControl::StatusPlaying);
        } else {
            EXPECT_EQ(audio.State(1).status, AudioControl::StatusStopped);
        }

        // Each song to its end; what sounds is always the head.
        QStringList played{FileOf("a")};
        audio.FinishSong(0);
        for (int guard = 0; guard < 6; ++guard) {
            const int sounding = audio.GetPlayerStatus(0) == AudioControl::StatusPlaying   ? 0
                                 : audio.GetPlayerStatus(1) == AudioControl::StatusPlaying ? 1
                                                                                           : -1;
            if (sounding < 0)
                break;
            if (QueueEntries().empty()) {
                ADD_FAILURE() << "a song sounds that the queue no longer holds";
                break;
            }
            EXPECT_EQ(audio.State(sounding).file, QueueEntries().front().FileName) << "the song heard is the one shown";
            played << audio.State(sounding).file;
            audio.FinishSong(sounding);
        }
        EXPECT_TRUE(QueueEntries().empty());
        EXPECT_EQ(played, heard);
        RunPending();
        EXPECT_EQ(HistoryFiles(), heard) << "each song recorded once, as it sounded";
        ASSERT_TRUE(CommandDatabase(QStringLiteral("DELETE FROM History"), Db::Libraries).Ok());
    }
}

// Random mode's pick that fades in gives way to a patron's pick as it does
// outside a fade: it stops and leaves the queue, wherever the pick goes.
TEST_F(CrossfadeTest, ARandomPickFadingInGivesWayToAPatronsPick)
{
    ASSERT_TRUE(library.Add(SongFor(QStringLiteral("d"))));
    for (int kind : {kChargeAdd, kChargeTop}) {
        SCOPED_TRACE(kind);
        for (int p : {0, 1})
            audio.StopSound(p);
        Queue({"a"});
        QueueEntry pick = Entry(QStringLiteral("r"));
        pick.AutoPicked = pick.RandomUpNext = true;
        EditQueue([&](std::vector<QueueEntry>& q) { q.push_back(pick); });
        for (const char* name : {"a", "r", "d"})
            audio.SetFileDuration(FileOf(QLatin1String(name)), 24000);
        PlayQueueHead();
        At(20); // the pick fades in on player 1
        ASSERT_EQ(audio.State(1).file, FileOf("r"));
        ASSERT_EQ(audio.State(1).status, AudioControl::StatusPlaying);

        ASSERT_TRUE(QueueSong(kind, FileOf("d")).queued);
        EXPECT_EQ(QueueFiles(), (QStringList{FileOf("a"), FileOf("d")}));
        EXPECT_EQ(audio.State(1).status, AudioControl::StatusStopped) << "the pick is heard no more";
        At(21);
        EXPECT_EQ(audio.State(1).file, FileOf("d"));
        EXPECT_EQ(audio.State(1).status, AudioControl::StatusPlaying);
        ClearQueue();
    }
}

// PLAY NOW!! in a fade is one change of the queue: the pick is loaded once,
// to play, and only the song after it is readied.
TEST_F(CrossfadeTest, PlayNowInAFadeLoadsThePickOnce)
{
    ASSERT_TRUE(library.Add(SongFor(QStringLiteral("d"))));
    Queue({"a", "b"});
    for (const char* name : {"a", "b", "d"})
        audio.SetFileDuration(FileOf(QLatin1String(name)), 24000);
    PlayQueueHead();
    At(20);
    ASSERT_EQ(audio.State(1).file, FileOf("b"));
    audio.ClearCalls();
    const int readied = int(audio.PreparedSounds().size());

    ASSERT_TRUE(QueueSong(kChargePlayNow, FileOf("d")).playedNow);
    RunPending();
    EXPECT_EQ(audio.CallsOf("LoadSoundFast"), QStringList{"LoadSoundFast(0," + FileOf("d") + ")"});
    EXPECT_FALSE(audio.PreparedSounds().mid(readied).contains(FileOf("d"))) << "the pick is not readied as next";
    EXPECT_EQ(audio.PreparedSound(), FileOf("b"));
    EXPECT_EQ(QueueFiles(), (QStringList{FileOf("d"), FileOf("b")}));
}

// A change that leaves entry 1 in place stops nothing: not a pick appended
// behind it, nor one removed, also when the head was restarted in the fade
// and has played less than the song fading in.
TEST_F(CrossfadeTest, AChangeThatKeepsEntryOneStopsNothing)
{
    Queue({"a", "b", "r"});
    StartA();
    audio.LoadSoundFast(1, FileOf("b"));
    audio.PlaySound(1);
    for (const int headSecond : {211, 0}) {
        SCOPED_TRACE(headSecond);
        audio.SetPositionMs(0, qint64(headSecond) * 1000);
        audio.SetPositionMs(1, 3000);
        audio.ClearCalls();
        ThePlayQueue().Append(Entry(QStringLiteral("c")));
        ASSERT_TRUE(ThePlayQueue().Remove(2));
        EXPECT_TRUE(audio.CallsOf("StopSound").isEmpty());
        EXPECT_EQ(audio.State(0).status, AudioControl::StatusPlaying);
        EXPECT_EQ(audio.State(1).status, AudioControl::StatusPlaying);
    }
}

} // namespace
