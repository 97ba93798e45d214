#pragma once
// The one way a screen queues a patron's pick: charge by kind, refuse a
// duplicate, add (PLAY NOW!! with its cut), and the added-to-queue notice.
// What then plays is the queue's owner's (player/playback/QueuePlayer.h):
// it starts the head when nothing plays. Every screen that queues songs
// calls QueueSong and then, after its own clean-up, ShowQueueNotice.
#include "player/playback/PlaybackEngine.h"
#include "player/queue/AddToQueue.h"
#include "player/queue/Credits.h"

#include <QString>

struct QueueActionResult {
    // False when the pick was refused (duplicate or not enough credits; the
    // patron has been told) and nothing changed.
    bool queued = false;
    // Nothing played: the queue's owner starts the head once the action's
    // change is told.
    bool started = false;
    // PLAY NOW!! stopped the song that sounded and plays the pick.
    bool playedNow = false;
    // The notice to show once the screen has finished ("" for none: the
    // pick is the only song queued).
    QString notice;
};

// Whether the screen's add to the end consults AutoShuffle: only the album
// page's ADD SONG TO QUEUE does; every other screen never shuffles.
enum class ShuffleRule { Never, AutoShuffleAfterAdd };

// kind: kChargeAdd (PLAY / ADD), kChargeTop (PLAY NEXT / ADD TO TOP) or
// kChargePlayNow (PLAY NOW!!). PLAY NEXT and PLAY NOW!! into an empty (or
// just emptied) queue act like PLAY. With ShuffleRule::AutoShuffleAfterAdd,
// AutoShuffle shuffles after an add to the end. The pick replaces random
// mode's up-next pick unless `upNext` keeps it. The crossfade setting is the
// same afterwards as before.
QueueActionResult QueueSong(int kind, const QString& fileName, ShuffleRule shuffle = ShuffleRule::Never,
                            UpNextPick upNext = UpNextPick::GivesWay);
// As QueueSong, but charged at the price of `chargeKind` (the History
// screen's Play Next costs the play-now price and acts as PLAY NEXT).
QueueActionResult QueueSongCharged(int kind, int chargeKind, const QString& fileName,
                                   ShuffleRule shuffle = ShuffleRule::Never,
                                   UpNextPick upNext = UpNextPick::GivesWay);

// Resets the idle counts (parking the pointer on a touch screen) and then
// shows the result's notice, so that the reset does not wipe it.
void ShowQueueNotice(const QueueActionResult& result);
