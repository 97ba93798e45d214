#pragma once
// The transport: what the now-playing bar's buttons and the mapped keys do
// to whatever plays (both audio players and the four video objects).
#include <QString>

// (The skip is the owner of what plays': QueuePlayer::Skip.)

// Starts the current song again from its beginning.
void RestartSong();
// Pauses, or resumes after a pause.
void PlayPauseSong();
// Mutes, or restores the sound from the volume slider.
void ToggleMute();
// One volume step of 4 up or down, stored as the setting VolumeLevel.
void VolumeUp();
void VolumeDown();

// The level after one step of delta from the slider value, within 0..100.
int SteppedVolumeLevel(double sliderValue, int delta);
// "Volume - 47%".
QString VolumeCaption(int level);

// The main window's slider calls for a video: the sound's volume follows
// the volume slider; a running video and its copies move to a position in
// seconds and play on (a paused or stopped video is left alone).
void SetVideoVolumeFromSlider(double sliderValue);
void SeekRunningVideo(double seconds);

