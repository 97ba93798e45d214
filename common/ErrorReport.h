#pragma once
// The one road for errors, notices and Yes/No questions. The dialog window
// (frmErrorMessage) installs itself as the presenter; until then, and in
// tests, reports go to a replaceable sink. A fatal report ends the program
// through a replaceable exit hook so tests can observe it.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// Error numbers the data layer reports in the non-fatal "Music Library
// Error..." class, plus the "file cannot be opened" class.
// (Shown as the signed 32-bit numbers the reports have always shown.)
inline constexpr qint64 kErrMissingParameter = qint32(0x80040E10u); // misspelt column
inline constexpr qint64 kErrCommandText = qint32(0x80040E14u);      // bad statement
inline constexpr qint64 kErrUnspecified = qint32(0x80004005u);      // cannot open file

inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

inline int gintQuestionAnswer = kAnswerNo;

struct ErrorMessageArgs {
    QString message;
    QString module;
    QString procedure;
    QVariant number;
    QVariant description;
    int icon = 0;             // 1 error, 2 information, others built-in
    QString title;
    bool fatal = false;       // already resolved from the program's default
    QString codeLine;         // Configurator: shown as a last report line
    bool modal = true;
    QString details;          // a plain message's list, shown whole in a box that scrolls
};

// Shows a report; `fatal` not given means true in the player and false in
// the Configurator and the tools. A fatal report closes every window and
// ends the program through the exit hook after the presenter returns.
void ShowErrorMessage(const QString& message = {}, const QString& module = {},
                      const QString& procedure = {}, const QVariant& number = {},
                      const QVariant& description = {}, int icon = 0,
                      const QString& title = {}, std::optional<bool> fatal = std::nullopt,
                      const QString& codeLine = {}, std::optional<bool> modal = std::nullopt);

// The picture a report shows.
enum class MessageIcon { BuiltIn = 0, Error = 1, Information = 2 };

// A report's arguments by name, for the typed form:
//   ShowErrorMessage({.message = text, .icon = MessageIcon::Information,
//                     .title = "For Your Information...", .fatal = false});
struct ErrorMessageRequest {
    QString message;
    QString module;
    QString procedure;
    QVariant number;
    QVariant description;
    MessageIcon icon = MessageIcon::BuiltIn;
    QString title;
    std::optional<bool> fatal;   // not given: the running program's default
    QString codeLine;
    std::optional<bool> modal;
    QString details;  // a plain message's list (one item a line), read whole in a box that scrolls
};
void ShowErrorMessage(const ErrorMessageRequest& request);

// The standard report of an unexpected error in a handler.
void ReportUnexpectedError(const QString& module, const QString& procedure,
                           const QVariant& number, const QString& description);

// Yes/No question on the same dialog: 6 for Yes, 7 for No.
int AskQuestion(const QString& message = {}, const QString& title = {});
// Whether a question still holds; empty for one that waits for its answer.
using QuestionStillAsked = std::function<bool()>;
// A question that closes by itself as No once `stillAsked` says it no
// longer holds (the dialog asks it a few times a second): a pop-up of the
// jukebox's that must not wait for an answer, nor hold the idle switches.
// The caller asks `stillAsked` again after a Yes. Stand-in presenters
// (tests) may answer it as any question.
int AskQuestionWhile(const QString& message, const QString& title, const QuestionStillAsked& stillAsked);

using ErrorPresenter = std::function<void(const ErrorMessageArgs&)>;
using QuestionPresenter =
    std::function<int(const QString& message, const QString& title, const QuestionStillAsked& stillAsked)>;
using ExitHook = std::function<void(int code)>;

// Each setter returns the previous one, so a test can restore it.
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);
QuestionPresenter SetQuestionPresenter(QuestionPresenter presenter);
ExitHook SetExitHook(ExitHook hook);

// Ends the program at once through the exit hook (default: close every
// window, then exit the process with `code`).
void FatalExit(int code = 1);
// True once FatalExit runs: windows closing then ask nothing (the program
// ends whatever the answer, so a question would offer a No that is not one).
bool EndingAfterFatalReport();

// The standard message of an unexpected fatal error, naming the program.
QString UnexpectedFatalErrorMessage();
