#pragma once
// Problems of the store that are no fault of a statement: another program
// holds a file, the program folder cannot be written, the disk is full, the
// settings cannot be read, a file is damaged. Each is reported once, as what
// it is, and not again until a writer that failed has stored what it kept,
// so that a jukebox meeting one neither ends nor raises a report at every
// song. The callers keep what they could not store and write it again later.
#include "common/Database.h"

#include <QString>

#include <functional>

enum class StoreProblem {
    InUse,      // another program holds the file
    ReadOnly,   // the program folder (or the file) cannot be written
    DiskFull,   // the disk holds no more
    Unreadable, // the settings cannot be read at all
    ReadOnlySnapshot, // ReadOnly, and a file is read as nobody changed it:
                      // another program's changes may not be seen
    Damaged,    // the file is no database, or its pages do not hold
                // together; told once for each file, which is written no
                // more. The player plays on with what it holds; its next
                // start offers to set the file aside.
};

// The message a problem is shown with; `db` names the file held or damaged.
QString StoreProblemMessage(StoreProblem problem, Db db = Db::Main);
QString StoreProblemTitle(StoreProblem problem, Db db = Db::Main);
// What is said of a damaged main or library database: the file, that it is
// damaged, what the program does now and what the operator can do.
QString DamagedDatabaseMessage(Db db);

// Reports the problem unless it is reported already; `description` is the
// engine's text (logged, never the values).
void ReportStoreProblem(StoreProblem problem, const QString& description, Db db = Db::Main);
// A save the operator asked for (of the settings, or of a skin's in the
// main database) failed: says why every time.
void ReportFailedSave(StoreProblem problem, const QString& description, Db db = Db::Settings);
// A full disk, as the data layer reports it.
void ReportFailedWrite(const QString& description);
// A writer that had failed has now stored what it kept: the problems may
// be reported again.
void NoteRecoveredWrite();
// True while a problem is reported and no writer has recovered since.
bool WriteFailureReported();
bool StoreProblemReported(StoreProblem problem);
void ResetWriteFailures();   // tests

inline const QString kDiskFullStatus = QStringLiteral("Unable To Save: The Disk Is Full");

// A write tried again a little later: asked for however often, it runs once
// after `ms` on the program's event loop (never where there is none).
class WriteRetry {
public:
    WriteRetry(int ms, std::function<void()> retry) : m_ms(ms), m_retry(std::move(retry)) {}
    void Schedule();
    bool Scheduled() const { return m_scheduled; }

private:
    int m_ms;
    std::function<void()> m_retry;
    bool m_scheduled = false;
};
