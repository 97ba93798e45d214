#pragma once
// Program-wide playback flags, shared by the screens that show or steer
// what plays.
inline bool gblnPlaying = false;
inline bool gblnMuted = false;
inline bool gblnPaused = false;
inline bool gblnRandomMode = false;
// The song playing was queued by random mode or the Auto DJ (not counted
// as a play).
inline bool gblnAutoPicked = false;
// Entry 1 of the queue was pre-picked by random mode.
inline bool gblnUpNextFromRandom = false;
// Seconds of idleness towards the switch to the now-playing screen.
inline double gdblNowPlayingIdle = 0.0;
