#include "common/FolderLister.h"

#include "platform/OpenBelow.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

bool IsGoneError(int error) { return error == ENOENT || error == ENOTDIR; }

} // namespace

bool FolderEntry::NameRoundTrips() const { return QFile::encodeName(name) == nativeName; }

bool FolderEntry::IsWalkedFolder() const { return isDir && !isLink && !nativeName.startsWith('.'); }

bool FolderListing::Gone() const { return IsGoneError(error); }

namespace {

// The entries of the folder open as `dir`.
FolderListing ListEntries(DIR* dir)
{
    FolderListing listing;
    const int fd = dirfd(dir);
    for (;;) {
        errno = 0;
        const dirent* e = readdir(dir);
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

FolderListing FailedListing(int error)
{
    FolderListing listing;
    listing.error = error;
    return listing;
}

// Lists the folder at `relative` below the walk's root folder (open as
// `root`) with no link on the way: a folder replaced by a link after its
// parent was listed is, for the walk, a folder that is gone.
FolderListing ListFolderBelow(int root, const QByteArray& relative)
{
    const int fd = OpenBelow(root, relative.constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK);
    if (fd < 0)
        return FailedListing(errno == ELOOP ? ENOTDIR : errno);
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(fd));
    if (!dir) {
        const int error = errno;
        ::close(fd);
        return FailedListing(error);
    }
    return ListEntries(dir.get());
}

} // namespace

FolderListing ListFolder(const QByteArray& nativeFolder)
{
    std::unique_ptr<DIR, DirCloser> dir(opendir(nativeFolder.constData()));
    if (!dir)
        return FailedListing(errno);
    return ListEntries(dir.get());
}

FolderListing ListFolder(const QString& folder) { return ListFolder(QFile::encodeName(folder)); }

namespace {

// The walk's root folder, open while the walk runs: every folder below it
// is listed relative to it.
class WalkRoot {
public:
    explicit WalkRoot(const QByteArray& native)
        : m_length(native.size()), m_fd(::open(native.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~WalkRoot()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WalkRoot(const WalkRoot&) = delete;
    WalkRoot& operator=(const WalkRoot&) = delete;

    // Lists `folder` (a path below the root, ending with "/"); by its path
    // when the root could not be opened.
    FolderListing List(const QByteArray& folder) const
    {
        if (m_fd < 0 || folder.size() <= m_length)
            return ListFolder(folder);
        return ListFolderBelow(m_fd, folder.mid(m_length).chopped(1));
    }

private:
    const qsizetype m_length; // the root's path, with its "/"
    const int m_fd;
};

// Lists the sub-folders a walk is about to enter on a few threads, so that
// the walk finds their listings made: a folder's listing waits on the file
// system for each entry, and a walk's thread has its own work for each.
// The sub-folders of the folder the walk is in come first; a listing the
// walk needs before any thread started it is made on the walk's thread.
class ListingPool {
public:
    struct Pending {
        QByteArray folder;
        bool started = false;
        std::optional<FolderListing> listing;
    };
    using Ticket = std::shared_ptr<Pending>;

    ListingPool(const WalkRoot& root, int threads) : m_root(root)
    {
        for (int i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { Work(); });
    }
    ~ListingPool()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
            m_queue.clear(); // a walk that stopped leaves them unlisted
        }
        m_work.notify_all();
        m_threads.clear(); // joins
    }
    ListingPool(const ListingPool&) = delete;
    ListingPool& operator=(const ListingPool&) = delete;

    // Asks for `folders` in their order, before anything asked earlier.
    std::vector<Ticket> Ask(const std::vector<QByteArray>& folders)
    {
        std::vector<Ticket> tickets;
        tickets.reserve(folders.size());
        for (const QByteArray& folder : folders)
            tickets.push_back(std::make_shared<Pending>(Pending{folder, false, std::nullopt}));
        if (tickets.empty())
            return tickets;
        {
            const std::lock_guard lock(m_mutex);
            m_queue.insert(m_queue.begin(), tickets.begin(), tickets.end());
        }
        m_work.notify_all();
        return tickets;
    }

    FolderListing Get(const Ticket& ticket)
    {
        std::unique_lock lock(m_mutex);
        if (!ticket->started) {
            ticket->started = true;
            lock.unlock();
            return m_root.List(ticket->folder);
        }
        m_done.wait(lock, [&] { return ticket->listing.has_value(); });
        return std::move(*ticket->listing);
    }

private:
    void Work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            const Ticket ticket = m_queue.front();
            m_queue.pop_front();
            if (ticket->started)
                continue;
            ticket->started = true;
            lock.unlock();
            FolderListing listing = m_root.List(ticket->folder);
            lock.lock();
            ticket->listing = std::move(listing);
            m_done.notify_all();
        }
    }

    const WalkRoot& m_root;
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_done;
    std::deque<Ticket> m_queue;
    bool m_stop = false;
    std::vector<std::jthread> m_threads; // last: joined before the rest goes
};

constexpr int kListingThreads = 3;

// One folder's walk, from its listing.
bool Walk(const QByteArray& nativeFolder, const QString& folder, const FolderListing& listing,
          const FolderWalkVisitor& visitor, FolderWalkResult& result, ListingPool& pool)
{
    if (!listing.Complete()) {
        result.unlistedFolders.append(folder);
        if (visitor.unlisted)
            visitor.unlisted(folder, listing.error);
    }
    if (visitor.listed)
        visitor.listed(folder, listing);
    std::vector<QByteArray> subFolders;
    for (const FolderEntry& entry : listing.entries)
        if (entry.isDir && entry.IsWalkedFolder())
            subFolders.push_back(nativeFolder + entry.nativeName + '/');
    const std::vector<ListingPool::Ticket> tickets = pool.Ask(subFolders);
    std::size_t next = 0;
    for (const FolderEntry& entry : listing.entries) {
        if (visitor.between && !visitor.between())
            return false;
        if (entry.isDir) {
            if (!entry.IsWalkedFolder())
                continue;
            const ListingPool::Ticket& ticket = tickets[next++];
            if (visitor.descending)
                visitor.descending();
            if (!Walk(ticket->folder, folder + entry.name + QLatin1Char('/'), pool.Get(ticket), visitor, result, pool))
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
    const QByteArray native = QFile::encodeName(folder);
    const WalkRoot walkRoot(native);
    ListingPool pool(walkRoot, kListingThreads);
    result.stopped = !Walk(native, folder, ListFolder(native), visitor, result, pool);
    return result;
}
