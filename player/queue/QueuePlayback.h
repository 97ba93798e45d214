#pragma once
// What the queue asks of playback. Playback sits above the queue (it takes
// the songs from it), so it installs its side here when the program is
// assembled; the queue never includes playback. Without an installation (a
// test of the queue alone) nothing plays. What playback hears of the
// queue's changes it hears as one of the queue's listeners (PlayQueue.h).
#include "player/queue/QueueEntry.h"

// How a start treats a player still sounding: under crossfade the fade may
// already have started the entry (MayCrossfade); a cut stops both players
// and starts the entry afresh whatever the crossfade option holds.
enum class SongStart { MayCrossfade, Cut };

// The song playback is to start: the queue's head as it is now, and how.
struct HeadToStart {
    QueueEntry entry;
    SongStart start = SongStart::MayCrossfade;
};

class QueuePlayback {
public:
    virtual ~QueuePlayback() = default;
    // A song sounds (gblnPlaying).
    virtual bool Playing() const = 0;
    // Starts the given head and, unless muted, sets both players to the
    // volume slider's value (StartQueueHeadAtSliderVolume).
    virtual void StartHead(const HeadToStart& head) = 0;
};

QueuePlayback* InstalledQueuePlayback();
void InstallQueuePlayback(QueuePlayback* playback);

// The installed playback's answer; false without one.
bool QueuePlaying();
// Starts the queue's head through the installed playback (nothing without
// one, or with an empty queue).
void StartQueueHead();
