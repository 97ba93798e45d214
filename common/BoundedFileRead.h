#pragma once
// Reads a whole small file from outside (a playlist, a side file) without
// trusting it: only a regular file is opened (a FIFO would block, a device
// would never end), and no more than a limit is read.
#include <QByteArray>
#include <QString>

#include <optional>

// The file's bytes, or nothing with a reason in *error when the path is no
// regular file, cannot be read, or holds more than maxBytes.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* error = nullptr);
