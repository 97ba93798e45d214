#pragma once
// Spreading one button's current look over others, and the skin-details
// block of the skin options screen.
#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;

// The Skins key prefix of a button: its name, then its index when it is a
// member of a control array (the "Index" property).
QString ButtonKeyPrefix(const QWidget* button);

// Gives the target the source's look as the button library reports it,
// keeping the target's caption, and stores that look under the target's
// keys (the stored TextureFile is the source's stored setting).
void CopyButtonSkin(QAbstractButton* source, QAbstractButton* target, QWidget* form);

// The controls ShowHideSkinDetails shows or hides, in its order.
const QStringList& SkinDetailControlNames();
// Shows or hides those controls among the form's children (by name).
void ShowHideSkinDetails(QWidget* optionsSkinsForm, bool visible);
