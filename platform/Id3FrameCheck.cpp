#include "platform/Id3FrameCheck.h"

#include "platform/FileEnds.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kFirstRead = 64 * 1024;

quint32 SyncSafe(const uchar* b) { return (b[0] & 0x7fu) << 21 | (b[1] & 0x7fu) << 14 | (b[2] & 0x7fu) << 7 | (b[3] & 0x7fu); }
quint32 BigEndian(const uchar* b) { return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3]; }

bool IsFrameIdChar(uchar c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsBinaryFrame(const uchar* id, int idLength)
{
    const auto is = [&](const char* name) { return std::memcmp(id, name, static_cast<size_t>(idLength)) == 0; };
    return idLength == 4 ? is("APIC") || is("GEOB") || is("PRIV") : is("PIC") || is("GEO");
}

// Reads bytes of the tag (offsets from the file's start) on demand: from
// the file's held ends where they cover them, else from the file.
class TagBytes {
public:
    // `buffer` is the caller's, kept between calls: a build checks thousands
    // of tags, and a fresh allocation of this size per tag costs more than
    // reading it (the allocator tidies its small free blocks each time).
    TagBytes(const FileEnds& file, qint64 end, QByteArray& buffer) : m_file(file), m_end(end), m_data(buffer)
    {
        if (m_data.capacity() < kFirstRead)
            m_data.reserve(kFirstRead);
        m_data.resize(0); // nothing of the last tag; the capacity stays
    }

    // Loads the whole tag and removes its unsynchronisation ("FF 00" -> "FF").
    bool LoadUnsynchronised()
    {
        QByteArray raw(static_cast<qsizetype>(m_end), Qt::Uninitialized);
        if (!ReadAt(0, raw.data(), m_end))
            return false;
        m_data.clear();
        m_data.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            m_data.append(raw[i]);
            if (uchar(raw[i]) == 0xff && i + 1 < raw.size() && raw[i + 1] == '\0')
                ++i;
        }
        m_from = 0;
        m_end = m_data.size();
        m_whole = true;
        return true;
    }

    qint64 End() const { return m_end; }

    // Appends `count` bytes at `offset` to `out`; false past the tag.
    bool Append(qint64 offset, qint64 count, QByteArray& out)
    {
        if (offset < 0 || offset + count > m_end)
            return false;
        if (m_whole) {
            out.append(m_data.constData() + (offset - m_from), static_cast<qsizetype>(count));
            return true;
        }
        const qsizetype at = out.size();
        out.resize(at + static_cast<qsizetype>(count));
        return ReadAt(offset, out.data() + at, count);
    }

    // `count` bytes at `offset`; null past the tag or on a read error.
    const uchar* At(qint64 offset, qint64 count)
    {
        if (offset < 0 || offset + count > m_end)
            return nullptr;
        if (offset < m_from || offset + count > m_from + m_data.size()) {
            if (m_whole)
                return nullptr;
            // What a read of the next bytes would give, where they are held.
            const qint64 size = std::min(kFirstRead, m_end - offset);
            if (const char* held = m_file.Held(offset, size))
                return reinterpret_cast<const uchar*>(held);
            m_data.resize(static_cast<qsizetype>(size));
            if (!ReadAt(offset, m_data.data(), size))
                return nullptr;
            m_from = offset;
        }
        return reinterpret_cast<const uchar*>(m_data.constData() + (offset - m_from));
    }

private:
    bool ReadAt(qint64 offset, char* out, qint64 size) const { return m_file.Read(out, offset, size) == size; }

    const FileEnds& m_file;
    qint64 m_end;
    QByteArray& m_data;
    qint64 m_from = 0;
    bool m_whole = false;
};


QByteArray SyncSafeBytes(quint32 value)
{
    QByteArray out(4, '\0');
    for (int i = 3; i >= 0; --i, value >>= 7)
        out[i] = char(value & 0x7f);
    return out;
}

struct Range {
    qint64 offset;
    qint64 size;
};

// The tag without its large frames, as the parser is to read it.
bool BuildParsedTag(TagBytes& tag, const uchar* header, bool unsynchronisedAway, const std::vector<Range>& kept,
                    QByteArray& out)
{
    out = QByteArray(reinterpret_cast<const char*>(header), 6);
    // No extended header (it may hold a checksum of the frames), no footer,
    // and no unsynchronisation once it was undone.
    uchar flags = header[5] & ~uchar(0x40 | 0x10);
    if (unsynchronisedAway)
        flags &= ~uchar(0x80);
    out[5] = char(flags);
    qint64 size = 0;
    for (const Range& r : kept)
        size += r.size;
    out += SyncSafeBytes(quint32(size));
    out.reserve(static_cast<qsizetype>(10 + size));
    for (const Range& r : kept)
        if (!tag.Append(r.offset, r.size, out))
            return false;
    return true;
}

} // namespace

Id3v2TagScan ScanId3v2Tag(const FileEnds& file)
{
    Id3v2TagScan scan;
    uchar header[10];
    if (file.Read(reinterpret_cast<char*>(header), 0, sizeof header) != qint64(sizeof header) || header[0] != 'I'
        || header[1] != 'D' || header[2] != '3')
        return scan;
    const int major = header[3];
    const uchar flags = header[5];
    if (major < 2 || major > 4)
        return scan; // not a tag the parser reads
    const qint64 end = 10 + static_cast<qint64>(SyncSafe(header + 6));
    scan.majorVersion = major;
    scan.end = end + (major == 4 && (flags & 0x10) ? 10 : 0);
    scan.unsynchronised = major < 4 && (flags & 0x80);
    const auto tooLarge = [] { return QStringLiteral("The ID3v2 tag is larger than %1 bytes.").arg(kMaxTagBytes); };
    if (major == 2 && (flags & 0x40)) {
        scan.problem = QStringLiteral("The ID3v2 tag is compressed.");
        return scan;
    }

    // One buffer per thread; a large unsynchronised tag's is not kept.
    static thread_local QByteArray buffer;
    struct Trim {
        QByteArray& b;
        ~Trim()
        {
            if (b.capacity() > kFirstRead)
                b = QByteArray();
        }
    } trim{buffer};
    TagBytes tag(file, end, buffer);
    qint64 pos = 10;
    if (scan.unsynchronised && major == 3) {
        // Read whole to undo it: the limit holds for all of it.
        if (end > kMaxTagBytes) {
            scan.problem = tooLarge();
            return scan;
        }
        if (!tag.LoadUnsynchronised())
            return scan;
    }
    if (major >= 3 && (flags & 0x40)) { // extended header
        const uchar* ext = tag.At(pos, 4);
        if (!ext)
            return scan;
        pos += major == 4 ? static_cast<qint64>(SyncSafe(ext)) : 4 + static_cast<qint64>(BigEndian(ext));
    }

    const int idLength = major == 2 ? 3 : 4;
    const int headerLength = major == 2 ? 6 : 10;
    std::vector<Range> kept;
    qint64 keptBytes = 0;
    while (const uchar* h = tag.At(pos, headerLength)) {
        if (h[0] == 0)
            break; // padding
        if (!std::all_of(h, h + idLength, IsFrameIdChar))
            break; // the parser stops here too
        const auto id = [h, idLength] { return QByteArray(reinterpret_cast<const char*>(h), idLength); };
        qint64 size = 0;
        if (major == 2)
            size = qint64(h[3]) << 16 | qint64(h[4]) << 8 | h[5];
        else
            size = major == 4 ? SyncSafe(h + 4) : BigEndian(h + 4);
        if ((major == 3 && (h[9] & 0xc0)) || (major == 4 && (h[9] & 0x0c))) {
            scan.problem = QStringLiteral("The ID3v2 tag holds a compressed or encrypted frame (%1).")
                               .arg(QString::fromLatin1(id()));
            return scan;
        }
        const qint64 limit = IsBinaryFrame(h, idLength) ? kMaxBinaryFrameBytes : kMaxTextFrameBytes;
        if (size > limit) {
            if (pos + headerLength + size > tag.End()) {
                // Not a frame the tag holds: a broken tag is not read.
                scan.problem = QStringLiteral("The ID3v2 frame %1 is larger than %2 bytes.")
                                   .arg(QString::fromLatin1(id()))
                                   .arg(limit);
                return scan;
            }
            Id3LargeFrame large;
            large.id = id();
            large.offset = pos;
            large.headerSize = headerLength;
            large.bodySize = size;
            if (major > 2) {
                large.flags[0] = h[8];
                large.flags[1] = h[9];
            }
            large.limit = limit;
            scan.largeFrames.push_back(large);
        } else {
            kept.push_back({pos, headerLength + size});
            keptBytes += headerLength + size;
        }
        pos += headerLength + size;
    }
    // The parser reads the whole tag, or only the frames it is given.
    if ((scan.largeFrames.empty() ? end : keptBytes) > kMaxTagBytes) {
        scan.problem = tooLarge();
        return scan;
    }
    if (!scan.largeFrames.empty()) {
        // A frame cut by the tag's end is given as the tag holds it.
        kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const Range& r) { return r.offset >= tag.End(); }),
                   kept.end());
        for (Range& r : kept)
            r.size = std::min(r.size, tag.End() - r.offset);
        if (!BuildParsedTag(tag, header, scan.unsynchronised && major == 3, kept, scan.parsedTag)) {
            scan.largeFrames.clear();
            scan.problem = QStringLiteral("The ID3v2 tag could not be read.");
        }
    }
    return scan;
}

QString Id3v2TagProblem(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return {};
    return ScanId3v2Tag(FileEnds(fd, st.st_size)).problem;
}

QString LargeFramesNote(const std::vector<Id3LargeFrame>& frames)
{
    QStringList each;
    for (const Id3LargeFrame& f : frames) {
        const QString text = QStringLiteral("%1 is larger than %2 bytes").arg(QString::fromLatin1(f.id)).arg(f.limit);
        if (!each.contains(text))
            each << text;
    }
    if (each.isEmpty())
        return {};
    return QStringLiteral("The ID3v2 frame %1: it is kept in the file as it is, but not read.")
        .arg(each.join(QStringLiteral("; the frame ")));
}
