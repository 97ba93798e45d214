#pragma once
// Writes into folders that come from outside (a music folder): a new file
// is written beside the target under a fresh name, flushed to disk and
// renamed over the target, so that a kill half-way leaves the old file
// whole, and a symbolic link at the target is never followed. The new
// file (".velmora-<random>.part") stays locked until it is renamed; a part
// that a killed write left behind is removed when its folder is next
// written, when a walk of the folder meets it (RemoveStalePart), or, by the
// note the write left, when the program next starts.
#include <QByteArray>
#include <QString>

#include <vector>

// Writes `data` as the file `path` (created or replaced). Refused when
// something other than a regular file stands at `path` (a link, dangling or
// not, a folder, a FIFO). `error` receives the reason.
bool WriteFileSafely(const QString& path, const QByteArray& data, QString* error = nullptr);

// Replaces the regular file `path` with `head`, then its own bytes from
// `keepFrom` up to `keepTo`, then `tail`; the new file keeps the old one's
// permissions. Refused like WriteFileSafely.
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

// True for the name of a part file of these writes.
bool IsPartFileName(const QByteArray& name);
// Removes the part file at `nativePath` when no write holds it (a regular
// file named as a part; a link is left alone); true when it was removed.
bool RemoveStalePart(const QByteArray& nativePath);

// Where the writes note the part files they make (created when missing),
// so that a part a killed write left in a folder nothing writes to again is
// still found. Empty keeps no notes (the default).
void SetPartNotesFolder(const QString& folder);
// Removes the parts named by the notes of writes that ended without
// removing them (killed), and those notes; a note of a write under way
// stays. Returns how many parts were removed.
int RemoveNotedStaleParts();
