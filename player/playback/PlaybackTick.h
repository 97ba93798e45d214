#pragma once
// The 100 ms playback tick, the progress displays it drives, and the 1 s
// now-playing timer that brings up the Now Playing screen when idle. The
// playback controller owns the timers and calls these handlers.
#include <QString>

// Which audio player carries queue entry 0: the one playing; with both
// playing the larger position, player 0 on a tie. -1 when none plays.
int ActiveAudioPlayer();
// Picks between two player readings (status 1 = playing, positions in s).
int ChooseActivePlayer(int status0, qint64 pos0, int status1, qint64 pos1);

// The playback tick (Timer1).
void Timer1_Timer();
// The banner's next line is written even when it repeats the last one shown
// (a restarted song reaches its lines again).
void ForgetLastLyric();
// The now-playing timer (tmrNowPlaying), every second.
void tmrNowPlaying_Timer();

// Progress display of an audio player (0 or 1) / of the video with sound.
void UpdateSongProgress(int nPlayer);
void UpdateVideoProgress();

// What the audio progress reads of a player.
struct AudioProgressReading {
    qint64 durationMs = 0;
    qint64 position = 0;  // whole seconds
    int minute = 0;       // minute part of the position
    int second = 0;       // second part of the position
};
// The progress displays for those readings (UpdateSongProgress without the
// audio control) / for a video's length and position in seconds.
void ShowSongProgress(const AudioProgressReading& reading);
void ShowVideoProgress(double duration, double position);

// "-" + SecondsToTime(seconds); a bare "-" becomes "".
QString RemainingTimeText(qint64 secondsLeft);
// Elapsed audio time: minutes unpadded, ":", seconds in two digits.
QString ElapsedMinuteSecondText(int minute, int second);
// Font size of the current-lyric banner by the text's length.
int LyricBannerFontSize(int length);
