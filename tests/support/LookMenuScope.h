#pragma once
// Drives the look-editor menus in tests: the popup "chooses" an item by its
// object name (or nothing), the caption prompt answers what the test says,
// and the colour, font and file dialogs answer from the fields below. Every
// replacement is put back when the scope ends, also after a failed
// assertion. Header-only: it needs the player library the test links.
// Press, RightPress and StoredLook are the rest of what a look test does:
// the press that opens a menu and the skin row an item wrote.
#include "common/Database.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "player/looks/LooksState.h"
#include "skins/SkinDialogs.h"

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
        : m_runner(gLookMenuRunner), m_prompt(gLookCaptionPrompt)
    {
        gLookMenuRunner = [this](QMenu* menu) {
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
        };
        gLookCaptionPrompt = [this](QWidget*, const QString& prompt, const QString&, const QString& initial) {
            promptText = prompt;
            promptInitial = initial;
            return captionAnswer;
        };
        SkinDialogs stub;
        stub.chooseColor = [this](QWidget*, const QColor& initial) -> std::optional<QColor> {
            ++colourDialogs;
            colourOffered = initial;
            return colour;
        };
        stub.chooseFont = [this](QWidget*, const QFont& initial) -> std::optional<QFont> {
            ++fontDialogs;
            fontOffered = initial;
            return font;
        };
        stub.chooseFile = [this](QWidget*, const QString&, const QString&) -> std::optional<QString> {
            ++fileDialogs;
            return file;
        };
        m_dialogs = SetSkinDialogs(stub);
    }
    ~LookMenuScope()
    {
        gLookMenuRunner = m_runner;
        gLookCaptionPrompt = m_prompt;
        SetSkinDialogs(m_dialogs);
    }
    LookMenuScope(const LookMenuScope&) = delete;
    LookMenuScope& operator=(const LookMenuScope&) = delete;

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
    decltype(gLookMenuRunner) m_runner;
    decltype(gLookCaptionPrompt) m_prompt;
    SkinDialogs m_dialogs;
};

} // namespace testsupport
