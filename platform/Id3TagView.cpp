/*
 * Splices a substitute ID3v2 tag in front of an MP3's audio for TagLib to read, and lays out a new
 * tag that takes the oversized frames back from the old file. The view has two parts: positions
 * below the substitute's size come from memory, later ones from the file after its original tag.
 * While a HeldEndsForView is attached, the second part is looked up in the held bytes first.
 * TagWithLargeFrames describes large bodies as spans of the old descriptor instead of loading
 * them.
 */
#include "platform/Id3TagView.h"

#include "platform/FileEnds.h"

#include <QFile>

#include <algorithm>

#include <unistd.h>

namespace {

// [0, tag size) is the parsed tag; the rest is the file from its tag's end.
class TagView : public TagLib::IOStream {
public:
    // A 300-byte tag replacing the first 5000 bytes of a 9000-byte file gives a view of 4300
    // bytes. A tag end past the file's end adds nothing.
    TagView(int fd, const QString& name, QByteArray tag, qint64 tagEnd, qint64 fileSize, bool readOnly)
        : m_fd(fd), m_name(QFile::encodeName(name)), m_tag(std::move(tag)), m_tagEnd(tagEnd),
          m_length(m_tag.size() + std::max<qint64>(0, fileSize - tagEnd)), m_readOnly(readOnly)
    {
    }
    ~TagView() override { ::close(m_fd); }
    // A copy would close the same descriptor a second time.
    TagView(const TagView&) = delete;
    TagView& operator=(const TagView&) = delete;

    int Fd() const { return m_fd; }
    void SetHeld(const FileEnds* held) { m_held = held; }

    TagLib::FileName name() const override { return TagLib::FileName(m_name.constData()); }

    TagLib::ByteVector readBlock(unsigned long length) override
    {
        // A position past the end, which seek allows, gives a count of 0 and so an empty block.
        const qint64 count = std::clamp<qint64>(m_length - m_pos, 0, static_cast<qint64>(length));
        // Only a block wholly past the tag can come straight from held memory; one that straddles
        // the seam is put together below.
        if (m_held && m_pos >= m_tag.size()) {
            if (const char* held = m_held->Held(FileOffset(m_pos), count)) {
                m_pos += count;
                return TagLib::ByteVector(held, static_cast<unsigned>(count));
            }
        }
        TagLib::ByteVector out(static_cast<unsigned>(count), '\0');
        qint64 done = 0;
        if (m_pos < m_tag.size()) {
            done = std::min<qint64>(count, m_tag.size() - m_pos);
            std::copy_n(m_tag.constData() + m_pos, done, out.data());
        }
        if (done < count) {
            char* to = out.data() + done;
            const qint64 at = FileOffset(m_pos + done);
            done += m_held ? m_held->Read(to, at, count - done) : ReadFileAt(m_fd, to, at, count - done);
        }
        // A short read shrinks the block, and the position moves only by the bytes delivered.
        out.resize(static_cast<unsigned>(done));
        m_pos += done;
        return out;
    }

    // The component writes files itself (beside them, then renamed).
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    void truncate(long) override {}

    bool readOnly() const override { return m_readOnly; }
    bool isOpen() const override { return true; }

    void seek(long offset, Position p) override
    {
        const qint64 base = p == Beginning ? 0 : p == Current ? m_pos : m_length;
        m_pos = std::max<qint64>(0, base + offset);
    }
    long tell() const override { return static_cast<long>(m_pos); }
    long length() override { return static_cast<long>(m_length); }

private:
    // Where a position of the view past its tag lies in the file.
    qint64 FileOffset(qint64 pos) const { return m_tagEnd + (pos - m_tag.size()); }

    int m_fd;
    const FileEnds* m_held = nullptr;
    QByteArray m_name;
    QByteArray m_tag;
    qint64 m_tagEnd;
    // Must stay declared after m_tag: members are initialised in this order, and the constructor
    // takes the length from m_tag once the parameter has been moved from.
    qint64 m_length;
    qint64 m_pos = 0;
    bool m_readOnly;
};

quint32 BigEndian(const uchar* b) { return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3]; }

QByteArray BigEndianBytes(quint32 v)
{
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

// Seven bits to a byte, so at most 28 bits survive: 300 becomes 00 00 02 2C.
QByteArray SyncSafeBytes(quint32 v)
{
    const char bytes[4] = {char(v >> 21 & 0x7f), char(v >> 14 & 0x7f), char(v >> 7 & 0x7f), char(v & 0x7f)};
    return QByteArray(bytes, 4);
}

// Where the frames of a rendered ID3v2.3 tag end and its padding starts.
qsizetype FramesEnd(const QByteArray& tag)
{
    qsizetype pos = 10;
    // Frame bodies of 20 and 30 bytes move the position from 10 to 40 to 80. Sizes are read as
    // plain big-endian, so a 2.4 tag would be walked wrongly.
    while (pos + 10 <= tag.size() && tag[pos] != '\0')
        pos += 10 + static_cast<qsizetype>(BigEndian(reinterpret_cast<const uchar*>(tag.constData()) + pos + 4));
    // A last frame declaring more than the tag holds must not put the end outside it.
    return std::min(pos, tag.size());
}

} // namespace

std::unique_ptr<TagLib::IOStream> MakeTagView(int fd, const QString& name, QByteArray parsedTag, qint64 tagEnd,
                                              qint64 fileSize, bool readOnly)
{
    return std::make_unique<TagView>(fd, name, std::move(parsedTag), tagEnd, fileSize, readOnly);
}

HeldEndsForView::HeldEndsForView(TagLib::IOStream* view, const FileEnds& ends)
    : m_view(dynamic_cast<TagView*>(view))
{
    if (m_view)
        static_cast<TagView*>(m_view)->SetHeld(&ends);
}

HeldEndsForView::~HeldEndsForView()
{
    // The view must still exist here; without this reset it would go on reading through a pointer
    // to ends that may be gone.
    if (m_view)
        static_cast<TagView*>(m_view)->SetHeld(nullptr);
}

// The view keeps ownership, so the caller must not close what it gets.
int TagViewDescriptor(TagLib::IOStream* stream)
{
    const auto* view = dynamic_cast<TagView*>(stream);
    return view ? view->Fd() : -1;
}

std::optional<std::vector<FilePiece>> TagWithLargeFrames(const QByteArray& rendered, const Id3v2TagScan& scan,
                                                         int oldFd, QString* error)
{
    const auto refuse = [&](const Id3LargeFrame& f, const char* why) -> std::optional<std::vector<FilePiece>> {
        if (error)
            *error = QStringLiteral("The ID3v2 frame %1 (larger than %2 bytes) cannot be kept in a new tag: %3.")
                         .arg(QString::fromLatin1(f.id))
                         .arg(f.limit)
                         .arg(QLatin1String(why));
        return std::nullopt;
    };
    std::vector<FilePiece> large;
    qint64 largeBytes = 0;
    for (const Id3LargeFrame& f : scan.largeFrames) {
        // Checked inside the loop, so a scan without large frames needs no old file.
        if (oldFd < 0)
            return refuse(f, "the file it was read from is not open");
        if (scan.majorVersion == 2)
            return refuse(f, "the tag is of version 2.2");
        // The scan sets this for 2.2 and 2.3 only; a 2.4 frame is judged by its own flags below.
        if (scan.unsynchronised)
            return refuse(f, "the tag is unsynchronised");
        const qint64 bodyEnd = f.offset + f.headerSize + f.bodySize;
        if (scan.majorVersion == 3) {
            // Header and body go over as one span, the frame's flags included.
            large.push_back(FilePiece::Span(f.offset, bodyEnd, oldFd));
            largeBytes += bodyEnd - f.offset;
            continue;
        }
        // A 2.4 frame: the same body under a 2.3 header; a data length
        // indicator is dropped, as 2.3 has none for uncompressed frames.
        if (f.flags[1] & ~0x01)
            return refuse(f, "the frame is grouped or unsynchronised");
        // The indicator is the first four bytes of the body.
        const qint64 skip = (f.flags[1] & 0x01) ? 4 : 0;
        const qint64 body = f.bodySize - skip;
        if (body < 0)
            return refuse(f, "the frame is cut short");
        // The three status bits sit one place lower in 2.4 than in 2.3, so 0x60 becomes 0xC0.
        const uchar status = uchar((f.flags[0] & 0x40) << 1 | (f.flags[0] & 0x20) << 1 | (f.flags[0] & 0x10) << 1);
        // The size is written anew because 2.4 stores it sync-safe and 2.3 as a plain number.
        QByteArray header = f.id + BigEndianBytes(quint32(body));
        header += char(status);
        header += '\0';
        large.push_back(FilePiece::Bytes(header));
        // Counting back from the body's end steps over the indicator.
        large.push_back(FilePiece::Span(bodyEnd - body, bodyEnd, oldFd));
        largeBytes += header.size() + body;
    }
    const qsizetype framesEnd = rendered.isEmpty() ? 10 : FramesEnd(rendered);
    const qint64 padding = rendered.isEmpty() ? 0 : rendered.size() - framesEnd;
    // A tag's size leaves out its own 10-byte header. With 1000 rendered bytes whose frames end at
    // 300 and 5000000 large bytes, it is 290 + 5000000 + 700 = 5000990.
    const qint64 size = (framesEnd - 10) + largeBytes + padding;
    // The most that four sync-safe bytes can hold.
    if (size > 0x0fffffff) {
        if (error)
            *error = QStringLiteral("The ID3v2 tag would be larger than a tag can be.");
        return std::nullopt;
    }
    // The length is given because the literal holds zero bytes. This header replaces the rendered
    // one, whose size does not count the large frames.
    QByteArray head = QByteArray("ID3\x03\x00\x00", 6) + SyncSafeBytes(quint32(size));
    if (!rendered.isEmpty())
        head += rendered.mid(10, framesEnd - 10);
    std::vector<FilePiece> pieces{FilePiece::Bytes(head)};
    pieces.insert(pieces.end(), large.begin(), large.end());
    pieces.push_back(FilePiece::Bytes(QByteArray(static_cast<qsizetype>(padding), '\0')));
    return pieces;
}
