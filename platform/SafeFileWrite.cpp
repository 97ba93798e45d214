#include "platform/SafeFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

QString ErrnoText(const char* what)
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

const char kPartPrefix[] = ".velmora-";
const char kPartSuffix[] = ".part";

bool IsPartName(const QByteArray& name)
{
    return name.startsWith(kPartPrefix) && name.endsWith(kPartSuffix)
           && name.size() > qsizetype(sizeof kPartPrefix + sizeof kPartSuffix - 2);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A new file beside the target, removed again unless committed. It stays
// locked from creation until it is renamed, which tells it from the part
// a killed write left behind.
class FileBeside {
public:
    explicit FileBeside(const QByteArray& target) : m_target(target)
    {
        const qsizetype slash = target.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            m_name = folder + kPartPrefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36)
                     + kPartSuffix;
            m_fd = ::open(m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (m_fd < 0 && errno != EEXIST)
                break;
            if (m_fd >= 0 && !LockedAndStillNamed()) {
                // Another writer's clean-up took it between creation and lock.
                ::close(m_fd);
                m_fd = -1;
            }
        }
    }
    ~FileBeside()
    {
        if (!m_committed && m_fd >= 0)
            ::unlink(m_name.constData());
        if (m_fd >= 0)
            ::close(m_fd);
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

    // Flushes the new file and puts it in the target's place; the lock is
    // held until the rename is done.
    bool Commit()
    {
        if (::fsync(m_fd) != 0)
            return false;
        if (::rename(m_name.constData(), m_target.constData()) != 0)
            return false;
        m_committed = true;
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }

private:
    bool LockedAndStillNamed() const
    {
        struct stat mine {}, named {};
        return ::flock(m_fd, LOCK_EX) == 0 && ::fstat(m_fd, &mine) == 0
               && ::lstat(m_name.constData(), &named) == 0 && SameFile(mine, named);
    }

    QByteArray m_target;
    QByteArray m_name;
    int m_fd = -1;
    bool m_committed = false;
};

// Removes the parts that killed writes left in the folder: files named as
// parts that no writer holds locked. Links of that name are left alone,
// and nothing is ever followed.
void RemoveStaleParts(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kPartPrefix, sizeof kPartPrefix - 1) != 0)
            continue; // most entries: no copy made
        const QByteArray name(entry->d_name);
        if (!IsPartName(name))
            continue;
        const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue; // a link, or gone
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(dirFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
            ::unlinkat(dirFd, name.constData(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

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
    RemoveStaleParts(native);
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
    return RewriteFileSafely(path, {FilePiece::Bytes(head), FilePiece::Span(keepFrom, keepTo), FilePiece::Bytes(tail)},
                             error);
}

bool RewriteFileSafely(const QString& path, const std::vector<FilePiece>& pieces, QString* error)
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

    RemoveStaleParts(native);
    FileBeside file(native);
    if (!file.IsOpen()) {
        if (error)
            *error = ErrnoText("cannot create a file in the folder");
        return false;
    }
    ::fchmod(file.Fd(), st.st_mode & 07777);
    qint64 longest = 1;
    for (const FilePiece& piece : pieces)
        longest = std::max(longest, piece.to - piece.from);
    QByteArray buffer(static_cast<qsizetype>(std::min(kCopyChunk, longest)), Qt::Uninitialized);
    bool ok = true;
    for (const FilePiece& piece : pieces) {
        ok = ok && file.Write(piece.bytes.constData(), piece.bytes.size());
        const int from = piece.fd < 0 ? in : piece.fd;
        for (qint64 at = piece.from; ok && at < piece.to;) {
            const ssize_t n =
                ::pread(from, buffer.data(), static_cast<size_t>(std::min<qint64>(buffer.size(), piece.to - at)), at);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0 && file.Write(buffer.constData(), n);
            at += n;
        }
    }
    ok = ok && file.Commit();
    if (!ok && error)
        *error = ErrnoText("cannot write the file");
    return ok;
}
