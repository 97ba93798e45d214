/*
 * Passes look menus and the caption question on to the player's prompts, and puts the long-press
 * time back to its starting 700.
 */
#include "player/looks/LookMenuRunner.h"

#include "player/base/Prompts.h"
#include "player/looks/LooksState.h"

void ResetLooksState()
{
    gintLongPressMs = 700;
}

namespace looks {

void RunLookMenu(QMenu* menu)
{
    RunMenu(menu);
}

std::optional<QString> PromptCaption(QWidget* parent, const QString& current)
{
    const auto answer = AskText(parent, QStringLiteral("Velmora"),
                                QStringLiteral("Please enter the new text for this button:"), current);
    // A zero-length answer is dropped; one of spaces alone is still returned.
    if (answer && answer->isEmpty())
        return std::nullopt;
    return answer;
}

} // namespace looks
