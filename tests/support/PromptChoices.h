#pragma once
// Answers for the player's prompts (player/base/Prompts.h) as tests give
// them, each for one scope. Header-only: it needs the player library the
// test links.
#include "player/base/Prompts.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

namespace testsupport {

// The open-file chooser answers the path; "" cancels.
inline PromptAnswers OpenFileAnswer(const QString& path)
{
    PromptAnswers answers;
    answers.openFile = [path](QWidget*, const FileQuestion&) {
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    };
    return answers;
}

// The input box answers the text; nothing is Cancel.
inline PromptAnswers TextAnswer(std::optional<QString> text)
{
    PromptAnswers answers;
    answers.text = [text](QWidget*, const QString&, const QString&, const QString&) { return text; };
    return answers;
}

// Every popup menu chooses the top-level entry of that objectName (nothing
// for ""), and the visible entries' texts of each menu are recorded.
class ScopedMenuChoice {
public:
    explicit ScopedMenuChoice(QString entryName) : m_entry(std::move(entryName)), m_prompts(Answers()) {}
    int Popups() const { return m_popups; }
    QStringList LastEntries() const { return m_entries; }

private:
    PromptAnswers Answers()
    {
        PromptAnswers answers;
        answers.menu = [this](QMenu* menu) {
            ++m_popups;
            m_entries.clear();
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (!action->isVisible() || action->isSeparator())
                    continue;
                m_entries << action->text();
                if (!m_entry.isEmpty() && action->objectName() == m_entry)
                    chosen = action;
            }
            if (chosen)
                chosen->trigger();
        };
        return answers;
    }

    QString m_entry;
    int m_popups = 0;
    QStringList m_entries;
    ScopedPrompts m_prompts;
};

} // namespace testsupport
