#pragma once
// Every question the player asks in a window of its own and waits for: a
// popup menu, an input box, the open-file and folder choosers, the colour
// and the font chooser. The program answers through Qt's dialogs; a test
// answers for one scope with ScopedPrompts, which puts the previous answers
// back when it ends, also after a failed assertion.
#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QMenu;
class QWidget;

// What a file or folder chooser shows.
struct FileQuestion {
    QString title;  // the window caption; "" for the platform's own
    QString folder; // where it opens
    QString filter; // e.g. "Pictures (*.bmp *.jpg *.gif)"; "" for every file
};

// The patron's playlist Open and Save dialogs (PlaylistFileDialog.h): they
// stay in the folder.
struct PlaylistQuestion {
    QString folder;
    bool save = false;
    bool confirmOverwrite = true;
};
struct PlaylistChoice {
    QString path;
    QString filter; // the name filter in force when the dialog closed
};

struct PromptAnswers {
    // Shows the menu at the pointer and returns once it closed, after the
    // chosen entry's handler ran.
    std::function<void(QMenu* menu)> menu;
    // The input box: the text as typed (even empty), nothing for Cancel.
    std::function<std::optional<QString>(QWidget* parent, const QString& title, const QString& prompt,
                                         const QString& initial)>
        text;
    // The chosen file or folder, nothing for Cancel.
    std::function<std::optional<QString>(QWidget* parent, const FileQuestion& question)> openFile;
    std::function<std::optional<QString>(QWidget* parent, const FileQuestion& question)> folder;
    std::function<std::optional<PlaylistChoice>(QWidget* parent, const PlaylistQuestion& question)> playlist;
    // The chosen colour or font, nothing for Cancel.
    std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)> colour;
    std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)> font;
};

void RunMenu(QMenu* menu);
std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& prompt, const QString& initial);
std::optional<QString> ChooseOpenFile(QWidget* parent, const FileQuestion& question);
std::optional<QString> ChooseFolder(QWidget* parent, const FileQuestion& question);
std::optional<PlaylistChoice> ChoosePlaylist(QWidget* parent, const PlaylistQuestion& question);
std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial);
std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial);

// Each answer given replaces the one in use for the life of the scope; the
// ones left empty stay as they are.
class ScopedPrompts {
public:
    explicit ScopedPrompts(const PromptAnswers& answers);
    ~ScopedPrompts();
    ScopedPrompts(const ScopedPrompts&) = delete;
    ScopedPrompts& operator=(const ScopedPrompts&) = delete;

private:
    PromptAnswers m_previous;
};
