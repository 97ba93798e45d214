/*
 * Sends each question through a table of functions that has one entry per kind of prompt. Answers
 * holds the single table, filled with Qt's dialogs on first use, and the public functions look up
 * their entry at each call, so a replacement takes effect at once. ScopedPrompts saves the whole
 * table, overwrites the entries it is given and later puts the saved table back. Scopes must
 * therefore end in the reverse order of their start.
 */
#include "player/base/Prompts.h"

#include "common/BrowseForFolder.h"
#include "common/DialogParent.h"
#include "player/base/PlaylistFileDialog.h"

#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>

namespace {

// Each entry turns its dialog's own sign of Cancel into an empty optional; the sign differs from
// dialog to dialog.
PromptAnswers QtAnswers()
{
    PromptAnswers qt;
    qt.menu = [](QMenu* menu) {
        // Has to come before exec, which shows the menu and returns only once it has closed.
        MenuAsOwnWindow(menu);
        menu->exec(QCursor::pos());
    };
    qt.text = [](QWidget* parent, const QString& title, const QString& prompt,
                 const QString& initial) -> std::optional<QString> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(DialogParent(parent), title, prompt, QLineEdit::Normal, initial, &ok);
        // The flag decides, not the text: an empty text confirmed with OK is an answer.
        return ok ? std::optional<QString>(text) : std::nullopt;
    };
    qt.openFile = [](QWidget* parent, const FileQuestion& question) -> std::optional<QString> {
        const QString file =
            QFileDialog::getOpenFileName(DialogParent(parent), question.title, question.folder, question.filter);
        // The file chooser has no such flag; an empty path is its only sign of Cancel.
        return file.isEmpty() ? std::nullopt : std::optional<QString>(file);
    };
    qt.folder = [](QWidget* parent, const FileQuestion& question) -> std::optional<QString> {
        const QString folder = BrowseForFolder(parent, question.title, question.folder);
        return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
    };
    qt.playlist = [](QWidget* parent, const PlaylistQuestion& question) -> std::optional<PlaylistChoice> {
        PlaylistChoice choice;
        // Choose fills in the filter even after Cancel, but the choice is then dropped whole
        // because its path is empty.
        choice.path = PlaylistFileDialog::Choose(
            parent, question.folder, question.save, &choice.filter,
            question.confirmOverwrite ? QFileDialog::Options() : QFileDialog::Options(QFileDialog::DontConfirmOverwrite));
        return choice.path.isEmpty() ? std::nullopt : std::optional<PlaylistChoice>(choice);
    };
    qt.colour = [](QWidget* parent, const QColor& initial) -> std::optional<QColor> {
        const QColor colour = QColorDialog::getColor(initial, DialogParent(parent));
        // The colour dialog reports Cancel by returning an invalid colour.
        return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
    };
    qt.font = [](QWidget* parent, const QFont& initial) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, DialogParent(parent));
        // After Cancel the dialog returns a usable font, the initial one, so only the flag can
        // tell the two apart.
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    return qt;
}

PromptAnswers& Answers()
{
    // Built once, at the first call. Callers get a reference, so ScopedPrompts changes the same
    // table that the questions read.
    static PromptAnswers answers = QtAnswers();
    return answers;
}

template <class Answer>
void Replace(Answer& current, const Answer& given)
{
    // An empty std::function tests as false, so an answer left out keeps the current one.
    if (given)
        current = given;
}

} // namespace

void RunMenu(QMenu* menu)
{
    if (menu)
        Answers().menu(menu);
}

std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& prompt, const QString& initial)
{
    return Answers().text(parent, title, prompt, initial);
}

std::optional<QString> ChooseOpenFile(QWidget* parent, const FileQuestion& question)
{
    return Answers().openFile(parent, question);
}

std::optional<QString> ChooseFolder(QWidget* parent, const FileQuestion& question)
{
    return Answers().folder(parent, question);
}

std::optional<PlaylistChoice> ChoosePlaylist(QWidget* parent, const PlaylistQuestion& question)
{
    return Answers().playlist(parent, question);
}

std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial)
{
    return Answers().colour(parent, initial);
}

std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial)
{
    return Answers().font(parent, initial);
}

// The copy is taken before the body changes anything. When only menu is given, the other six
// entries stay in use.
ScopedPrompts::ScopedPrompts(const PromptAnswers& answers) : m_previous(Answers())
{
    PromptAnswers& current = Answers();
    Replace(current.menu, answers.menu);
    Replace(current.text, answers.text);
    Replace(current.openFile, answers.openFile);
    Replace(current.folder, answers.folder);
    Replace(current.playlist, answers.playlist);
    Replace(current.colour, answers.colour);
    Replace(current.font, answers.font);
}

// Puts back all entries, not just the replaced ones, so any change made to the table during the
// scope is undone too.
ScopedPrompts::~ScopedPrompts() { Answers() = m_previous; }
