#pragma once
// SearchLog.txt in the program folder: four lines appended per search.
#include <QDateTime>
#include <QString>

// The entry's four lines, each ended by CR LF. Control characters of the
// typed text are left out, so one entry stays four lines.
QString SearchLogEntry(const QDateTime& when, const QString& typed, int count);
// Appends the entry to the file (created when missing); false when the
// file could not be written.
bool AppendSearchLog(const QString& path, const QString& entry);
// Logs one search in the program folder's log. A failure is reported once
// (later ones are silent) and never ends the player.
void LogSearch(const QDateTime& when, const QString& typed, int count);
