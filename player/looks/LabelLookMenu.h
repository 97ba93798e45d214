#pragma once
// The look menus of labels and frames ("Text Color", "Shadow Color",
// "Font", "Align Left", frame toggles): one engine, each screen declares a
// table of its items. A colour or font chosen for an element can follow to
// other labels (its shadow twin, the same label on a sister screen, with a
// size step); a toggle flips a process-wide flag and keeps every check mark
// in step.
#include <QList>
#include <QString>
#include <Qt>

#include <functional>
#include <vector>

class QMenu;
class QWidget;

namespace looks {

// A control on this form (screen empty) or on another screen.
struct LookTarget {
    QString name;
    QString screen;
    int sizeStep = 0; // points added to a followed font size
    int index = -1;   // a control-array member's Index (-1: not an array)
};

enum class LabelAction { Submenu, Separator, Color, Font, Align, Toggle, Run };

struct LabelItem {
    QString name;    // the QAction's object name
    QString caption;
    QString parent;  // the submenu item's name, empty for the top level
    LabelAction action = LabelAction::Run;
    QString element; // the control edited (object name on this form)
    int elementIndex = -1; // its Index when it is a control-array member
    // Color: the key; Font: the key prefix (prefix + Font, FontBold,
    // FontItalic, FontSize); Toggle: the Skins key (empty: none).
    QString key;
    int colorKind = 2;
    // Color: applied at once only while this says so (empty: always).
    std::function<bool()> applyNow;
    // Color: take a chosen colour (never on cancel); Font: take the
    // element's font after the dialog (after a cancel too, unless
    // followWhenCancelled is off); Align: take the alignment too; Toggle:
    // take the display option too.
    QList<LookTarget> followers;
    bool followWhenCancelled = true;
    // Align: "Left", "Center" or "Right", stored under settingName.
    QString alignment;
    // Toggle: the flag flipped, what it shows, and where it is stored.
    bool* flag = nullptr;
    std::function<void(bool flag)> apply;  // shows the new state
    QString settingName;                   // Settings row (empty: none)
    bool checkedWhen = true;               // the check mark shows flag == checkedWhen
    // Toggle: a display option (SetElementDisplayOption's kind) the element
    // and its followers take from the flag, each storing key in the
    // primitive's own form; 0: key holds the flag as "True"/"False".
    int displayKind = 0;
    // Toggle: items of other screens' menus (object names) whose check
    // marks follow this one.
    QList<LookTarget> checkMarks;
    // Run: anything else.
    std::function<void()> run;
};

struct LabelMenuTable {
    QString menuName; // e.g. "mnuSongsRemainingLabel"
    QString caption;
    std::vector<LabelItem> items;
};

// The table's menu on a form (built once, a child of the form).
QMenu* LabelLookMenuOf(QWidget* form, const LabelMenuTable& table);
// Opens it (check marks set from the flags first) and runs the choice.
void ShowLabelLookMenu(QWidget* form, const LabelMenuTable& table);

// A control named by a target, found from the form (by name and, for an
// array member, its Index).
QWidget* FindTarget(QWidget* form, const LookTarget& target);

// "Left", "Center", "Right" as an alignment; anything else is left.
Qt::Alignment LookAlignment(const QString& text);

} // namespace looks
