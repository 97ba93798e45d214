// The worker form's three timers, tick by tick, on the real screens with
// the recording fake in place of the sound card.
#include "player/startup/WorkerTimers.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "player/base/ScreenRegistry.h"
#include "player/browse/frmAlbums.h"
#include "player/library/LibraryState.h"
#include "player/options/OptionPage.h"
#include "player/options/OptionPages.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/frmFullScreenVideo.h"
#include "player/queue/QueueState.h"
#include "player/queue/QueueStore.h"
#include "player/shell/ShellState.h"
#include "player/shell/frmMain.h"
#include "player/shell/modMDIHost.h"
#include "player/startup/Inactivity.h"
#include "player/startup/ScreenSaver.h"
#include "player/base/OperatorWork.h"
#include "player/base/PlayerClock.h"
#include "player/startup/StartupState.h"
#include "player/startup/frmVelmora.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/player/shell/ShellTestSupport.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace testsupport;

namespace {

class WorkerTimersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        options.Set(gstrCurrentMusicLibrary, library.Table());
        ResetQueueState();
        ResetPlaybackState();
        options.Set(gsngAutoDJIdle, 0.0f);
        options.Set(gblnAutoDJ, true);
        options.Set(gblnAutoDJContinuous, false);
        options.Set(gintAutoDJMinutes, 5);
        options.Set(gintAutoDJVolumeLevel, 30);
        gblnAutoDJTriggered = false;
        gintCredits = 0;
        gintPendingCredits = 0;
        options.Set(gblnScreenSaverMode, true);
        gintScreenSaverSeconds = 0;
        gblnScreenSaverActive = false;
        gintScreenSaverStage = 0;
        options.Set(gintScreenSaverInvokeSeconds, 60);
        options.Set(gintScreenSaverScreenChangeSeconds, 30);
        options.Set(gintScreenSaverScrollSeconds, 7);
    }
    void TearDown() override
    {
        CloseScreenSaver();
        UnloadFullScreenVideo();
        UnloadMainWindow();
        ResetQueueState();
        ResetNowPlayingState();
        lstAutoDJ.clear();
    }

    // Ticks until the Auto DJ starts a song; the tick number, or 0 after
    // `limit`.
    int TicksToStart(frmVelmora& form, int limit)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            form.tmrAutoDJ_Timer();
            if (!audio.CallsOf(QStringLiteral("PlaySound")).isEmpty())
                return tick;
        }
        return 0;
    }

    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    ReportCapture reports;
    FixtureLibrary library{folder};
    FakeAudioControl audio;
    playertest::ScopedAudioControl audioScope{&audio};
};

} // namespace

TEST_F(WorkerTimersTest, AutoDJStartsAfterItsMinutes)
{
    SongListRow pooled;
    pooled.Artist = QStringLiteral("Abba");
    pooled.Title = QStringLiteral("Waterloo");
    pooled.FileName = QStringLiteral("/music/abba/waterloo.mp3");
    lstAutoDJ = {pooled};
    frmVelmora form;
    // 0.008 a tick in single precision passes 5.0 at the 625th or 626th tick.
    const int tick = TicksToStart(form, 700);
    EXPECT_TRUE(tick == 625 || tick == 626) << tick;
    // The pool's song is queued and started at the Auto DJ's volume.
    ASSERT_EQ(QueueCount(), 1);
    EXPECT_EQ(QueueEntries()[0].FileName, pooled.FileName);
    EXPECT_EQ(audio.Calls().mid(0, 2), (QStringList{"SetPlayerVolume(0,30)", "SetPlayerVolume(1,30)"}));
    EXPECT_TRUE(audio.Calls().contains("LoadSoundFast(0," + pooled.FileName + ")"));
    EXPECT_EQ(audio.CallsOf("PlaySound"), QStringList{"PlaySound(0)"});
    EXPECT_EQ(gsngAutoDJIdle, 0.0f);

    // Zero minutes: once the player stops, the first tick starts it.
    audio.StopSound(0);
    audio.ClearCalls();
    options.Set(gintAutoDJMinutes, 0);
    EXPECT_EQ(TicksToStart(form, 5), 1);
}

TEST_F(WorkerTimersTest, AutoDJWaitsWhileAnythingPlays)
{
    options.Set(gintAutoDJMinutes, 0);
    struct Case {
        const char* what;
        PlayerActivity activity;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"both stopped", {3, 3, std::nullopt}, true},
        {"player 0 plays", {1, 3, std::nullopt}, false},
        {"player 1 paused", {3, 2, std::nullopt}, false},
        {"stopped video", {3, 3, 0}, true},
        {"paused video", {3, 3, 2}, false},
        {"running video", {3, 3, 1}, false},
    };
    for (const Case& c : cases) {
        options.Set(gsngAutoDJIdle, 1.0f);
        EXPECT_EQ(AutoDJTickStep(c.activity, {}), c.starts) << c.what;
    }
    // Off: the count grows, nothing starts.
    options.Set(gblnAutoDJ, false);
    options.Set(gsngAutoDJIdle, 10.0f);
    EXPECT_FALSE(AutoDJTickStep({}, {}));
    EXPECT_FLOAT_EQ(gsngAutoDJIdle, 10.008f);
}

TEST_F(WorkerTimersTest, ContinuousAutoDJKeepsTheCount)
{
    options.Set(gblnAutoDJContinuous, true);
    options.Set(gintAutoDJMinutes, 0);
    int starts = 0;
    for (int i = 0; i < 3; ++i)
        starts += AutoDJTickStep({}, {}) ? 1 : 0;
    EXPECT_EQ(starts, 3);
    EXPECT_FLOAT_EQ(gsngAutoDJIdle, 0.024f);
}

TEST_F(WorkerTimersTest, CreditTick)
{
    options.Set(gblnCreditMode, true);
    frmMain& main = MainWindow(); // built, not loaded: the credit labels exist
    frmVelmora form;
    gintCredits = 2;
    form.tmrCredit_Timer();
    EXPECT_EQ(main.lblCredits->text(), "0"); // nothing pending: no refresh
    gintPendingCredits = 5;
    form.tmrCredit_Timer();
    EXPECT_EQ(gintCredits, 7);
    EXPECT_EQ(gintPendingCredits, 0);
    EXPECT_EQ(main.lblCredits->text(), "7");
    EXPECT_EQ(main.lblCredits2->text(), "7");
    gintPendingCredits = -3;
    form.tmrCredit_Timer();
    EXPECT_EQ(gintCredits, 7);
    gintCredits = 2147483640;
    gintPendingCredits = 100;
    form.tmrCredit_Timer();
    EXPECT_EQ(gintCredits, 2147483647);
    EXPECT_EQ(main.lblCredits->text(), "2147483647");
}

TEST_F(WorkerTimersTest, ScreenSaverStages)
{
    // The twelve-cover browser is the one whose pages turn.
    options.Set(gblnAlbumCovers12, true);
    shelltest::UseClassicSkin(folder, options);
    options.Set(gblnScreenSaverMode, true);
    LoadMainWindow();
    auto* covers = qobject_cast<frmAlbums*>(Screen(QStringLiteral("frmAlbums")));
    ASSERT_NE(covers, nullptr);
    frmVelmora form;
    gintScreenSaverSeconds = 0;
    gblnScreenSaverActive = false;
    gintScreenSaverStage = 0;
    const auto ticksToNextStage = [&](int limit) {
        const int before = gintScreenSaverStage;
        for (int s = 1; s <= limit; ++s) {
            form.tmsScreensaver_Timer();
            if (gintScreenSaverStage != before)
                return s;
        }
        return 0;
    };

    // Stage 1: the saver window, the status line cleared.
    ShowStatus(QStringLiteral("Please Wait..."));
    EXPECT_EQ(ticksToNextStage(100), 61);
    EXPECT_EQ(gintScreenSaverStage, 1);
    EXPECT_TRUE(gblnScreenSaverActive);
    EXPECT_TRUE(ScreenSaverVisible());
    EXPECT_TRUE(StatusText().isEmpty());
    EXPECT_FALSE(covers->PageTurning());

    // Stage 2: the cover browser in place of the saver, turning its pages
    // every scroll interval.
    EXPECT_EQ(ticksToNextStage(100), 31);
    EXPECT_EQ(gintScreenSaverStage, 2);
    EXPECT_FALSE(ScreenSaverVisible());
    EXPECT_TRUE(covers->isVisible());
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::Albums);
    EXPECT_TRUE(covers->PageTurning());
    EXPECT_EQ(covers->tmrScroll->interval(), 7000);

    // Back to the saver: the pages stop turning.
    EXPECT_EQ(ticksToNextStage(100), 31);
    EXPECT_EQ(gintScreenSaverStage, 1);
    EXPECT_TRUE(ScreenSaverVisible());
    EXPECT_FALSE(covers->PageTurning());

    // A user action ends the period; the next opens with the cover stage.
    gintScreenSaverSeconds = 0;
    gblnScreenSaverActive = false;
    EXPECT_EQ(ticksToNextStage(100), 61);
    EXPECT_EQ(gintScreenSaverStage, 2);
    EXPECT_TRUE(covers->PageTurning());

    // The full-screen video holds the count; the mode off stops it too.
    gintScreenSaverSeconds = 5;
    FullScreenVideo()->show();
    form.tmsScreensaver_Timer();
    EXPECT_EQ(gintScreenSaverSeconds, 5);
    FullScreenVideo()->hide();
    options.Set(gblnScreenSaverMode, false);
    form.tmsScreensaver_Timer();
    EXPECT_EQ(gintScreenSaverSeconds, 5);
}

// The saver's timer puts the page-turning covers in its place just as a
// patron reaches for it: a touch in the second after only wakes the player
// (the covers stop) and presses nothing under it; a later touch acts.
TEST_F(WorkerTimersTest, ATouchAsTheSaverGivesWayOnlyWakes)
{
    options.Set(gblnAlbumCovers12, true);
    shelltest::UseClassicSkin(folder, options);
    options.Set(gblnScreenSaverMode, true);
    options.Set(gintScreenSaverInvokeSeconds, 1);
    options.Set(gintScreenSaverScreenChangeSeconds, 1);
    frmMain& main = LoadMainWindow();
    main.show();
    auto* covers = qobject_cast<frmAlbums*>(Screen(QStringLiteral("frmAlbums")));
    ASSERT_NE(covers, nullptr);
    // What lies under the patron's finger on the covers.
    auto* cover = new QPushButton(covers);
    int opened = 0;
    QObject::connect(cover, &QPushButton::clicked, [&opened] { ++opened; });
    QDateTime now(QDate(2026, 1, 2), QTime(21, 0, 0));
    ScopedPlayerClock clock([&] { return now; });
    frmVelmora form;
    for (int tick = 0; tick < 6 && gintScreenSaverStage != 2; ++tick)
        form.tmsScreensaver_Timer();
    ASSERT_EQ(gintScreenSaverStage, 2);
    ASSERT_FALSE(ScreenSaverVisible());
    ASSERT_TRUE(covers->PageTurning());
    cover->show();

    now = now.addMSecs(600);
    QTest::mouseClick(cover, Qt::LeftButton);
    EXPECT_EQ(opened, 0) << "the touch meant for the saver pressed what lay under it";
    EXPECT_FALSE(covers->PageTurning());
    EXPECT_FALSE(gblnScreenSaverActive);

    now = now.addMSecs(900);
    QTest::mouseClick(cover, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
}

// The operator's work is never covered: while a dialog, a menu or an editor
// is open the saver's count stands still, and keys and clicks inside them
// (which reach no screen's own surface) count as activity.
TEST_F(WorkerTimersTest, OpenDialogsMenusAndEditorsHoldTheSaverAndTheirInputCounts)
{
    options.Set(gblnScreenSaverMode, true);
    LoadMainWindow();
    frmVelmora form;
    InstallActivityWatch(QCoreApplication::instance());
    struct RemoveWatch {
        ~RemoveWatch()
        {
            delete QCoreApplication::instance()->findChild<QObject*>(QStringLiteral("activityWatch"),
                                                                     Qt::FindDirectChildrenOnly);
        }
    } removeWatch;

    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    dialog.open();
    gintScreenSaverSeconds = 5;
    gdblNowPlayingIdle = 20;
    form.tmsScreensaver_Timer();
    EXPECT_EQ(gintScreenSaverSeconds, 5) << "a dialog is open";
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_EQ(gintScreenSaverSeconds, 0) << "typing in a dialog is activity";
    EXPECT_EQ(gdblNowPlayingIdle, 0);
    dialog.reject();

    QMenu menu;
    menu.addAction(QStringLiteral("Font"));
    menu.popup(QPoint(10, 10));
    gintScreenSaverSeconds = 5;
    form.tmsScreensaver_Timer();
    EXPECT_EQ(gintScreenSaverSeconds, 5) << "a look menu is open";
    menu.close();

    QWidget editor;
    auto* box = new QLineEdit(&editor);
    MarkOperatorWorkScreen(&editor);
    editor.show();
    form.tmsScreensaver_Timer();
    EXPECT_FALSE(ScreenSaverVisible());
    EXPECT_EQ(gintScreenSaverSeconds, 5) << "an editor is open";
    gdblNowPlayingIdle = 20;
    QTest::keyClick(box, Qt::Key_B);
    EXPECT_EQ(gintScreenSaverSeconds, 0);
    EXPECT_EQ(gdblNowPlayingIdle, 0);
    editor.hide();

    // An option page in the main window holds the saver while it is open,
    // and so does a drop-down list opened inside the main window's scene,
    // whatever screen it stands on.
    frmMain* main = MainWindowIfExists();
    ASSERT_NE(main, nullptr);
    std::unique_ptr<OptionPage> page(MakeOptionPage(9, main->mdiClient()));
    ASSERT_NE(page, nullptr);
    page->Load();
    page->show();
    gintScreenSaverSeconds = 5;
    form.tmsScreensaver_Timer();
    EXPECT_EQ(gintScreenSaverSeconds, 5) << "an option page is open";
    EXPECT_TRUE(OperatorWorkOpen()) << "the Now Playing switch waits too";
    page.reset();
    auto* list = new QComboBox(main->mdiClient());
    list->addItems({QStringLiteral("Seconds"), QStringLiteral("Minutes")});
    list->show();
    list->showPopup();
    ASSERT_TRUE(list->view()->isVisible());
    gintScreenSaverSeconds = 5;
    form.tmsScreensaver_Timer();
    EXPECT_EQ(gintScreenSaverSeconds, 5) << "a drop-down list is open";
    list->hidePopup();
    delete list;

    gintScreenSaverSeconds = 5;
    form.tmsScreensaver_Timer();
    EXPECT_EQ(gintScreenSaverSeconds, 6) << "nothing open: the count goes on";
}

// A status shown by an action stays on the line against the clear that the
// action's own idle reset (or the next touch) makes, for a few seconds; an
// explicit clear still takes it at once.
TEST_F(WorkerTimersTest, AStatusOutlivesTheIdleResetOfTheActionThatShowedIt)
{
    LoadMainWindow();
    QDateTime now(QDate(2026, 1, 2), QTime(10, 0, 0));
    ScopedPlayerClock clock([&] { return now; });
    ShowStatus(QStringLiteral("Settings Saved Successfully"));
    ResetInactivity(true);
    EXPECT_EQ(StatusText(), QStringLiteral("Settings Saved Successfully"));
    now = now.addMSecs(2900);
    ResetInactivity(false);
    EXPECT_EQ(StatusText(), QStringLiteral("Settings Saved Successfully"));
    now = now.addMSecs(200);
    ResetInactivity(false);
    EXPECT_TRUE(StatusText().isEmpty());

    // The notice tick of pop-up mode leaves it for its time too.
    options.Set(gblnPopupConfirmation, true);
    ShowStatus(QStringLiteral("Settings Loaded Successfully"));
    AddSuccessTick();
    EXPECT_EQ(StatusText(), QStringLiteral("Settings Loaded Successfully"));
    now = now.addSecs(3);
    AddSuccessTick();
    EXPECT_TRUE(StatusText().isEmpty());

    ShowStatus(QStringLiteral("Please Wait..."));
    ClearStatus();
    EXPECT_TRUE(StatusText().isEmpty());
}
