// The audio control's contract on real pipelines. The suite runs on
// "fakesink sync=false", so files play far faster than real time; the few
// tests that need a clock switch to a clock-paced fakesink and use files of
// a second or two.
#include "platform/AudioControl.h"
#include "tests/support/EventWait.h"
#include "tests/support/MediaFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using testsupport::WaitUntil;

// Drives AudioControl through loading, playing, pausing, seeking and stopping generated MP3 files,
// and checks results, positions and end signals. The fixture makes the files once for the whole
// suite and gives each test a control with two players. Ends collects the signals, which arrive
// through the event loop: a test waits with WaitDone for the ends it expects, then lets Drain run
// the loop so that a surplus one would show. Tests that need a clock set a RealTimeSink first and
// then build a control of their own. Pump waits for a condition that is never true, so it lasts
// its full time.
void Pump(int ms)
{
    WaitUntil([] { return false; }, ms);
}

// Records every delivery of the control's two end signals.
struct Ends {
    // Both connections have the member context as receiver, so they end with this object and no
    // later signal reaches its lists.
    explicit Ends(AudioControl& control)
    {
        QObject::connect(&control, &AudioControl::SoundDone, &context, [this](int p) { done.push_back(p); });
        QObject::connect(&control, &AudioControl::SoundError, &context, [this](int p, const QString&) { errors.push_back(p); });
    }
    bool WaitDone(size_t count, int timeoutMs = 5000)
    {
        // More ends than asked for also satisfy the wait, which is why tests compare the exact
        // count afterwards. False means the time ran out.
        return WaitUntil([&] { return done.size() >= count; }, timeoutMs);
    }
    QObject context;
    std::vector<int> done;
    std::vector<int> errors;
};

class AudioControlTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The files are shared by its tests, so a test
    // that wants to change or delete one must work on a copy.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        ASSERT_TRUE(testsupport::MakeMp3(File("cbr.mp3"), 2.0));
        ASSERT_TRUE(testsupport::MakeMp3(File("vbr.mp3"), 2.0, true));
        ASSERT_TRUE(testsupport::MakeMp3(File("short.mp3"), 0.5));
        ASSERT_TRUE(testsupport::MakeTruncatedMp3(File("cut.mp3"), 2.0));
        ASSERT_TRUE(testsupport::MakeEmptyFile(File("empty.mp3")));
        ASSERT_TRUE(testsupport::MakeTextFile(File("text.mp3")));
    }
    // Deleting the QTemporaryDir also removes the folder and the files in it.
    static void TearDownTestSuite() { delete dir; }
    static QString File(const char* name) { return dir->filePath(QString::fromLatin1(name)); }

    // The players are numbered 0 and 1, so 2 is the first number that must be refused.
    void SetUp() override { ASSERT_EQ(control.InitDJSystem(2), AudioControl::Ok); }

    // Lets queued deliveries run for a while (nothing should arrive).
    static void Drain(int ms = 150) { Pump(ms); }

    // Static because the suite's set-up and File have no test object to work on. File may be
    // called only between set-up and tear-down, while this points to a folder.
    static inline QTemporaryDir* dir = nullptr;
    AudioControl control;
};

// Switches new players to another output for one test: by default a
// clock-paced silent sink.
class RealTimeSink {
public:
    // The initializer saves the old value before the body overwrites it. The object has to exist
    // before the players it is meant for are made.
    explicit RealTimeSink(const QByteArray& description = "fakesink sync=true") : m_old(qgetenv("VELMORA_AUDIO_SINK"))
    {
        qputenv("VELMORA_AUDIO_SINK", description);
    }
    // Being a destructor, this also puts the old output back when a failed ASSERT leaves the test
    // early, so later tests are not slowed to real time.
    ~RealTimeSink() { qputenv("VELMORA_AUDIO_SINK", m_old); }

private:
    QByteArray m_old;
};

// A plain TEST, because the fixture would already have called InitDJSystem.
TEST(AudioControlBare, BeforeInitEverythingIsStoppedAndRefused)
{
    AudioControl control;
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusStopped);
    EXPECT_EQ(control.PlaySound(0), AudioControl::ErrInvalidPlayer);
    EXPECT_EQ(control.LoadSoundFast(0, "x.mp3"), AudioControl::ErrInvalidPlayer);
    EXPECT_EQ(control.GetCurrentPos(0), 0);
    EXPECT_EQ(control.GetSoundDuration(0), 0);
    EXPECT_NE(control.InitDJSystem(0), AudioControl::Ok);
    // One player too many is refused just as zero players are, and the refusals must not spoil the
    // valid call that follows.
    EXPECT_NE(control.InitDJSystem(AudioControl::kMaxPlayers + 1), AudioControl::Ok);
    EXPECT_EQ(control.InitDJSystem(1), AudioControl::Ok);
    EXPECT_EQ(control.PlayerCount(), 1);
    EXPECT_EQ(control.GetPlayerStatus(1), AudioControl::StatusStopped);   // no such player
    // The same call gave ErrInvalidPlayer above; now the player exists and only its file is
    // lacking.
    EXPECT_EQ(control.PlaySound(0), AudioControl::ErrNotLoaded);
}

TEST_F(AudioControlTest, LoadGivesDurationWithoutPlaying)
{
    Ends ends(control);
    for (const char* name : {"cbr.mp3", "vbr.mp3"}) {
        ASSERT_EQ(control.LoadSoundFast(0, File(name)), AudioControl::Ok) << name;
        EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusStopped) << name;
        // MP3 audio is coded in whole frames, so a file made for 2.0 seconds need not last exactly
        // 2000 ms; 100 ms either way is accepted.
        EXPECT_NEAR(double(control.GetSoundDuration(0)), 2000.0, 100.0) << name;
        EXPECT_EQ(control.GetCurrentPos(0), 0) << name;
        EXPECT_EQ(control.LoadedSound(0), File(name)) << name;
    }
    EXPECT_TRUE(control.LoadedSound(1).isEmpty());
    // The loop has to run before the count is read, otherwise an end still waiting in the queue
    // would go unnoticed.
    Drain();
    EXPECT_EQ(ends.done.size(), 0u);
}

// A length still being read when the next file loads is never taken for
// the new file's.
TEST_F(AudioControlTest, AQuickReloadGivesTheNewFilesLength)
{
    // In the first pair a length left over from cbr.mp3 would read about 2000 instead of 500, far
    // outside the tolerance of 100; the second pair tries the opposite direction. The files of the
    // third pair are equally long, so it shows only that a length is given after the reload.
    const struct {
        const char* first;
        const char* second;
        double secondMs;
    } cases[] = {{"cbr.mp3", "short.mp3", 500.0}, {"short.mp3", "cbr.mp3", 2000.0}, {"cbr.mp3", "vbr.mp3", 2000.0}};
    for (const auto& c : cases) {
        ASSERT_EQ(control.LoadSoundFast(0, File(c.first)), AudioControl::Ok) << c.first;
        ASSERT_EQ(control.LoadSoundFast(0, File(c.second)), AudioControl::Ok) << c.second;
        EXPECT_NEAR(double(control.GetSoundDuration(0)), c.secondMs, 100.0) << c.first << " then " << c.second;
    }
}

TEST_F(AudioControlTest, SoundDoneOnceAtNaturalEndAndRestartAfterIt)
{
    Ends ends(control);
    ASSERT_EQ(control.LoadSoundFast(0, File("short.mp3")), AudioControl::Ok);
    ASSERT_EQ(control.PlaySound(0), AudioControl::Ok);
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusPlaying);
    // No event loop has run since PlaySound, so even a song that has already finished cannot have
    // been reported yet.
    EXPECT_EQ(ends.done.size(), 0u) << "delivered queued, never inside PlaySound";
    ASSERT_TRUE(ends.WaitDone(1));
    Drain();
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(ends.done.size(), 1u);
    EXPECT_EQ(ends.done[0], 0);
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusStopped);
    EXPECT_GT(control.GetSoundDuration(0), 0) << "still loaded after the end";

    // Played again from the start: one more end.
    ASSERT_EQ(control.PlaySound(0), AudioControl::Ok);
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusPlaying);
    ASSERT_TRUE(ends.WaitDone(2));
    Drain();
    EXPECT_EQ(ends.done.size(), 2u);
}

TEST_F(AudioControlTest, StopNeverRaisesSoundDoneAndPlayRestarts)
{
    Ends ends(control);
    ASSERT_EQ(control.LoadSoundFast(0, File("short.mp3")), AudioControl::Ok);
    // At this speed the end may already be queued when the stop comes.
    ASSERT_EQ(control.PlaySound(0), AudioControl::Ok);
    // A plain sleep does not run this thread's event loop, unlike Pump. An end reached meanwhile
    // stays undelivered, and StopSound has to keep it from arriving later.
    QThread::msleep(100);
    EXPECT_EQ(control.StopSound(0), AudioControl::Ok);
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusStopped);
    EXPECT_EQ(control.GetCurrentPos(0), 0);
    Drain();
    EXPECT_EQ(ends.done.size(), 0u);

    ASSERT_EQ(control.PlaySound(0), AudioControl::Ok) << "the file stays loaded";
    // Only the end of the stopped play may be dropped: the new play of the same file must report
    // its own.
    ASSERT_TRUE(ends.WaitDone(1));
    Drain();
    EXPECT_EQ(ends.done.size(), 1u);
}

// The song-end handling stops the player and starts the next song from
// inside the SoundDone handler; every song still ends exactly once.
TEST_F(AudioControlTest, NextSongStartedInsideTheHandlerEndsOnceItself)
{
    // The counter started is the index of the next file. The first load below takes index 0, the
    // first two ends load 1 and 2, and the third end finds started equal to 3 and loads nothing,
    // so three ends are expected.
    const QStringList queue = {File("short.mp3"), File("vbr.mp3"), File("short.mp3")};
    int started = 0;
    std::vector<int> ends;
    // Declared after the variables the handler uses and so destroyed before them; the connection
    // is gone before its captured references are.
    QObject context;
    QObject::connect(&control, &AudioControl::SoundDone, &context, [&](int player) {
        ends.push_back(player);
        // With the two calls that follow, the player that has just ended is stopped twice and
        // player 1 is stopped with nothing loaded. None of this may raise another SoundDone or
        // disturb the next start.
        control.StopSound(player);
        control.StopSound(0);
        control.StopSound(1);
        if (started < queue.size()) {
            control.LoadSoundFast(0, queue.at(started++));
            // The result of the load before it is not looked at; a failed load shows here, as
            // nothing could be played.
            EXPECT_EQ(control.PlaySound(0), AudioControl::Ok);
        }
    });
    ASSERT_EQ(control.LoadSoundFast(0, queue.at(started++)), AudioControl::Ok);
    ASSERT_EQ(control.PlaySound(0), AudioControl::Ok);
    ASSERT_TRUE(WaitUntil([&] { return ends.size() >= size_t(queue.size()); }, 10000));
    Drain();
    // Three zeros check two things at once: the number of ends, and that player 0 reported each of
    // them.
    EXPECT_EQ(ends, std::vector<int>(size_t(queue.size()), 0));
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusStopped);
}

TEST_F(AudioControlTest, TwoPlayersPlayAtOnceWithOwnVolumes)
{
    Ends ends(control);
    ASSERT_EQ(control.LoadSoundFast(0, File("cbr.mp3")), AudioControl::Ok);
    ASSERT_EQ(control.LoadSoundFast(1, File("vbr.mp3")), AudioControl::Ok);
    control.SetPlayerVolume(0, 30);
    control.SetPlayerVolume(1, 80);
    ASSERT_EQ(control.PlaySound(0), AudioControl::Ok);
    ASSERT_EQ(control.PlaySound(1), AudioControl::Ok);
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusPlaying);
    EXPECT_EQ(control.GetPlayerStatus(1), AudioControl::StatusPlaying);
    EXPECT_EQ(control.GetPlayerVolume(0), 30);
    EXPECT_EQ(control.GetPlayerVolume(1), 80);
    // The result can be ignored because the count is asserted after the drain.
    ends.WaitDone(2);
    Drain();
    ASSERT_EQ(ends.done.size(), 2u);
    // Which player finishes first is not fixed. Two ends with different numbers mean one from each
    // player.
    EXPECT_NE(ends.done[0], ends.done[1]);
}

TEST_F(AudioControlTest, VolumeIsClampedToZeroToHundred)
{
    // A volume out of range is no error: -5 is kept as 0 and 140 as 100, and the call still
    // returns Ok. Only a wrong player number is refused.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {1, 1}, {55, 55}, {100, 100}, {140, 100}};
    for (auto [given, kept] : cases) {
        EXPECT_EQ(control.SetPlayerVolume(1, given), AudioControl::Ok);
        EXPECT_EQ(control.GetPlayerVolume(1), kept) << given;
    }
    EXPECT_EQ(control.SetPlayerVolume(2, 50), AudioControl::ErrInvalidPlayer);
}

TEST_F(AudioControlTest, UnplayableFilesAreRefusedWithoutEvents)
{
    Ends ends(control);
    // A file that does not exist, one without content and one that holds text instead of audio.
    // After each the player must look as if nothing had ever been loaded.
    for (const char* name : {"missing.mp3", "empty.mp3", "text.mp3"}) {
        EXPECT_NE(control.LoadSoundFast(0, File(name)), AudioControl::Ok) << name;
        EXPECT_NE(control.PlaySound(0), AudioControl::Ok) << name;
        EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusStopped) << name;
        EXPECT_EQ(control.GetSoundDuration(0), 0) << name;
        EXPECT_TRUE(control.LoadedSound(0).isEmpty()) << name;
    }
    Drain();
    EXPECT_EQ(ends.done.size(), 0u);
    // The caller learns of the refusal from the result of the load alone; SoundError must not
    // report it a second time.
    EXPECT_EQ(ends.errors.size(), 0u);

    // A failed load replaces the earlier file: nothing stale plays.
    ASSERT_EQ(control.LoadSoundFast(1, File("cbr.mp3")), AudioControl::Ok);
    EXPECT_NE(control.LoadSoundFast(1, File("text.mp3")), AudioControl::Ok);
    // ErrNotLoaded shows that cbr.mp3, loaded just before, was given up although its replacement
    // failed.
    EXPECT_EQ(control.PlaySound(1), AudioControl::ErrNotLoaded);

    // ...and the player stays usable: the next good file loads and plays.
    for (int player : {0, 1}) {
        EXPECT_EQ(control.LoadSoundFast(player, File("cbr.mp3")), AudioControl::Ok) << player;
        EXPECT_EQ(control.PlaySound(player), AudioControl::Ok) << player;
        control.StopSound(player);
    }
}

// Descriptors open and resident memory of this process.
int OpenDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size()); }

// Finds the line that starts with "VmRSS:", cuts off those six characters and the blanks, and
// takes the first word: "VmRSS: 51200 kB" gives 51200. Returns 0 when the file cannot be opened or
// has no such line.
qint64 ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

TEST_F(AudioControlTest, RepeatedLoadsKeepDescriptorsAndMemoryFlat)
{
    // Warm up: the first loads build the pipelines and GStreamer's caches.
    const auto loadAll = [&](int times) {
        for (int i = 0; i < times; ++i)
            for (const char* name : {"cbr.mp3", "cut.mp3"})
                ASSERT_EQ(control.LoadSoundFast(0, File(name)), AudioControl::Ok) << name;
        // Runs the event loop so that work left queued by the loads is done before anything is
        // measured.
        Drain(50);
    };
    loadAll(3);
    const int descriptors = OpenDescriptors();
    // Its only use is compiled out under the address sanitizer, hence the attribute against the
    // warning.
    [[maybe_unused]] const qint64 resident = ResidentKb();
    // Thirty rounds of two files make 60 loads. One descriptor lost per load would add 60, where
    // only 2 more are allowed.
    loadAll(30);
    EXPECT_LE(OpenDescriptors(), descriptors + 2);
#if !defined(__SANITIZE_ADDRESS__)   // its quarantine keeps freed memory resident
    // Both values are in kB, so the limit is 8 MB of growth, or about 136 kB for each of the 60
    // loads.
    EXPECT_LT(ResidentKb(), resident + 8 * 1024);
#endif
}

TEST_F(AudioControlTest, TruncatedFileEndsExactlyOnce)
{
    Ends ends(control);
    ASSERT_EQ(control.LoadSoundFast(0, File("cut.mp3")), AudioControl::Ok) << "its first frames are sound";
    EXPECT_GT(control.GetSoundDuration(0), 0);
    ASSERT_EQ(control.PlaySound(0), AudioControl::Ok);
    // A cut file may finish as a normal end or as an error, so either one stops the wait.
    ASSERT_TRUE(WaitUntil([&] { return ends.done.size() + ends.errors.size() > 0; }, 5000));
    Drain();
    // The sum also rules out that the same play is reported through both signals.
    EXPECT_EQ(ends.done.size() + ends.errors.size(), 1u);
    EXPECT_EQ(control.GetPlayerStatus(0), AudioControl::StatusStopped);
}

TEST_F(AudioControlTest, PauseResumeRefuseWrongStatus)
{
    EXPECT_NE(control.PauseSound(0), AudioControl::Ok);    // nothing loaded
    ASSERT_EQ(control.LoadSoundFast(0, File("cbr.mp3")), AudioControl::Ok);
    EXPECT_NE(control.PauseSound(0), AudioControl::Ok);    // loaded, stopped
    EXPECT_NE(control.ResumeSound(0), AudioControl::Ok);
    // Seeking needs a player that is playing or paused; the two tests below seek in those states.
    EXPECT_NE(control.SeekSound(0, 1), AudioControl::Ok);  // a stopped player does not seek
}

TEST_F(AudioControlTest, RealTimePositionPauseSeekAndStop)
{
    // Must come before clocked is set up. The fixture's own players were made in SetUp with the
    // fast output, so they are no use for timing.
    RealTimeSink realTime;
    AudioControl clocked;
    ASSERT_EQ(clocked.InitDJSystem(2), AudioControl::Ok);
    // The scale applies both to the position given to SeekSound and to the one read back: 1 means
    // one second here.
    clocked.setScaleUnits(AudioControl::ScaleSeconds);
    Ends ends(clocked);

    ASSERT_EQ(clocked.LoadSoundFast(1, File("cbr.mp3")), AudioControl::Ok);
    ASSERT_EQ(clocked.PlaySound(1), AudioControl::Ok);
    Pump(300);
    EXPECT_EQ(clocked.GetPlayerStatus(1), AudioControl::StatusPlaying);
    // About 0.3 seconds have been played, and a fraction of a second is dropped, not rounded up.
    EXPECT_EQ(clocked.GetCurrentPos(1), 0) << "whole seconds";

    ASSERT_EQ(clocked.PauseSound(1), AudioControl::Ok);
    EXPECT_EQ(clocked.GetPlayerStatus(1), AudioControl::StatusPaused);
    // Seeking while paused keeps the position still, so it can be compared closely below.
    ASSERT_EQ(clocked.SeekSound(1, 1), AudioControl::Ok);
    Pump(50);
    EXPECT_EQ(clocked.GetCurrentPos(1), 1);
    EXPECT_EQ(clocked.GetCurrentMinute(1), 0);
    EXPECT_EQ(clocked.GetCurrentSecond(1), 1);
    clocked.setScaleUnits(AudioControl::ScaleMilliseconds);
    // The same position in the finer scale: a whole second alone would not tell 1000 ms from 1900
    // ms.
    EXPECT_NEAR(double(clocked.GetCurrentPos(1)), 1000.0, 30.0);
    clocked.setScaleUnits(AudioControl::ScaleSeconds);

    ASSERT_EQ(clocked.ResumeSound(1), AudioControl::Ok);
    EXPECT_EQ(clocked.GetPlayerStatus(1), AudioControl::StatusPlaying);
    Pump(300);
    EXPECT_EQ(clocked.StopSound(1), AudioControl::Ok);
    EXPECT_EQ(clocked.GetPlayerStatus(1), AudioControl::StatusStopped);
    // The song went on at 1.0 s and played for about 0.3 s, so about 0.7 s of its 2 s were left
    // when it was stopped. Waiting 0.9 s passes that point.
    Pump(900);   // past where the song would have ended
    EXPECT_EQ(ends.done.size(), 0u);
}

TEST_F(AudioControlTest, SeekPastTheEndEndsTheSong)
{
    RealTimeSink realTime;
    AudioControl clocked;
    ASSERT_EQ(clocked.InitDJSystem(1), AudioControl::Ok);
    clocked.setScaleUnits(AudioControl::ScaleSeconds);
    Ends ends(clocked);
    ASSERT_EQ(clocked.LoadSoundFast(0, File("cbr.mp3")), AudioControl::Ok);
    ASSERT_EQ(clocked.PlaySound(0), AudioControl::Ok);
    // An hour into a two-second file is accepted as a valid seek; the song then ends through the
    // usual SoundDone, and only once.
    ASSERT_EQ(clocked.SeekSound(0, 3600), AudioControl::Ok);
    ASSERT_TRUE(ends.WaitDone(1, 3000));
    Drain();
    EXPECT_EQ(ends.done.size(), 1u);
}

TEST_F(AudioControlTest, EqualizerBandsReadBackPerPlayer)
{
    // -128..127 over about ±12 dB; out-of-range values are clamped.
    control.SetEqualizerValues(0, 1, 127, -128, 64, 0, -64, 32, 500, -500, 1, 99);
    // The two arguments after the player number and the switch are not clamped, but bands given as
    // 500 and -500 are, and come back as 127 and -128. The final argument, 99, does not appear
    // among the nine gains.
    const auto on = control.GetEqualizerGainsDb(0);
    // One unit is 0.09375 dB, so -128 gives exactly -12 dB and 127 gives 11.90625 dB.
    const double step = 12.0 / 128.0;
    const int expected[9] = {127, -128, 64, 0, -64, 32, 127, -128, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(on[size_t(i)], expected[i] * step, 1e-6) << "band " << i + 1;
    for (double gain : control.GetEqualizerGainsDb(1))
        EXPECT_EQ(gain, 0.0) << "player 1 untouched";

    control.SetEqualizerValues(1, 1, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0);
    EXPECT_NEAR(control.GetEqualizerGainsDb(1)[4], 10 * step, 1e-6);
    // Setting player 1 must leave player 0 as it was, just as player 1 was untouched before.
    EXPECT_NEAR(control.GetEqualizerGainsDb(0)[0], 127 * step, 1e-6);

    control.SetEqualizerValues(0, 0, 127, 127, 127, 127, 127, 127, 127, 127, 127, 0);   // disabled: flat
    // With the switch at 0 the gains read back as zero although full bands were passed in.
    for (double gain : control.GetEqualizerGainsDb(0))
        EXPECT_EQ(gain, 0.0);
    EXPECT_EQ(control.SetEqualizerValues(5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), AudioControl::ErrInvalidPlayer);

    // Settings survive a load and play.
    control.SetEqualizerValues(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, -40, 0);
    ASSERT_EQ(control.LoadSoundFast(0, File("short.mp3")), AudioControl::Ok);
    ASSERT_EQ(control.PlaySound(0), AudioControl::Ok);
    // The ninth band at -40 is -3.75 dB, and neither the load nor the start may reset it.
    EXPECT_NEAR(control.GetEqualizerGainsDb(0)[8], -40 * step, 1e-6);
}

// "%n" in the output's description numbers the outputs, so that each
// player writes a file of its own.
TEST_F(AudioControlTest, NumberedOutputsGiveEachPlayerAFileOfItsOwn)
{
    QTemporaryDir out;
    RealTimeSink numbered("audioconvert ! filesink location=" + QFile::encodeName(out.filePath("out-%n.raw")));
    // Called again on the fixture's control, so that its players are made anew with the numbered
    // output.
    ASSERT_EQ(control.InitDJSystem(2), AudioControl::Ok);
    Ends ends(control);
    for (int player : {0, 1}) {
        ASSERT_EQ(control.LoadSoundFast(player, File("short.mp3")), AudioControl::Ok);
        ASSERT_EQ(control.PlaySound(player), AudioControl::Ok);
    }
    // The files are looked at only after both songs have ended, when each player has written its
    // sound.
    ASSERT_TRUE(ends.WaitDone(2));
    const QFileInfoList files = QDir(out.path()).entryInfoList(QDir::Files);
    // Without a number of its own in the name, both players would write to the same path and one
    // file would be found.
    ASSERT_EQ(files.size(), 2);
    for (const QFileInfo& file : files)
        EXPECT_GT(file.size(), 0) << file.fileName().toStdString();
}

// A prepared file is taken by a load of the same file on any player: it
// plays, keeps the player's volume and equalizer, and reports its end under
// that player's number; then the spare holds nothing more.
TEST_F(AudioControlTest, PreparedFileIsTakenByItsLoadWithThePlayersSettings)
{
    Ends ends(control);
    // Volume and equalizer are set on player 1 before the preparation, which names no player; the
    // load has to bring the two together.
    control.SetPlayerVolume(1, 37);
    control.SetEqualizerValues(1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 64, 0);
    ASSERT_EQ(control.PrepareSound(File("short.mp3")), AudioControl::Ok);
    EXPECT_EQ(control.PreparedSound(), File("short.mp3"));
    ASSERT_EQ(control.LoadSoundFast(1, File("short.mp3")), AudioControl::Ok);
    EXPECT_TRUE(control.PreparedSound().isEmpty()) << "taken once";
    EXPECT_EQ(control.LoadedSound(1), File("short.mp3"));
    EXPECT_EQ(control.GetPlayerStatus(1), AudioControl::StatusStopped);
    EXPECT_NEAR(double(control.GetSoundDuration(1)), 500.0, 100.0);
    EXPECT_EQ(control.GetPlayerVolume(1), 37);
    // 64 units are 6 dB in the ninth band.
    EXPECT_NEAR(control.GetEqualizerGainsDb(1)[8], 64 * 12.0 / 128.0, 1e-6);
    ASSERT_EQ(control.PlaySound(1), AudioControl::Ok);
    ASSERT_TRUE(ends.WaitDone(1));
    Drain();
    // The braces make a list with the single element 1: one end, reported by player 1.
    EXPECT_EQ(ends.done, std::vector<int>{1});
}

// What was prepared never plays in place of another file, nor once its
// file is gone; the loads then behave as without a preparation.
TEST_F(AudioControlTest, PreparedFileIsNeverPlayedForAnotherLoad)
{
    // This test deletes a file, so it works on a copy in a folder of its own and leaves the
    // suite's shared files alone.
    QTemporaryDir own;
    const QString doomed = own.filePath(QStringLiteral("doomed.mp3"));
    ASSERT_TRUE(QFile::copy(File("cbr.mp3"), doomed));
    struct Case {
        const char* what;
        QString prepared;
        QString loaded;
        int result;
        qint64 durationMs;
    };
    const Case cases[] = {
        {"the queue changed", File("short.mp3"), File("cbr.mp3"), AudioControl::Ok, 2000},
        {"a file that does not play", File("text.mp3"), File("text.mp3"), AudioControl::ErrLoadFailed, 0},
        {"deleted after preparing", doomed, doomed, AudioControl::ErrFileMissing, 0},
    };
    for (const Case& c : cases) {
        // The result is not checked, since one case prepares a file that cannot play. What counts
        // is how the load behaves afterwards.
        control.PrepareSound(c.prepared);
        if (c.prepared == doomed) {
            // Gives the preparation time to open the file before it is removed. On Linux an open
            // file can still be read after its removal, so sound could still come from it; the
            // load must report the file missing all the same.
            WaitUntil([] { return false; }, 100);
            ASSERT_TRUE(QFile::remove(doomed));
        }
        EXPECT_EQ(control.LoadSoundFast(0, c.loaded), c.result) << c.what;
        // Where short.mp3 was prepared and cbr.mp3 loaded, 2000 ms instead of 500 shows that the
        // prepared sound was not used. Refused loads must give 0.
        EXPECT_NEAR(double(control.GetSoundDuration(0)), double(c.durationMs), 100.0) << c.what;
    }
    // The spare is still usable afterwards.
    ASSERT_EQ(control.PrepareSound(File("vbr.mp3")), AudioControl::Ok);
    ASSERT_EQ(control.LoadSoundFast(0, File("vbr.mp3")), AudioControl::Ok);
    EXPECT_EQ(control.PlaySound(0), AudioControl::Ok);
}

} // namespace
