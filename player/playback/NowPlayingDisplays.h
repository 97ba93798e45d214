#pragma once
// Fills the now-playing model from the song that starts, and the panels'
// cover or video layouts.
#include <QString>

// DisplayArtist and PrepareCaption, which these displays use, are the song start's.
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackEngine.h"

struct NowPlayingState;
struct QueueEntry;

// Step 4 of PlaySong: captions, details, lyrics and rating of the song
// that starts.
void FillNowPlayingDisplays(const QueueEntry& entry);
// Lays out a panel for a cover / for a video.
void ApplyCoverLayout(NowPlayingPanel panel);
void ApplyVideoLayout(NowPlayingPanel panel);
// Shows or hides a panel's Full Screen button for the video now playing.
void SetFullScreenButton(NowPlayingPanel panel);
// Hides the Full Screen buttons (the video ended or was skipped).
void HideFullScreenButtons();
// Writes the artist, title and album captions from queue entry 0 (the skip
// and the song end write them again after the queue moved); an empty queue
// leaves them as they are.
void WriteNowPlayingLabels();
// The captions of queue entry 0 after the queue changed; an empty queue
// empties them. The Now Playing window keeps its title while full screen.
void ShowQueueHead();

// The captions of an entry as the now-playing displays show them.
void SetHeadCaptions(NowPlayingState& state, const QueueEntry& entry);

// Whether a screen's Full Screen button shows: never with VideoFullScreen,
// nor on a 1024 class screen taller than 768 pixels; else when the video
// has a picture.
bool FullScreenButtonShown(bool videoFullScreen, int resolutionClass, int screenHeight, bool hasVideo);
