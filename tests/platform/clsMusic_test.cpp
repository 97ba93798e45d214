// The video object: clamps, sound-only files, the first frame painted
// offscreen, ends and broken files that must never stall the caller.
#include "platform/VideoWidget.h"
#include "platform/clsMusic.h"
#include "tests/support/EventWait.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using testsupport::WaitUntil;

// Counts the Ended signals of one music object. The connection belongs to context, so it is cut
// when the counter goes. The lambda holds this, so a counter must stay where it was built.
struct EndCounter {
    explicit EndCounter(clsMusic& music)
    {
        QObject::connect(&music, &clsMusic::Ended, &context, [this] { ++count; });
    }
    QObject context;
    int count = 0;
};

// Share of pixels that are not (nearly) black.
double LitShare(const QImage& image)
{
    // The share is taken of the whole picture: of 88 x 72 = 6336 pixels, more than 3168 must have
    // a grey value above 40 to pass a test for 0.5. A null image skips both loops and gives 0.0
    // instead of dividing by zero.
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += qGray(image.pixel(x, y)) > 40;
    return image.isNull() ? 0.0 : double(lit) / (image.width() * image.height());
}

class ClsMusicTest : public ::testing::Test {
protected:
    // The media files are made once and shared by the suite, so a test must not change them. A
    // failed ASSERT leaves this function, and the files after it are not made.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        ASSERT_TRUE(testsupport::MakeWav(File("a.wav"), 1.0));
        ASSERT_TRUE(testsupport::MakeWma(File("a.wma"), 1.0));
        ASSERT_TRUE(testsupport::MakeAvi(File("a.avi"), 1.0));
        // The last argument leaves out the sound track, for the case of a picture without audio.
        ASSERT_TRUE(testsupport::MakeAvi(File("silent.avi"), 1.0, false));
        ASSERT_TRUE(testsupport::MakeMpg(File("a.mpg"), 1.0));
        ASSERT_TRUE(testsupport::MakeMp3(File("cbr.mp3"), 1.0));
        ASSERT_TRUE(testsupport::MakeTextFile(File("text.avi")));
        ASSERT_TRUE(testsupport::MakeEmptyFile(File("empty.wmv")));
    }
    // Deleting the QTemporaryDir also removes the folder with its files.
    static void TearDownTestSuite() { delete dir; }
    static QString File(const char* name) { return dir->filePath(QString::fromLatin1(name)); }

    static inline QTemporaryDir* dir = nullptr;
};

TEST_F(ClsMusicTest, WithoutFileNothingHappensAndReadsAreZero)
{
    clsMusic music;
    music.Play();
    // With no file loaded the -500 is not read back: Volume is still 0 below.
    music.setVolume(-500);
    music.setPosition(3);
    EXPECT_EQ(music.State(), 0);
    EXPECT_EQ(music.Duration(), 0.0);
    EXPECT_EQ(music.Position(), 0.0);
    EXPECT_EQ(music.Volume(), 0);
    EXPECT_EQ(music.Speed(), 0.0);
    EXPECT_FALSE(music.HasAudio());
    EXPECT_FALSE(music.HasVideo());
    EXPECT_EQ(music.width(), 0);
}

TEST_F(ClsMusicTest, ClampsOfVolumeBalanceAndSpeed)
{
    clsMusic music;
    music.setFilename(File("a.wav"));
    ASSERT_TRUE(music.HasAudio());
    // Pairs of the value given and the value kept. Volume is in hundredths of a decibel and stays
    // within -10000 to 0, so 100 becomes 0 and -20000 becomes -10000.
    const std::pair<int, int> volumes[] = {{100, 0}, {0, 0}, {-1250, -1250}, {-10000, -10000}, {-20000, -10000}};
    for (auto [given, kept] : volumes) {
        music.setVolume(given);
        EXPECT_EQ(music.Volume(), kept) << given;
    }
    const std::pair<int, int> balances[] = {{20000, 10000}, {-20000, -10000}, {50, 50}, {0, 0}};
    for (auto [given, kept] : balances) {
        music.setBalance(given);
        EXPECT_EQ(music.Balance(), kept) << given;
    }
    // The lowest speed is 0.1. NaN needs care in a clamp: ordered comparisons with it are false,
    // so std::clamp would hand it back unchanged.
    const std::pair<double, double> speeds[] = {
        {0.0, 0.1}, {-1.0, 0.1}, {0.05, 0.1}, {std::numeric_limits<double>::quiet_NaN(), 0.1}, {4.0, 4.0}, {1.0, 1.0}};
    for (auto [given, kept] : speeds) {
        music.setSpeed(given);
        EXPECT_EQ(music.Speed(), kept) << given;
    }
    music.setPosition(-5);
    EXPECT_NEAR(music.Position(), 0.0, 0.01);
    // Ten times the length must land on the end instead of being refused or kept as given.
    music.setPosition(10 * music.Duration());
    EXPECT_NEAR(music.Position(), music.Duration(), 0.05);
}

TEST(ClsMusicMapping, VolumeAndBalanceBecomeGainAndPanorama)
{
    EXPECT_DOUBLE_EQ(clsMusic::VolumeToGain(0), 1.0);
    // Gain is 10^(volume / 2000), so -2000 gives 10^-1 = 0.1.
    EXPECT_NEAR(clsMusic::VolumeToGain(-2000), 0.1, 1e-12);   // -20 dB
    // The formula alone would give 0.00001 here. The lowest volume has to be full silence, hence
    // the exact compare.
    EXPECT_EQ(clsMusic::VolumeToGain(-10000), 0.0);
    EXPECT_EQ(clsMusic::VolumeToGain(500), 1.0);
    EXPECT_EQ(clsMusic::BalanceToPanorama(0), 0.0);
    // The panorama is 1 minus the gain of the quieter side: 1 - 0.1 = 0.9 towards the right. A
    // negative balance gives the same amount with the sign turned.
    EXPECT_NEAR(clsMusic::BalanceToPanorama(2000), 0.9, 1e-12);  // left at -20 dB
    EXPECT_NEAR(clsMusic::BalanceToPanorama(-2000), -0.9, 1e-12);
    EXPECT_EQ(clsMusic::BalanceToPanorama(10000), 1.0);
    EXPECT_EQ(clsMusic::BalanceToPanorama(-30000), -1.0);
}

TEST_F(ClsMusicTest, SoundOnlyFilePlaysToItsEndAndRestarts)
{
    clsMusic music;
    EndCounter ends(music);
    music.setFilename(File("a.wav"));
    EXPECT_TRUE(music.HasAudio());
    EXPECT_FALSE(music.HasVideo());
    EXPECT_EQ(music.width(), 0);
    EXPECT_EQ(music.height(), 0);
    EXPECT_EQ(music.State(), 0);
    EXPECT_NEAR(music.Duration(), 1.0, 0.05);

    music.Play();
    EXPECT_EQ(music.State(), 1);
    ASSERT_TRUE(WaitUntil([&] { return ends.count > 0; }, 5000));
    EXPECT_EQ(music.State(), 1) << "stays running at its end";
    EXPECT_GE(music.Position(), music.Duration()) << "the caller's end test holds";
    // The condition stays false, so this waits out the 100 ms and gives a second, unwanted Ended
    // time to show up.
    WaitUntil([] { return false; }, 100);
    EXPECT_EQ(ends.count, 1);

    music.Play();   // from the start again
    EXPECT_LT(music.Position(), music.Duration());
    ASSERT_TRUE(WaitUntil([&] { return ends.count > 1; }, 5000));
}

TEST_F(ClsMusicTest, LoadsEveryMediaKind)
{
    struct Case {
        const char* name;
        bool audio;
        bool video;
        double length;
    };
    for (const Case& c : {Case{"a.wma", true, false, 1.0}, Case{"a.avi", true, true, 1.0},
                          Case{"silent.avi", false, true, 1.0}, Case{"a.mpg", true, true, 1.0},
                          Case{"cbr.mp3", true, false, 1.0 /* found by reading ahead */}}) {
        clsMusic music;
        music.setFilename(File(c.name));
        EXPECT_EQ(music.HasAudio(), c.audio) << c.name;
        EXPECT_EQ(music.HasVideo(), c.video) << c.name;
        EXPECT_NEAR(music.Duration(), c.length, 0.1) << c.name;
        EXPECT_EQ(music.State(), 0) << c.name;
        if (c.video) {
            EXPECT_EQ(music.width(), 176) << c.name;
            EXPECT_EQ(music.height(), 144) << c.name;
        }
    }
}

TEST_F(ClsMusicTest, VideoShowsItsFirstFrameInTheHostAndElsewhere)
{
    // Declared before music so that it is destroyed after it: music is given this window, and its
    // video widget is a child of it.
    QWidget host;
    host.resize(220, 180);
    host.show();
    clsMusic music;
    music.setWindow(&host);
    music.setFilename(File("a.avi"));
    ASSERT_TRUE(music.HasVideo());
    EXPECT_EQ(music.State(), 0);
    VideoWidget* shown = music.videoWidget();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parentWidget(), &host);
    EXPECT_EQ(shown->geometry(), host.rect()) << "fitted to the host";

    // Play is not called, so the frame has to come from loading alone. It may arrive after
    // setFilename has returned, hence the wait.
    WaitUntil([&] { return !music.CurrentFrame().isNull(); }, 2000);
    const QImage inHost = shown->grab().toImage();
    EXPECT_GT(LitShare(inHost), 0.5) << "colour bars, not a black box";
    inHost.save(QDir(testsupport::OutputFolder("platform")).filePath("clsMusic-first-frame.png"));

    // The same picture in a second place.
    VideoWidget copy(&music);
    // Half the width and height of the 176 x 144 video, so the second widget shows the frame at a
    // size of its own.
    copy.resize(88, 72);
    EXPECT_GT(LitShare(copy.grab().toImage()), 0.5);

    // A sound-only file takes the picture away again.
    music.setFilename(File("a.wav"));
    EXPECT_EQ(music.videoWidget(), nullptr);
}

TEST_F(ClsMusicTest, VideoPositionEndsStoppedAndPlayedVideoEnds)
{
    clsMusic music;
    EndCounter ends(music);
    music.setFilename(File("a.avi"));
    ASSERT_TRUE(music.HasVideo());
    music.Play();
    // Seeking stops a running video: Play has just started it, and the state is 0 after this call.
    music.setPosition(music.Duration());   // bounded wait, even at the very end
    EXPECT_EQ(music.State(), 0);
    EXPECT_NEAR(music.Position(), music.Duration(), 0.05);

    music.setPosition(0.8);
    EXPECT_EQ(music.State(), 0);
    EXPECT_NEAR(music.Position(), 0.8, 0.05);
    // Play goes on from 0.8, so about 0.2 s of the clip are left, well inside the 5000 ms limit.
    music.Play();
    EXPECT_EQ(music.State(), 1);
    ASSERT_TRUE(WaitUntil([&] { return ends.count > 0; }, 5000)) << "end of stream reported";
    EXPECT_GE(music.Position(), music.Duration());

    // The states are 0 for stopped, 1 for running and 2 for paused. Pause takes effect even after
    // the stream has ended.
    music.Pause();
    EXPECT_EQ(music.State(), 2);
    music.StopPlaying();
    EXPECT_EQ(music.State(), 0);
}

TEST_F(ClsMusicTest, BrokenFilesEndAtOnceInsteadOfStalling)
{
    // Three ways to be broken: text under a video's name, a file without content, and a name that
    // SetUpTestSuite does not make.
    for (const char* name : {"text.avi", "empty.wmv", "missing.mpg"}) {
        clsMusic music;
        EndCounter ends(music);
        music.setFilename(File(name));
        EXPECT_FALSE(music.HasAudio()) << name;
        EXPECT_FALSE(music.HasVideo()) << name;
        EXPECT_EQ(music.Duration(), 0.0) << name;
        EXPECT_EQ(music.Filename(), File(name));
        music.Play();
        EXPECT_EQ(music.State(), 1) << name;
        // Duration is 0, so the caller's end test holds at once, before Ended has arrived.
        EXPECT_GE(music.Position(), music.Duration()) << name;
        ASSERT_TRUE(WaitUntil([&] { return ends.count > 0; }, 2000)) << name;
    }
}

TEST_F(ClsMusicTest, NewFileReplacesAPlayingOne)
{
    clsMusic music;
    EndCounter ends(music);
    music.setFilename(File("a.avi"));
    music.Play();
    music.setFilename(File("a.wma"));
    EXPECT_EQ(music.State(), 0);
    EXPECT_FALSE(music.HasVideo());
    // The new file is not played, so an Ended counted in these 200 ms would be a late one from the
    // dropped video.
    WaitUntil([] { return false; }, 200);
    EXPECT_EQ(ends.count, 0) << "the replaced file's end is not reported";
}

} // namespace
