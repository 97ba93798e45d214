#include "common/WriteFailures.h"

#include "common/ErrorReport.h"
#include "common/ProgramContext.h"

#include <QDebug>

namespace {

bool gReported = false;

} // namespace

void ReportFailedWrite(const QString& description)
{
    qWarning().noquote() << "Write failed:" << description;
    if (gReported)
        return;
    gReported = true;
    ShowStatus(kDiskFullStatus);
    ShowErrorMessage({.message = QStringLiteral("An unexpected problem occurred while trying to update the Music Library."),
                      .procedure = QStringLiteral("ReportFailedWrite"),
                      .number = kErrUnspecified,
                      .description = description,
                      .icon = MessageIcon::Error,
                      .title = QStringLiteral("Music Library Error..."),
                      .fatal = false,
                      .modal = false});
}

void NoteRecoveredWrite() { gReported = false; }

bool WriteFailureReported() { return gReported; }

void ResetWriteFailures() { gReported = false; }
