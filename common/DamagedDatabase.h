#pragma once
// Database files the engine cannot read as databases: random bytes, a file
// cut short, pages that do not hold together; and what stands under a
// database's name that is not the program's file at all (a folder, another
// program's database). Such a file is never written or deleted: it is set
// aside beside the others under a name that says so, what can still be read
// of it is carried into the new file that takes its place, and the rest may
// still be recovered from it.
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

// What stands at a database's path.
enum class DatabaseFileState {
    InOrder, // the program's own file, or none yet (its readers say what keeps them)
    Damaged, // as IsDamagedDatabase says
    Folder,  // a folder has the file's name
    Foreign, // a database with none of the file's own tables: another
             // program's, or read through a log another file left beside it
};
// The foreign look reads the file and its log, never writes them. An empty
// main database is foreign too (it holds none of its tables); an empty
// settings or library database is a new one.
DatabaseFileState ExamineDatabaseFile(Db db, DamageCheck check);
// "the main database", "the settings file", "the library database".
QString DatabaseFileNoun(Db db);
// The same at the start of a sentence: "The main database".
QString DatabaseFileSubject(Db db);
// Who a question's next sentence is about once UnusableFileParagraph named
// the file: "It" for a damaged file, else DatabaseFileSubject.
QString UnusableFileSubject(Db db, DatabaseFileState state);
// The opening of what is said of a file that cannot be used: what is wrong
// and, on a line of its own, the file (the database's own path when not
// given).
QString UnusableFileParagraph(Db db, DatabaseFileState state, const QString& path = {});

// The name beside `path` that a damaged file is kept under, not taken at
// `when`: "Velmora81-damaged-2026-01-05-143005.mdb"; `word` says why it was
// set aside.
QString DamagedFileName(const QString& path, const QDateTime& when, const QString& word = QStringLiteral("damaged"));
// The word of a file set aside in `state`: "damaged", else "set-aside".
QString SetAsideWord(DatabaseFileState state);
// What a question offers to set aside: "the damaged file", "the folder",
// "the file".
QString SetAsideThing(DatabaseFileState state);
// The title of such a question: "Database Damaged", "Database Cannot Be Used".
QString UnusableFileTitle(DatabaseFileState state);

// Closes this thread's connections, then moves the file (or the folder), with its
// write-ahead log and shared-memory file (they belong to it, and a new file
// of the old name would read them), to `keptAs`. False, with `error` set,
// when the file stays where it was.
bool SetDamagedFileAside(const QString& path, const QString& keptAs, QString* error = nullptr);

// A file's path as the messages about damaged files show it: on a line of
// its own, a blank line before and after.
QString PathParagraph(const QString& path);

// What can still be read of one table of a damaged file (a file set aside,
// say): its columns and, in the order the table stores them, at most
// `limit` of the rows the engine still reaches, passing over the pages that
// do not read. The file and its write-ahead log are only read. No rows
// when the file's list of tables does not read or it has no such table.
Recordset ReadWhatCanBeRead(const QString& path, const QString& table, int limit);
