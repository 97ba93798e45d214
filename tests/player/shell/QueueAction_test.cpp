// The one queue action (QueueSong) over every case the screens meet: the
// kind of pick, whether a song plays, the credits, AutoShuffle and
// crossfade, on the shared recording fake of the audio control under the
// real playback engine.
#include "common/PlayerSettings.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/Credits.h"
#include "player/queue/QueueState.h"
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
};

std::string Name(const Case& c)
{
    const char* kinds[] = {"", "Add", "Top", "PlayNow"};
    const char* credits[] = {"CreditsOff", "EnoughCredits", "TooFewCredits"};
    return std::string(kinds[c.kind]) + (c.playing ? "_Playing_" : "_Idle_") + credits[int(c.credit)] +
           (c.autoShuffle ? "_Shuffle" : "") + (c.crossFade ? "_CrossFade" : "");
}

QStringList Files()
{
    QStringList files;
    for (const QueueEntry& e : gQueue)
        files << e.FileName;
    return files;
}

class QueueActionTest : public QueueTest {
protected:
    void SetUp() override
    {
        QueueTest::SetUp();
        for (const char* title : {"Playing", "Waiting", "Pick"}) {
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
        gQueue.clear();
        AddSongToQueueForTest(files[0]);
        AddSongToQueueForTest(files[1]);
        audio.LoadSoundFast(0, files[0]);
        audio.PlaySound(0);
        gblnPlaying = true;
        audio.ClearCalls();
    }
    void AddSongToQueueForTest(const QString& file)
    {
        QueueEntry e = Entry(QStringLiteral("x"));
        e.FileName = file;
        gQueue.push_back(e);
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
                        cases.push_back({kind, playing, credit, shuffle, crossFade});

    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c));
        gQueue.clear();
        gblnPlaying = false;
        audio.ClearCalls();
        for (int p : {0, 1})
            audio.SetStatus(p, AudioControl::StatusStopped);
        if (c.playing)
            StartPlaying();
        const QStringList before = Files();
        options.Set(gblnCreditMode, c.credit != Credit::Off);
        gintCredits = c.credit == Credit::TooFew ? 0 : 10;
        options.Set(gblnAutoShuffle, c.autoShuffle);
        options.Set(gblnCrossFade, c.crossFade);
        const int price = CreditPrice(c.kind);

        const QueueActionResult result = QueueSong(c.kind, files[2]);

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
        EXPECT_TRUE(Files().contains(files[2]));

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
            EXPECT_EQ(Files(), (QStringList{files[2], files[1]}));
            EXPECT_EQ(result.notice, kAddedToTopText);
            continue;
        }
        EXPECT_FALSE(result.playedNow);
        EXPECT_TRUE(audio.CallsOf("LoadSoundFast").isEmpty()) << "what plays goes on";
        EXPECT_EQ(Files().front(), files[0]);
        if (c.kind == kChargeTop) {
            EXPECT_EQ(Files(), (QStringList{files[0], files[2], files[1]}));
            EXPECT_EQ(result.notice, kAddedToTopText);
        } else {
            QStringList waiting = Files().mid(1);
            std::sort(waiting.begin(), waiting.end());
            QStringList expected{files[1], files[2]};
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(waiting, expected);
            if (!c.autoShuffle)
                EXPECT_EQ(Files(), (QStringList{files[0], files[1], files[2]}));
            EXPECT_EQ(result.notice, kAddedToQueueText);
        }
    }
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
