/*
 * Holds the decisions behind the Auto DJ, credit and screen-saver ticks. Each step updates shared
 * counters and tells its caller whether something is due; starting songs and showing screens is
 * left to the caller.
 */
#include "player/startup/WorkerTimers.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "platform/AudioControl.h"
#include "player/startup/StartupState.h"
#include "player/queue/QueueState.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/VideoObjects.h"

#include <limits>

PlayerActivity CurrentPlayerActivity()
{
    PlayerActivity activity;
    // Without an audio control both players keep their default of 3, so they count as stopped.
    if (gRor3ez1) {
        activity.player0Status = gRor3ez1->GetPlayerStatus(0);
        activity.player1Status = gRor3ez1->GetPlayerStatus(1);
    }
    if (gobjVideoFullScreen)
        activity.videoState = gobjVideoFullScreen->State();
    return activity;
}

bool AutoDJTickStep(const PlayerActivity& activity, const std::function<void()>& start)
{
    // Single precision on purpose: 0.008 a tick makes one unit 62.5 s, and
    // the sum's rounding decides the exact tick.
    gsngAutoDJIdle += 0.008f;
    // Tested after the count has grown, so idle time builds up even while the Auto DJ is off.
    if (!gblnAutoDJ)
        return false;
    const bool stopped = activity.player0Status == AudioControl::StatusStopped
                         && activity.player1Status == AudioControl::StatusStopped;
    if (!stopped || (activity.videoState && *activity.videoState != 0))
        return false;
    if (!(gsngAutoDJIdle > static_cast<float>(gintAutoDJMinutes)))
        return false;
    // Set before start runs, so code called from it can already see the flag.
    gblnAutoDJTriggered = true;
    if (start)
        start();
    if (!gblnAutoDJContinuous)
        gsngAutoDJIdle = 0.0f;
    return true;
}

bool CreditTickStep()
{
    if (gintPendingCredits <= 0)
        return false;
    // Added in 64 bits, since 2147483647 plus 5 would overflow 32; the result is then capped.
    const qint64 sum = qint64(gintCredits) + gintPendingCredits;
    gintCredits = static_cast<qint32>(std::min<qint64>(sum, std::numeric_limits<qint32>::max()));
    gintPendingCredits = 0;
    return true;
}

std::optional<int> ScreenSaverTickStep(bool fullScreenVideoVisible)
{
    if (fullScreenVideoVisible || !gblnScreenSaverMode)
        return std::nullopt;
    if (gintScreenSaverSeconds < std::numeric_limits<int>::max())
        ++gintScreenSaverSeconds;
    const int threshold = gblnScreenSaverActive ? gintScreenSaverScreenChangeSeconds : gintScreenSaverInvokeSeconds;
    // The count must exceed the threshold: with 60, the stage comes on the 61st tick.
    if (gintScreenSaverSeconds <= threshold)
        return std::nullopt;
    // The stages run 0, 1, 2, 1, 2. The seconds are not reset here, so without
    // EnterScreenSaverStage the next tick could move on again.
    gintScreenSaverStage = gintScreenSaverStage + 1 > 2 ? 1 : gintScreenSaverStage + 1;
    return gintScreenSaverStage;
}

void EnterScreenSaverStage()
{
    gblnScreenSaverActive = true;
    gintScreenSaverSeconds = 0;
}
