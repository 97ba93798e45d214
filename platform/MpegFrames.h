#pragma once
// Whether a file holds MPEG audio frames where an MP3 has them: one soon
// after its start (past any ID3v2 tag) and one shortly before its end
// (before any ID3v1 and APE tag). The tag library hunts for frames through
// the whole file when there are none, which took minutes on a gigabyte of
// zeros named ".mp3"; a file without frames in these spans is no MP3.
// A frame is what the tag library takes for one: a valid header whose
// next frame's header agrees with it (sync, version, layer, sample rate),
// so the library's own hunt stops within the same spans.
#include <QtGlobal>

#include <optional>

class FileEnds;

// How far from each end a frame is looked for.
inline constexpr qint64 kMpegFrameSearchSpan = 4 * 1024 * 1024;

// The functions read the open file through `file`, which holds its ends.

// Where the audio of the file starts: past an ID3v2 tag at its start, or 0.
// May lie beyond its size for a file cut inside its tag.
qint64 MpegAudioStart(const FileEnds& file);
// The tag library reads an APE tag whole into memory; a larger one is
// refused with its file.
inline constexpr qint64 kMaxApeTagBytes = 16 * 1024 * 1024;
// Where the audio ends: before an ID3v1 tag and an APE tag at the end;
// -1 when the APE tag is larger than kMaxApeTagBytes.
qint64 MpegAudioEnd(const FileEnds& file, qint64 audioStart);

// The offset of the first frame in [from, from + span), or -1.
qint64 FirstMpegFrame(const FileEnds& file, qint64 from, qint64 span = kMpegFrameSearchSpan);
// The offset of the last frame starting in [end - span, end), not before
// `from`, whose next frame's header lies within the file; or -1.
qint64 LastMpegFrame(const FileEnds& file, qint64 from, qint64 end, qint64 span = kMpegFrameSearchSpan);

// Where the file's audio lies and its frames near both ends of it.
struct MpegFrameSpan {
    qint64 audioStart = 0; // past any ID3v2 tag
    qint64 audioEnd = 0;   // before any ID3v1 and APE tag
    qint64 first = -1;     // the first frame
    qint64 last = -1;      // the last frame whose next header follows it
};

// The frames near both ends of the file's audio; nullopt when either end
// has none.
std::optional<MpegFrameSpan> MpegFramesNearBothEnds(const FileEnds& file, qint64 span = kMpegFrameSearchSpan);
