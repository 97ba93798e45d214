#include "platform/OpenBelow.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int OpenAt2(int folder, const char* relative, int flags, unsigned long long resolve)
{
#ifdef SYS_openat2
    struct open_how how {};
    how.flags = static_cast<unsigned long long>(flags);
    how.resolve = resolve;
    return static_cast<int>(::syscall(SYS_openat2, folder, relative, &how, sizeof how));
#else
    errno = ENOSYS;
    return -1;
#endif
}

// Whether the system resolves a path with no link followed itself (not
// before Linux 5.6, nor in a sandbox that refuses the call); asked once.
bool SystemResolves()
{
    static const bool resolves = [] {
        const int fd = OpenAt2(AT_FDCWD, "/", O_PATH | O_CLOEXEC, RESOLVE_NO_SYMLINKS);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    }();
    return resolves;
}

// Opens `name` in the folder open on `at`, refusing a link unless `follow`;
// a link refused fails with ELOOP, whatever the flags made of it.
int OpenPart(int at, const char* name, int flags, bool follow)
{
    const int fd = ::openat(at, name, flags | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0 && !follow && errno == ENOTDIR) {
        // O_PATH with O_DIRECTORY takes a link for a file that is no folder.
        struct stat st {};
        if (::fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            errno = ELOOP;
        else
            errno = ENOTDIR;
    }
    return fd;
}

// Part by part, each folder on the way opened on its own and refused when
// it is a link.
int ByParts(int folder, const char* relative, int flags, bool followLast)
{
    int at = folder;
    const auto moveTo = [&at, folder](int next) {
        const int error = errno;
        if (at != folder)
            ::close(at);
        at = next;
        errno = error;
    };
    const char* part = relative;
    for (const char* slash = std::strchr(part, '/'); slash; slash = std::strchr(part, '/')) {
        const std::string name(part, static_cast<std::size_t>(slash - part));
        part = slash + 1;
        if (name.empty())
            continue;
        moveTo(OpenPart(at, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, false));
        if (at < 0)
            return -1;
    }
    const int fd = OpenPart(at, part, flags, followLast);
    moveTo(-1);
    return fd;
}

} // namespace

int OpenBelow(int folder, const char* relative, int flags, bool followLast)
{
    flags |= O_CLOEXEC;
    if (!SystemResolves())
        return ByParts(folder, relative, flags, followLast);
    constexpr unsigned long long kResolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
    if (!followLast)
        return OpenAt2(folder, relative, flags, kResolve);
    // The folder with no link on the way, then the name in it as it stands.
    const char* slash = std::strrchr(relative, '/');
    if (!slash)
        return ::openat(folder, relative, flags);
    const std::string parent(relative, static_cast<std::size_t>(slash - relative));
    const int at = OpenAt2(folder, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, kResolve);
    if (at < 0)
        return -1;
    const int fd = ::openat(at, slash + 1, flags);
    const int error = errno;
    ::close(at);
    errno = error;
    return fd;
}

int OpenBelowPartByPart(int folder, const char* relative, int flags, bool followLast)
{
    return ByParts(folder, relative, flags | O_CLOEXEC, followLast);
}
