/*
 * Checks what one tick of the player's timers does to the shown state, from single rules up to a
 * whole tick. The first tests call plain functions with tables of values. The ProgressTest fixture
 * feeds hand-made positions to ShowSongProgress and ShowVideoProgress and reads the now-playing
 * model, and the two fixtures built on it add screens to switch between, or a fake audio control
 * with timed lyrics. The tests share globals such as the idle count, gblnPlaying and gblnPaused,
 * so a test or its fixture has to put back what it changes.
 */
#include "player/playback/PlaybackTick.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/TimeHelpers.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/frmFullScreenVideo.h"
#include "player/queue/QueueState.h"
#include "player/playback/NowPlayingModel.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/OperatorWork.h"
#include "common/Database.h"
#include "player/startup/StartupState.h"
#include "player/playback/LyricData.h"
#include "player/playback/PlainLyrics.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QDialog>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

const NowPlayingState& Shown()
{
    return NowPlaying().State();
}

void SetShown(const std::function<void(NowPlayingState&)>& change)
{
    NowPlaying().Update(change);
}

TEST(PlaybackTick, ActivePlayerIsTheOneFurtherIn)
{
    struct Case {
        int status0;
        qint64 pos0;
        int status1;
        qint64 pos1;
        int chosen;
    };
    // Status 1 is playing, and only a playing player can be chosen, however far in the other one
    // is: 12 seconds playing beats 90 seconds at status 3. Between two playing ones the larger
    // position wins, and -1 means neither.
    const std::vector<Case> cases = {
        {1, 200, 1, 3, 0},  // crossfade: the older song carries entry 0
        {1, 3, 1, 200, 1},  {1, 50, 1, 50, 0},  // a tie goes to player 0
        {3, 0, 1, 12, 1},   {1, 12, 3, 90, 0},  {2, 40, 3, 0, -1},  // paused counts as not playing
        {3, 0, 3, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseActivePlayer(c.status0, c.pos0, c.status1, c.pos1), c.chosen)
            << c.status0 << "/" << c.pos0 << " " << c.status1 << "/" << c.pos1;
}

TEST(PlaybackTick, TimeTexts)
{
    // The hours part appears only when it is needed: 3725 is 1 hour, 2 minutes and 5 seconds.
    // Below zero the text stays at zero, so -4 does not give a second minus sign.
    const std::vector<std::pair<qint64, const char*>> remaining = {
        {205, "-3:25"}, {59, "-0:59"}, {3725, "-1:02:05"}, {36000, "-10:00:00"}, {0, "-0:00"}, {-4, "-0:00"}};
    for (auto [seconds, text] : remaining)
        EXPECT_EQ(RemainingTimeText(seconds), QString::fromLatin1(text)) << seconds;
    EXPECT_EQ(ElapsedMinuteSecondText(0, 5), QStringLiteral("0:05"));
    EXPECT_EQ(ElapsedMinuteSecondText(12, 40), QStringLiteral("12:40"));
    EXPECT_EQ(ElapsedMinuteSecondText(75, 0), QStringLiteral("75:00")) << "never an hours part";
    EXPECT_EQ(SecondsToTime(125), QStringLiteral("2:05"));
    EXPECT_EQ(SecondsToTime(3600), QStringLiteral("1:00:00"));
}

TEST(PlaybackTick, LyricBannerFontSizeByLength)
{
    // The steps lie between 42 and 43 and between 52 and 53 characters, and both sides of each are
    // checked. An empty line gets the largest size.
    EXPECT_EQ(LyricBannerFontSize(53), 18);
    EXPECT_EQ(LyricBannerFontSize(52), 20);
    EXPECT_EQ(LyricBannerFontSize(43), 20);
    EXPECT_EQ(LyricBannerFontSize(42), 24);
    EXPECT_EQ(LyricBannerFontSize(0), 24);
}

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lengths add up to 245 + 200 + 100 = 545 seconds, the figure from which the queue
        // totals in the tests below are worked out.
        SetQueue({Entry("/m/a.mp3", "245"), Entry("/m/b.mp3", "200"), Entry("/m/c.mp3", "100")});
        gdblNowPlayingIdle = 0;
        gblnPlaying = false;
        options.Set(gblnTimeVisible, true);
        options.Set(gblnShowTimeRemaining, false);
        options.Set(gblnShowProgressBar, true);
        options.Set(gblnShowUpNext, true);
        options.Set(gblnLockSongScroll, false);
        options.Set(gblnAutoDJContinuous, false);
        // The panel is redrawn only when entry 1 differs from the file remembered here. A name
        // left by an earlier test could suppress the first drawing.
        gstrUpNextShown.clear();
        ResetNowPlayingState();
    }
    void TearDown() override
    {
        ClearQueue();
        gdblNowPlayingIdle = 0;
        gblnPlaying = false;
        ResetNowPlayingState();
    }
    static QueueEntry Entry(const char* file, const char* seconds)
    {
        QueueEntry e;
        e.FileName = QString::fromLatin1(file);
        e.Seconds = QString::fromLatin1(seconds);
        // Takes the single character after "/m/", so /m/b.mp3 gives Artist b. The paths in these
        // tests have to keep that form.
        e.Artist = QStringLiteral("Artist ") + e.FileName.mid(3, 1);
        e.Title = QStringLiteral("Title");
        return e;
    }

    testsupport::ScopedOptions options;
};

TEST_F(ProgressTest, FirstSecondShowsOnlyTheTotalsAndUpNext)
{
    // Old values are planted so that the checks can tell a field that was written from one that
    // was left alone: timeText must change, songLength must stay 999.
    SetShown([](NowPlayingState& s) {
        s.timeText = QStringLiteral("old");
        s.songLength = 999;
    });
    options.Set(gblnLockSongScroll, true);
    options.Set(gsngAutoDJIdle, 3);
    // The four values are the length in milliseconds, the elapsed seconds, and those same seconds
    // split into minutes and seconds. Zero elapsed is the first-second case.
    ShowSongProgress({245000, 0, 0, 0});

    EXPECT_TRUE(gblnPlaying);
    EXPECT_FALSE(Shown().seekEnabled);
    EXPECT_EQ(glngSecondsLeft, 245);
    // Nothing has been played yet, so the total is the full 545 seconds, shown as 9:05.
    EXPECT_EQ(Shown().queueSeconds, 545);
    EXPECT_EQ(Shown().queueTime, QStringLiteral("9:05"));
    EXPECT_EQ(Shown().upNextCaption, QStringLiteral("Artist b - Title"));
    // The label shows this song's start, not the end of the one before;
    // slider and idle counters wait for the first second.
    EXPECT_EQ(Shown().timeText, QStringLiteral("0:00"));
    options.Set(gblnShowTimeRemaining, true);
    ShowSongProgress({245000, 0, 0, 0});
    EXPECT_EQ(Shown().timeText, QStringLiteral("-4:05"));
    EXPECT_EQ(Shown().songLength, 999);
    EXPECT_EQ(gdblNowPlayingIdle, 0);
    EXPECT_EQ(gsngAutoDJIdle, 3.0f);
}

TEST_F(ProgressTest, ElapsedAndRemainingLabels)
{
    ShowSongProgress({245400, 5, 0, 5});
    EXPECT_EQ(Shown().timeText, QStringLiteral("0:05"));
    EXPECT_DOUBLE_EQ(Shown().songLength, 245.4) << "the length unrounded";
    EXPECT_EQ(Shown().songPosition, 5);

    options.Set(gblnShowTimeRemaining, true);
    ShowSongProgress({245400, 40, 0, 40});
    // The 245.4 seconds count as 245 here: 245 - 40 = 205, which is 3:25.
    EXPECT_EQ(Shown().timeText, QStringLiteral("-3:25"));

    // A position past the length shows a minus sign and 0:00.
    ShowSongProgress({245400, 250, 4, 10});
    EXPECT_EQ(Shown().timeText, QStringLiteral("-0:00"));
}

TEST_F(ProgressTest, TimeHiddenStillUpdatesCaptions)
{
    options.Set(gblnTimeVisible, false);
    ShowSongProgress({180000, 61, 1, 1});
    // The option hides the label, but its text is still kept up to date in the model, ready for
    // when it is shown again.
    EXPECT_EQ(Shown().timeText, QStringLiteral("1:01"));
}

TEST_F(ProgressTest, IdleCountGrowsTwoASecondOfPlay)
{
    // The position stays at 30 all the time, so the count grows with the ticks and not with the
    // song: ten ticks at 0.2 each make 2.0. Since 0.2 has no exact binary form, the check allows a
    // tiny error.
    for (int tick = 0; tick < 10; ++tick) // one second of 100 ms ticks
        ShowSongProgress({180000, 30, 0, 30});
    EXPECT_NEAR(gdblNowPlayingIdle, 2.0, 1e-9);
    for (int tick = 0; tick < 10; ++tick)
        ShowVideoProgress(180, 30);
    // The video adds to the same counter at the same rate, so the count carries on from 2.0.
    EXPECT_NEAR(gdblNowPlayingIdle, 4.0, 1e-9);
}

TEST_F(ProgressTest, UpNextPanelFollowsEntryOne)
{
    ShowSongProgress({180000, 30, 0, 30});
    EXPECT_EQ(gstrUpNextShown, QStringLiteral("/m/b.mp3"));
    // Same entry 1: the captions are not written again.
    SetShown([](NowPlayingState& s) { s.upNextCaption = QStringLiteral("kept"); });
    // Entry 1 is still /m/b.mp3, the file remembered in gstrUpNextShown, so the planted caption
    // must survive this tick.
    ShowSongProgress({180000, 31, 0, 31});
    EXPECT_EQ(Shown().upNextCaption, QStringLiteral("kept"));
    // Entry 1 changes: drawn again.
    ThePlayQueue().Remove(1);
    ShowSongProgress({180000, 32, 0, 32});
    EXPECT_EQ(Shown().upNextCaption, QStringLiteral("Artist c - Title"));
    EXPECT_EQ(Shown().upNextFile, QStringLiteral("/m/c.mp3"));
    EXPECT_TRUE(Shown().upNextShown);

    // ShowUpNext off: hidden, but the file shown still follows entry 1.
    options.Set(gblnShowUpNext, false);
    ThePlayQueue().Append(Entry("/m/d.mp3", "10"));
    // The queue was a, c, d and becomes a, d, c, so d is the new entry 1.
    ThePlayQueue().Move(2, 1);
    ShowSongProgress({180000, 33, 0, 33});
    EXPECT_FALSE(Shown().upNextShown);
    EXPECT_EQ(gstrUpNextShown, QStringLiteral("/m/d.mp3"));

    // One entry: hidden, the file shown unchanged.
    options.Set(gblnShowUpNext, true);
    ThePlayQueue().ClearWaiting();
    ShowSongProgress({180000, 34, 0, 34});
    EXPECT_FALSE(Shown().upNextShown);
    EXPECT_EQ(gstrUpNextShown, QStringLiteral("/m/d.mp3"));
}

TEST_F(ProgressTest, VideoProgress)
{
    SetShown([](NowPlayingState& s) { s.seekEnabled = false; });
    ShowVideoProgress(3725.4, 3600.6);
    EXPECT_EQ(glngSecondsLeft, 124);
    // The position 3600.6 is rounded to 3601 seconds for the text, while songPosition keeps the
    // fraction.
    EXPECT_EQ(Shown().timeText, QStringLiteral("1:00:01")) << "hours for video";
    EXPECT_DOUBLE_EQ(Shown().songPosition, 3600.6);
    EXPECT_FALSE(Shown().seekEnabled) << "the video leaves the lock alone";
    EXPECT_FALSE(gblnPlaying) << "the video leaves gblnPlaying alone";

    SetShown([](NowPlayingState& s) { s.timeText = QStringLiteral("held"); });
    const double idle = gdblNowPlayingIdle;
    // Only 0.4 seconds remain. In that case the text and the idle count are both left as they
    // were.
    ShowVideoProgress(100.0, 99.6);  // no whole second left
    EXPECT_EQ(Shown().timeText, QStringLiteral("held"));
    EXPECT_EQ(gdblNowPlayingIdle, idle);
}

TEST_F(ProgressTest, EmptyQueueHidesTheNowPlayingElements)
{
    gblnPaused = true;  // paused: no progress, elements still follow the queue
    Timer1_Timer();
    EXPECT_TRUE(Shown().hasSong);

    ClearQueue();
    Timer1_Timer();
    EXPECT_FALSE(Shown().hasSong) << "every view hides its now-playing parts";
    // The fixture does not put this flag back, so the test does. Left set, it would keep later
    // ticks from showing progress.
    gblnPaused = false;
}

TEST_F(ProgressTest, TheQueueTotalFollowsTheQueueWhilePaused)
{
    ShowSongProgress({245000, 45, 0, 45});
    // The time already played is taken off: 545 - 45 = 500 seconds, or 8:20.
    ASSERT_EQ(Shown().queueTime, QStringLiteral("8:20"));
    gblnPaused = true;
    ThePlayQueue().ClearWaiting(); // Clear Queue keeps the song playing
    Timer1_Timer();
    // Only the current song is left, 245 - 45 = 200 seconds. The total is worked out afresh on a
    // paused tick, using the position from before the pause.
    EXPECT_EQ(Shown().queueTime, QStringLiteral("3:20"));
    ThePlayQueue().Append(Entry("/m/d.mp3", "60"));
    Timer1_Timer();
    EXPECT_EQ(Shown().queueTime, QStringLiteral("4:20"));
    gblnPaused = false;
}

// Adds a host widget with two screens to ProgressTest, so that tmrNowPlaying_Timer has something
// to switch. Progress calls raise the idle count, and the timer call then decides on it.
class NowPlayingSwitchTest : public ProgressTest {
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        options.Set(gintNowPlayingSeconds, 30);
        options.Set(gblnNowPlayingScreen, true);
        gblnPlaying = true;
        // Plain stand-ins: the switch only shows and hides screens.
        host.resize(1024, 768);
        for (const QString& name : {QStringLiteral("frmNowPlaying"), QStringLiteral("frmLyrics")})
            RegisterScreen(name, [](QWidget* parent) { return new QWidget(parent); });
        SetScreenHost(&host);
        nowPlayingForm = BuildScreen(QStringLiteral("frmNowPlaying"), &host);
        lyricsForm = BuildScreen(QStringLiteral("frmLyrics"), &host);
    }
    void TearDown() override
    {
        // The screens are children of host and die with it. The host is taken out and the built
        // screens are forgotten first, so that no pointer to them is kept past this test.
        SetScreenHost(nullptr);
        ForgetBuiltScreens();
        ProgressTest::TearDown();
    }
    // Within this fixture the name hides the free function Shown, which returns the model state.
    // isVisibleTo asks whether the screen would show if host did, so a test need not open a
    // window.
    bool Shown() const { return nowPlayingForm->isVisibleTo(&host); }

    QWidget host;
    QWidget* nowPlayingForm = nullptr;
    QWidget* lyricsForm = nullptr;
    testsupport::TempProgramFolder folder;  // the full-screen window reads its skin
};

TEST_F(NowPlayingSwitchTest, AfterHalfOfNowPlayingSecondsOfPlay)
{
    // NowPlayingSeconds 30: 14.5 s of ticks: not yet; just past 15 s: the switch.
    for (int i = 0; i < 145; ++i)
        ShowSongProgress({180000, 30, 0, 30});
    tmrNowPlaying_Timer();
    EXPECT_FALSE(Shown());
    for (int i = 0; i < 6; ++i)
        ShowSongProgress({180000, 30, 0, 30});
    tmrNowPlaying_Timer();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(gdblNowPlayingIdle, 0) << "once per idle period";
}

TEST_F(NowPlayingSwitchTest, NotOverLyricsOrFullScreenVideoOrWhenOff)
{
    // Already past the limit of 30, so each refusal below comes from the condition under test. The
    // count is not set again: refused calls leave it, and the last call can still switch.
    gdblNowPlayingIdle = 31;
    // A child widget counts as visible in Qt only while its parent is shown, so the lyrics screen
    // needs the host open.
    host.show();
    lyricsForm->show();
    tmrNowPlaying_Timer();
    EXPECT_FALSE(Shown());
    lyricsForm->hide();

    FullScreenVideo()->show();
    tmrNowPlaying_Timer();
    EXPECT_FALSE(Shown());
    FullScreenVideo()->hide();

    options.Set(gblnNowPlayingScreen, false);
    tmrNowPlaying_Timer();
    EXPECT_FALSE(Shown());

    options.Set(gblnNowPlayingScreen, true);
    gblnPlaying = false;  // nothing plays
    tmrNowPlaying_Timer();
    EXPECT_FALSE(Shown());
    gblnPlaying = true;
    tmrNowPlaying_Timer();
    EXPECT_TRUE(Shown());
    UnloadFullScreenVideo();
}

// An editor, a dialog or a menu the operator has open is never replaced by
// the Now Playing screen; once they are closed the switch comes.
TEST_F(NowPlayingSwitchTest, NeverOverAnOpenEditorDialogOrMenu)
{
    gdblNowPlayingIdle = 31;
    host.show();
    auto* editor = new QWidget(&host);
    // A plain child widget would not hold the switch back. This mark is what makes it count as the
    // operator's work.
    MarkOperatorWorkScreen(editor);
    editor->show();
    tmrNowPlaying_Timer();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(editor->isVisible());
    editor->hide();

    QDialog dialog(&host);
    // open returns at once and leaves the dialog up, whereas exec would wait here for someone to
    // close it. The menu uses popup for the same reason.
    dialog.open();
    tmrNowPlaying_Timer();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();

    QMenu menu;
    menu.addAction(QStringLiteral("Change Colour"));
    menu.popup(QPoint(20, 20));
    tmrNowPlaying_Timer();
    EXPECT_FALSE(Shown());
    menu.close();

    // Nothing has touched the idle count since it was set to 31, so the switch comes at the first
    // call after the last obstacle is closed.
    tmrNowPlaying_Timer();
    EXPECT_TRUE(Shown());
}

// Runs the whole Timer1_Timer against a fake audio control whose status and position the tests
// set, with timed lyrics stored for the first song in the queue.
class TickWithAudioTest : public ProgressTest {
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        ASSERT_TRUE(folder.IsValid());
        gintLyricLine = 0;
        for (int player : {0, 1})
            audio.LoadSoundFast(player, QStringLiteral("/m/song%1.mp3").arg(player));
        // Lines 1..61 of the song playing, line n at second 10 + n.
        QStringList lines;
        for (int n = 1; n <= 61; ++n) {
            const QString text = n == 29 ? QString(53, QLatin1Char('x')) : QStringLiteral("Line %1").arg(n);
            lines << text;
            ASSERT_TRUE(ExecuteSQLCommand(
                QStringLiteral("INSERT INTO Lyrics (LineNumber, FileName, TimeMarker, LyricLine) VALUES (?, ?, ?, ?)"),
                Db::Main, {n, QueueEntries()[0].FileName, 10 + n, text}));
        }
        ShowPlainLyrics(lines.join(QLatin1Char('\n')));
        // This reads the rows just inserted, so it must follow the loop. It is given the file of
        // entry 0, the same one the rows were stored under.
        LoadSyncLyricLines(QueueEntries()[0].FileName);
    }
    void TearDown() override
    {
        // Put back here and not only in the tests, so that a test which ends early does not leave
        // the next one paused.
        gblnPaused = false;
        LoadSyncLyricLines(QString());
        ProgressTest::TearDown();
    }
    // Sets the fake's state directly, without a start. The position goes in as milliseconds, and
    // the length of 245000 matches the 245 seconds of queue entry 0.
    void Play(int player, qint64 seconds)
    {
        audio.SetStatus(player, AudioControl::StatusPlaying);
        audio.SetDurationMs(player, 245000);
        audio.SetPositionMs(player, seconds * 1000);
    }

    testsupport::TempProgramFolder folder;
    testsupport::FakeAudioControl audio;
    playertest::ScopedAudioControl audioInPlace{&audio};
};

TEST_F(TickWithAudioTest, ProgressAndLyricsFollowTheOlderSongInACrossfade)
{
    Play(0, 39);   // line 29
    // Player 1 is only 3 seconds in, before the first timed line at second 11. Had the tick
    // followed it, the time would read 0:03 and no line would be lit.
    Play(1, 3);
    Timer1_Timer();
    EXPECT_EQ(Shown().timeText, QStringLiteral("0:39"));
    EXPECT_EQ(gintLyricLine, 29);
    EXPECT_EQ(Shown().lyricLine, 29);
    EXPECT_EQ(Shown().currentLyric, QString(53, QLatin1Char('x')));
    EXPECT_EQ(Shown().lyricsPage, 1) << "line 29 leaves the page";

    Play(0, 40);   // line 30, the last of page 1
    Timer1_Timer();
    EXPECT_EQ(Shown().lyricLine, 30);
    EXPECT_EQ(Shown().currentLyric, QStringLiteral("Line 30"));
    EXPECT_EQ(Shown().lyricsPage, 1);

    // Between timed lines the last one stays lit.
    Play(0, 200);
    Timer1_Timer();
    EXPECT_EQ(gintLyricLine, 30);
    EXPECT_EQ(Shown().lyricLine, 30);

    Play(0, 70);   // line 60 turns the page
    Timer1_Timer();
    EXPECT_EQ(Shown().lyricsPage, 2);
}

TEST_F(TickWithAudioTest, PausedShowsNoProgressNorLyric)
{
    Play(0, 15);
    gblnPaused = true;
    SetShown([](NowPlayingState& s) { s.timeText = QStringLiteral("held"); });
    Timer1_Timer();
    EXPECT_EQ(Shown().timeText, QStringLiteral("held"));
    EXPECT_EQ(gintLyricLine, 0);
    EXPECT_TRUE(Shown().hasSong) << "the elements still follow the queue";
}

} // namespace

TEST_F(TickWithAudioTest, TheBannerShowsItsLineAgainAfterARestart)
{
    Play(0, 15); // line 5
    Timer1_Timer();
    ASSERT_EQ(Shown().currentLyric, QStringLiteral("Line 5"));
    ResetLyricsDisplay(); // what RESTART runs
    EXPECT_TRUE(Shown().currentLyric.isEmpty());
    Timer1_Timer();
    EXPECT_EQ(Shown().currentLyric, QStringLiteral("Line 5"));
}
