#include "platform/MpegFrames.h"

#include "platform/FileEnds.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace {

// Frames are looked for a chunk at a time, most files having theirs in the
// first bytes; each chunk reads on far enough to see the next header of
// the largest frame (2881 bytes).
constexpr qint64 kChunk = 16 * 1024;
constexpr qint64 kLookAhead = 4096;

struct Chunk {
    const uchar* data;
    qint64 size;
};

// A chunk of the file: the held bytes where they cover it, else read into
// the thread's own buffer, valid until its next chunk (a fresh block of
// this size for every file cost more than the search).
Chunk ReadChunk(const FileEnds& file, qint64 offset, qint64 length)
{
    length = std::max<qint64>(length, 0);
    if (const char* held = file.Held(offset, length))
        return {reinterpret_cast<const uchar*>(held), length};
    thread_local QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(length));
    bytes.resize(static_cast<qsizetype>(ReadFileAt(file.Fd(), bytes.data(), offset, length)));
    return {reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()};
}

// The frame length of a valid header, else 0 (the tag library's rules).
int FrameLength(const uchar* h)
{
    if (h[0] != 0xFF || h[1] == 0xFF || (h[1] & 0xE0) != 0xE0)
        return 0;
    const int versionBits = (h[1] >> 3) & 3; // 0: 2.5, 1: reserved, 2: 2, 3: 1
    const int layerBits = (h[1] >> 1) & 3;   // 1: III, 2: II, 3: I
    if (versionBits == 1 || layerBits == 0)
        return 0;
    const int layer = 4 - layerBits;           // 1..3
    const int version = versionBits == 3 ? 0 : 1; // MPEG-1, or MPEG-2 and 2.5
    static const int kBitrates[2][3][16] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
    };
    static const int kSampleRates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const int bitrate = kBitrates[version][layer - 1][h[2] >> 4];
    const int rateIndex = (h[2] >> 2) & 3;
    if (bitrate == 0 || rateIndex == 3)
        return 0;
    const int sampleRate = kSampleRates[versionBits][rateIndex];
    static const int kSamples[3][2] = {{384, 384}, {1152, 1152}, {1152, 576}};
    static const int kPadding[3] = {4, 1, 1};
    int length = kSamples[layer - 1][version] * bitrate * 125 / sampleRate;
    if (h[2] & 0x02)
        length += kPadding[layer - 1];
    return length;
}

// A frame at `i` of the bytes: a valid header and, right after the frame,
// a header with the same sync, version, layer and sample rate.
bool FrameAt(const Chunk& bytes, qint64 i)
{
    const uchar* data = bytes.data;
    if (i + 4 > bytes.size)
        return false;
    const int length = FrameLength(data + i);
    if (length <= 0 || i + length + 4 > bytes.size)
        return false;
    const auto word = [data](qint64 at) {
        return quint32(data[at]) << 24 | quint32(data[at + 1]) << 16 | quint32(data[at + 2]) << 8 | data[at + 3];
    };
    constexpr quint32 kHeaderMask = 0xFFFE0C00;
    return (word(i) & kHeaderMask) == (word(i + length) & kHeaderMask);
}

} // namespace

qint64 MpegAudioStart(const FileEnds& file)
{
    char head[10];
    if (file.Read(head, 0, 10) < 10 || std::memcmp(head, "ID3", 3) != 0)
        return 0;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i)
        size = size << 7 | (uchar(head[i]) & 0x7f);
    return 10 + size + ((uchar(head[5]) & 0x10) ? 10 : 0);
}

qint64 MpegAudioEnd(const FileEnds& file, qint64 audioStart)
{
    qint64 end = file.Size();
    char tag[3];
    if (end - audioStart >= 128 && file.Read(tag, end - 128, 3) == 3 && std::memcmp(tag, "TAG", 3) == 0)
        end -= 128;
    // An APE tag's footer: "APETAGEX", version, size (items and footer),
    // item count, flags (bit 31: a header of 32 bytes precedes it).
    uchar footer[32];
    if (end - audioStart >= 32 && file.Read(reinterpret_cast<char*>(footer), end - 32, 32) == 32
        && std::memcmp(footer, "APETAGEX", 8) == 0) {
        const auto le = [&footer](int at) {
            return quint32(footer[at]) | quint32(footer[at + 1]) << 8 | quint32(footer[at + 2]) << 16
                   | quint32(footer[at + 3]) << 24;
        };
        const qint64 tag = qint64(le(12)) + ((le(20) & 0x80000000u) ? 32 : 0);
        if (tag > kMaxApeTagBytes)
            return -1;
        end = std::max(audioStart, end - tag);
    }
    return end;
}

qint64 FirstMpegFrame(const FileEnds& file, qint64 from, qint64 span)
{
    const qint64 size = file.Size();
    const qint64 limit = std::min(size, from + span);
    for (qint64 pos = from; pos < limit; pos += kChunk) {
        const qint64 wanted = std::min(kChunk + kLookAhead, size - pos);
        const Chunk bytes = ReadChunk(file, pos, wanted);
        const qint64 last = std::min(kChunk, limit - pos);
        for (qint64 i = 0; i < last && i < bytes.size; ++i)
            if (bytes.data[i] == 0xFF && FrameAt(bytes, i))
                return pos + i;
        if (bytes.size < wanted)
            return -1; // could not be read
    }
    return -1;
}

qint64 LastMpegFrame(const FileEnds& file, qint64 from, qint64 end, qint64 span)
{
    const qint64 low = std::max(from, end - span);
    for (qint64 chunkEnd = end; chunkEnd > low; chunkEnd -= kChunk) {
        const qint64 start = std::max(low, chunkEnd - kChunk);
        const qint64 wanted = std::min(chunkEnd - start + kLookAhead, file.Size() - start);
        const Chunk bytes = ReadChunk(file, start, wanted);
        if (bytes.size < wanted)
            return -1;
        for (qint64 i = chunkEnd - start - 1; i >= 0; --i)
            if (bytes.data[i] == 0xFF && FrameAt(bytes, i))
                return start + i;
    }
    return -1;
}

std::optional<MpegFrameSpan> MpegFramesNearBothEnds(const FileEnds& file, qint64 span)
{
    MpegFrameSpan frames;
    frames.audioStart = MpegAudioStart(file);
    if (frames.audioStart >= file.Size())
        return std::nullopt;
    frames.audioEnd = MpegAudioEnd(file, frames.audioStart);
    if (frames.audioEnd < 0)
        return std::nullopt;
    frames.first = FirstMpegFrame(file, frames.audioStart, span);
    if (frames.first < 0)
        return std::nullopt;
    frames.last = LastMpegFrame(file, frames.first, frames.audioEnd, span);
    if (frames.last < 0)
        return std::nullopt;
    return frames;
}
