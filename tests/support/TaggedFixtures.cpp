/*
 * Builds and parses ID3 tags in memory. Each tag writer loads the whole file, cuts off an existing
 * tag of its own kind and writes the rest back with the new one, ID3v2 in front and ID3v1 at the
 * end, so the two can be applied in either order. The payload helpers supply frame contents, and
 * V2TagSize tells both the ID3v2 writer and reader where that tag ends. A file that can't be
 * opened for reading is treated as empty.
 */
#include "tests/support/TaggedFixtures.h"

#include "tests/support/MediaFixtures.h"

#include "platform/Id3FrameCheck.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringDecoder>

namespace testsupport {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// Stores 7 bits per byte with the top bit clear: 300 is 2 * 128 + 44 and becomes 00 00 02 2C. Only
// the low 28 bits of `n` survive.
QByteArray SyncSafe(quint32 n)
{
    QByteArray b(4, 0);
    for (int i = 3; i >= 0; --i) {
        b[i] = char(n & 0x7f);
        n >>= 7;
    }
    return b;
}

quint32 FromSyncSafe(const QByteArray& b)
{
    quint32 n = 0;
    for (char c : b)
        n = (n << 7) | (quint8(c) & 0x7f);
    return n;
}

// Uses all 8 bits of each byte, so 300 becomes 00 00 01 2C, unlike the sync-safe form.
QByteArray BigEndian(quint32 n)
{
    QByteArray b(4, 0);
    for (int i = 3; i >= 0; --i) {
        b[i] = char(n & 0xff);
        n >>= 8;
    }
    return b;
}

quint32 FromBigEndian(const QByteArray& b)
{
    quint32 n = 0;
    // The quint8 cast stops a signed char such as 0xFF from extending into the higher bits.
    for (char c : b)
        n = (n << 8) | quint8(c);
    return n;
}

// Size of the ID3v2 tag at the start of `data`, 0 when there is none.
qsizetype V2TagSize(const QByteArray& data)
{
    if (data.size() < 10 || !data.startsWith("ID3"))
        return 0;
    // The stored size leaves out the 10-byte header, which is added here.
    return 10 + FromSyncSafe(data.mid(6, 4));
}

// Cuts or zero-fills to exactly `n` bytes; a value that fills the field gets no terminator.
QByteArray Padded(const QByteArray& s, int n)
{
    QByteArray b = s.left(n);
    b.append(QByteArray(n - b.size(), '\0'));
    return b;
}

} // namespace

bool MakePlainMp3(const QString& path)
{
    static QTemporaryDir folder; // removed when the test program ends
    static QString base;
    // `base` is set only after a successful encode, so a failed one is tried again on the next
    // call.
    if (base.isEmpty()) {
        const QString candidate = folder.filePath(QStringLiteral("base.mp3"));
        if (!MakeMp3(candidate, 1.0, false))
            return false;
        base = candidate;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy refuses to overwrite, so an earlier file has to go first.
    QFile::remove(path);
    return QFile::copy(base, path) && QFile(path).setPermissions(
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

QByteArray TextPayload(const QByteArray& latin1) { return QByteArray(1, '\0') + latin1; }

QByteArray CommentPayload(const QByteArray& description, const QByteArray& text)
{
    return QByteArray(1, '\0') + "eng" + description + QByteArray(1, '\0') + text;
}

QByteArray UserTextPayload(const QByteArray& description, const QByteArray& text)
{
    return QByteArray(1, '\0') + description + QByteArray(1, '\0') + text;
}

QByteArray LyricsPayload(const QByteArray& text) { return CommentPayload({}, text); }

// The lyrics prefix is 5 bytes (encoding, "eng", empty description's terminator), so the payload
// exceeds kMaxTextFrameBytes by 5.
RawFrame OversizedLyricsFrame(char fill)
{
    return {"USLT", LyricsPayload(QByteArray(static_cast<qsizetype>(kMaxTextFrameBytes), fill))};
}

QByteArray PicturePayload(const QByteArray& mime, const QByteArray& data)
{
    return QByteArray(1, '\0') + mime + QByteArray(1, '\0') + char(3) + QByteArray(1, '\0') + data;
}

bool WriteRawId3v2(const QString& path, const RawFrames& frames, int majorVersion)
{
    QByteArray data = ReadAll(path);
    data.remove(0, V2TagSize(data));
    QByteArray body;
    for (const RawFrame& f : frames) {
        // A declared size of 0 or more replaces the real one in the frame header only; the payload
        // is still written whole, and the tag size below counts the actual bytes.
        const quint32 size = quint32(f.declaredSize >= 0 ? f.declaredSize : f.payload.size());
        body += f.id.left(4);
        body += majorVersion >= 4 ? SyncSafe(size) : BigEndian(size);
        body += f.flags.left(2);
        body += f.payload;
    }
    QByteArray header("ID3");
    header += char(majorVersion);
    header += '\0';
    header += '\0';
    // The tag size is sync-safe in both versions, although version 3 frame sizes are plain
    // big-endian.
    header += SyncSafe(quint32(body.size()));
    return WriteAll(path, header + body + data);
}

bool WriteRawId3v1(const QString& path, const V1Fields& v)
{
    QByteArray data = ReadAll(path);
    if (data.size() >= 128 && data.mid(data.size() - 128, 3) == "TAG")
        data.chop(128);
    QByteArray tag("TAG");
    tag += Padded(v.title, 30) + Padded(v.artist, 30) + Padded(v.album, 30) + Padded(v.year, 4);
    // Both branches fill 30 bytes: a track number takes the last two of the comment's, as a zero
    // and the number. With the 3-byte marker, 94 bytes of other fields and the genre, the tag is
    // 128 bytes.
    if (v.track > 0)
        tag += Padded(v.comment, 28) + QByteArray(1, '\0') + char(v.track);
    else
        tag += Padded(v.comment, 30);
    tag += char(v.genre);
    return WriteAll(path, data + tag);
}

QList<QByteArray> RawTag::ids() const
{
    QList<QByteArray> out;
    for (const RawFrame& f : frames)
        out << f.id;
    return out;
}

int RawTag::count(const QByteArray& id) const
{
    int n = 0;
    for (const RawFrame& f : frames)
        n += f.id == id;
    return n;
}

// Drops the encoding byte and decodes the rest as one string, removing every NUL, so values
// separated by NULs run together. Other fields stay in the result: a COMM payload with description
// "d" and text "hi" gives "engdhi".
QString RawTag::text(const QByteArray& id) const
{
    for (const RawFrame& f : frames) {
        if (f.id != id || f.payload.isEmpty())
            continue;
        const QByteArray body = f.payload.mid(1);
        switch (f.payload.at(0)) {
        case 1: {
            // This decoder takes the byte order from the byte order mark and leaves the mark out
            // of the text.
            QStringDecoder dec(QStringDecoder::Utf16);
            return QString(dec(body)).remove(QChar(0));
        }
        case 2: {
            QStringDecoder dec(QStringDecoder::Utf16BE);
            return QString(dec(body)).remove(QChar(0));
        }
        case 3:
            return QString::fromUtf8(body).remove(QChar(0));
        default:
            return QString::fromLatin1(body).remove(QChar(0));
        }
    }
    return {};
}

RawTag ReadRawId3v2(const QString& path)
{
    RawTag tag;
    const QByteArray data = ReadAll(path);
    const qsizetype size = V2TagSize(data);
    if (!size)
        return tag;
    tag.majorVersion = data.at(3);
    qsizetype pos = 10;
    // A zero where an id should start means padding, which ends the frames.
    while (pos + 10 <= size && data.at(pos) != '\0') {
        RawFrame f;
        f.id = data.mid(pos, 4);
        const QByteArray sizeBytes = data.mid(pos + 4, 4);
        const quint32 len = tag.majorVersion >= 4 ? FromSyncSafe(sizeBytes) : FromBigEndian(sizeBytes);
        // mid stops at the end of the file, so an overlong declared size yields only the bytes
        // present. The frame's flags are not read back.
        f.payload = data.mid(pos + 10, len);
        tag.frames << f;
        // A 5-byte payload in a frame at 10 puts the next frame at 25.
        pos += 10 + len;
    }
    return tag;
}

bool HasRawId3v1(const QString& path)
{
    const QByteArray data = ReadAll(path);
    return data.size() >= 128 && data.mid(data.size() - 128, 3) == "TAG";
}

QByteArray MakePicture(int width, int height, const char* format, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so the array is declared first to outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace testsupport
