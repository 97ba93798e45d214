#include "player/shell/QueueAction.h"

#include "common/PlayerSettings.h"
#include "platform/AudioControl.h"
#include "player/base/PlayerInput.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/QueuePlayer.h"
#include "player/queue/AddToQueue.h"
#include "player/queue/QueueShuffle.h"
#include "player/queue/QueueState.h"
#include "player/shell/modMDIHost.h"

#include <cmath>

QueueActionResult QueueSong(int kind, const QString& fileName, ShuffleRule shuffle, UpNextPick upNext)
{
    return QueueSongCharged(kind, kind, fileName, shuffle, upNext);
}

QueueActionResult QueueSongCharged(int kind, int chargeKind, const QString& fileName, ShuffleRule shuffle,
                                   UpNextPick upNext)
{
    QueueActionResult result;
    if (!MayCharge(chargeKind, fileName))
        return result;
    PlayQueue& queue = ThePlayQueue();
    // The pick, a shuffle after it and PLAY NOW!!'s move to it are one
    // change of the queue, told once the action is done; the queue's owner
    // then starts the head if nothing plays (QueuePlayer.h).
    const PlayQueue::Batch oneChange(queue);
    // PLAY NEXT and PLAY NOW!! put the pick behind the song playing; with
    // the queue emptied meanwhile there is none, and the pick is queued and
    // started as PLAY would.
    const bool queueWasEmpty = queue.Empty();
    const bool behindCurrent = kind != kChargeAdd && !queueWasEmpty;
    const bool playNow = kind == kChargePlayNow && behindCurrent;
    const bool idle = queueWasEmpty || !gblnPlaying;
    if (AddSongToQueue(fileName, behindCurrent, upNext, ChargeFor(chargeKind)) != AddOutcome::Added)
        return result;
    // The money goes only with an entry in the queue.
    TakeCredits(chargeKind);
    result.queued = true;

    if (kind == kChargeAdd && shuffle == ShuffleRule::AutoShuffleAfterAdd && gblnAutoShuffle)
        ShuffleQueue();

    if (playNow) {
        TheQueuePlayer().PlayNow();
        result.playedNow = true;
    } else {
        result.started = idle;
    }
    if (queue.Count() > 1)
        result.notice = kind == kChargeAdd ? kAddedToQueueText : kAddedToTopText;
    return result;
}

void ShowQueueNotice(const QueueActionResult& result)
{
    PlayerActivity(true);
    if (!result.notice.isEmpty())
        ShowAddedToQueueMessage(result.notice);
}
