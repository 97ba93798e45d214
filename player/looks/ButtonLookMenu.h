#pragma once
// The one button look menu ("ButtonLabels") every screen opens on a right
// click or long press of a skinned button. A screen only declares a table:
// how its keys are built, whether captions can be edited, and its groups
// for "Apply This Button's Settings To All Similar Buttons". Every item
// applies its change at once and stores it for the active skin.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QMenu;
class QWidget;

namespace looks {

// How an item forms a button's key.
enum class KeyRule {
    // The name, then the index for a control-array member; otherwise the
    // name alone (the second attempt). The key is formed before any dialog
    // opens, so a single button's dialog opens once.
    IndexThenName,
    // The same key, decided once by the array test (the main window).
    ArrayTest,
    // The name alone, even for an array member.
    NameOnly,
};

// A button of a group: its object name and, for an array member, its index.
struct ButtonRef {
    QString name;
    int index = -1;
    // How AttachLookMenus opens its menu: a picture button's menu has no
    // text items; a button with a caption offers "Edit Button Text" and
    // stores the caption under its key followed by "Caption".
    bool picture = false;
    bool caption = true;
};

struct LookGroup {
    QList<ButtonRef> buttons; // copied in this order (the source included)
    // The table's leading entries are offered on this group's buttons (a
    // song button's song entries, but not on the screen's other buttons).
    bool leading = true;
    // Buttons outside the group whose apply-to-all copies onto it (they
    // open the menu like the members but are never a target).
    QList<ButtonRef> alsoFrom = {};
};

// What the menu offers.
enum class MenuItems {
    Full,       // text items, border, shape, texture, style
    LookOnly,   // border, shape, texture and style only (option pages)
};

// An entry of the screen's own before the look items (such as "Edit Song
// Info"); the screen connects to its action (ButtonLookAction).
struct LeadingItem {
    QString name;
    QString caption; // "-" for a separator between two entries
};

struct ButtonMenuTable {
    QString form;                   // the screen's form name
    std::vector<LeadingItem> leading; // followed by a separator
    KeyRule keyRule = KeyRule::IndexThenName;
    MenuItems items = MenuItems::Full;
    bool editCaption = true;        // "Edit Button Text"
    bool applyToAll = true;         // "Apply This Button's Settings To All Similar Buttons"
    std::vector<LookGroup> groups;  // the first group holding the button is copied
    // Redrawn after a shape change (by object name; empty: the form).
    QString shapeContainer;
    // Run on each target after its copy (picture buttons get their faces back).
    std::function<void(QAbstractButton* target)> afterCopy;
    // The menu's object name (a screen may use "mnuButtonLabels" for
    // another menu of its own).
    QString menuName = QStringLiteral("mnuButtonLabels");
};

// The surfaces of "Style 1" to "Style 8".
int StyleSurface(int style);
// The style item (1..8) of a surface, 0 when none shows it.
int SurfaceStyle(int surface);

// The key prefix of a button under a rule.
QString LookKey(const QWidget* button, KeyRule rule);

// The buttons of a group found among the form's children, in group order.
QList<QAbstractButton*> GroupButtons(QWidget* form, const LookGroup& group);
// The group holding the button (as a member or in alsoFrom), nullptr when
// none does.
const LookGroup* GroupOf(const ButtonMenuTable& table, const QWidget* button);

// Copies the source's look onto the whole group (CopyButtonSkin for each,
// in order), every key written in one transaction; redraws the form.
void ApplyToGroup(QWidget* form, const ButtonMenuTable& table, QAbstractButton* source, const LookGroup& group);

// Opens the menu for the button and carries out the choice. captionKey
// names where an edited caption is stored (Skins, active skin; empty: no
// caption editing); pictureOnly hides the text items.
void ShowButtonLookMenu(const ButtonMenuTable& table, QAbstractButton* button, const QString& captionKey,
                        bool pictureOnly);

// The menu of a form for a table (built once, a child of the form).
QMenu* ButtonLookMenuOf(QWidget* form, const ButtonMenuTable& table);

// Opens the table's menu on a right press (ShowMenus on) of every button
// of its groups found on the form, with the caption key and text items
// each ButtonRef gives. For screens whose own handlers open no menu.
void AttachLookMenus(QWidget* form, const ButtonMenuTable& table);

// An item of the form's menu by object name (nullptr when none).
QAction* ButtonLookAction(QWidget* form, const ButtonMenuTable& table, const QString& name);

// The button whose menu is open on the form (nullptr when none).
QAbstractButton* ButtonLookMenuButton(QWidget* form);

// The object names of the text items (hidden for picture-only buttons).
const QStringList& TextItemNames();

// The form a button belongs to: the nearest ancestor that is a screen
// (ScreenBase) or else its window.
QWidget* LookFormOf(QWidget* widget);

} // namespace looks
