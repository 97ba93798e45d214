#pragma once
// The one folder lister behind the library build's scan and the MP3 count
// walk, so that both see the same files: a folder's entries sorted by name,
// each examined once; folders whose names begin with "." are not entered,
// symbolic links to folders are not followed, links to files are (a
// dangling link is left out). A walk lists every folder below its root
// relative to the root with no link on the way, so a folder replaced by a
// link after its parent was listed is gone for the walk, not followed. A folder is listed and closed before any
// folder below it is opened, so a deep tree never holds more than one
// folder open. Names keep their raw bytes: a name that is not valid in the
// file-name encoding is still listed.
#include "common/ChangeMarker.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct FolderEntry {
    QByteArray nativeName;  // the name's bytes as the file system holds them
    QString name;           // decoded for display and matching
    bool isDir = false;     // a folder (links followed)
    bool isLink = false;    // the entry itself is a symbolic link
    qint64 size = 0;        // files only (0 for a folder)
    ChangeMarker writeTime; // halves of the last-write time (links followed; files only)

    // True when the name survives decoding and encoding unchanged, so a
    // path built from `name` reaches this entry.
    bool NameRoundTrips() const;
    // A folder the walk enters: not a link, not a dot folder.
    bool IsWalkedFolder() const;
};

struct FolderListing {
    std::vector<FolderEntry> entries;
    int error = 0; // errno of a failure to list the folder; 0 when listed
    // The folder is gone ("no such file", "not a directory"): nothing to list.
    bool Gone() const;
    // Listed completely, or gone; false when an error hid its content.
    bool Complete() const { return error == 0 || Gone(); }
};

// Lists `nativeFolder` (a path's bytes). Entries that vanish meanwhile are
// left out; an entry that cannot be examined for another reason makes the
// listing incomplete.
FolderListing ListFolder(const QByteArray& nativeFolder);
FolderListing ListFolder(const QString& folder);

// What a walk meets, in order: the files of each folder by name, a
// sub-folder's files where the sub-folder stands among its siblings.
struct FolderWalkVisitor {
    // A file entry; `folder` ends with "/", `nativeFolder` is its bytes.
    // Return false to stop the walk.
    std::function<bool(const QString& folder, const QByteArray& nativeFolder, const FolderEntry& entry)> file;
    // Called between entries (lets window events run); return false to stop.
    std::function<bool()> between;
    // A folder's listing, before its entries are visited (every entry:
    // files, folders and links; dangling links left out).
    std::function<void(const QString& folder, const FolderListing& listing)> listed;
    // A folder whose content an error hid (errno given); the walk goes on.
    std::function<void(const QString& folder, int error)> unlisted;
    // Before the walk goes into a subfolder (and may wait for its listing).
    std::function<void()> descending;
};

struct FolderWalkResult {
    bool stopped = false;          // a visitor asked to stop
    QStringList unlistedFolders;   // folders (ending with "/") an error hid
    bool Complete() const { return !stopped && unlistedFolders.isEmpty(); }
};

// Walks `root` (ending with "/") depth first.
FolderWalkResult WalkFolders(const QString& root, const FolderWalkVisitor& visitor);
