#pragma once
// The skin-editing primitives behind the look-editor menus: each changes
// one property of one element, applies it at once and stores it under the
// caller's key for the active skin. The dialogs are those of SkinDialogs.h;
// a cancelled dialog applies and stores nothing.
//
// Elements other than skinned buttons take their colours and display
// options through Qt properties when they declare them ("backColor",
// "foreColor", "fillColor", "borderColor", "ticColor", "fillStyle",
// "borderStyle"; colour numbers or QColor); otherwise back and text colours
// go to the palette and the rest is kept as a dynamic property.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

// Element colour kinds of ChooseElementColor.
enum ElementColorKind : int {
    kElementBackColor = 1,
    kElementForeColor = 2,
    kElementFillColor = 3,
    kElementBorderColor = 4,
    kElementTicColor = 5,
};

// True when a font was chosen (and applied and stored); false on cancel.
bool ChooseButtonFont(QWidget* element, const QString& fontKey, const QString& boldKey,
                      const QString& italicKey, const QString& sizeKey);
// The colour chosen (a colour number), 0 on cancel.
qint64 ChooseElementColor(QWidget* element, const QString& key, int kind, bool apply = true);
// The same, telling a cancel (nothing) apart from black (0).
std::optional<qint64> PickElementColor(QWidget* element, const QString& key, int kind, bool apply = true);
void SetButtonTextShadow(QWidget* button, const QString& key, int kind, const QString& depth);
// False (nothing stored) when the element is not a skinned button; the
// menus then retry with the key built without the index.
bool SetButtonShape(QWidget* button, const QString& key, int shape);
bool SetButtonSurface(QWidget* button, const QString& key, int surface);
void SetButtonBorderWidth(QWidget* button, const QString& key, int width);
void ChooseButtonTexture(QWidget* button, const QString& key);
qint64 ChooseButtonTextColor(QWidget* button, const QString& key, int kind);
void SetElementDisplayOption(QWidget* element, const QString& key, int kind, bool flag);
// Font name, bold, italic, size in that order; an empty name keeps the
// family and a size below 1 keeps the size. Stores nothing.
void ApplyFont(QWidget* element, const QString& fontName, bool bold, bool italic, int size);

// Colour properties by kind, as ChooseElementColor applies them.
void SetElementColor(QWidget* element, int kind, qint64 colour);
qint64 ElementColor(const QWidget* element, int kind);

// Called when a texture dialog closes (the idle counters are reset there
// without moving the pointer). The start-up code installs it.
void SetSkinEditingActivityHook(std::function<void()> hook);
