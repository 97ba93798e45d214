#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
// The verification at the end of a build: every row of the current library
// whose file is gone is deleted, counted and logged.

// True only when the path is known to be gone ("no such file", "not a
// directory"); a path that cannot be examined (a folder whose permissions
// hide it for now) is not gone.
bool PathIsGone(const QString& path);

// Deletes the orphaned rows of gstrCurrentMusicLibrary in one transaction
// (all or none), sets glngOrphanedRecords to their number and writes one
// log entry per orphan, in table order. Returns false when the table
// cannot be read or the deletion failed (reported; the rows stay).
// `seenPresent`, when given, names files the build's scan has just met;
// they count as present without being looked up again. Rows under one of
// `unlistedFolders` (folders the scan could not list) are kept.
bool CleanLibrary(const QSet<QString>* seenPresent = nullptr, const QStringList* unlistedFolders = nullptr);
