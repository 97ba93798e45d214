#pragma once
// The end of a song: the audio control's song-done event and the video-end
// tick both land here.
struct NowPlayingCaptions;
struct QueueEntry;

// Stops the player whose song ended and every video, releases the videos,
// moves the queue on (NextSong) and brings the labels, lyrics and queue
// display in line with the new head.
void SongDone(int nPlayer);

// The now-playing captions of a queue entry (empty texts for no entry).
NowPlayingCaptions MakeNowPlayingCaptions(const QueueEntry* entry);
