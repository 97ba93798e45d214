#pragma once
// The now-playing displays that a song start fills from queue entry 0, and
// the cover or video layouts of the now-playing panels.
#include <QString>

// DisplayArtist and PrepareCaption, which these displays use, are the song start's.
#include "player/playback/PlaybackEngine.h"

struct QueueEntry;

enum class NowPlayingScreen { Artists, NowPlaying, Queue };

// Step 4 of PlaySong: visibility, covers, lyrics, rating and captions.
void FillNowPlayingDisplays();
// Lays out a screen's now-playing panel for a cover / for a video.
void ApplyCoverLayout(NowPlayingScreen screen);
void ApplyVideoLayout(NowPlayingScreen screen);
// Shows or hides the Full Screen button of the Artists List or Now Playing
// screen for the video now playing.
void SetFullScreenButton(NowPlayingScreen screen);
// Writes the artist, title and album captions of the Artists List, Now
// Playing and Lyrics screens from queue entry 0 (the skip and the song end
// write them again after the queue moved).
void WriteNowPlayingLabels();
// The Now Playing screen's genre, year and comment pairs and both cover
// frames, each by its setting.
void ShowNowPlayingDetailsBySettings();

// Whether a screen's Full Screen button shows: never with VideoFullScreen,
// nor on a 1024 class screen taller than 768 pixels; else when the video
// has a picture.
bool FullScreenButtonShown(bool videoFullScreen, int resolutionClass, int screenHeight, bool hasVideo);
