#include "platform/SafeFileWrite.h"

#include "platform/FileDescriptor.h"
#include "platform/OpenBelow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <mutex>
#include <optional>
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

QByteArray RandomToken() { return QByteArray::number(QRandomGenerator::global()->generate64(), 36); }

// Creates `name` anew in the folder open as `at` (AT_FDCWD: a path) and
// locks it; -1 when that fails. `retry` is set when another name may do
// (the name was taken, or a clean-up took the new file between its
// creation and the lock).
int CreateLockedFile(int at, const QByteArray& name, bool* retry)
{
    const int fd = ::openat(at, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    *retry = fd < 0 && errno == EEXIST;
    if (fd < 0)
        return -1;
    struct stat mine {}, named {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &mine) == 0
        && ::fstatat(at, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(mine, named))
        return fd;
    ::close(fd);
    *retry = true;
    return -1;
}

// ---- Where the files of the music folder are written through ----------

std::mutex gRootsMutex;
struct HeldRoot {
    QByteArray folder; // its path, ending with "/"
    int fd;
};
std::vector<HeldRoot> gHeldRoots;
MusicFolderSource gMusicFolderSource;

// The beginnings of the paths below `folder`: the folder as given and made
// absolute and clean (paths are built from either), each ending with "/";
// none for an empty folder.
QList<QByteArray> FolderPrefixes(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return {};
    QList<QByteArray> prefixes;
    for (const QString& form : {folder, QDir::cleanPath(QFileInfo(folder).absoluteFilePath())}) {
        QByteArray native = QFile::encodeName(form);
        if (!native.endsWith('/'))
            native += '/';
        if (!prefixes.contains(native))
            prefixes.append(native);
    }
    return prefixes;
}

// A root a file lies below: the root open (a descriptor of our own) and
// the file's path below it.
struct BelowRoot {
    FileDescriptor root;
    QByteArray relative;
};

// The root that `native` lies below: the deepest one held open, else the
// music folder, opened by its path (its own links followed); nothing when
// it lies below none. The root's descriptor is -1 when it cannot be opened.
std::optional<BelowRoot> RootOf(const QByteArray& native)
{
    MusicFolderSource source;
    {
        std::lock_guard lock(gRootsMutex);
        const HeldRoot* deepest = nullptr;
        for (const HeldRoot& root : gHeldRoots)
            if (native.startsWith(root.folder) && (!deepest || root.folder.size() > deepest->folder.size()))
                deepest = &root;
        if (deepest)
            return BelowRoot{FileDescriptor(::fcntl(deepest->fd, F_DUPFD_CLOEXEC, 0)), native.mid(deepest->folder.size())};
        source = gMusicFolderSource;
    }
    for (const QByteArray& folder : source ? FolderPrefixes(source()) : QList<QByteArray>())
        if (native.startsWith(folder))
            return BelowRoot{FileDescriptor(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
                             native.mid(folder.size())};
    return std::nullopt;
}

// Whether a path below a root steps on the spot or out of it ("." or "..").
bool HasDotPart(const QByteArray& relative)
{
    for (const QByteArray& part : relative.split('/'))
        if (part == "." || part == "..")
            return true;
    return false;
}

// The folder a write goes into, open, and the file's name in it.
struct Target {
    FileDescriptor folder;
    QByteArray name;
    QByteArray path; // the file's path as given (the notes name parts by it)
};

// Opens the folder of `native`. For a file of the music folder (`music`)
// below a root, every folder below the root is opened with no link
// followed; otherwise the folder is opened by its path.
std::optional<Target> OpenTarget(const QByteArray& native, bool music, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const qsizetype slash = native.lastIndexOf('/');
    Target target{FileDescriptor(), native.mid(slash + 1), native};
    if (target.name.isEmpty() || target.name == "." || target.name == "..")
        return fail(QStringLiteral("the path names no file"));
    std::optional<BelowRoot> below = music ? RootOf(native) : std::nullopt;
    if (!below) {
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native.left(slash);
        target.folder = FileDescriptor(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!target.folder.IsOpen())
            return fail(ErrnoText("cannot open the file's folder"));
        return target;
    }
    if (!below->root.IsOpen())
        return fail(ErrnoText("cannot open the music folder"));
    QByteArray relative = below->relative;
    while (relative.startsWith('/'))
        relative.remove(0, 1);
    const qsizetype last = relative.lastIndexOf('/');
    const QByteArray folder = last < 0 ? QByteArray() : relative.left(last);
    if (HasDotPart(folder))
        return fail(QStringLiteral("the path steps out of its folder (\".\" or \"..\")"));
    target.folder = FileDescriptor(folder.isEmpty() ? ::fcntl(below->root.Fd(), F_DUPFD_CLOEXEC, 0)
                                                : OpenBelow(below->root.Fd(), folder.constData(), O_PATH | O_DIRECTORY));
    if (!target.folder.IsOpen())
        return fail(errno == ELOOP ? QStringLiteral("a folder on the way to the file is a symbolic link, and "
                                                    "nothing is written through one")
                                   : ErrnoText("cannot open the file's folder"));
    return target;
}

bool WriteAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

std::mutex gNotesMutex;
QByteArray gNotesFolder; // ends with "/"; empty: no notes

QByteArray NotesFolder()
{
    std::lock_guard lock(gNotesMutex);
    return gNotesFolder;
}

const char kNoteSuffix[] = ".note";
constexpr qsizetype kMaxNoteBytes = 16 * 1024;

// A note in the notes folder naming one part while it is written: locked
// as long as the write lasts, removed when it ends. A write killed half-way
// leaves it, unlocked, for the next start to find the part by.
class PartNote {
public:
    explicit PartNote(const QByteArray& part)
    {
        const QByteArray folder = NotesFolder();
        if (folder.isEmpty())
            return;
        QByteArray absolute = part;
        if (!absolute.startsWith('/')) {
            char cwd[4096];
            if (!::getcwd(cwd, sizeof cwd))
                return;
            absolute = QByteArray(cwd) + '/' + part;
        }
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            m_name = folder + RandomToken() + kNoteSuffix;
            bool retry = false;
            m_fd = CreateLockedFile(AT_FDCWD, m_name, &retry);
            if (m_fd < 0 && !retry)
                return; // no notes then: the write goes on without one
        }
        if (m_fd >= 0 && !WriteAll(m_fd, absolute.constData(), absolute.size())) {
            ::unlink(m_name.constData());
            ::close(std::exchange(m_fd, -1));
        }
    }
    ~PartNote()
    {
        if (m_fd < 0)
            return;
        ::unlink(m_name.constData());
        ::close(m_fd);
    }
    PartNote(const PartNote&) = delete;
    PartNote& operator=(const PartNote&) = delete;

private:
    QByteArray m_name;
    int m_fd = -1;
};

// A new file beside the target, in the target's folder, removed again
// unless committed. It stays locked from creation until it is renamed,
// which tells it from the part a killed write left behind; a note names
// it meanwhile.
class FileBeside {
public:
    explicit FileBeside(const Target& target) : m_target(target)
    {
        const qsizetype slash = target.path.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray() : target.path.left(slash + 1);
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            m_name = kPartPrefix + RandomToken() + kPartSuffix;
            m_note.emplace(folder + m_name); // before the part, so no part goes unnamed
            bool retry = false;
            m_fd = CreateLockedFile(At(), m_name, &retry);
            if (m_fd < 0 && !retry)
                break;
        }
        if (m_fd < 0)
            m_note.reset();
    }
    ~FileBeside()
    {
        if (!m_committed && m_fd >= 0)
            ::unlinkat(At(), m_name.constData(), 0);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }

    bool Write(const char* data, qint64 size) { return WriteAll(m_fd, data, size); }

    // Flushes the new file and puts it in the target's place; the lock is
    // held until the rename is done.
    bool Commit()
    {
        if (::fsync(m_fd) != 0)
            return false;
        if (::renameat(At(), m_name.constData(), At(), m_target.name.constData()) != 0)
            return false;
        m_committed = true;
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }

private:
    int At() const { return m_target.folder.Fd(); }

    std::optional<PartNote> m_note; // first: it goes after the part
    const Target& m_target;
    QByteArray m_name;
    int m_fd = -1;
    bool m_committed = false;
};

// Removes the part `name` in the folder open as `dirFd` when it is a
// regular file no writer holds locked. Links are left alone, and nothing is
// ever followed.
bool RemoveIfStale(int dirFd, const char* name)
{
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false; // a link, or gone
    struct stat opened {}, named {};
    const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                       && ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named)
                       && ::unlinkat(dirFd, name, 0) == 0;
    ::close(fd);
    return stale;
}

// Removes the parts that killed writes left in the target's folder.
void RemoveStaleParts(const Target& target)
{
    const int fd = ::openat(target.folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kPartPrefix, sizeof kPartPrefix - 1) != 0)
            continue; // most entries: no copy made
        if (IsPartName(QByteArray(entry->d_name)))
            RemoveIfStale(dirFd, entry->d_name);
    }
    ::closedir(dir);
}

// True when nothing, or a regular file, stands at the target (links not
// followed).
bool TargetIsWritable(const Target& target, struct stat* st, bool* exists, QString* error)
{
    if (::fstatat(target.folder.Fd(), target.name.constData(), st, AT_SYMLINK_NOFOLLOW) != 0) {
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

bool WriteFile(const QString& path, const QByteArray& data, bool music, QString* error)
{
    const std::optional<Target> target = OpenTarget(QFile::encodeName(path), music, error);
    if (!target)
        return false;
    struct stat st {};
    bool exists = false;
    if (!TargetIsWritable(*target, &st, &exists, error))
        return false;
    RemoveStaleParts(*target);
    FileBeside file(*target);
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

} // namespace

bool WriteFileSafely(const QString& path, const QByteArray& data, QString* error)
{
    return WriteFile(path, data, false, error);
}

bool WriteMusicFileSafely(const QString& path, const QByteArray& data, QString* error)
{
    return WriteFile(path, data, true, error);
}

bool RewriteFileSafely(const QString& path, const QByteArray& head, qint64 keepFrom, qint64 keepTo,
                       const QByteArray& tail, QString* error)
{
    return RewriteFileSafely(path, {FilePiece::Bytes(head), FilePiece::Span(keepFrom, keepTo), FilePiece::Bytes(tail)},
                             error);
}

bool RewriteFileSafely(const QString& path, const std::vector<FilePiece>& pieces, QString* error)
{
    const std::optional<Target> target = OpenTarget(QFile::encodeName(path), true, error);
    if (!target)
        return false;
    struct stat st {};
    bool exists = false;
    if (!TargetIsWritable(*target, &st, &exists, error))
        return false;
    if (!exists) {
        if (error)
            *error = QStringLiteral("the file is gone");
        return false;
    }
    const FileDescriptor old(::openat(target->folder.Fd(), target->name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!old.IsOpen()) {
        if (error)
            *error = ErrnoText("cannot read the file");
        return false;
    }
    const int in = old.Fd();

    RemoveStaleParts(*target);
    FileBeside file(*target);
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

bool IsPartFileName(const QByteArray& name) { return IsPartName(name); }

bool RemoveStalePart(const QByteArray& nativePath)
{
    if (!IsPartName(nativePath.mid(nativePath.lastIndexOf('/') + 1)))
        return false;
    const std::optional<Target> target = OpenTarget(nativePath, true, nullptr);
    return target && RemoveIfStale(target->folder.Fd(), target->name.constData());
}

MusicFolderSource SetMusicFolderSource(MusicFolderSource source)
{
    std::lock_guard lock(gRootsMutex);
    return std::exchange(gMusicFolderSource, std::move(source));
}

ScopedWriteRoot::ScopedWriteRoot(const QString& folder, int fd) : m_fd(fd)
{
    const QList<QByteArray> prefixes = FolderPrefixes(folder);
    if (m_fd < 0 || prefixes.isEmpty()) {
        m_fd = -1;
        return;
    }
    std::lock_guard lock(gRootsMutex);
    for (const QByteArray& prefix : prefixes)
        gHeldRoots.push_back({prefix, m_fd});
}

ScopedWriteRoot::~ScopedWriteRoot()
{
    if (m_fd < 0)
        return;
    std::lock_guard lock(gRootsMutex);
    std::erase_if(gHeldRoots, [this](const HeldRoot& r) { return r.fd == m_fd; });
}

void SetPartNotesFolder(const QString& folder)
{
    QByteArray native = QFile::encodeName(folder);
    if (!native.isEmpty()) {
        ::mkdir(native.constData(), 0755);
        if (!native.endsWith('/'))
            native += '/';
    }
    std::lock_guard lock(gNotesMutex);
    gNotesFolder = native;
}

int RemoveNotedStaleParts()
{
    const QByteArray folder = NotesFolder();
    if (folder.isEmpty())
        return 0;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    const int dirFd = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.endsWith(kNoteSuffix))
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {}, named {};
        // A locked note is a write under way; a note taken in between is gone.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named)) {
            QByteArray part(kMaxNoteBytes, Qt::Uninitialized);
            const ssize_t n = ::pread(fd, part.data(), static_cast<size_t>(part.size()), 0);
            part.resize(n > 0 ? n : 0);
            if (part.startsWith('/') && RemoveStalePart(part))
                ++removed;
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}
