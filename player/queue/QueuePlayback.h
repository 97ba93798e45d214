#pragma once
// What the queue asks of playback. Playback sits above the queue (it takes
// the songs from it), so it installs its side here when the program is
// linked (player/playback/PlaybackEngine.cpp); the queue never includes
// playback. Without an installation (a test of the queue alone) nothing
// plays.
class QueuePlayback {
public:
    virtual ~QueuePlayback() = default;
    // A song sounds (gblnPlaying).
    virtual bool Playing() const = 0;
    // Both audio players sound: a crossfade plays entry 1 already.
    virtual bool BothPlayersSound() const = 0;
    // Starts entry 0 and, unless muted, sets both players to the volume
    // slider's value (StartQueueHeadAtSliderVolume).
    virtual void StartHead() = 0;
    // The queue store changed its entries or their order (the store tells
    // after every change): what sounds must still be what the queue holds.
    virtual void QueueChanged() = 0;
};

QueuePlayback* InstalledQueuePlayback();
void InstallQueuePlayback(QueuePlayback* playback);

// The installed playback's answers; false without one.
bool QueuePlaying();
bool QueueBothPlayersSound();
// Starts entry 0 through the installed playback (nothing without one).
void StartQueueHead();
// Tells the installed playback that the queue changed (QueueStore.cpp).
void NotifyQueueChanged();
