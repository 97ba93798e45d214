#include "common/WriteFailures.h"

#include "common/ErrorReport.h"
#include "common/ProgramContext.h"

#include <QDebug>
#include <QDir>

#include <set>

namespace {

std::set<StoreProblem>& Reported()
{
    static std::set<StoreProblem> reported;
    return reported;
}

QString FolderLine()
{
    return QStringLiteral("\n\n") + QDir::toNativeSeparators(ProgramFolder());
}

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
    case StoreProblem::ReadOnly:
        return QStringLiteral("The program folder cannot be written:") + FolderLine()
               + QStringLiteral("\n\n%1 goes on with what it could read, but cannot store any change until the "
                                "folder can be written.")
                     .arg(program);
    case StoreProblem::DiskFull:
        return QStringLiteral("The disk is full.\n\n%1 goes on, but cannot store any change until space is freed "
                              "on the disk.")
            .arg(program);
    case StoreProblem::Unreadable:
        return QStringLiteral("The settings cannot be read.\n\n%1 goes on with its default settings.").arg(program);
    }
    return {};
}

QString StoreProblemTitle(StoreProblem problem)
{
    switch (problem) {
    case StoreProblem::InUse: return QStringLiteral("In Use By Another Program");
    case StoreProblem::ReadOnly: return QStringLiteral("Folder Cannot Be Written");
    case StoreProblem::DiskFull: return QStringLiteral("Disk Full");
    case StoreProblem::Unreadable: return QStringLiteral("Settings Cannot Be Read");
    }
    return {};
}

void ReportStoreProblem(StoreProblem problem, const QString& description, Db db)
{
    if (!Reported().insert(problem).second)
        return;
    qWarning().noquote() << "Store problem:" << description;
    if (problem == StoreProblem::DiskFull)
        ShowStatus(kDiskFullStatus);
    Show(StoreProblemMessage(problem, db), StoreProblemTitle(problem), description);
}

void ReportFailedSave(StoreProblem problem, const QString& description)
{
    qWarning().noquote() << "Save failed:" << description;
    Reported().insert(problem);
    QString why;
    switch (problem) {
    case StoreProblem::DiskFull:
        ShowStatus(kDiskFullStatus);
        why = QStringLiteral("the disk is full.\n\nNothing was changed. Free some space on the disk and save again.");
        break;
    case StoreProblem::ReadOnly:
        why = QStringLiteral("the program folder cannot be written:") + FolderLine()
              + QStringLiteral("\n\nNothing was changed.");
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

void NoteRecoveredWrite() { Reported().clear(); }

bool WriteFailureReported() { return !Reported().empty(); }

bool StoreProblemReported(StoreProblem problem) { return Reported().count(problem) > 0; }

void ResetWriteFailures() { Reported().clear(); }
