#pragma once
// Running a look menu and asking for a caption, through the player's
// prompts (player/base/Prompts.h).
#include <QString>

#include <optional>

class QMenu;
class QWidget;

namespace looks {

// Opens the popup at the pointer and returns once it has closed.
void RunLookMenu(QMenu* menu);
// The input box of "Edit Button Text": nothing for Cancel or an empty box.
std::optional<QString> PromptCaption(QWidget* parent, const QString& current);

} // namespace looks
