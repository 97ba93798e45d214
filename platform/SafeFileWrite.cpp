#include "platform/SafeFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

QString ErrnoText(const char* what)
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// A new file beside the target, removed again unless committed.
class FileBeside {
public:
    explicit FileBeside(const QByteArray& target) : m_target(target)
    {
        const qsizetype slash = target.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            m_name = folder + ".velmora-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36)
                     + ".part";
            m_fd = ::open(m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
    }
    ~FileBeside()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_committed && !m_name.isEmpty())
            ::unlink(m_name.constData());
    }
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }

    bool Write(const char* data, qint64 size)
    {
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, static_cast<size_t>(size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    }

    // Flushes the new file and puts it in the target's place.
    bool Commit()
    {
        if (::fsync(m_fd) != 0)
            return false;
        if (::close(m_fd) != 0) {
            m_fd = -1;
            return false;
        }
        m_fd = -1;
        if (::rename(m_name.constData(), m_target.constData()) != 0)
            return false;
        m_committed = true;
        return true;
    }

private:
    QByteArray m_target;
    QByteArray m_name;
    int m_fd = -1;
    bool m_committed = false;
};

// True when nothing, or a regular file, stands at `path` (links not followed).
bool TargetIsWritable(const QByteArray& path, struct stat* st, bool* exists, QString* error)
{
    if (::lstat(path.constData(), st) != 0) {
        *exists = false;
        if (errno == ENOENT)
            return true;
        if (error)
            *error = ErrnoText("cannot examine the file");
        return false;
    }
    *exists = true;
    if (S_ISREG(st->st_mode))
        return true;
    if (error)
        *error = S_ISLNK(st->st_mode) ? QStringLiteral("a symbolic link stands where the file would be written")
                                      : QStringLiteral("something other than a file stands where the file would be written");
    return false;
}

} // namespace

bool WriteFileSafely(const QString& path, const QByteArray& data, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    bool exists = false;
    if (!TargetIsWritable(native, &st, &exists, error))
        return false;
    FileBeside file(native);
    if (!file.IsOpen()) {
        if (error)
            *error = ErrnoText("cannot create a file in the folder");
        return false;
    }
    if (exists)
        ::fchmod(file.Fd(), st.st_mode & 07777);
    if (!file.Write(data.constData(), data.size()) || !file.Commit()) {
        if (error)
            *error = ErrnoText("cannot write the file");
        return false;
    }
    return true;
}

bool RewriteFileSafely(const QString& path, const QByteArray& head, qint64 keepFrom, qint64 keepTo,
                       const QByteArray& tail, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    bool exists = false;
    if (!TargetIsWritable(native, &st, &exists, error))
        return false;
    if (!exists) {
        if (error)
            *error = QStringLiteral("the file is gone");
        return false;
    }
    const int in = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        if (error)
            *error = ErrnoText("cannot read the file");
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closeIn{in};

    FileBeside file(native);
    if (!file.IsOpen()) {
        if (error)
            *error = ErrnoText("cannot create a file in the folder");
        return false;
    }
    ::fchmod(file.Fd(), st.st_mode & 07777);
    bool ok = file.Write(head.constData(), head.size());
    QByteArray buffer(static_cast<qsizetype>(std::min<qint64>(kCopyChunk, std::max<qint64>(keepTo - keepFrom, 1))),
                      Qt::Uninitialized);
    for (qint64 at = keepFrom; ok && at < keepTo;) {
        const ssize_t n = ::pread(in, buffer.data(), static_cast<size_t>(std::min<qint64>(buffer.size(), keepTo - at)), at);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0 && file.Write(buffer.constData(), n);
        at += n;
    }
    ok = ok && file.Write(tail.constData(), tail.size()) && file.Commit();
    if (!ok && error)
        *error = ErrnoText("cannot write the file");
    return ok;
}
