/*
 * Turns a LabelMenuTable into a QMenu and carries out the item picked. LabelLookMenuOf builds the
 * menu once per form and connects each choosable item to a lambda that switches on the action and
 * hands the item to its Run function. Those functions look their controls up through the form at
 * the moment of the choice, so a control that is not there is skipped. Toggle state lives in the
 * flags the table points to, and check marks are only copies of it. The table has to outlive the
 * menu, since the lambdas refer into it.
 */
#include "player/looks/LabelLookMenu.h"

#include "common/SettingsStore.h"
#include "player/looks/LookMenuRunner.h"
#include "player/base/ScreenRegistry.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QMenu>

namespace looks {
namespace {

QString MenuObjectName(const LabelMenuTable& table) { return table.menuName; }

// The empty screen keeps the search on this form, and an elementIndex of -1 finds the control by
// name alone.
QWidget* ElementOf(QWidget* form, const LabelItem& item)
{
    return FindTarget(form, LookTarget{item.element, QString(), 0, item.elementIndex});
}

// Reads the font back from the element, so followers match what it has now, whatever the dialog
// returned. Sizes are relative to the element: at 12 points, a follower with sizeStep -2 gets 10.
void FollowFont(QWidget* form, const LabelItem& item)
{
    QWidget* element = ElementOf(form, item);
    if (!element)
        return;
    const QFont font = element->font();
    for (const LookTarget& target : item.followers) {
        if (QWidget* w = FindTarget(form, target))
            ApplyFont(w, font.family(), font.bold(), font.italic(), font.pointSize() + target.sizeStep);
    }
}

void RunColor(QWidget* form, const LabelItem& item)
{
    QWidget* element = ElementOf(form, item);
    if (!element)
        return;
    // Calling an empty std::function would throw, so it is tested first and counts as yes. The
    // answer goes to the picker only; the followers below take any colour that was chosen.
    const bool apply = !item.applyNow || item.applyNow();
    const std::optional<qint64> colour = PickElementColor(element, item.key, item.colorKind, apply);
    if (!colour)
        return;
    for (const LookTarget& target : item.followers) {
        if (QWidget* w = FindTarget(form, target))
            SetElementColor(w, item.colorKind, *colour);
    }
}

void RunFont(QWidget* form, const LabelItem& item)
{
    QWidget* element = ElementOf(form, item);
    if (!element)
        return;
    const bool chosen =
        ChooseButtonFont(element, item.key + QStringLiteral("Font"), item.key + QStringLiteral("FontBold"),
                         item.key + QStringLiteral("FontItalic"), item.key + QStringLiteral("FontSize"));
    if (chosen || item.followWhenCancelled)
        FollowFont(form, item);
}

// The element and its followers, those that exist.
QList<QWidget*> ElementAndFollowers(QWidget* form, const LabelItem& item)
{
    QList<QWidget*> out;
    if (QWidget* element = form->findChild<QWidget*>(item.element))
        out << element;
    for (const LookTarget& target : item.followers) {
        if (QWidget* w = FindTarget(form, target))
            out << w;
    }
    return out;
}

void RunAlign(QWidget* form, const LabelItem& item)
{
    const Qt::Alignment align = LookAlignment(item.alignment);
    for (QWidget* w : ElementAndFollowers(form, item)) {
        // LookAlignment gives only the horizontal part while setAlignment replaces both, so the
        // vertical bits are merged back in: a label at left and vertically centred, set to
        // "Right", stays vertically centred. Controls other than QLabels are passed over.
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setAlignment(align | (label->alignment() & Qt::AlignVertical_Mask));
    }
    if (!item.settingName.isEmpty())
        WriteSetting(item.settingName, item.alignment);
}

QAction* FindTargetAction(QWidget* form, const LookTarget& target)
{
    QWidget* owner = target.screen.isEmpty() ? form : Screen(target.screen);
    return owner ? owner->findChild<QAction*>(target.name) : nullptr;
}

// The flag is flipped first because every later step reads the new value from it.
void RunToggle(QWidget* form, const LabelItem& item)
{
    if (!item.flag)
        return;
    *item.flag = !*item.flag;
    if (item.displayKind != 0) {
        for (QWidget* w : ElementAndFollowers(form, item))
            SetElementDisplayOption(w, item.key, item.displayKind, *item.flag);
    }
    if (item.apply)
        item.apply(*item.flag);
    // With a display kind, SetElementDisplayOption has already been given the key to store, so the
    // plain text form is written only without one.
    if (!item.key.isEmpty() && item.displayKind == 0)
        WriteSkinSetting(gstrActiveSkin, item.key, SettingText(*item.flag));
    if (!item.settingName.isEmpty())
        WriteSetting(item.settingName, SettingText(*item.flag));
    // The marks follow this item's checkedWhen: when that is false, a flag that is now false shows
    // as checked. setChecked does not emit triggered, so the other menu's handler does not run.
    for (const LookTarget& target : item.checkMarks) {
        if (QAction* action = FindTargetAction(form, target))
            action->setChecked(*item.flag == item.checkedWhen);
    }
}

// Goes through all toggles, not just the clicked one, because several items may show the same
// flag, even with opposite checkedWhen. findChild searches recursively, so items inside submenus
// are reached too.
void SetChecks(QMenu* menu, const LabelMenuTable& table)
{
    for (const LabelItem& item : table.items) {
        if (item.action != LabelAction::Toggle || !item.flag)
            continue;
        if (auto* action = menu->findChild<QAction*>(item.name))
            action->setChecked(*item.flag == item.checkedWhen);
    }
}

} // namespace

QWidget* FindTarget(QWidget* form, const LookTarget& target)
{
    QWidget* owner = target.screen.isEmpty() ? form : Screen(target.screen);
    if (!owner)
        return nullptr;
    if (target.index < 0) {
        // findChild looks only below the owner, so a target that names the form itself has to be
        // matched here.
        if (owner->objectName() == target.name)
            return owner;
        return owner->findChild<QWidget*>(target.name);
    }
    const QList<QWidget*> named = owner->findChildren<QWidget*>(target.name);
    for (QWidget* w : named) {
        // Array members share one object name and differ in their Index property. A missing
        // property must be ruled out first: its toInt() gives 0 and would pass for member 0.
        const QVariant index = w->property("Index");
        if (index.isValid() && index.toInt() == target.index)
            return w;
    }
    return nullptr;
}

Qt::Alignment LookAlignment(const QString& text)
{
    if (text == QLatin1String("Center"))
        return Qt::AlignHCenter;
    if (text == QLatin1String("Right"))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

QMenu* LabelLookMenuOf(QWidget* form, const LabelMenuTable& table)
{
    if (!form)
        return nullptr;
    // An existing menu is recognised by name alone, so two tables used on one form need different
    // menuNames; otherwise the second would get the first one's menu.
    if (auto* menu = form->findChild<QMenu*>(MenuObjectName(table), Qt::FindDirectChildrenOnly))
        return menu;
    auto* menu = new QMenu(table.caption, form);
    menu->setObjectName(MenuObjectName(table));
    QHash<QString, QMenu*> submenus;
    for (const LabelItem& item : table.items) {
        // A submenu must come before its items in the table, as a parent not yet in the hash falls
        // back to the top level.
        QMenu* parent = item.parent.isEmpty() ? menu : submenus.value(item.parent, menu);
        QAction* action = nullptr;
        switch (item.action) {
        case LabelAction::Separator:
            action = parent->addSeparator();
            break;
        case LabelAction::Submenu: {
            QMenu* sub = parent->addMenu(item.caption);
            // The plain name goes to the submenu's action below, so the QMenu itself takes the
            // name with "Menu" added.
            sub->setObjectName(item.name + QStringLiteral("Menu"));
            submenus.insert(item.name, sub);
            action = sub->menuAction();
            break;
        }
        default:
            action = parent->addAction(item.caption);
            action->setCheckable(item.action == LabelAction::Toggle);
            // item and table are captured by reference, so the table must stay in place and its
            // items vector unchanged while the menu lives. The menu is the connection's context
            // and a child of the form, so the handler cannot run after either is destroyed.
            QObject::connect(action, &QAction::triggered, menu, [form, &item, menu, &table] {
                switch (item.action) {
                case LabelAction::Color: RunColor(form, item); break;
                case LabelAction::Font: RunFont(form, item); break;
                case LabelAction::Align: RunAlign(form, item); break;
                case LabelAction::Toggle:
                    RunToggle(form, item);
                    // Qt has already flipped the clicked item's own mark; this sets it, and any
                    // item sharing the flag, from the real state.
                    SetChecks(menu, table);
                    break;
                default:
                    if (item.run)
                        item.run();
                    break;
                }
            });
            break;
        }
        action->setObjectName(item.name);
    }
    return menu;
}

void ShowLabelLookMenu(QWidget* form, const LabelMenuTable& table)
{
    QMenu* menu = LabelLookMenuOf(form, table);
    if (!menu)
        return;
    // The menu is kept between openings while the flags can change elsewhere, so the marks are
    // refreshed each time.
    SetChecks(menu, table);
    RunLookMenu(menu);
}

} // namespace looks
