#pragma once
// The state of one library build run that the per-file work, the log and
// the verification share with the run itself. All of it lives on the
// Configurator's one user-interface thread.
#include <QDateTime>
#include <QString>
#include <functional>

// Rows whose insert or update succeeded in this run, and rows the
// verification found orphaned. The run sets them to 0 when it starts.
inline qint64 glngAddedFiles = 0;
inline qint64 glngUpdatedFiles = 0;
inline qint64 glngOrphanedRecords = 0;

// Blank-tag filling: the UpdateBlankTags option and the pattern the run
// takes from the window's pattern box when it starts.
inline bool gblnUpdateBlankTags = false;
inline QString gstrBlankTagFormat = QStringLiteral("%A - %T");

// The build's clock: dates written into rows and the log's times. Tests
// set a fixed one; empty means the system clock.
inline std::function<QDateTime()> gBuildClock;
inline QDateTime BuildNow() { return gBuildClock ? gBuildClock() : QDateTime::currentDateTime(); }
