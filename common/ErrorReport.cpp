/*
 * Routes error reports and Yes/No questions to replaceable handlers, and ends the program when a
 * report is fatal. Both forms of ShowErrorMessage settle their arguments in MessageArgs and hand
 * them to Present, which calls the presenter first and FatalExit second. The presenter, the
 * question handler and the exit hook are state shared by the whole program. Until a setter
 * replaces them, reports go to stderr, questions are answered No and the exit hook ends the
 * process.
 */
#include "common/ErrorReport.h"

#include "common/ProgramContext.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

void DefaultPresenter(const ErrorMessageArgs& a)
{
    QTextStream err(stderr);
    err << (a.title.isEmpty() ? QStringLiteral("Velmora") : a.title) << ": " << a.message;
    if (!a.module.isEmpty())
        err << " [" << a.module << "." << a.procedure << " #" << a.number.toString() << ": "
            << a.description.toString() << "]";
    if (!a.details.isEmpty())
        err << "\n" << a.details;
    err << Qt::endl;
}

// Answers at once, so the still-asked check is never called here.
int DefaultQuestion(const QString& message, const QString& title, const QuestionStillAsked&)
{
    QTextStream err(stderr);
    err << title << ": " << message << " -> No" << Qt::endl;
    return kAnswerNo;
}

void DefaultExit(int code)
{
    // The cast gives null when there is no application object or only a console one; there are no
    // widgets to close then.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::closeAllWindows();
    // _Exit runs no destructors or atexit handlers and need not flush C streams, so buffered
    // output is written out first.
    std::fflush(nullptr);
    std::_Exit(code);
}

// A function-local static is built on first use, so a setter called during another file's static
// initialisation still finds it ready.
ErrorPresenter& Presenter()
{
    static ErrorPresenter p = DefaultPresenter;
    return p;
}

QuestionPresenter& Question()
{
    static QuestionPresenter q = DefaultQuestion;
    return q;
}

ExitHook& Exit()
{
    static ExitHook h = DefaultExit;
    return h;
}

void Present(const ErrorMessageArgs& args)
{
    if (Presenter())
        Presenter()(args);
    // Runs after the presenter has returned. An empty presenter skips the display but not the
    // exit.
    if (args.fatal)
        FatalExit(1);
}

ErrorMessageArgs MessageArgs(const QString& message, const QString& module, const QString& procedure,
                             const QVariant& number, const QVariant& description, int icon, const QString& title,
                             std::optional<bool> fatal, const QString& codeLine, std::optional<bool> modal)
{
    ErrorMessageArgs args;
    args.message = message;
    args.module = module;
    args.procedure = procedure;
    args.number = number;
    args.description = description;
    args.icon = icon;
    args.title = title;
    // An explicit false wins over the default, so the player can show a report and go on.
    args.fatal = fatal.value_or(CurrentProgram() == VelmoraProgram::Player);
    args.codeLine = codeLine;
    args.modal = modal.value_or(CurrentProgram() != VelmoraProgram::Configurator);
    return args;
}

} // namespace

void ShowErrorMessage(const QString& message, const QString& module, const QString& procedure,
                      const QVariant& number, const QVariant& description, int icon,
                      const QString& title, std::optional<bool> fatal, const QString& codeLine,
                      std::optional<bool> modal)
{
    Present(MessageArgs(message, module, procedure, number, description, icon, title, fatal, codeLine, modal));
}

void ShowErrorMessage(const ErrorMessageRequest& r)
{
    ErrorMessageArgs args = MessageArgs(r.message, r.module, r.procedure, r.number, r.description,
                                        static_cast<int>(r.icon), r.title, r.fatal, r.codeLine, r.modal);
    args.details = r.details;
    Present(args);
}

// Leaves `fatal` out, so this call ends the player but returns to its caller in the other
// programs.
void ReportUnexpectedError(const QString& module, const QString& procedure, const QVariant& number,
                           const QString& description)
{
    ShowErrorMessage(UnexpectedFatalErrorMessage(), module, procedure, number, description, 0, {});
}

int AskQuestionWhile(const QString& message, const QString& title, const QuestionStillAsked& stillAsked)
{
    const int answer = Question() ? Question()(message, title, stillAsked) : kAnswerNo;
    // Anything but 6 counts as No: a presenter that returns 0 makes this store and return 7.
    gintQuestionAnswer = answer == kAnswerYes ? kAnswerYes : kAnswerNo;
    return gintQuestionAnswer;
}

int AskQuestion(const QString& message, const QString& title) { return AskQuestionWhile(message, title, {}); }

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter)
{
    return std::exchange(Presenter(), std::move(presenter));
}

QuestionPresenter SetQuestionPresenter(QuestionPresenter presenter)
{
    return std::exchange(Question(), std::move(presenter));
}

ExitHook SetExitHook(ExitHook hook) { return std::exchange(Exit(), std::move(hook)); }

namespace {
bool gEnding = false;
} // namespace

void FatalExit(int code)
{
    // Set before the hook runs, because windows closed by the hook may check
    // EndingAfterFatalReport in their close handling.
    gEnding = true;
    if (Exit())
        Exit()(code);
    gEnding = false; // a test's hook returns: the program goes on
}

bool EndingAfterFatalReport() { return gEnding; }

QString UnexpectedFatalErrorMessage()
{
    return ProgramDisplayName() + QStringLiteral(" cannot continue due to an unexpected fatal error.");
}
