#include "player/shell/QueueAction.h"

#include "common/PlayerSettings.h"
#include "platform/AudioControl.h"
#include "player/base/PlayerInput.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/AddToQueue.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueShuffle.h"
#include "player/queue/QueueState.h"
#include "player/shell/modMDIHost.h"

#include <cmath>

QueueActionResult QueueSong(int kind, const QString& fileName)
{
    return QueueSongCharged(kind, kind, fileName);
}

QueueActionResult QueueSongCharged(int kind, int chargeKind, const QString& fileName)
{
    QueueActionResult result;
    if (!ChargeCredits(chargeKind, fileName))
        return result;
    // PLAY NEXT and PLAY NOW!! put the pick behind the song playing; with
    // the queue emptied meanwhile there is none, and the pick is queued and
    // started as PLAY would.
    const bool behindCurrent = kind != kChargeAdd && !gQueue.empty();
    const bool playNow = kind == kChargePlayNow && behindCurrent;
    const size_t before = gQueue.size();
    AddSongToQueue(fileName, behindCurrent);
    if (gQueue.size() == before)
        return result; // AddSongToQueue refused it
    result.queued = true;

    if (kind == kChargeAdd && gblnAutoShuffle)
        ShuffleQueue();

    if (playNow) {
        const bool savedCrossFade = gblnCrossFade;
        gblnCrossFade = false;
        StopSoundingPlayers();
        NextSong();
        gblnCrossFade = savedCrossFade;
        result.playedNow = true;
    } else if (!gblnPlaying) {
        StartQueueHeadAtSliderVolume();
        result.started = true;
    }
    RefreshQueue();
    if (gQueue.size() > 1)
        result.notice = kind == kChargeAdd ? kAddedToQueueText : kAddedToTopText;
    return result;
}

void ShowQueueNotice(const QueueActionResult& result)
{
    PlayerActivity(true);
    if (!result.notice.isEmpty())
        ShowAddedToQueueMessage(result.notice);
}
