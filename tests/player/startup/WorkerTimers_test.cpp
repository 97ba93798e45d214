// The worker form's three timers, tick by tick.
#include "player/startup/WorkerTimers.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "player/startup/StartupCalls.h"
#include "player/startup/StartupState.h"
#include "player/startup/frmVelmora.h"
#include "player/queue/QueueState.h"
#include "player/playback/PlaybackState.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class WorkerTimersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gsngAutoDJIdle = 0.0f;
        gblnAutoDJ = true;
        gblnAutoDJContinuous = false;
        gintAutoDJMinutes = 5;
        gblnAutoDJTriggered = false;
        gintCredits = 0;
        gintPendingCredits = 0;
        gblnScreenSaverMode = true;
        gintScreenSaverSeconds = 0;
        gblnScreenSaverActive = false;
        gintScreenSaverStage = 0;
        gintScreenSaverInvokeSeconds = 60;
        gintScreenSaverScreenChangeSeconds = 30;
        gintScreenSaverScrollSeconds = 7;
        Calls().queueAutoDJSong = [this] { log << "QueueAutoDJSong"; };
        Calls().playSong = [this] { log << "PlaySong"; };
        Calls().updateCreditsDisplay = [this] { log << QStringLiteral("Credits %1").arg(gintCredits); };
        Calls().clearStatus = [this] { log << "ClearStatus"; };
        Calls().fullScreenVideoVisible = [this] { return videoVisible; };
        Calls().fullScreenVideoState = [this] { return videoState; };
        Calls().showAlbumCoversScreen = [this] { log << "Covers"; };
        Calls().startCoverPageTurning = [this](int ms) { log << QStringLiteral("Turn %1").arg(ms); };
        Calls().stopCoverPageTurning = [this] { log << "Stop"; };
    }

    // Ticks until the Auto DJ starts; the tick number, or 0 after `limit`.
    int TicksToStart(frmVelmora& form, int limit)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            form.tmrAutoDJ_Timer();
            if (log.contains("PlaySong"))
                return tick;
        }
        return 0;
    }

    ScopedStartupCalls scope;
    QStringList log;
    bool videoVisible = false;
    std::optional<int> videoState;
};

} // namespace

TEST_F(WorkerTimersTest, AutoDJStartsAfterItsMinutes)
{
    frmVelmora form;
    // 0.008 a tick in single precision passes 5.0 at the 625th or 626th tick.
    const int tick = TicksToStart(form, 700);
    EXPECT_TRUE(tick == 625 || tick == 626) << tick;
    EXPECT_EQ(log, (QStringList{"QueueAutoDJSong", "PlaySong"}));
    EXPECT_TRUE(gblnAutoDJTriggered);
    EXPECT_EQ(gsngAutoDJIdle, 0.0f);

    // Zero minutes: the first tick starts it.
    log.clear();
    gintAutoDJMinutes = 0;
    EXPECT_EQ(TicksToStart(form, 5), 1);
}

TEST_F(WorkerTimersTest, AutoDJWaitsWhileAnythingPlays)
{
    gintAutoDJMinutes = 0;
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
        gsngAutoDJIdle = 1.0f;
        EXPECT_EQ(AutoDJTickStep(c.activity, {}), c.starts) << c.what;
    }
    // Off: the count grows, nothing starts.
    gblnAutoDJ = false;
    gsngAutoDJIdle = 10.0f;
    EXPECT_FALSE(AutoDJTickStep({}, {}));
    EXPECT_FLOAT_EQ(gsngAutoDJIdle, 10.008f);
}

TEST_F(WorkerTimersTest, ContinuousAutoDJKeepsTheCount)
{
    gblnAutoDJContinuous = true;
    gintAutoDJMinutes = 0;
    int starts = 0;
    for (int i = 0; i < 3; ++i)
        starts += AutoDJTickStep({}, {}) ? 1 : 0;
    EXPECT_EQ(starts, 3);
    EXPECT_FLOAT_EQ(gsngAutoDJIdle, 0.024f);
}

TEST_F(WorkerTimersTest, CreditTick)
{
    frmVelmora form;
    form.tmrCredit_Timer();
    EXPECT_TRUE(log.isEmpty()); // nothing pending: no refresh
    gintCredits = 2;
    gintPendingCredits = 5;
    form.tmrCredit_Timer();
    EXPECT_EQ(gintCredits, 7);
    EXPECT_EQ(gintPendingCredits, 0);
    EXPECT_EQ(log, QStringList{"Credits 7"});
    gintPendingCredits = -3;
    form.tmrCredit_Timer();
    EXPECT_EQ(gintCredits, 7);
    gintCredits = 2147483640;
    gintPendingCredits = 100;
    form.tmrCredit_Timer();
    EXPECT_EQ(gintCredits, 2147483647);
}

TEST_F(WorkerTimersTest, ScreenSaverStages)
{
    frmVelmora form;
    const auto tickUntilChange = [&](int limit) {
        const int before = log.size();
        for (int s = 1; s <= limit; ++s) {
            form.tmsScreensaver_Timer();
            if (log.size() != before)
                return s;
        }
        return 0;
    };
    EXPECT_EQ(tickUntilChange(100), 61);
    EXPECT_EQ(log, (QStringList{"ClearStatus", "Stop"}));
    EXPECT_EQ(gintScreenSaverStage, 1);
    EXPECT_TRUE(gblnScreenSaverActive);
    log.clear();
    EXPECT_EQ(tickUntilChange(100), 31);
    EXPECT_EQ(log, (QStringList{"ClearStatus", "Covers", "Turn 7000"}));
    log.clear();
    EXPECT_EQ(tickUntilChange(100), 31);
    EXPECT_EQ(gintScreenSaverStage, 1);

    // A user action ends the period; the next opens with the cover stage.
    gintScreenSaverSeconds = 0;
    gblnScreenSaverActive = false;
    log.clear();
    EXPECT_EQ(tickUntilChange(100), 61);
    EXPECT_TRUE(log.contains("Covers"));

    // The full-screen video holds the count; the mode off stops it too.
    gintScreenSaverSeconds = 5;
    videoVisible = true;
    form.tmsScreensaver_Timer();
    EXPECT_EQ(gintScreenSaverSeconds, 5);
    videoVisible = false;
    gblnScreenSaverMode = false;
    form.tmsScreensaver_Timer();
    EXPECT_EQ(gintScreenSaverSeconds, 5);
}
