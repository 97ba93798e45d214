#pragma once
// How a song is started and how the queue moves on. What starts, and
// when, is decided by the queue's owner (QueuePlayer.h), the one caller of
// PlaySong.
#include "player/library/SongCaptions.h"
#include "player/playback/PlaybackScreens.h"
#include "player/playback/QueuePlayer.h"

#include <QString>

// What became of a start.
enum class StartOutcome {
    Started,
    // It could not start (a file gone, broken or empty): the move to the
    // next song, or the stop after too many, is under way.
    MovesOn,
    // Its music folder cannot be reached: the queue waits for it.
    Waits,
};

// Starts the given head of the queue: an MP3 on audio player 0 (left alone
// under crossfade while a player already plays it), any other file through
// the video objects; fills the now-playing displays and records the play
// (TimesPlayed unless auto-picked, then a History row) once the event loop
// runs. A file that cannot be started ends like a song end and is not
// recorded; after kMaxFailedStartsInRow such starts in a row playback stops.
StartOutcome PlaySong(const HeadToStart& song);
// The queue's owner starts the queue's head as it stands, whatever plays
// (QueuePlayer::StartHead); nothing with an empty queue.
void PlayQueueHead(SongStart start = SongStart::MayCrossfade);

// Writes the plays started and not yet recorded, oldest first. Runs from
// the event loop after each start, before any later start, and before the
// databases close (a stop right after a start).
void RecordStartedPlays();

// Removes the finished entry 0 and refills from random mode or the Auto DJ,
// one change of the queue whose owner then starts the new head once (with
// SongStart::Cut, without a crossfade); at the end of the queue clears the
// now-playing displays. Stops nothing itself.
void NextSong(SongStart start = SongStart::MayCrossfade);

// Readies queue entry 1 (an MP3) on the audio control's spare pipeline,
// so that its start after the head's end costs no load. The queue's owner
// calls it after each start and whenever entry 1 changes; a stale one is
// simply never used.
void PrepareNextSong();

// A file plays through the audio control when its name ends in "MP3" in
// any letter case.
bool IsMp3File(const QString& fileName);

// The volume slider (0..100), as the now-playing model holds it.
double VolumeSliderValue();
// The song slider back to 0.
void ResetSongSlider();

// The sound object's volume (hundredths of a decibel) for a volume slider
// value: -10000 when muted or at 1 or less, else -(100 - v) x 25 rounded.
int VideoVolumeForSlider(double sliderValue, bool muted);

// DisplayArtist and PrepareCaption: player/library/SongCaptions.h.

// The volume both audio players get before a start: 0 muted, the Auto DJ
// level for a start by the Auto DJ timer, else the slider rounded.
int AudioStartVolume(bool muted, bool autoDJTriggered, double sliderValue, int autoDJVolume);

// The screen the player returns to when the queue runs out while the Now
// Playing or Lyrics screen is up.
QueueEndScreen ChooseQueueEndScreen(bool nowPlayingOrLyricsVisible, bool showAlbumsByArtistButton,
                                    bool albumCoverViewOnStartup, bool showAlbumsByAlbumButton,
                                    bool albumCovers12);

// How many starts in a row may fail before playback stops, and the status
// line then shown.
inline constexpr int kMaxFailedStartsInRow = 5;
inline const QString kPlaybackStoppedText =
    QStringLiteral("Playback stopped: 5 songs in a row could not be played.");

// Stops whichever audio player sounds (a video is left to the skip).
void StopSoundingPlayers();
