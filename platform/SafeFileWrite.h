#pragma once
// Writes into folders that come from outside (a music folder): a new file
// is written beside the target under a fresh name, flushed to disk and
// renamed over the target, so that a kill half-way leaves the old file
// whole, and a symbolic link at the target is never followed. The new
// file (".velmora-<random>.part") stays locked until it is renamed; a part
// that a killed write left behind is removed when its folder is next
// written, when a walk of the folder meets it (RemoveStalePart), or, by the
// note the write left, when the program next starts.
//
// A file of the music folder (a cover, a side file, a lyrics file, a
// song's tag) is written below the music folder with no link on the way
// either: its folder is opened from the music folder's descriptor, one
// part at a time with links refused, so a folder there replaced by a link
// is never written through. The music folder's own path may run through
// links. The writes of other files (playlists, settings files, skins) open
// their folder by its path.
#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// Writes `data` as the file `path` (created or replaced). Refused when
// something other than a regular file stands at `path` (a link, dangling or
// not, a folder, a FIFO). `error` receives the reason.
bool WriteFileSafely(const QString& path, const QByteArray& data, QString* error = nullptr);

// As WriteFileSafely, for a file of the music folder (see above); a link
// on the way below the music folder refuses the write.
bool WriteMusicFileSafely(const QString& path, const QByteArray& data, QString* error = nullptr);

// Replaces the regular file `path` (a song of the music folder: written as
// WriteMusicFileSafely writes) with `head`, then its own bytes from
// `keepFrom` up to `keepTo`, then `tail`; the new file keeps the old one's
// permissions. Refused like WriteMusicFileSafely.
bool RewriteFileSafely(const QString& path, const QByteArray& head, qint64 keepFrom, qint64 keepTo,
                       const QByteArray& tail, QString* error = nullptr);

// A piece of a rewritten file: bytes, or the bytes [from, to) of the file
// being replaced (fd -1) or of another open file.
struct FilePiece {
    QByteArray bytes;
    qint64 from = 0;
    qint64 to = 0;
    int fd = -1;
    static FilePiece Bytes(QByteArray b) { return {std::move(b), 0, 0, -1}; }
    static FilePiece Span(qint64 from, qint64 to, int fd = -1) { return {{}, from, to, fd}; }
};

// Replaces the regular file `path` with the pieces in order; refused like
// RewriteFileSafely.
bool RewriteFileSafely(const QString& path, const std::vector<FilePiece>& pieces, QString* error = nullptr);

// Where the music folder is, asked at each write of one of its files (the
// operator may change it while the program runs); an empty answer, or no
// source (the default), knows no music folder, and such writes then open
// their folder by its path. Returns the previous source.
using MusicFolderSource = std::function<QString()>;
MusicFolderSource SetMusicFolderSource(MusicFolderSource source);

// While it lives, the writes of files below `folder` go through `fd`, a
// descriptor of that folder held open, before the music folder is asked:
// a library build holds its walk's root open from the first listing to
// the last cover or tag it writes, so nothing is written where the walk
// would not have gone. The caller keeps `fd` open for the scope.
class ScopedWriteRoot {
public:
    ScopedWriteRoot(const QString& folder, int fd);
    ~ScopedWriteRoot();
    ScopedWriteRoot(const ScopedWriteRoot&) = delete;
    ScopedWriteRoot& operator=(const ScopedWriteRoot&) = delete;

private:
    int m_fd;
};

// True for the name of a part file of these writes.
bool IsPartFileName(const QByteArray& name);
// Removes the part file at `nativePath` when no write holds it (a regular
// file named as a part; a link is left alone, and below the music folder
// no link on the way is followed); true when it was removed.
bool RemoveStalePart(const QByteArray& nativePath);

// Where the writes note the part files they make (created when missing),
// so that a part a killed write left in a folder nothing writes to again is
// still found. Empty keeps no notes (the default).
void SetPartNotesFolder(const QString& folder);
// Removes the parts named by the notes of writes that ended without
// removing them (killed), and those notes; a note of a write under way
// stays. Returns how many parts were removed.
int RemoveNotedStaleParts();
