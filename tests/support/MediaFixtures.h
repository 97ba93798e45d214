#pragma once
// Test media made at test time with GStreamer encoders, so that no binary
// fixtures live in the repository. Every function writes one file (creating
// its folder) and returns false when the encoder is missing or fails.
// Encoding runs unsynchronised, far faster than real time.
#include <QByteArray>
#include <QString>

namespace testsupport {

// MP3, 44.1 kHz stereo sine, no tag. CBR 128 kbit/s, or VBR with a Xing
// header so that readers find the true length.
bool MakeMp3(const QString& path, double seconds = 1.0, bool vbr = false);

// PCM WAV, 44.1 kHz stereo sine.
bool MakeWav(const QString& path, double seconds = 1.0);

// WMA (WMAv2 in ASF).
bool MakeWma(const QString& path, double seconds = 1.0);

// AVI video (MJPEG 176x144 @ 25 fps, colour bars), with a PCM sound track
// unless withAudio is false.
bool MakeAvi(const QString& path, double seconds = 1.0, bool withAudio = true);

// MPEG-1 program stream (.mpg/.mpeg): MPEG-1 video and MPEG audio layer II.
bool MakeMpg(const QString& path, double seconds = 1.0);

// An MP3 cut part way through a frame: the first keepFraction of a valid
// file of the given length.
bool MakeTruncatedMp3(const QString& path, double seconds = 1.0, double keepFraction = 0.4);

// Cuts an existing file down to its first `bytes` bytes (e.g. to truncate
// a tagged MP3 inside its tag).
bool TruncateFile(const QString& path, qint64 bytes);

// A zero-byte file.
bool MakeEmptyFile(const QString& path);

// A plain text file (give it an .mp3 name to fake a song).
bool MakeTextFile(const QString& path, const QByteArray& text = "This is not a song.\n");

} // namespace testsupport
