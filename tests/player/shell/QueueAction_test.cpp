// The one queue action (QueueSong) over every case the screens meet: the
// kind of pick, whether a song plays, the credits, AutoShuffle and
// crossfade, on the shared recording fake of the audio control under the
// real playback engine.
#include "common/PlayerSettings.h"
#include "player/base/ScreenInterface.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackScreens.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/Credits.h"
#include "player/queue/QueueState.h"
#include "player/queue/QueueStore.h"
#include "player/shell/QueueAction.h"
#include "player/shell/modMDIHost.h"
#include "tests/player/queue/QueueTestSupport.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

using namespace queuetest;

namespace {

enum class Credit { Off, Enough, TooFew };

struct Case {
    int kind;
    bool playing;
    Credit credit;
    bool autoShuffle;
    bool crossFade;
    bool randomUpNext; // entry 1 is random mode's pre-pick
    ShuffleRule rule;  // the screen's: only the album page's ADD shuffles
};

std::string Name(const Case& c)
{
    const char* kinds[] = {"", "Add", "Top", "PlayNow"};
    const char* credits[] = {"CreditsOff", "EnoughCredits", "TooFewCredits"};
    return std::string(kinds[c.kind]) + (c.playing ? "_Playing_" : "_Idle_") + credits[int(c.credit)] +
           (c.autoShuffle ? "_Shuffle" : "") + (c.crossFade ? "_CrossFade" : "") +
           (c.randomUpNext ? "_RandomUpNext" : "") + (c.rule == ShuffleRule::Never ? "_NeverShuffles" : "");
}

QStringList Files()
{
    QStringList files;
    for (const QueueEntry& e : QueueEntries())
        files << e.FileName;
    return files;
}

class QueueActionTest : public QueueTest {
protected:
    void SetUp() override
    {
        QueueTest::SetUp();
        for (const char* title : {"Playing", "Waiting", "Pick", "Random"}) {
            auto song = testsupport::Song(QStringLiteral("Band"), QLatin1String(title), QStringLiteral("Album"));
            ASSERT_TRUE(library.Add(song));
            files << song.FileName;
        }
        NowPlaying().Update([](NowPlayingState& s) { s.volume = 40.5; });
    }
    void TearDown() override
    {
        gblnMuted = false;
        gintCredits = 0;
        // The "not enough credits" pop-up, when one came.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmInsufficientCredits"))
                w->close();
        QueueTest::TearDown();
    }
    // The queue as a playing song leaves it: the song playing and one
    // waiting, player 0 sounding.
    void StartPlaying()
    {
        ClearQueue();
        AddSongToQueueForTest(files[0]);
        AddSongToQueueForTest(files[1]);
        audio.LoadSoundFast(0, files[0]);
        audio.PlaySound(0);
        gblnPlaying = true;
        audio.ClearCalls();
    }
    void AddSongToQueueForTest(const QString& file, bool randomUpNext = false)
    {
        QueueEntry e = Entry(QStringLiteral("x"));
        e.FileName = file;
        e.AutoPicked = e.RandomUpNext = randomUpNext;
        ThePlayQueue().Append(e);
    }

    QStringList files;
};

} // namespace

TEST_F(QueueActionTest, EveryKindPlayingCreditShuffleAndCrossfadeCase)
{
    std::vector<Case> cases;
    for (int kind : {kChargeAdd, kChargeTop, kChargePlayNow})
        for (bool playing : {false, true})
            for (Credit credit : {Credit::Off, Credit::Enough, Credit::TooFew})
                for (bool shuffle : {false, true})
                    for (bool crossFade : {false, true})
                        for (bool randomUpNext : {false, true})
                            for (ShuffleRule rule : {ShuffleRule::AutoShuffleAfterAdd, ShuffleRule::Never})
                                if (playing || !randomUpNext)
                                    cases.push_back({kind, playing, credit, shuffle, crossFade, randomUpNext, rule});

    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c));
        ClearQueue();
        gblnPlaying = false;
        audio.ClearCalls();
        for (int p : {0, 1})
            audio.SetStatus(p, AudioControl::StatusStopped);
        if (c.playing)
            StartPlaying();
        if (c.randomUpNext) {
            // The pre-pick waits alone behind the song playing.
            ThePlayQueue().Remove(1);
            AddSongToQueueForTest(files[3], true);
        }
        const QStringList before = Files();
        options.Set(gblnCreditMode, c.credit != Credit::Off);
        gintCredits = c.credit == Credit::TooFew ? 0 : 10;
        options.Set(gblnAutoShuffle, c.autoShuffle);
        options.Set(gblnCrossFade, c.crossFade);
        const int price = CreditPrice(c.kind);

        const QueueActionResult result = QueueSong(c.kind, files[2], c.rule);

        // Crossfade is as it was, whatever happened.
        EXPECT_EQ(gblnCrossFade, c.crossFade);
        if (c.credit == Credit::TooFew) {
            EXPECT_FALSE(result.queued);
            EXPECT_EQ(Files(), before);
            EXPECT_EQ(gintCredits, 0);
            EXPECT_TRUE(audio.CallsOf("LoadSoundFast").isEmpty());
            continue;
        }
        ASSERT_TRUE(result.queued);
        EXPECT_EQ(gintCredits, c.credit == Credit::Enough ? 10 - price : 10);
        // The entry keeps what the pick cost, to give it back if its song is gone.
        for (const QueueEntry& entry : QueueEntries())
            if (entry.FileName == files[2])
                EXPECT_EQ(entry.Credits, c.credit == Credit::Enough ? price : 0);
        EXPECT_TRUE(Files().contains(files[2]));
        EXPECT_FALSE(Files().contains(files[3])) << "a patron's pick replaces the random pre-pick";

        if (!c.playing) {
            // Into an empty queue every kind acts like PLAY: the pick plays.
            EXPECT_EQ(Files(), QStringList{files[2]});
            EXPECT_TRUE(result.started);
            EXPECT_FALSE(result.playedNow);
            EXPECT_EQ(audio.CallsOf("LoadSoundFast"), QStringList{"LoadSoundFast(0," + files[2] + ")"});
            EXPECT_TRUE(gblnPlaying);
            // Both players at the slider's value, rounded half to even.
            EXPECT_TRUE(audio.Calls().contains("SetPlayerVolume(0,40)"));
            EXPECT_TRUE(result.notice.isEmpty()) << "the only song queued needs no notice";
            continue;
        }
        EXPECT_FALSE(result.started);
        if (c.kind == kChargePlayNow) {
            // The song that sounded stops and the pick plays at once.
            EXPECT_TRUE(result.playedNow);
            EXPECT_TRUE(audio.Calls().contains("StopSound(0)"));
            EXPECT_EQ(audio.CallsOf("LoadSoundFast"), QStringList{"LoadSoundFast(0," + files[2] + ")"});
            EXPECT_EQ(Files(), c.randomUpNext ? QStringList{files[2]} : (QStringList{files[2], files[1]}));
            EXPECT_EQ(result.notice, c.randomUpNext ? QString() : kAddedToTopText);
            continue;
        }
        EXPECT_FALSE(result.playedNow);
        EXPECT_TRUE(audio.CallsOf("LoadSoundFast").isEmpty()) << "what plays goes on";
        EXPECT_EQ(Files().front(), files[0]);
        if (c.randomUpNext) {
            EXPECT_EQ(Files(), (QStringList{files[0], files[2]}));
            EXPECT_EQ(result.notice, c.kind == kChargeTop ? kAddedToTopText : kAddedToQueueText);
        } else if (c.kind == kChargeTop) {
            EXPECT_EQ(Files(), (QStringList{files[0], files[2], files[1]}));
            EXPECT_EQ(result.notice, kAddedToTopText);
        } else {
            QStringList waitingNow = Files().mid(1);
            std::sort(waitingNow.begin(), waitingNow.end());
            QStringList expected{files[1], files[2]};
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(waitingNow, expected);
            if (!c.autoShuffle || c.rule == ShuffleRule::Never)
                EXPECT_EQ(Files(), (QStringList{files[0], files[1], files[2]}));
            EXPECT_EQ(result.notice, kAddedToQueueText);
        }
    }
}

// Whatever listens while PLAY NOW!! starts the pick sees the operator's
// crossfade option: the cut is a value handed to the start, not the option
// switched off for a moment.
TEST_F(QueueActionTest, PlayNowCutsWithoutTouchingTheCrossfadeOption)
{
    StartPlaying();
    options.Set(gblnCrossFade, true);
    // Under crossfade the fade may have started the next entry on player 1.
    audio.SetStatus(1, AudioControl::StatusPlaying);
    // The now-playing displays are told while the start runs.
    std::vector<bool> crossFadeSeen;
    QObject watcher;
    QObject::connect(&NowPlaying(), &NowPlayingModel::changed, &watcher,
                     [&] { crossFadeSeen.push_back(gblnCrossFade); });

    const QueueActionResult result = QueueSong(kChargePlayNow, files[2]);

    ASSERT_TRUE(result.playedNow);
    ASSERT_FALSE(crossFadeSeen.empty());
    EXPECT_TRUE(std::all_of(crossFadeSeen.begin(), crossFadeSeen.end(), [](bool on) { return on; }));
    EXPECT_TRUE(audio.Calls().contains("StopSound(1)"));
    EXPECT_EQ(audio.CallsOf("LoadSoundFast"), QStringList{"LoadSoundFast(0," + files[2] + ")"});
}

TEST_F(QueueActionTest, ADuplicateIsRefusedAndNothingIsCharged)
{
    StartPlaying();
    options.Set(gblnAllowRepeats, false);
    options.Set(gblnCreditMode, true);
    gintCredits = 5;
    const QueueActionResult result = QueueSong(kChargeAdd, files[1]);
    EXPECT_FALSE(result.queued);
    EXPECT_EQ(gintCredits, 5);
    EXPECT_EQ(Files(), (QStringList{files[0], files[1]}));
}

TEST_F(QueueActionTest, AFullQueueRefusesEveryPickWithItsMessageAndChargesNothing)
{
    StartPlaying();
    options.Set(gblnCreditMode, true);
    while (int(QueueEntries().size()) < kQueueCapacity)
        ThePlayQueue().Append(Entry(QStringLiteral("w%1").arg(QueueEntries().size())));
    for (int kind : {kChargeAdd, kChargeTop, kChargePlayNow}) {
        SCOPED_TRACE(kind);
        reports.reports.clear();
        gintCredits = 5;
        EXPECT_FALSE(QueueSong(kind, files[2]).queued);
        EXPECT_EQ(gintCredits, 5);
        EXPECT_EQ(int(QueueEntries().size()), kQueueCapacity);
        EXPECT_EQ(QueueEntries()[0].FileName, files[0]);
        ASSERT_EQ(reports.reports.size(), 1u);
        EXPECT_EQ(reports.reports[0].title, "Queue Full");
        EXPECT_TRUE(reports.reports[0].message.startsWith("The queue is full: it holds at most 10,000 songs."));
    }
}

TEST_F(QueueActionTest, AutoShuffleShufflesOnlyWhereTheScreensRuleSaysSo)
{
    options.Set(gblnAutoShuffle, true);
    for (ShuffleRule rule : {ShuffleRule::Never, ShuffleRule::AutoShuffleAfterAdd}) {
        SCOPED_TRACE(rule == ShuffleRule::Never ? "Never" : "AutoShuffleAfterAdd");
        StartPlaying();
        // Ten waiting songs: a shuffle that keeps their order is a chance
        // of one in millions.
        for (int i = 0; i < 9; ++i)
            AddSongToQueueForTest(QStringLiteral("/music/waiting%1.mp3").arg(i));
        QStringList appended = Files();
        appended << files[2];
        ASSERT_TRUE(QueueSong(kChargeAdd, files[2], rule).queued);
        if (rule == ShuffleRule::Never)
            EXPECT_EQ(Files(), appended);
        else
            EXPECT_NE(Files(), appended);
        EXPECT_EQ(Files().front(), files[0]);
    }
}

// A song's end in its steps, with a patron's ADD at each: the charge goes
// only with an entry that stays queued and plays, whatever the end does
// around the add.
TEST_F(QueueActionTest, AnAddAtEveryMomentOfASongsEndIsChargedOnlyWithASongThatPlays)
{
    enum class Moment {
        MidSong,            // the song plays on, one song waiting
        CrossfadeStarted,   // the waiting song already sounds on player 1
        ClearedInCrossfade, // Clear Queue during the fade, then the song ended
        SoundStoppedEndDue, // the sound has stopped, its end not yet handled
        EndedQueueEmpty,    // the end handled, nothing left
        RandomUpNext,       // random mode's pre-pick waits
    };
    const std::pair<Moment, const char*> moments[] = {
        {Moment::MidSong, "MidSong"},
        {Moment::CrossfadeStarted, "CrossfadeStarted"},
        {Moment::ClearedInCrossfade, "ClearedInCrossfade"},
        {Moment::SoundStoppedEndDue, "SoundStoppedEndDue"},
        {Moment::EndedQueueEmpty, "EndedQueueEmpty"},
        {Moment::RandomUpNext, "RandomUpNext"},
    };
    options.Set(gblnCreditMode, true);
    for (const auto& [moment, name] : moments) {
        SCOPED_TRACE(name);
        options.Set(gblnCrossFade, moment == Moment::CrossfadeStarted || moment == Moment::ClearedInCrossfade);
        for (int p : {0, 1})
            audio.StopSound(p);
        StartPlaying();
        switch (moment) {
        case Moment::MidSong:
            break;
        case Moment::CrossfadeStarted:
            audio.LoadSoundFast(1, files[1]);
            audio.PlaySound(1);
            break;
        case Moment::ClearedInCrossfade:
            audio.LoadSoundFast(1, files[1]);
            audio.PlaySound(1);
            ThePlayQueue().ClearWaiting();
            audio.FinishSong(0); // the end runs; the cleared song sounds on
            ASSERT_TRUE(QueueEntries().empty());
            gblnPlaying = true; // as the progress tick sets it for player 1
            break;
        case Moment::SoundStoppedEndDue:
            audio.SetStatus(0, AudioControl::StatusStopped);
            break;
        case Moment::EndedQueueEmpty:
            ThePlayQueue().ClearWaiting();
            audio.FinishSong(0);
            ASSERT_TRUE(QueueEntries().empty());
            break;
        case Moment::RandomUpNext:
            EditQueue([&](std::vector<QueueEntry>& q) {
                q.back().FileName = files[3];
                q.back().AutoPicked = q.back().RandomUpNext = true;
            });
            break;
        }
        gintCredits = 5;
        audio.ClearCalls();

        const QueueActionResult result = QueueSong(kChargeAdd, files[2]);

        ASSERT_TRUE(result.queued);
        EXPECT_EQ(gintCredits, 4);
        // Whatever is still due of the end arrives; then the songs before
        // the pick end.
        for (int guard = 0; guard < 4 && !QueueEntries().empty() && QueueEntries().front().FileName != files[2]; ++guard)
            for (int p : {0, 1})
                if (audio.GetPlayerStatus(p) == AudioControl::StatusPlaying ||
                    (moment == Moment::SoundStoppedEndDue && guard == 0 && p == 0)) {
                    audio.FinishSong(p);
                    break;
                }
        ASSERT_FALSE(QueueEntries().empty()) << "the pick was lost";
        EXPECT_EQ(QueueEntries().front().FileName, files[2]);
        const bool sounding = (audio.State(0).file == files[2] && audio.GetPlayerStatus(0) == AudioControl::StatusPlaying) ||
                              (audio.State(1).file == files[2] && audio.GetPlayerStatus(1) == AudioControl::StatusPlaying);
        EXPECT_TRUE(sounding) << "the pick plays";
        EXPECT_EQ(gintCredits, 4) << "charged once";
    }
}
