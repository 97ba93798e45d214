#pragma once
// Writes that fail for want of space (a full disk): reported once, on the
// status line and as an error report, and not again until a writer that
// failed has stored what it kept, so that a jukebox on a full disk neither
// ends nor raises a report at every song. The callers keep what they could
// not store and write it again at their next change.
#include <QString>

void ReportFailedWrite(const QString& description);
// A writer that had failed has now stored what it kept.
void NoteRecoveredWrite();
// True while a failure is reported and no writer has recovered since.
bool WriteFailureReported();
void ResetWriteFailures();   // tests

inline const QString kDiskFullStatus = QStringLiteral("Unable To Save: The Disk Is Full");
