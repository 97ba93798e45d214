#pragma once
// A look at an MP3's ID3v2 frame headers before the tag parser reads it.
// The parser inflates a compressed frame to whatever size the frame
// declares, so a small file can ask for gigabytes; such tags are refused.
// A frame over the size limits is left out of what the parser reads (it
// would read it whole) and kept in the file as it is.
#include <QByteArray>
#include <QString>

#include <vector>

// Largest picture-like frame (APIC, GEOB, PRIV) and largest other frame
// the parser is given; the most tag bytes it reads.
inline constexpr qint64 kMaxBinaryFrameBytes = 16 * 1024 * 1024;
inline constexpr qint64 kMaxTextFrameBytes = 4 * 1024 * 1024;
inline constexpr qint64 kMaxTagBytes = 4 * kMaxBinaryFrameBytes;

// A frame over the limits, where it lies in the file.
struct Id3LargeFrame {
    QByteArray id;        // as the tag names it ("USLT"; three letters in 2.2)
    qint64 offset = 0;    // of its header, from the file's start
    qint64 headerSize = 0;
    qint64 bodySize = 0;
    uchar flags[2] = {};  // the header's flag bytes (none in 2.2)
    qint64 limit = 0;     // the limit it is over
};

struct Id3v2TagScan {
    QString problem;      // why the tag must not be parsed at all; empty when it may
    int majorVersion = 0; // 0: no ID3v2 tag the parser reads
    qint64 end = 0;       // bytes the tag takes at the file's start (footer included)
    bool unsynchronised = false; // the whole tag is (2.2, 2.3), so its bytes are not the frames'
    std::vector<Id3LargeFrame> largeFrames;
    // Only with large frames: the tag as the parser reads it, without them
    // (header, the other frames, no extended header, padding or footer).
    QByteArray parsedTag;
};

class FileEnds;

// The tag at the start of the file read through `file`.
Id3v2TagScan ScanId3v2Tag(const FileEnds& file);

// Why the ID3v2 tag at the start of `path` must not be parsed (a compressed
// or encrypted frame, more tag than the parser may read); empty when it may,
// or when the file has no ID3v2 tag.
QString Id3v2TagProblem(const QString& path);

// What the operator is told of frames left out: "The ID3v2 frame USLT is
// larger than 4194304 bytes: ..."; empty for none.
QString LargeFramesNote(const std::vector<Id3LargeFrame>& frames);
