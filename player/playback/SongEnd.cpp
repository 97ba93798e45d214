#include "player/playback/SongEnd.h"

#include "player/playback/PlaybackDisplays.h"

void SongDone(int) {}
NowPlayingCaptions MakeNowPlayingCaptions(const QueueEntry*) { return {}; }
