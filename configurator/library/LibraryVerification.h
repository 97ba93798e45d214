#pragma once
#include <QSet>
#include <QString>
// The verification at the end of a build: every row of the current library
// whose file is gone is deleted, counted and logged.

// True when something (a file, a folder, even a dangling link) is at the
// path, as a directory search for exactly that name would find it.
bool PathIsPresent(const QString& path);

// Deletes the orphaned rows of gstrCurrentMusicLibrary in one transaction
// (all or none), sets glngOrphanedRecords to their number and writes one
// log entry per orphan, in table order. Returns false when the table
// cannot be read or the deletion failed (reported; the rows stay).
// `seenPresent`, when given, names files the build's scan has just met;
// they count as present without being looked up again.
bool CleanLibrary(const QSet<QString>* seenPresent = nullptr);
