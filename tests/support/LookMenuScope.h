#pragma once
// Drives the look-editor menus in tests: the popup "chooses" an item by its
// object name (or nothing), the caption prompt answers what the test says,
// and the colour, font and file dialogs answer from the fields below. Every
// replacement is put back when the scope ends, also after a failed
// assertion. Header-only: it needs the player library the test links.
#include "player/looks/LooksState.h"
#include "skins/SkinDialogs.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QMenu>
#include <QStringList>

#include <optional>

namespace testsupport {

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
