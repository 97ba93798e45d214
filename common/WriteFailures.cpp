/*
 * Tells the operator about a store that cannot be read or written, and remembers what was told.
 * Background writers go through ReportStoreProblem, which shows a message once for each key in the
 * set behind Reported(). Saves the operator asked for go through ReportFailedSave, which shows its
 * message at each call and marks the same set, so that a background writer does not repeat it.
 * NoteRecoveredWrite empties the set again, except for damaged files. The message and title
 * functions build their text from the problem, the database concerned and the state found on disk
 * at that moment. WriteRetry stands apart from the set: it only delays a repeated write.
 */
#include "common/WriteFailures.h"

#include "common/DamagedDatabase.h"
#include "common/ErrorReport.h"
#include "common/ProgramContext.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <set>
#include <utility>

namespace {

// The problems told, with the file for a damaged one (each damaged file is
// told once; the skins are in the main database) and Db::Main for the others.
using Told = std::pair<StoreProblem, Db>;

// The one record of what was told, shared by the functions below that report, ask and reset. It is
// returned by reference so that they insert and erase in the same set.
std::set<Told>& Reported()
{
    // Built at the first call, so it does not depend on the order in which static objects of other
    // source files are set up.
    static std::set<Told> reported;
    return reported;
}

// Decides which reports count as the same. Damaged files keep their database, so (Damaged,
// Libraries) and (Damaged, Settings) are told separately, while (Damaged, Skins) becomes (Damaged,
// Main). The other problems drop the database: InUse for the settings and InUse for the libraries
// both become (InUse, Main), and the second one stays silent.
Told Key(StoreProblem problem, Db db)
{
    return {problem, problem == StoreProblem::Damaged && db != Db::Skins ? db : Db::Main};
}

// Starts with a blank line and ends without one, so the text that follows must bring its own
// paragraph break.
QString FolderLine()
{
    return QStringLiteral("\n\n") + QDir::toNativeSeparators(ProgramFolder());
}

// The title, the message and the engine's description go out together; with fatal and modal both
// false the call neither ends the program nor holds up the writer that met the problem.
void Show(const QString& message, const QString& title, const QString& description)
{
    // Beside the window: the jukebox plays on while the message waits.
    ShowErrorMessage({.message = message,
                      .procedure = QStringLiteral("ReportStoreProblem"),
                      .number = kErrUnspecified,
                      .description = description,
                      .icon = MessageIcon::Error,
                      .title = title,
                      .fatal = false,
                      .modal = false});
}

// Whether files can be made beside `path`, as the database engine finds it
// (a folder mounted read-only says no even to an administrator).
bool FolderCanBeWritten(const QString& path)
{
    // A null name asks SQLite for its default file layer. If there is none, the result below is
    // false and the folder counts as not writable.
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    // The folder is the file's absolute path without its last part, in the encoding the system
    // uses for file names, which is what the C interface takes.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    int writable = 0;
    // Two answers are needed: the call itself must succeed, and the flag it fills in must be
    // nonzero. A failed check therefore reads as "cannot be written".
    return vfs && vfs->xAccess(vfs, folder.constData(), SQLITE_ACCESS_READWRITE, &writable) == SQLITE_OK
           && writable != 0;
}

// One file that cannot be written in a folder that can (the file's own
// permissions, a read-only mount of that file alone).
bool OnlyTheFileIsReadOnly(Db db) { return FolderCanBeWritten(DatabasePath(db, false)); }

// Expects that a write has already failed. It does not test the file itself: it only asks whether
// the folder is writable, and takes the file as the obstacle when it is.
QString ReadOnlyMessage(const QString& program, Db db)
{
    if (OnlyTheFileIsReadOnly(db))
        return DatabaseFileSubject(db) + QStringLiteral(" cannot be written:")
               + PathParagraph(DatabasePath(db, false))
               + QStringLiteral("%1 goes on with what it could read, but cannot store any change in this file "
                                "until it can be written again: give the file back its write permission, or mount "
                                "it so that it can be written.")
                     .arg(program);
    // The folder is the obstacle here, so the text names the folder and not one file; the change
    // that cannot be stored may belong to any database in it.
    return QStringLiteral("The program folder cannot be written:") + FolderLine()
           + QStringLiteral("\n\n%1 goes on with what it could read, but cannot store any change until the "
                            "folder can be written.")
                 .arg(program);
}

// What is said of settings that cannot be read: the file, what stands
// there in its place, and what to do.
QString UnreadableSettingsMessage(const QString& program)
{
    // The file is examined when the message is made, so the advice fits what stands at the path
    // now. A folder is to be renamed and a foreign file moved away; each other state gets the
    // general text at the end, which gives no advice.
    const DatabaseFileState state = ExamineDatabaseFile(Db::Settings, DamageCheck::Quick);
    if (state == DatabaseFileState::Folder)
        return UnusableFileParagraph(Db::Settings, state)
               + QStringLiteral("%1 goes on with its default settings and stores no change. Move or rename the "
                                "folder: the next start of Velmora then makes a new settings file with the "
                                "defaults.")
                     .arg(program);
    if (state == DatabaseFileState::Foreign)
        return UnusableFileParagraph(Db::Settings, state)
               + QStringLiteral("%1 goes on with its default settings and stores nothing in that file. Move it "
                                "away, with the files beside it whose names begin with its own, and put Velmora's "
                                "settings file back; without one, the next start of Velmora makes a new settings "
                                "file with the defaults.")
                     .arg(program);
    return QStringLiteral("The settings cannot be read:") + PathParagraph(DatabasePath(Db::Settings))
           + QStringLiteral("%1 goes on with its default settings.").arg(program);
}

} // namespace

// Builds the text only; it neither records nor shows anything. The database matters for InUse, the
// read-only problems and Damaged, while DiskFull and Unreadable give the same wording whatever is
// passed.
QString StoreProblemMessage(StoreProblem problem, Db db)
{
    const QString program = ProgramDisplayName();
    switch (problem) {
    case StoreProblem::InUse:
        // Only the settings have their own wording. Any other database, the main one included, is
        // described as the Music Library.
        if (db == Db::Settings)
            return QStringLiteral("The settings are in use by another program.\n\n%1 goes on with the settings it "
                                  "could read and stores your changes as soon as the other program lets go of them.")
                .arg(program);
        return QStringLiteral("The Music Library is in use by another program.\n\n%1 goes on with what it could "
                              "read and stores its changes once the other program lets go of the file.")
            .arg(program);
    case StoreProblem::ReadOnly: return ReadOnlyMessage(program, db);
    // The ordinary read-only text with a warning added, because reading goes on from a file whose
    // later changes by others may not be seen.
    case StoreProblem::ReadOnlySnapshot:
        return ReadOnlyMessage(program, db)
               + QStringLiteral("\n\nWhat it reads may be out of date while another program changes the files.");
    case StoreProblem::DiskFull:
        return QStringLiteral("The disk is full.\n\n%1 goes on, but cannot store any change until space is freed "
                              "on the disk.")
            .arg(program);
    case StoreProblem::Unreadable: return UnreadableSettingsMessage(program);
    case StoreProblem::Damaged:
        // DamagedDatabaseMessage takes every database but the settings, and hands the settings
        // back to this function. Each side must keep its own case, or the two would call each
        // other without end.
        if (db != Db::Settings)
            return DamagedDatabaseMessage(db);
        return QStringLiteral("The settings file is damaged and cannot be read:") + PathParagraph(DatabasePath(db))
               + QStringLiteral("%1 goes on with its default settings, but stores no change until the file is "
                                "replaced. The next start of Velmora in a program folder that can be written "
                                "keeps the damaged file under another name and makes new settings with the "
                                "defaults.")
                     .arg(program);
    }
    // Reached only by a value outside the enumeration. With no default label above, a compiler can
    // warn when a new StoreProblem has no case.
    return {};
}

// Puts together up to three pieces: what the file is and holds, what the running program does now,
// and what the operator can do next. The last two differ between the player and the Configurator.
QString DamagedDatabaseMessage(Db db)
{
    const QString program = ProgramDisplayName();
    const QString path = DatabasePath(db);
    // The player met the damage while it runs: the jukebox plays on with
    // what it holds in memory, and the next start is where the file is mended.
    const bool player = !IsConfigurator();
    // Worked out before the switch because the main and the library branches both place it in the
    // middle of their text.
    const QString goesOn = player ? QStringLiteral("Velmora plays on with the songs it holds, but stores nothing "
                                                   "more in this file.")
                                  : program + QStringLiteral(" cannot use it.");
    switch (db) {
    case Db::Main:
    case Db::Skins:
        return UnusableFileParagraph(db, DatabaseFileState::Damaged)
               + QStringLiteral("It holds the skins, the equalizer presets and the saved queue. ") + goesOn
               + (player ? QStringLiteral("\n\nWhen Velmora starts next, it offers to set the damaged file aside, "
                                          "keeping it under another name, and to make a new main database with the "
                                          "delivered skin; the songs of the saved queue that can still be read "
                                          "come back.")
                         : QStringLiteral("\n\nWhen Velmora starts, it offers to set the damaged file aside, "
                                          "keeping it under another name, and to make a new main database with the "
                                          "delivered skin."));
    case Db::Libraries:
        return UnusableFileParagraph(db, DatabaseFileState::Damaged)
               + QStringLiteral("It holds the Music Libraries and the play history. ") + goesOn
               + (player ? QStringLiteral("\n\nWhen Velmora starts next, it offers to start Velmora "
                                          "Configurator, which sets the damaged file aside, keeping it under another "
                                          "name, and makes a new one in which you build your Music Library again.")
                         : QStringLiteral("\n\nClick 'Build Music Library' (or start Velmora Configurator again): it "
                                          "offers to set the damaged file aside, keeping it under another name, and "
                                          "to make a new one in which you build your Music Library again."));
    // The settings wording is kept in one place, in StoreProblemMessage, which answers this case
    // itself and does not call back.
    case Db::Settings: return StoreProblemMessage(StoreProblem::Damaged, db);
    case Db::PreviousLibraries: break;
    }
    // Db::PreviousLibraries ends here, with a plain text that names the path and offers no repair.
    return QStringLiteral("The database file is damaged and cannot be read:") + PathParagraph(path)
           + QStringLiteral("%1 cannot use it.").arg(program);
}

// For a read-only problem this asks the disk again, separately from the message. Both use
// OnlyTheFileIsReadOnly, so title and text name the same obstacle as long as the folder does not
// change in between.
QString StoreProblemTitle(StoreProblem problem, Db db)
{
    switch (problem) {
    case StoreProblem::InUse: return QStringLiteral("In Use By Another Program");
    case StoreProblem::ReadOnly:
        return OnlyTheFileIsReadOnly(db) ? QStringLiteral("File Cannot Be Written")
                                         : QStringLiteral("Folder Cannot Be Written");
    case StoreProblem::DiskFull: return QStringLiteral("Disk Full");
    case StoreProblem::Unreadable: return QStringLiteral("Settings Cannot Be Read");
    case StoreProblem::ReadOnlySnapshot: return StoreProblemTitle(StoreProblem::ReadOnly, db);
    case StoreProblem::Damaged: return QStringLiteral("Database Damaged");
    }
    return {};
}

// The key is recorded before anything is shown, so a writer failing again while the message is
// still open adds no second one.
void ReportStoreProblem(StoreProblem problem, const QString& description, Db db)
{
    // A folder found read-only is that problem too, and said with the
    // snapshot's warning even when its read-only state was told already.
    if (problem == StoreProblem::ReadOnlySnapshot)
        Reported().insert(Key(StoreProblem::ReadOnly, db));
    // insert() gives false in .second when the key was there already. After (InUse, Main) is
    // stored, a second InUse leaves here, unlogged, whichever database it names.
    if (!Reported().insert(Key(problem, db)).second)
        return;
    qWarning().noquote() << "Store problem:" << description;
    // A full disk also goes to the status display, in addition to the message window.
    if (problem == StoreProblem::DiskFull)
        ShowStatus(kDiskFullStatus);
    Show(StoreProblemMessage(problem, db), StoreProblemTitle(problem, db), description);
}

// The result of the insert is ignored on purpose: the operator pressed save and gets an answer
// each time. The key is still stored, so a background writer that meets the same problem
// afterwards stays silent.
void ReportFailedSave(StoreProblem problem, const QString& description, Db db)
{
    qWarning().noquote() << "Save failed:" << description;
    Reported().insert(Key(problem, db));
    // Holds the second half of a sentence that begins "The settings were not saved: ", which is
    // why the pieces start in lower case. Each one also says that nothing was changed.
    QString why;
    switch (problem) {
    case StoreProblem::DiskFull:
        ShowStatus(kDiskFullStatus);
        why = QStringLiteral("the disk is full.\n\nNothing was changed. Free some space on the disk and save again.");
        break;
    case StoreProblem::ReadOnly:
    case StoreProblem::ReadOnlySnapshot:
        why = OnlyTheFileIsReadOnly(db) ? DatabaseFileNoun(db) + QStringLiteral(" cannot be written:")
                                              + PathParagraph(DatabasePath(db, false))
                                              + QStringLiteral("Nothing was changed. Give the file back its write "
                                                               "permission and save again.")
                                        : QStringLiteral("the program folder cannot be written:") + FolderLine()
                                              + QStringLiteral("\n\nNothing was changed.");
        break;
    case StoreProblem::Damaged:
        why = DatabaseFileNoun(db) + QStringLiteral(" is damaged:") + PathParagraph(DatabasePath(db))
              + QStringLiteral("Nothing was changed.");
        break;
    case StoreProblem::InUse:
        why = QStringLiteral("they are in use by another program.\n\nNothing was changed. Save again once the "
                             "other program has let go of them.");
        break;
    case StoreProblem::Unreadable:
        why = QStringLiteral("they cannot be read:") + PathParagraph(DatabasePath(db)) + QStringLiteral("Nothing was changed.");
        break;
    }
    Show(QStringLiteral("The settings were not saved: ") + why, QStringLiteral("Settings Not Saved"), description);
}

// Passes no database, so the default Db::Main applies; the key of a full disk would be the same
// for any other.
void ReportFailedWrite(const QString& description) { ReportStoreProblem(StoreProblem::DiskFull, description); }

// A damaged file is not mended by a write that went through elsewhere.
void NoteRecoveredWrite()
{
    // From (InUse, Main) and (Damaged, Libraries) only the second is left. InUse can then be
    // reported again, while the damaged library file is not announced a second time.
    std::erase_if(Reported(), [](const Told& told) { return told.first != StoreProblem::Damaged; });
}

// Stays true after NoteRecoveredWrite while a damaged file is in the set.
bool WriteFailureReported() { return !Reported().empty(); }

// Compares the problem alone, so Damaged is found whichever file it was stored for.
bool StoreProblemReported(StoreProblem problem)
{
    return std::any_of(Reported().begin(), Reported().end(), [&](const Told& told) { return told.first == problem; });
}

// Forgets damaged files too, unlike NoteRecoveredWrite.
void ResetWriteFailures() { Reported().clear(); }

// Any number of calls while one is waiting lead to a single run. The time counts from the first
// call; later ones do not push it back.
void WriteRetry::Schedule()
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no event loop to fire the timer. The flag stays false
    // then, so a later call can still schedule.
    if (m_scheduled || !app)
        return;
    m_scheduled = true;
    // The timer is tied to the application, not to this object, and the lambda holds a bare
    // pointer to it. A WriteRetry must therefore outlive any run it has waiting.
    QTimer::singleShot(m_ms, app, [this] {
        // Cleared before the retry runs, so that a retry that fails again can call Schedule() from
        // inside and get a new turn.
        m_scheduled = false;
        m_retry();
    });
}
