#pragma once
// Writes into folders that come from outside (a music folder): a new file
// is written beside the target under a fresh name, flushed to disk and
// renamed over the target, so that a kill half-way leaves the old file
// whole, and a symbolic link at the target is never followed. The new
// file (".velmora-<random>.part") stays locked until it is renamed; a part
// that a killed write left behind is removed when its folder is next
// written.
#include <QByteArray>
#include <QString>

// Writes `data` as the file `path` (created or replaced). Refused when
// something other than a regular file stands at `path` (a link, dangling or
// not, a folder, a FIFO). `error` receives the reason.
bool WriteFileSafely(const QString& path, const QByteArray& data, QString* error = nullptr);

// Replaces the regular file `path` with `head`, then its own bytes from
// `keepFrom` up to `keepTo`, then `tail`; the new file keeps the old one's
// permissions. Refused like WriteFileSafely.
bool RewriteFileSafely(const QString& path, const QByteArray& head, qint64 keepFrom, qint64 keepTo,
                       const QByteArray& tail, QString* error = nullptr);
