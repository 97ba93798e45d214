#pragma once
// Program-wide values of the look-editor menus: how a popup is run and how
// the caption prompt asks. Both default to the real widgets; tests replace
// them (LookMenuTestScope) so that an item is chosen without a pointer.
#include <QString>

#include <functional>
#include <optional>

class QMenu;
class QWidget;

// Opens a popup and returns once it has closed (and the chosen item's
// handler has run). Empty: QMenu::exec at the pointer.
inline std::function<void(QMenu* menu)> gLookMenuRunner;
// "Edit Button Text": the answer of the input box, nothing for Cancel.
// Empty: QInputDialog.
inline std::function<std::optional<QString>(QWidget* parent, const QString& prompt, const QString& title,
                                            const QString& initial)>
    gLookCaptionPrompt;

// How long a touch is held before it counts as a right click.
inline int gintLongPressMs = 700;

void ResetLooksState();
