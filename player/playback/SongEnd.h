#pragma once
// The end of a song: the audio control's song-done event and the video-end
// tick both land here.

// Stops the player whose song ended and every video, releases the videos,
// moves the queue on (NextSong) and brings the labels, lyrics and queue
// display in line with the new head.
void SongDone(int nPlayer);

// The video-end tick (every 100 ms while a song that is not MP3 plays):
// progress display, Auto DJ idle reset, and SongDone(0) at the video's end.
void VideoEndTick();
