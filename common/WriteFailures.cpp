#include "common/WriteFailures.h"

#include "common/DamagedDatabase.h"
#include "common/ErrorReport.h"
#include "common/ProgramContext.h"

#include <QDebug>
#include <QDir>

#include <algorithm>
#include <set>
#include <utility>

namespace {

// The problems told, with the file for a damaged one (each damaged file is
// told once; the skins are in the main database) and Db::Main for the others.
using Told = std::pair<StoreProblem, Db>;

std::set<Told>& Reported()
{
    static std::set<Told> reported;
    return reported;
}

Told Key(StoreProblem problem, Db db)
{
    return {problem, problem == StoreProblem::Damaged && db != Db::Skins ? db : Db::Main};
}

QString FolderLine()
{
    return QStringLiteral("\n\n") + QDir::toNativeSeparators(ProgramFolder());
}

void Show(const QString& message, const QString& title, const QString& description, bool fatal = false)
{
    // Beside the window: the jukebox plays on while the message waits. A
    // report that ends the program waits for its OK.
    ShowErrorMessage({.message = message,
                      .procedure = QStringLiteral("ReportStoreProblem"),
                      .number = kErrUnspecified,
                      .description = description,
                      .icon = MessageIcon::Error,
                      .title = title,
                      .fatal = fatal,
                      .modal = fatal});
}

QString ReadOnlyMessage(const QString& program)
{
    return QStringLiteral("The program folder cannot be written:") + FolderLine()
           + QStringLiteral("\n\n%1 goes on with what it could read, but cannot store any change until the "
                            "folder can be written.")
                 .arg(program);
}

} // namespace

QString StoreProblemMessage(StoreProblem problem, Db db)
{
    const QString program = ProgramDisplayName();
    switch (problem) {
    case StoreProblem::InUse:
        if (db == Db::Settings)
            return QStringLiteral("The settings are in use by another program.\n\n%1 goes on with the settings it "
                                  "could read and stores your changes as soon as the other program lets go of them.")
                .arg(program);
        return QStringLiteral("The Music Library is in use by another program.\n\n%1 goes on with what it could "
                              "read and stores its changes once the other program lets go of the file.")
            .arg(program);
    case StoreProblem::ReadOnly: return ReadOnlyMessage(program);
    case StoreProblem::ReadOnlySnapshot:
        return ReadOnlyMessage(program)
               + QStringLiteral("\n\nWhat it reads may be out of date while another program changes the files.");
    case StoreProblem::DiskFull:
        return QStringLiteral("The disk is full.\n\n%1 goes on, but cannot store any change until space is freed "
                              "on the disk.")
            .arg(program);
    case StoreProblem::Unreadable:
        return QStringLiteral("The settings cannot be read.\n\n%1 goes on with its default settings.").arg(program);
    case StoreProblem::Damaged:
        if (db != Db::Settings)
            return DamagedDatabaseMessage(db);
        return QStringLiteral("The settings file is damaged and cannot be read:") + PathParagraph(DatabasePath(db))
               + QStringLiteral("%1 goes on with its default settings, but stores no change until the file is "
                                "replaced. The next start of Velmora in a program folder that can be written "
                                "keeps the damaged file under another name and makes new settings with the "
                                "defaults.")
                     .arg(program);
    }
    return {};
}

QString DamagedDatabaseMessage(Db db)
{
    const QString program = ProgramDisplayName();
    const QString path = DatabasePath(db);
    switch (db) {
    case Db::Main:
    case Db::Skins:
        return QStringLiteral("The main database is damaged and cannot be read:") + PathParagraph(path)
               + QStringLiteral("It holds the skins, the equalizer presets and the saved queue. %1 cannot use it.\n\n"
                                "When Velmora starts, it offers to set the damaged file aside, keeping it under "
                                "another name, and to make a new main database with the delivered skin.")
                     .arg(program);
    case Db::Libraries:
        return QStringLiteral("The library database is damaged and cannot be read:") + PathParagraph(path)
               + QStringLiteral("It holds the Music Libraries and the play history. %1 cannot use it.\n\n"
                                "When Velmora Configurator starts, it offers to set the damaged file aside, "
                                "keeping it under another name, and to make a new one in which you build your "
                                "Music Library again.")
                     .arg(program);
    case Db::Settings: return StoreProblemMessage(StoreProblem::Damaged, db);
    case Db::PreviousLibraries: break;
    }
    return QStringLiteral("The database file is damaged and cannot be read:") + PathParagraph(path)
           + QStringLiteral("%1 cannot use it.").arg(program);
}

QString StoreProblemTitle(StoreProblem problem)
{
    switch (problem) {
    case StoreProblem::InUse: return QStringLiteral("In Use By Another Program");
    case StoreProblem::ReadOnly: return QStringLiteral("Folder Cannot Be Written");
    case StoreProblem::DiskFull: return QStringLiteral("Disk Full");
    case StoreProblem::Unreadable: return QStringLiteral("Settings Cannot Be Read");
    case StoreProblem::ReadOnlySnapshot: return StoreProblemTitle(StoreProblem::ReadOnly);
    case StoreProblem::Damaged: return QStringLiteral("Database Damaged");
    }
    return {};
}

void ReportStoreProblem(StoreProblem problem, const QString& description, Db db)
{
    // A folder found read-only is that problem too, and said with the
    // snapshot's warning even when its read-only state was told already.
    if (problem == StoreProblem::ReadOnlySnapshot)
        Reported().insert(Key(StoreProblem::ReadOnly, db));
    if (!Reported().insert(Key(problem, db)).second)
        return;
    qWarning().noquote() << "Store problem:" << description;
    if (problem == StoreProblem::DiskFull)
        ShowStatus(kDiskFullStatus);
    // The player cannot go on without its main or library database.
    const bool fatal = problem == StoreProblem::Damaged && db != Db::Settings && !IsConfigurator();
    Show(StoreProblemMessage(problem, db), StoreProblemTitle(problem), description, fatal);
}

void ReportFailedSave(StoreProblem problem, const QString& description)
{
    qWarning().noquote() << "Save failed:" << description;
    Reported().insert(Key(problem, Db::Settings));
    QString why;
    switch (problem) {
    case StoreProblem::DiskFull:
        ShowStatus(kDiskFullStatus);
        why = QStringLiteral("the disk is full.\n\nNothing was changed. Free some space on the disk and save again.");
        break;
    case StoreProblem::ReadOnly:
    case StoreProblem::ReadOnlySnapshot:
        why = QStringLiteral("the program folder cannot be written:") + FolderLine()
              + QStringLiteral("\n\nNothing was changed.");
        break;
    case StoreProblem::Damaged:
        why = QStringLiteral("the settings file is damaged:") + PathParagraph(DatabasePath(Db::Settings))
              + QStringLiteral("Nothing was changed.");
        break;
    case StoreProblem::InUse:
        why = QStringLiteral("they are in use by another program.\n\nNothing was changed. Save again once the "
                             "other program has let go of them.");
        break;
    case StoreProblem::Unreadable:
        why = QStringLiteral("they cannot be read.\n\nNothing was changed.");
        break;
    }
    Show(QStringLiteral("The settings were not saved: ") + why, QStringLiteral("Settings Not Saved"), description);
}

void ReportFailedWrite(const QString& description) { ReportStoreProblem(StoreProblem::DiskFull, description); }

// A damaged file is not mended by a write that went through elsewhere.
void NoteRecoveredWrite()
{
    std::erase_if(Reported(), [](const Told& told) { return told.first != StoreProblem::Damaged; });
}

bool WriteFailureReported() { return !Reported().empty(); }

bool StoreProblemReported(StoreProblem problem)
{
    return std::any_of(Reported().begin(), Reported().end(), [&](const Told& told) { return told.first == problem; });
}

void ResetWriteFailures() { Reported().clear(); }
