#pragma once
// A private program folder for one test: a temporary folder holding the
// three seeded databases, with the database paths pointed at it. On
// destruction the cached connections are closed before the folder goes,
// and the previous paths and program profile come back.
#include "common/ErrorReport.h"
#include "common/ProgramContext.h"

#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace testsupport {

class TempProgramFolder {
public:
    // Seeds the databases (EnsureDatabases) unless `seed` is false, and
    // sets the program profile for the test's lifetime.
    explicit TempProgramFolder(VelmoraProgram program = VelmoraProgram::Player, bool seed = true);
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    bool IsValid() const { return m_valid; }
    QString Path() const { return m_dir.path(); }
    // Path of a file or folder inside the program folder.
    QString FilePath(const QString& name) const;
    // The error text of the seeding when it failed.
    QString Error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
    QString m_error;
    VelmoraProgram m_previousProgram;
    QString m_previousMain, m_previousSettings, m_previousLibraries, m_previousOlder;
};

// Collects every error report and fatal exit instead of showing a dialog or
// ending the test; answers questions with `answer`. Restores the previous
// hooks when it goes.
class ReportCapture {
public:
    explicit ReportCapture(int answer = kAnswerNo);
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    std::vector<ErrorMessageArgs> reports;
    std::vector<QString> questions;
    int exits = 0;

private:
    ErrorPresenter m_presenter;
    QuestionPresenter m_question;
    ExitHook m_exit;
};

} // namespace testsupport
