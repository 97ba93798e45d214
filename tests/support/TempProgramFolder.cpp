/*
 * Swaps process-wide state for the length of a test. One class saves the program profile and four
 * database paths, then points them at a temporary folder; the other replaces the error, question
 * and exit hooks with recording ones. Both put the saved values back in their destructors, so
 * overlapping objects must end in reverse order of creation.
 */
#include "tests/support/TempProgramFolder.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/Schema.h"

#include <QDir>

namespace testsupport {

TempProgramFolder::TempProgramFolder(VelmoraProgram program, bool seed)
    : m_previousProgram(CurrentProgram()),
      m_previousMain(gstrMainDBPath),
      m_previousSettings(gstrSettingsDBPath),
      m_previousLibraries(gstrLibrariesDBPath),
      m_previousOlder(gstrPreviousLibrariesDBPath)
{
    CloseAllConnections();
    ForgetDamagedDatabases();
    SetCurrentProgram(program);
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot create a temporary folder");
        return;
    }
    SetProgramFolder(m_dir.path());
    InitDatabasePaths(m_dir.path());
    // Without seeding the folder counts as valid at once; otherwise EnsureDatabases decides and
    // m_error receives the reason.
    m_valid = !seed || EnsureDatabases(m_dir.path(), &m_error);
}

TempProgramFolder::~TempProgramFolder()
{
    CloseAllConnections();
    ForgetDamagedDatabases();
    SetProgramFolder(QString());
    SetCurrentProgram(m_previousProgram);
    gstrMainDBPath = m_previousMain;
    gstrSettingsDBPath = m_previousSettings;
    gstrLibrariesDBPath = m_previousLibraries;
    gstrPreviousLibrariesDBPath = m_previousOlder;
}

QString TempProgramFolder::FilePath(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

ReportCapture::ReportCapture(int answer)
{
    // Each setter hands back the hook it replaces, kept for the destructor. The lambdas hold this,
    // so they must not stay installed after the object ends.
    m_presenter = SetErrorPresenter([this](const ErrorMessageArgs& args) { reports.push_back(args); });
    m_question = SetQuestionPresenter([this, answer](const QString& message, const QString&, const QuestionStillAsked&) {
        questions.push_back(message);
        return answer;
    });
    m_exit = SetExitHook([this](int) { ++exits; });
}

ReportCapture::~ReportCapture()
{
    SetErrorPresenter(std::move(m_presenter));
    SetQuestionPresenter(std::move(m_question));
    SetExitHook(std::move(m_exit));
}

} // namespace testsupport
