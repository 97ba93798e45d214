#pragma once
// Starting the head of the queue and moving on to the next entry: the only
// places where a song begins to sound.
#include <QString>

struct QueueEntry;

// Starts queue entry 0: an MP3 on audio player 0 (left alone under
// crossfade while a player already plays), any other file through the
// video objects; fills the now-playing displays and records the play
// (TimesPlayed unless auto-picked, then a History row). A file that cannot
// be started ends like a song end and is not recorded.
void PlaySong();

// Removes the finished entry 0, refills from random mode or the Auto DJ,
// and starts the new head once; at the end of the queue clears the
// now-playing displays. Stops nothing itself.
void NextSong();

// The skip: stops both players and the videos, moves on without a
// crossfade, and pre-picks a random up-next song when random mode shows one.
void PlayNextSong();

// A file plays through the audio control when its name ends in "MP3" in
// any letter case.
bool IsMp3File(const QString& fileName);

// The sound object's volume (hundredths of a decibel) for a volume slider
// value: -10000 when muted or at 1 or less, else -(100 - v) x 25 rounded.
int VideoVolumeForSlider(double sliderValue, bool muted);

// The volume slider's value (0..100), or the saved level when no slider
// is plugged in.
double VolumeSliderValue();

// The texts the now-playing labels show for a queue entry (display artist,
// FormatCaption, upper case under UseAllCaps).
QString DisplayArtist(const QString& storedArtist, bool reverseNames);
QString NowPlayingCaption(const QString& field);

// How many starts in a row may fail before playback stops.
inline constexpr int kMaxFailedStartsInRow = 5;
