#pragma once
// Database files damaged as a disk or an interrupted copy damages them.
// Each closes this thread's connections first and removes the file's
// write-ahead log and shared memory, so that only the damage remains.
#include <QByteArray>
#include <QString>

namespace testsupport {

// The file holds `bytes` random bytes: no database at all.
void WriteRandomBytes(const QString& path, qint64 bytes);
// The file is cut to half its length, as a copy that stopped part-way.
void CutToHalf(const QString& path);
// One page in the middle of the file is overwritten with random bytes; its
// header and length stay as they were.
void DamageMiddlePage(const QString& path);
// The file's bytes, to tell that a file kept aside is the damaged one.
QByteArray FileBytes(const QString& path);

} // namespace testsupport
