#include "common/FolderLister.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

bool IsGoneError(int error) { return error == ENOENT || error == ENOTDIR; }

} // namespace

bool FolderEntry::NameRoundTrips() const { return QFile::encodeName(name) == nativeName; }

bool FolderEntry::IsWalkedFolder() const { return isDir && !isLink && !nativeName.startsWith('.'); }

bool FolderListing::Gone() const { return IsGoneError(error); }

FolderListing ListFolder(const QByteArray& nativeFolder)
{
    FolderListing listing;
    std::unique_ptr<DIR, DirCloser> dir(opendir(nativeFolder.constData()));
    if (!dir) {
        listing.error = errno;
        return listing;
    }
    const int fd = dirfd(dir.get());
    for (;;) {
        errno = 0;
        const dirent* e = readdir(dir.get());
        if (!e) {
            if (errno != 0)
                listing.error = errno;
            break;
        }
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        // A folder the file system names as one needs no look of its own:
        // its size and time are never asked (entries of any other type,
        // and of an unknown one, are examined).
        if (e->d_type == DT_DIR) {
            FolderEntry entry;
            entry.nativeName = QByteArray(e->d_name);
            entry.name = QFile::decodeName(entry.nativeName);
            entry.isDir = true;
            listing.entries.push_back(std::move(entry));
            continue;
        }
        struct stat st {};
        if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (!IsGoneError(errno))
                listing.error = errno;
            continue;
        }
        FolderEntry entry;
        entry.nativeName = QByteArray(e->d_name);
        entry.isLink = S_ISLNK(st.st_mode);
        if (entry.isLink && fstatat(fd, e->d_name, &st, 0) != 0)
            continue; // a dangling link (or a loop): nothing to read there
        entry.name = QFile::decodeName(entry.nativeName);
        entry.isDir = S_ISDIR(st.st_mode);
        entry.size = st.st_size;
        entry.writeTime = SplitHalves(WindowsFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec));
        listing.entries.push_back(std::move(entry));
    }
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return listing;
}

FolderListing ListFolder(const QString& folder) { return ListFolder(QFile::encodeName(folder)); }

namespace {

// One folder's walk; the folder is closed before any sub-folder is opened.
bool Walk(const QByteArray& nativeFolder, const QString& folder, const FolderWalkVisitor& visitor,
          FolderWalkResult& result)
{
    const FolderListing listing = ListFolder(nativeFolder);
    if (!listing.Complete()) {
        result.unlistedFolders.append(folder);
        if (visitor.unlisted)
            visitor.unlisted(folder, listing.error);
    }
    if (visitor.listed)
        visitor.listed(folder, listing);
    for (const FolderEntry& entry : listing.entries) {
        if (visitor.between && !visitor.between())
            return false;
        if (entry.isDir) {
            if (!entry.IsWalkedFolder())
                continue;
            if (!Walk(nativeFolder + entry.nativeName + '/', folder + entry.name + QLatin1Char('/'), visitor, result))
                return false;
            continue;
        }
        if (visitor.file && !visitor.file(folder, nativeFolder, entry))
            return false;
    }
    return true;
}

} // namespace

FolderWalkResult WalkFolders(const QString& root, const FolderWalkVisitor& visitor)
{
    FolderWalkResult result;
    QString folder = root;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    result.stopped = !Walk(QFile::encodeName(folder), folder, visitor, result);
    return result;
}
