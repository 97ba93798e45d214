/*
 * Puts a layer over SQLite's default file system that passes calls on to it, except where the
 * chosen fault makes them fail. ScopedFileSystemFault installs the layer as the default, so
 * databases opened by ordinary code go through it, and takes it away again at its end. Open wraps
 * the system's file in a LayerFile, whose methods forward to the file inside. Read-only faults act
 * mainly when a file is opened, a full disk on each write. The state is global, so one such object
 * may exist at a time.
 */
#include "tests/support/FileSystemFaults.h"

#include "common/Database.h"

#include <sqlite3.h>

#include <QFile>

#include <string>

#include <unistd.h>

#include <atomic>

namespace testsupport {

namespace {

// Read by the threads that copy the window's logs too.
std::atomic<FileSystemFault> gFault{FileSystemFault::None};
std::string gReadOnlyFile;

// The name is looked at only under this one fault. It is compared byte for byte with the path
// SQLite passes, so another spelling of the same path does not match.
bool IsTheReadOnlyFile(const char* name)
{
    return gFault == FileSystemFault::ReadOnlyFile && name && gReadOnlyFile == name;
}
sqlite3_vfs* gSystem = nullptr;
sqlite3_vfs gLayer{};
sqlite3_io_methods gMethods{};

// The layer's file: its own header, then the system's file.
struct LayerFile {
    // Has to stay the first member: SQLite holds a pointer to it, which Real casts back to the
    // LayerFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<LayerFile*>(file)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int n, sqlite3_int64 offset)
{
    return Real(f)->pMethods->xRead(Real(f), buffer, n, offset);
}
int Write(sqlite3_file* f, const void* buffer, int n, sqlite3_int64 offset)
{
    // Checked on each write, so the fault also reaches files that are already open. Reading,
    // truncating and syncing still work.
    if (gFault == FileSystemFault::DiskFull)
        return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), buffer, n, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    // The shared-memory file beside the database cannot be made.
    if (gFault == FileSystemFault::ReadOnly)
        return SQLITE_CANTOPEN;
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int n, void** out)
{
    return Real(f)->pMethods->xFetch(Real(f), offset, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return Real(f)->pMethods->xUnfetch(Real(f), offset, page); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* layer = reinterpret_cast<LayerFile*>(file);
    // SQLite allocates szOsFile bytes for a file; the system's part lies directly behind the
    // layer's header in that block.
    layer->real = reinterpret_cast<sqlite3_file*>(layer + 1);
    // SQLite calls xClose only when the methods are set, so they stay null until the system's file
    // has its own.
    layer->base.pMethods = nullptr;
    // Only the named file is affected; its journal and log have other names and open as usual. The
    // create flag has to go too, as it is not valid with read-only.
    if (IsTheReadOnlyFile(name) && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    if (gFault == FileSystemFault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
        if (flags & SQLITE_OPEN_MAIN_DB)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        else if (name && ::access(name, F_OK) != 0)
            return SQLITE_CANTOPEN; // a journal or log cannot be made in the folder
    }
    const int rc = gSystem->xOpen(gSystem, name, layer->real, flags, outFlags);
    // Follows the system's file even when opening failed: if that one has methods, it needs its
    // xClose, which is reached through the layer's.
    if (layer->real->pMethods)
        layer->base.pMethods = &gMethods;
    return rc;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out)
{
    // The question is answered with "not writable", which is a result and no error; whether a file
    // exists is still asked of the system.
    if ((gFault == FileSystemFault::ReadOnly || IsTheReadOnlyFile(name)) && flags == SQLITE_ACCESS_READWRITE) {
        *out = 0;
        return SQLITE_OK;
    }
    return gSystem->xAccess(gSystem, name, flags, out);
}

void Install()
{
    // Looked up before the layer is registered. With the layer already in place, this would find
    // the layer itself and its calls would never reach the system.
    gSystem = sqlite3_vfs_find(nullptr);
    gLayer = *gSystem;
    gLayer.iVersion = gSystem->iVersion;
    // Room for both parts of the file that Open lays out.
    gLayer.szOsFile = static_cast<int>(sizeof(LayerFile)) + gSystem->szOsFile;
    gLayer.zName = "velmora-test-faults";
    gLayer.pNext = nullptr;
    gLayer.xOpen = Open;
    gLayer.xAccess = Access;
    // Version 3 tells SQLite that the shared-memory methods and Fetch and Unfetch are present.
    gMethods = {3,        Close,    Read,      Write,       Truncate,   Sync,
                FileSize, Lock,     Unlock,    CheckReservedLock, FileControl, SectorSize,
                DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch,
                Unfetch};
    sqlite3_vfs_register(&gLayer, 1);
}

void Remove()
{
    sqlite3_vfs_unregister(&gLayer);
    // Registering it again makes the system's own file system the default for certain, rather than
    // whichever one SQLite falls back to.
    sqlite3_vfs_register(gSystem, 1);
}

} // namespace

ScopedFileSystemFault::ScopedFileSystemFault(FileSystemFault fault, const QString& file)
{
    // A connection keeps the file system it was opened with, so earlier ones would bypass the
    // layer.
    CloseAllConnections();
    // The name first: a log copier's thread may read it once the fault is set.
    gReadOnlyFile = QFile::encodeName(file).toStdString();
    gFault = fault;
    Install();
}

ScopedFileSystemFault::~ScopedFileSystemFault()
{
    // Connections go first, while the layer they were opened through is still registered. The
    // fault is then lifted before the name is cleared, because the name is read only while the
    // fault is set.
    CloseAllConnections();
    gFault = FileSystemFault::None;
    gReadOnlyFile.clear();
    Remove();
}

void ScopedFileSystemFault::Set(FileSystemFault fault)
{
    const auto readOnly = [](FileSystemFault f) {
        return f == FileSystemFault::ReadOnly || f == FileSystemFault::ReadOnlyFile;
    };
    // Read-only faults are applied when files are opened, so turning them on or off needs new
    // connections. From None to DiskFull the connections stay open, and the next write fails.
    const bool reopen = readOnly(fault) != readOnly(gFault);
    gFault = fault;
    if (reopen)
        CloseAllConnections();
}

} // namespace testsupport
