/*
 * Drives restart, pause, mute, volume steps and the video controls against a fake audio control
 * with two loaded players. Each action is judged by the calls the fake recorded, by the
 * now-playing model that the screens draw from, and for volume also by the stored setting. The
 * slider value in the model is the starting point of a volume step and of an unmute, so tests set
 * it first. The mute and pause flags are globals shared by all tests, which is why the fixture
 * clears them before and after.
 */
#include "player/playback/Transport.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/ButtonApi.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackState.h"
#include "player/startup/StartupState.h"
#include "player/playback/VideoObjects.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The volume slider as the main window's drag leaves it.
void SetVolumeSlider(double value)
{
    // Changes the model alone. Players, caption and stored level stay as they were until the
    // function under test acts on the new value.
    NowPlaying().Update([value](NowPlayingState& s) { s.volume = value; });
}

const NowPlayingState& Shown()
{
    return NowPlaying().State();
}

TEST(Transport, VolumeStepsStayWithinRange)
{
    struct Case {
        double slider;
        int delta;
        int level;
    };
    // Results are held within 0 and 100, and a fraction is dropped, not rounded: 47.6 up by 4 is
    // 51.6 and gives 51, and down by 4 is 43.6 and gives 43.
    const std::vector<Case> cases = {
        {98, 4, 100}, {100, 4, 100}, {3, -4, 0}, {0, -4, 0}, {47.6, 4, 51}, {47.6, -4, 43}, {50, -4, 46},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SteppedVolumeLevel(c.slider, c.delta), c.level) << c.slider << " " << c.delta;
    EXPECT_EQ(VolumeCaption(47), QStringLiteral("Volume - 47%"));
}

// Both players hold a song but neither plays, so a test only has to set the statuses it needs. The
// two loads are cleared from the call list.
class TransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        gblnMuted = false;
        gblnPaused = false;
        gblnPlayer0Paused = gblnPlayer1Paused = false;
        options.Set(gblnShowNextButton, true);
        options.Set(gblnShowRestartButton, true);
        for (int player : {0, 1})
            audio.LoadSoundFast(player, QStringLiteral("/m/song%1.mp3").arg(player));
        audio.ClearCalls();
        ResetNowPlayingState();
    }
    void TearDown() override
    {
        // These flags are written directly and not through the scoped options, so nothing else
        // would put them back; a test that fails while muted or paused would otherwise disturb the
        // next one.
        gblnMuted = false;
        gblnPaused = false;
        ResetNowPlayingState();
    }
    // Reads the settings store and not gintVolumeLevel, so it shows what was really saved.
    QString StoredLevel() const { return ReadSetting(QStringLiteral("VolumeLevel")); }

    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    testsupport::FakeAudioControl audio;
    // Must stay below audio: it takes that object's address, and members are destroyed in reverse
    // order, so the fake is taken out of use before it goes.
    playertest::ScopedAudioControl audioInPlace{&audio};
};

TEST_F(TransportTest, RestartDuringACrossfadeRestartsPlayerZeroOnly)
{
    audio.SetStatus(0, AudioControl::StatusPlaying);
    audio.SetStatus(1, AudioControl::StatusPlaying);
    // With both players sounding, player 0 wins, and player 1 carries the incoming song on
    // undisturbed.
    RestartSong();
    EXPECT_EQ(audio.CallsOf(QStringLiteral("StopSound")), QStringList{"StopSound(0)"});
    EXPECT_EQ(audio.CallsOf(QStringLiteral("PlaySound")), QStringList{"PlaySound(0)"});
    EXPECT_EQ(audio.GetPlayerStatus(1), AudioControl::StatusPlaying) << "the incoming song goes on";

    audio.ClearCalls();
    // Player 1 still plays from the first half. With player 0 stopped it is the only one sounding,
    // so the same call now restarts it.
    audio.SetStatus(0, AudioControl::StatusStopped);
    RestartSong();
    EXPECT_EQ(audio.CallsOf(QStringLiteral("StopSound")), QStringList{"StopSound(1)"});
    EXPECT_EQ(audio.CallsOf(QStringLiteral("PlaySound")), QStringList{"PlaySound(1)"});
}

// A pause notes per player whether it was sounding, and the resume goes by those notes. Player 1
// is loaded but idle, so it gets neither call; resuming it blindly could start a song nobody was
// hearing.
TEST_F(TransportTest, PauseAndResumeOnlyThePlayersThatPlayed)
{
    audio.SetStatus(0, AudioControl::StatusPlaying);
    PlayPauseSong();
    EXPECT_TRUE(gblnPlayer0Paused);
    EXPECT_FALSE(gblnPlayer1Paused);
    EXPECT_EQ(audio.CallsOf(QStringLiteral("PauseSound")), QStringList{"PauseSound(0)"});
    EXPECT_EQ(audio.GetPlayerStatus(0), AudioControl::StatusPaused);

    PlayPauseSong();
    EXPECT_FALSE(gblnPlayer0Paused);
    EXPECT_EQ(audio.CallsOf(QStringLiteral("ResumeSound")), QStringList{"ResumeSound(0)"});
    EXPECT_EQ(audio.GetPlayerStatus(0), AudioControl::StatusPlaying);
}

TEST_F(TransportTest, MuteSilencesBothPlayersAndUnmuteTakesTheSlider)
{
    // The half shows that players get whole levels: 62.5 is sent as 62 at the unmute, and the step
    // down by 4 then sends 58.
    SetVolumeSlider(62.5);
    ToggleMute();
    EXPECT_EQ(audio.CallsOf(QStringLiteral("SetPlayerVolume")),
              (QStringList{"SetPlayerVolume(0,0)", "SetPlayerVolume(1,0)"}));
    audio.ClearCalls();
    // This step changes neither the players nor the slider, so the unmute below still finds 62.
    VolumeUp();
    EXPECT_TRUE(audio.CallsOf(QStringLiteral("SetPlayerVolume")).isEmpty()) << "muted steps leave the players";
    ToggleMute();
    EXPECT_EQ(audio.CallsOf(QStringLiteral("SetPlayerVolume")),
              (QStringList{"SetPlayerVolume(0,62)", "SetPlayerVolume(1,62)"}));
    audio.ClearCalls();
    VolumeDown();
    EXPECT_EQ(audio.CallsOf(QStringLiteral("SetPlayerVolume")),
              (QStringList{"SetPlayerVolume(0,58)", "SetPlayerVolume(1,58)"}));
}

TEST_F(TransportTest, VolumeStepMovesSliderCaptionAndSetting)
{
    SetVolumeSlider(98);
    // One step must keep four places in agreement: the global level, the model's slider, its
    // caption and the stored setting. 98 + 4 is cut to 100, and 3 - 4 further down to 0.
    VolumeUp();
    EXPECT_EQ(gintVolumeLevel, 100);
    EXPECT_EQ(Shown().volume, 100);
    EXPECT_EQ(Shown().volumeCaption, QStringLiteral("Volume - 100%"));
    EXPECT_EQ(Shown().volumeCaption, QStringLiteral("Volume - 100%"));
    EXPECT_EQ(StoredLevel(), QStringLiteral("100"));

    SetVolumeSlider(3);
    VolumeDown();
    EXPECT_EQ(Shown().volume, 0);
    EXPECT_EQ(StoredLevel(), QStringLiteral("0"));
}

TEST_F(TransportTest, MutedStepsOnlyStoreAndUnmuteRestoresTheSlider)
{
    SetVolumeSlider(40);
    ToggleMute();
    EXPECT_TRUE(gblnMuted);
    EXPECT_EQ(Shown().muted, true);
    EXPECT_EQ(Shown().volumeCaption, QStringLiteral("Muted"));

    VolumeUp();
    VolumeUp();
    // The slider is read each time, so repeated steps store the same level.
    EXPECT_EQ(StoredLevel(), QStringLiteral("44"));
    // The slider holds still under mute because it is the level the unmute goes back to. The steps
    // reach the store alone, with 40 + 4 = 44 both times and not 48.
    EXPECT_EQ(Shown().volume, 40);
    EXPECT_EQ(Shown().volumeCaption, QStringLiteral("Muted"));

    ToggleMute();
    EXPECT_FALSE(gblnMuted);
    EXPECT_EQ(Shown().muted, false);
    EXPECT_EQ(gintVolumeLevel, 40);
    EXPECT_EQ(Shown().volumeCaption, QStringLiteral("Volume - 40%"));
}

// The paused flag flips on every press, whatever the players do, while the per-player notes stay
// false, so the second press has nothing to resume.
TEST_F(TransportTest, PauseWithNothingPlayingStillSwitchesTheButton)
{
    // The main window's bar draws the button from the model's flag.
    PlayPauseSong();
    EXPECT_TRUE(gblnPaused);
    EXPECT_TRUE(Shown().paused);
    EXPECT_FALSE(gblnPlayer0Paused);
    EXPECT_FALSE(gblnPlayer1Paused);

    PlayPauseSong();
    EXPECT_FALSE(gblnPaused);
    EXPECT_FALSE(Shown().paused);
}

TEST_F(TransportTest, RestartResetsIdleAndLyricsEvenWithNothingPlaying)
{
    NowPlaying().Update([](NowPlayingState& s) {
        s.lyricLines = {QStringLiteral("one"), QStringLiteral("two")};
        s.lyricLine = 2;
        s.currentLyric = QStringLiteral("two");
    });
    gdblNowPlayingIdle = 12.4;
    // Neither player is set to playing, so no audio restart is due; the idle time and the lyric
    // position must go back to the start all the same.
    RestartSong();
    EXPECT_EQ(gdblNowPlayingIdle, 0);
    EXPECT_EQ(Shown().lyricLine, 0);
    EXPECT_TRUE(Shown().currentLyric.isEmpty());
    EXPECT_EQ(Shown().lyricLines.size(), 2) << "the lines stay, only the highlight goes";
}

// Uses a real video object in place of the fake, fed with a one-second sound file, and skips the
// test where such a file cannot be made.
TEST_F(TransportTest, VideoRestartPauseMuteAndSliders)
{
    const QString clip = folder.FilePath(QStringLiteral("clip.wav"));
    if (!testsupport::MakeWav(clip, 1.0))
        GTEST_SKIP() << "no WAV encoder";
    gobjVideoFullScreen = NewVideoObject();
    gobjVideoFullScreen->setFilename(clip);
    gobjVideoFullScreen->Play();

    SetVideoVolumeFromSlider(50);
    EXPECT_EQ(gobjVideoFullScreen->Volume(), -1250);
    // The video's scale runs below zero. Slider 1 already gives -10000, the same value that mute
    // sets further down, while 50 gives -1250.
    SetVideoVolumeFromSlider(1);
    EXPECT_EQ(gobjVideoFullScreen->Volume(), -10000);

    SetVolumeSlider(50);
    ToggleMute();
    EXPECT_EQ(gobjVideoFullScreen->Volume(), -10000);
    // The volume comes from the model's slider at 50, not from the value the video had before the
    // mute, which was -10000.
    ToggleMute();
    EXPECT_EQ(gobjVideoFullScreen->Volume(), -1250);

    PlayPauseSong();
    // State 2 is paused and 1 is running, as the two presses of PlayPauseSong show.
    EXPECT_EQ(gobjVideoFullScreen->State(), 2);
    // A paused video is left alone by a restart and by the song slider.
    RestartSong();
    SeekRunningVideo(0.5);
    EXPECT_EQ(gobjVideoFullScreen->State(), 2);
    PlayPauseSong();
    EXPECT_EQ(gobjVideoFullScreen->State(), 1);
    SeekRunningVideo(0.5);
    EXPECT_EQ(gobjVideoFullScreen->State(), 1);
    RestartSong();
    EXPECT_EQ(gobjVideoFullScreen->State(), 1);

    // The video object is a global and TearDown does not release it. Letting it go here happens
    // while the temporary folder with its clip still exists.
    ReleaseVideoObjects();
}

} // namespace
