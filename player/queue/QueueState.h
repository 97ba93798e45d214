#pragma once
// The queue area's program-wide values. The entries themselves are the
// play queue's own (PlayQueue.h).
#include "player/queue/PlayQueue.h"

#include <QString>

// The queue screen's page number (lblPage): 0 until the screen is first
// shown; the show-queue step and the shuffle set it to 1.
inline int gintQueuePage = 0;
// Full path last chosen in a playlist save dialog (queue, history, search).
inline QString gstrPlaylistFileName;

// Credits are kept in memory only: 0 at start.
inline qint32 gintCredits = 0;

// Seconds left of the song playing (entry 0), written by playback's every
// progress update; the queue's totals add it.
inline qint64 glngSecondsLeft = 0;

// The queue emptied and every queue value back to its start value.
inline void ResetQueueState()
{
    ThePlayQueue().Load({});
    gintQueuePage = 0;
    gstrPlaylistFileName.clear();
    gintCredits = 0;
    glngSecondsLeft = 0;
}
