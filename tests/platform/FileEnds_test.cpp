#include "platform/FileEnds.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kHead = FileEnds::kHeadBytes;
constexpr qint64 kTail = FileEnds::kTailBytes;

// Bytes that differ from their neighbours, so a span read from the wrong
// place shows.
QByteArray Pattern(qint64 size, int seed = 0)
{
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[static_cast<qsizetype>(i)] = char((i * 7 + i / 251 + seed) & 0xff);
    return bytes;
}

class OpenFile {
public:
    OpenFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        file.close();
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Fd() const { return m_fd; }

private:
    int m_fd = -1;
};

QByteArray ReadThrough(const FileEnds& ends, qint64 offset, qint64 length)
{
    QByteArray out(static_cast<qsizetype>(length), '\0');
    out.truncate(static_cast<qsizetype>(ends.Read(out.data(), offset, length)));
    return out;
}

} // namespace

// Whatever is asked, the bytes given are the file's own at that place, read
// whole or cut at the file's end; the held ones come from memory: all of a
// small file, the two ends of a larger one, never the middle.
TEST(FileEnds, GivesTheFilesBytesAtEveryPlaceAndHoldsItsEnds)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        qint64 size;
    } files[] = {
        {"empty", 0},
        {"small", 1000},
        {"whole", kHead + kTail},
        {"split", kHead + kTail + 1},
        {"large", 300000},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QByteArray bytes = Pattern(f.size);
        const OpenFile file(dir.filePath(QString::fromLatin1(f.name)), bytes);
        ASSERT_GE(file.Fd(), 0);
        const FileEnds ends(file.Fd(), f.size);
        EXPECT_EQ(ends.Size(), f.size);
        const bool whole = f.size <= kHead + kTail;
        const qint64 tailFrom = f.size - kTail;
        const qint64 places[] = {0, 1, kHead - 4, kHead, kHead + 1, tailFrom - 4, tailFrom, tailFrom + 1,
                                 f.size - 128, f.size - 4, f.size - 1, f.size, f.size + 10};
        for (const qint64 offset : places) {
            if (offset < 0)
                continue;
            for (const qint64 length : {qint64(0), qint64(3), qint64(10), qint64(4096)}) {
                SCOPED_TRACE(testing::Message() << "offset " << offset << ", length " << length);
                const QByteArray expected = bytes.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
                EXPECT_EQ(ReadThrough(ends, offset, length), expected);
                const bool inHead = offset + length <= (whole ? f.size : kHead);
                const bool inTail = !whole && offset >= tailFrom && offset + length <= f.size;
                const char* held = ends.Held(offset, length);
                EXPECT_EQ(held != nullptr, inHead || inTail);
                if (held) {
                    EXPECT_EQ(QByteArray(held, static_cast<qsizetype>(length)), expected);
                }
            }
        }
    }
}

// A file shorter than the size it was opened with (cut meanwhile) holds
// only what is there; two held at once on one thread keep their own bytes.
TEST(FileEnds, HoldsOnlyWhatIsThereAndKeepsEachFilesOwnBytes)
{
    QTemporaryDir dir;
    const QByteArray shortBytes = Pattern(5000, 1);
    const QByteArray largeBytes = Pattern(200000, 2);
    const OpenFile cut(dir.filePath(QStringLiteral("cut")), shortBytes);
    const OpenFile large(dir.filePath(QStringLiteral("large")), largeBytes);

    const FileEnds first(cut.Fd(), 100000); // says more than the file holds
    {
        const FileEnds second(large.Fd(), largeBytes.size());
        EXPECT_EQ(QByteArray(second.Held(10, 100), 100), largeBytes.mid(10, 100));
        EXPECT_EQ(QByteArray(second.Held(largeBytes.size() - 100, 100), 100), largeBytes.right(100));
        EXPECT_EQ(QByteArray(first.Held(10, 100), 100), shortBytes.mid(10, 100));
    }
    EXPECT_EQ(first.Held(4990, 20), nullptr);
    EXPECT_EQ(first.Held(100000 - kTail, 10), nullptr);
    EXPECT_EQ(ReadThrough(first, 4990, 20), shortBytes.right(10));
    EXPECT_EQ(ReadThrough(first, 90000, 10), QByteArray());
    const FileEnds again(large.Fd(), largeBytes.size()); // the thread's block is free again
    EXPECT_EQ(QByteArray(again.Held(0, 100), 100), largeBytes.left(100));
}
