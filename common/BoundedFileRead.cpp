/*
 * Opens a path once and makes every check on that open descriptor, so the file examined is the
 * file read even if the path changes meanwhile. Failures leave through Fail, which fills in the
 * reason if the caller asked for one.
 */
#include "common/BoundedFileRead.h"

#include "platform/FileDescriptor.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<QByteArray> Fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* error)
{
    // Non-blocking so that opening a FIFO with no writer returns at once.
    const FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Fd() < 0)
        return Fail(error, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (::fstat(fd.Fd(), &info) != 0 || !S_ISREG(info.st_mode))
        return Fail(error, QStringLiteral("The file is not a regular file."));
    if (info.st_size > maxBytes)
        return Fail(error, QStringLiteral("The file is too large to be a playlist."));
    // The size can change under us: read at most one byte past the limit.
    QByteArray bytes;
    // The spare byte reveals growth: a 100-byte file with a limit of 100 gets room for 101, and a
    // 101st byte read makes it too large.
    bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.Fd(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail(error, QString::fromLocal8Bit(std::strerror(errno)));
        if (n == 0)
            break;
        got += n;
        if (got > maxBytes)
            return Fail(error, QStringLiteral("The file is too large to be a playlist."));
    }
    // Cuts off the spare byte, and more if the file shrank after fstat.
    bytes.resize(got);
    return bytes;
}
