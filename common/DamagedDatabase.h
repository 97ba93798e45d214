#pragma once
// Database files the engine cannot read as databases: random bytes, a file
// cut short, pages that do not hold together. Such a file is never written
// or deleted: it is set aside beside the others under a name that says it
// is damaged, so that what it held may still be recovered, and a new file
// takes its place.
#include "common/Database.h"

#include <QDateTime>
#include <QString>

// How closely a file is looked at.
enum class DamageCheck {
    Quick,    // its header, its length and its list of tables: at once, whatever its size
    Thorough, // every page as well (a small file, or where a start may take the time)
};

// True when the database's file is damaged. A missing or empty file, one
// another program holds, or one that cannot be opened for another reason
// is not: its readers say what keeps them.
bool IsDamagedDatabase(Db db, DamageCheck check);

// The name beside `path` that a damaged file is kept under, not taken at
// `when`: "Velmora81-damaged-2026-01-05-143005.mdb".
QString DamagedFileName(const QString& path, const QDateTime& when);

// Closes this thread's connections, then moves the file, with its
// write-ahead log and shared-memory file (they belong to it, and a new file
// of the old name would read them), to `keptAs`. False, with `error` set,
// when the file stays where it was.
bool SetDamagedFileAside(const QString& path, const QString& keptAs, QString* error = nullptr);

// A file's path as the messages about damaged files show it: on a line of
// its own, a blank line before and after.
QString PathParagraph(const QString& path);
