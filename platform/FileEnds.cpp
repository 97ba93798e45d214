/*
 * Reads a file's head and tail into one block up front and answers later span requests from
 * memory, falling back to pread for the rest. The first instance alive on a thread borrows that
 * thread's block and its destructor hands it back, so an instance must be destroyed on the thread
 * that built it.
 */
#include "platform/FileEnds.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

qint64 ReadFileAt(int fd, char* to, qint64 offset, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, to + done, static_cast<size_t>(length - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

namespace {

thread_local QByteArray t_block;
thread_local bool t_blockTaken = false;

} // namespace

FileEnds::FileEnds(int fd, qint64 size) : m_fd(fd), m_size(std::max<qint64>(size, 0)), m_bytes(&m_own)
{
    if (!t_blockTaken) {
        t_blockTaken = m_threadBlock = true;
        m_bytes = &t_block;
        m_bytes->reserve(static_cast<qsizetype>(kHeadBytes + kTailBytes));
    }
    const bool whole = m_size <= kHeadBytes + kTailBytes;
    const qint64 head = whole ? m_size : kHeadBytes;
    const qint64 tail = whole ? 0 : kTailBytes;
    m_bytes->resize(static_cast<qsizetype>(head + tail));
    m_headSize = ReadFileAt(fd, m_bytes->data(), 0, head);
    // For a 100 KiB file the head is 32 KiB, the tail 20 KiB and m_tailFrom 80 KiB; a file held
    // whole has m_tailFrom at its end.
    m_tailFrom = m_size - tail;
    qint64 tailSize = 0;
    if (tail > 0) {
        // The tail sits right after what the head read, so a short head
        // leaves no gap in the block.
        tailSize = ReadFileAt(fd, m_bytes->data() + m_headSize, m_tailFrom, tail);
    }
    m_bytes->resize(static_cast<qsizetype>(m_headSize + tailSize));
}

FileEnds::~FileEnds()
{
    // The next instance overwrites the block, so pointers from Held must not outlive this object.
    if (m_threadBlock)
        t_blockTaken = false;
}

const char* FileEnds::Held(qint64 offset, qint64 length) const
{
    if (offset < 0 || length < 0)
        return nullptr;
    const char* bytes = m_bytes->constData();
    if (offset + length <= m_headSize)
        return bytes + offset;
    const qint64 tailSize = m_bytes->size() - m_headSize;
    // Offset 90 KiB of a 100 KiB file lies 10 KiB into the tail, so 42 KiB into the block; a span
    // reaching across both parts is not held.
    if (offset >= m_tailFrom && offset + length <= m_tailFrom + tailSize && m_tailFrom >= m_headSize)
        return bytes + m_headSize + (offset - m_tailFrom);
    return nullptr;
}

qint64 FileEnds::Read(char* to, qint64 offset, qint64 length) const
{
    if (length <= 0)
        return 0;
    if (const char* held = Held(offset, length)) {
        std::memcpy(to, held, static_cast<size_t>(length));
        return length;
    }
    return ReadFileAt(m_fd, to, offset, length);
}
