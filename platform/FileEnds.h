#pragma once
// The first and last bytes of an open file, read once. The checks before
// the tag library's parse (the ID3v2 frame check, the MPEG frame search at
// both ends, the container check) and the parse itself all look at a few
// spans near the two ends: each of them once cost its own read, some of a
// few bytes. A small file is read whole in one call, a larger one in two.
// A span the held bytes do not cover is read from the file as it asks.
#include <QByteArray>
#include <QtGlobal>

class FileEnds {
public:
    // What is held: the first kHeadBytes and the last kTailBytes of a
    // file, or all of it when it is no larger than both together.
    static constexpr qint64 kHeadBytes = 32 * 1024;
    static constexpr qint64 kTailBytes = 20 * 1024;

    // Reads the ends of the `size` bytes of the file open on `fd` (which
    // stays the caller's). A read that comes back short holds what it got.
    FileEnds(int fd, qint64 size);
    ~FileEnds();
    FileEnds(const FileEnds&) = delete;
    FileEnds& operator=(const FileEnds&) = delete;

    int Fd() const { return m_fd; }
    qint64 Size() const { return m_size; }

    // The `length` bytes at `offset` when the held bytes cover all of them;
    // else null.
    const char* Held(qint64 offset, qint64 length) const;
    // Copies up to `length` bytes at `offset` into `to`: from the held bytes
    // when they cover the span, else from the file (fewer at its end or on
    // a read error). How many it copied.
    qint64 Read(char* to, qint64 offset, qint64 length) const;

private:
    int m_fd;
    qint64 m_size;
    // The head (from offset 0) and then the tail (from m_tailFrom), in one
    // block kept by the thread between files: a block of this size for
    // every file cost more than the reads it saves (the allocator tidies
    // its small free blocks each time). A second FileEnds alive on the
    // thread at once takes a block of its own.
    QByteArray m_own;
    QByteArray* m_bytes;
    bool m_threadBlock = false;
    qint64 m_headSize = 0;
    qint64 m_tailFrom = 0;
};

// Reads up to `length` bytes at `offset` of the file open on `fd`, again
// after an interruption; how many it read.
qint64 ReadFileAt(int fd, char* to, qint64 offset, qint64 length);
