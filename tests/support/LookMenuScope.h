#pragma once
// Drives the look-editor menus in tests through the player's prompts: the
// popup "chooses" an item by its object name (or nothing), the caption
// prompt answers what the test says, and the colour, font and file choosers
// answer from the fields below. Every answer is put back when the scope
// ends, also after a failed assertion. Header-only: it needs the player library the test links.
// Press, RightPress and StoredLook are the rest of what a look test does:
// the press that opens a menu and the skin row an item wrote.
#include "common/Database.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "player/base/Prompts.h"
#include "player/looks/LooksState.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>

#include <optional>

namespace testsupport {

// A press of the mouse button near the widget's top left corner, sent as
// Qt delivers it; a right press opens the widget's look menu when menus
// are shown.
inline void Press(QWidget* target, Qt::MouseButton button)
{
    const QPointF at(3, 3);
    QMouseEvent event(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void RightPress(QWidget* target)
{
    Press(target, Qt::RightButton);
}

// What the active skin stores under the key; "<none>" when it has no row.
inline QString StoredLook(const QString& key)
{
    return FindSkinSetting(gstrActiveSkin, key).value_or(QStringLiteral("<none>"));
}

// How many rows the active skin has (-1 when they cannot be counted).
inline int ActiveSkinRowCount()
{
    const auto rs = GetRecordset(QStringLiteral("SELECT COUNT(*) FROM Skins WHERE SkinName = ?"), kSkinsDB,
                                 {gstrActiveSkin});
    return rs && !rs->Eof() ? rs->Field(0).toInt() : -1;
}

class LookMenuScope {
public:
    LookMenuScope()
    {
        PromptAnswers answers;
        answers.menu = [this](QMenu* menu) { Run(menu); };
        answers.text = [this](QWidget*, const QString&, const QString& prompt, const QString& initial) {
            promptText = prompt;
            promptInitial = initial;
            return captionAnswer;
        };
        answers.colour = [this](QWidget*, const QColor& initial) -> std::optional<QColor> {
            ++colourDialogs;
            colourOffered = initial;
            return colour;
        };
        answers.font = [this](QWidget*, const QFont& initial) -> std::optional<QFont> {
            ++fontDialogs;
            fontOffered = initial;
            return font;
        };
        answers.openFile = [this](QWidget*, const FileQuestion&) -> std::optional<QString> {
            ++fileDialogs;
            return file;
        };
        m_prompts.emplace(answers);
    }
    LookMenuScope(const LookMenuScope&) = delete;
    LookMenuScope& operator=(const LookMenuScope&) = delete;

    // What the scope does with a menu that opens: counts and records it and
    // triggers the item to choose (searched in the submenus too).
    void Run(QMenu* menu)
    {
        ++menusOpened;
        lastMenu = menu;
        shown = VisibleCaptions(menu);
        if (choose.isEmpty())
            return;
        for (QAction* action : menu->findChildren<QAction*>()) {
            if (action->objectName() == choose && action->isVisible()) {
                action->trigger();
                return;
            }
        }
    }

    // Chooses the item (by object name) on the menu a right press on the
    // target opens; later menus choose nothing again.
    void Choose(const QString& item, QWidget* target)
    {
        choose = item;
        RightPress(target);
        choose.clear();
    }

    // The captions of the visible top-level entries ("-" for a separator).
    static QStringList VisibleCaptions(const QMenu* menu)
    {
        QStringList out;
        for (QAction* action : menu->actions()) {
            if (action->isVisible())
                out << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return out;
    }

    QString choose;                          // object name of the item to trigger
    std::optional<QString> captionAnswer;    // the input box's answer
    std::optional<QColor> colour;            // nothing: cancel
    std::optional<QFont> font;
    std::optional<QString> file;
    int menusOpened = 0, colourDialogs = 0, fontDialogs = 0, fileDialogs = 0;
    QColor colourOffered; // what the last dialog opened on
    QFont fontOffered;
    QMenu* lastMenu = nullptr;
    QStringList shown;
    QString promptText, promptInitial;

private:
    std::optional<ScopedPrompts> m_prompts;
};

} // namespace testsupport
