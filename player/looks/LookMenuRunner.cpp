#include "player/looks/LookMenuRunner.h"
#include "common/DialogParent.h"

#include "player/looks/LooksState.h"

#include <QCursor>
#include <QInputDialog>
#include <QMenu>

void ResetLooksState()
{
    gLookMenuRunner = nullptr;
    gLookCaptionPrompt = nullptr;
    gintLongPressMs = 700;
}

namespace looks {

void RunLookMenu(QMenu* menu)
{
    if (!menu)
        return;
    if (gLookMenuRunner)
        gLookMenuRunner(menu);
    else {
        MenuAsOwnWindow(menu);
        menu->exec(QCursor::pos());
    }
}

std::optional<QString> PromptCaption(QWidget* parent, const QString& current)
{
    const QString prompt = QStringLiteral("Please enter the new text for this button:");
    const QString title = QStringLiteral("Velmora");
    std::optional<QString> answer;
    if (gLookCaptionPrompt) {
        answer = gLookCaptionPrompt(parent, prompt, title, current);
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(DialogParent(parent), title, prompt, QLineEdit::Normal, current, &ok);
        if (ok)
            answer = text;
    }
    if (answer && answer->isEmpty())
        return std::nullopt;
    return answer;
}

} // namespace looks
