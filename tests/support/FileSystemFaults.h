#pragma once
// The disk under the databases as the database engine meets it when it is
// full, or when the program folder cannot be written (which a test run as
// root cannot make with file modes). A file layer stands in front of the
// system's for the scope: every database connection is closed and opened
// again through it, and again without it when the scope ends.
#include <QString>

namespace testsupport {

enum class FileSystemFault {
    None,
    DiskFull, // every write to a database file fails as on a full disk
    ReadOnly, // the files open read-only and no file can be made beside them
    ReadOnlyFile, // one file opens read-only (a read-only mount of that file
                  // alone); the folder and the other files can be written
};

class ScopedFileSystemFault {
public:
    // `file` is the one file of ReadOnlyFile.
    explicit ScopedFileSystemFault(FileSystemFault fault, const QString& file = {});
    ~ScopedFileSystemFault();
    ScopedFileSystemFault(const ScopedFileSystemFault&) = delete;
    ScopedFileSystemFault& operator=(const ScopedFileSystemFault&) = delete;

    // Space again, or another fault: a full disk comes and goes at once on
    // every connection; into or out of a read-only folder the connections
    // are opened again.
    void Set(FileSystemFault fault);
};

} // namespace testsupport
