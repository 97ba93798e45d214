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

// What stands under a database's name instead of the program's own file:
// a folder, another program's database, or the program's own file with the
// write-ahead log of another program's database beside it.
void PutFolderInPlace(const QString& path);
void WriteOtherProgramsDatabase(const QString& path);
void PutOtherFilesLog(const QString& path);

// One page holding rows of `table` is zeroed, as a disk that lost one
// block: the middle one or the last one of its rows in their order (or every
// one, so that no row of the table reads). The rest of the file, its header
// and its length stay as they were. False when the table has no page of
// rows there.
enum class TablePage { Middle, Last, Every };
bool ZeroTablePage(const QString& path, const QString& table, TablePage which = TablePage::Middle);

} // namespace testsupport
