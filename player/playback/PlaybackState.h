#pragma once
// Program-wide playback flags, shared by the screens that show or steer
// what plays.
#include "player/playback/MissingSongs.h"
#include "player/playback/QueuePlayer.h"
#include "player/queue/QueueState.h"

class AudioControl;

// The worker form's audio control (Ror3ez1) with players 0 and 1; set by
// the start-up, replaced by a recording fake in tests.
inline AudioControl* gRor3ez1 = nullptr;

inline bool gblnPlaying = false;
inline bool gblnMuted = false;
inline bool gblnPaused = false;
inline bool gblnRandomMode = false;
// The song playing was queued by random mode or the Auto DJ (not counted
// as a play).
inline bool gblnAutoPicked = false;
// Seconds of idleness towards the switch to the now-playing screen.
inline double gdblNowPlayingIdle = 0.0;

// --- transport, tick and displays ---
#include <QString>

// Which audio player the pause request paused, so that only those resume.
inline bool gblnPlayer0Paused = false;
inline bool gblnPlayer1Paused = false;
// The last volume level 0..100 set by a volume step or a mute toggle; the
// main window sets it at start-up from the setting VolumeLevel.
inline int gintVolumeLevel = 50;
// glngSecondsLeft is the queue's (QueueState.h): playback writes it, the
// queue's totals read it.
// Queue entry 1's file whose Up Next panel is drawn / was drawn last.
inline QString gstrUpNextFile;
inline QString gstrUpNextShown;

// --- song start, end and crossfade ---
// The synchronized-lyrics line last highlighted; 0 for each new song.
inline int gintLyricLine = 0;

// The crossfade's last step and volumes.
inline int gintFadeStep = 0;
inline int gintFadeVolumePlayer0 = 0;
inline int gintFadeVolumePlayer1 = 0;

// Song starts that failed in a row (a file that cannot be loaded or played).
inline int gintFailedStartsInRow = 0;

// Set just before the Auto DJ queues and plays a song; PlaySong clears it.
inline bool gblnAutoDJTriggered = false;

// Every playback flag back to its start value (the audio control stays:
// its owner sets it).
inline void ResetPlaybackState()
{
    ResetMissingSongs();
    ResetQueuePlayer();
    gblnPlaying = gblnMuted = gblnPaused = gblnRandomMode = false;
    gblnAutoPicked = false;
    gdblNowPlayingIdle = 0.0;
    gblnPlayer0Paused = gblnPlayer1Paused = false;
    gintVolumeLevel = 50;
    gstrUpNextFile.clear();
    gstrUpNextShown.clear();
    gintLyricLine = 0;
    gintFadeStep = gintFadeVolumePlayer0 = gintFadeVolumePlayer1 = 0;
    gintFailedStartsInRow = 0;
    gblnAutoDJTriggered = false;
}
