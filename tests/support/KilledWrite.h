#pragma once
// A safe write killed half-way, as a kill of the program while it saves a
// song leaves it: a child process writes `target` with notes in
// `notesFolder` (none when empty) and is ended by the file-size limit in
// the middle of its write. True when the child died so.
#include <QString>

namespace testsupport {

bool KillWriteHalfway(const QString& target, const QString& notesFolder);

} // namespace testsupport
