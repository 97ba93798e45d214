/*
 * Gives the buttons of a form a right-click menu that changes their look. A flat list of item
 * definitions becomes one QMenu per form, kept with a host object that holds the button being
 * edited and what the user asked for. An event filter catches the right click, sets the host up
 * for that button and runs the menu. Most items change the button at once; a new caption and a
 * copy to the whole group are only noted in the host and carried out after the menu has closed.
 * Group lookups by name and index decide which buttons are watched and which receive a copy.
 */
#include "player/looks/ButtonLookMenu.h"

#include "common/Database.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/SqlText.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "player/base/ScreenBase.h"
#include "player/looks/LookMenuRunner.h"
#include "skins/CopyButtonSkin.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"

#include <QAbstractButton>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <array>

namespace looks {
namespace {

// Surface numbers by menu style: the position is the style number less one. Style 3 is position 2,
// surface 7, and SurfaceStyle(7) gives 3 again. The order is thus part of what "Style 1" to "Style
// 8" mean.
constexpr std::array<int, 8> kSurfaces{5, 8, 7, 9, 1, 10, 11, 12};

// What the open menu acts on; lives as a child of the form.
class ButtonMenuHost : public QObject {
public:
    // The class has no Q_OBJECT, so findChild cannot tell it from other QObjects by type; this
    // object name is what identifies the host among the form's children.
    explicit ButtonMenuHost(QWidget* form) : QObject(form) { setObjectName(QStringLiteral("lookButtonMenuHost")); }
    QMenu* menu = nullptr;
    const ButtonMenuTable* table = nullptr;
    // Turns null by itself when the button is destroyed, even while the menu is open.
    QPointer<QAbstractButton> button;
    QString currentCaption;
    // Empty means there is no caption to store.
    QString newCaption;
    bool applyToAll = false;

    // Reads the button and the table's key rule at the moment of the call, so one menu serves
    // every button. Under NameOnly a button named cmdOk and the suffix "Shape" give "cmdOkShape".
    QString Key(const char* suffix) const { return LookKey(button, table->keyRule) + QLatin1String(suffix); }
};

// HostOf tells three kinds apart: a caption of "-" is a separator, another item without `act`
// opens a submenu, and the rest are plain actions. An item must come after the submenu it names as
// parent.
struct ItemDef {
    QString name;
    QString caption; // "-" for a separator
    QString parent;  // submenu of this item, or empty
    bool text;       // hidden for picture-only buttons
    std::function<void(ButtonMenuHost&)> act;
};

// A button outside a control array counts as index -1, so a ref with index 0 matches the array's
// member 0 but not a lone button of the same name. The button must not be null.
bool IsRef(const ButtonRef& ref, const QWidget* button)
{
    const int index = IsControlArray(button) ? button->property("Index").toInt() : -1;
    return ref.name == button->objectName() && ref.index == index;
}

// The menu was created with the form as its parent, so parentWidget() is the form. Without a
// shapeContainer name, or when no widget has it, the form itself is repainted.
void Redraw(ButtonMenuHost& h)
{
    QWidget* form = h.menu->parentWidget();
    QWidget* container = form;
    if (!h.table->shapeContainer.isEmpty()) {
        if (auto* named = form->findChild<QWidget*>(h.table->shapeContainer))
            container = named;
    }
    container->update();
    if (h.button)
        h.button->update();
}

// The order of the list is the order in the menu. The actions capture numbers and pointers to
// string literals, and take the button from the host when they run.
std::vector<ItemDef> Items(const ButtonMenuTable& table)
{
    std::vector<ItemDef> items;
    // The empty function is needed: without one HostOf would turn the item into a submenu. Other
    // code can get at the action through ButtonLookAction.
    for (const LeadingItem& lead : table.leading)
        items.push_back({lead.name, lead.caption, {}, false, [](ButtonMenuHost&) {}});
    if (!table.leading.empty())
        items.push_back({QStringLiteral("mnuBreak0"), QStringLiteral("-"), {}, false, {}});
    const bool text = table.items == MenuItems::Full;
    if (text && table.editCaption) {
        items.push_back({"mnuEditButtonText", "Edit Button Text", {}, true, [](ButtonMenuHost& h) {
                             const auto answer = PromptCaption(h.menu->parentWidget(), h.currentCaption);
                             // A cancelled prompt and an empty answer both end as an empty string,
                             // so neither changes the caption.
                             h.newCaption = answer.value_or(QString());
                         }});
        items.push_back({"mnuBreak1", "-", {}, true, {}});
    }
    if (text) {
        const auto textColor = [](int kind, const char* suffix) {
            return [kind, suffix](ButtonMenuHost& h) { ChooseButtonTextColor(h.button, h.Key(suffix), kind); };
        };
        items.push_back({"mnuTextColor", "Change Text Color", {}, true, textColor(1, "TextColor")});
        items.push_back({"mnuTextColorMouseOver", "Change Mouse Over Text Color", {}, true,
                         textColor(2, "TextColorMouseOver")});
        items.push_back({"mnuTextColorPressed", "Change Pressed Text Color", {}, true,
                         textColor(3, "TextColorPressed")});
        items.push_back({"mnuBreak2a", "-", {}, true, {}});
        items.push_back({"mnuTextShadowColor", "Change Text Shadow Color", {}, true, [](ButtonMenuHost& h) {
                             SetButtonTextShadow(h.button, h.Key("TextColorShadow"), 1, QString());
                         }});
        items.push_back({"mnuShadowDepth", "Change Shadow Depth", {}, true, {}});
        for (const char* depth : {"Low", "High"})
            items.push_back({depth[0] == 'L' ? "mnuShadowDepthLow" : "mnuShadowDepthHigh", depth, "mnuShadowDepth",
                             false, [depth](ButtonMenuHost& h) {
                                 SetButtonTextShadow(h.button, h.Key("TextShadowMode"), 2, QLatin1String(depth));
                             }});
        items.push_back({"mnuBreak2", "-", {}, true, {}});
        items.push_back({"mnuButtonFont", "Change Font", {}, true, [](ButtonMenuHost& h) {
                             ChooseButtonFont(h.button, h.Key("Font"), h.Key("FontBold"), h.Key("FontItalic"),
                                              h.Key("FontSize"));
                         }});
        items.push_back({"mnuBreak3", "-", {}, true, {}});
    }
    items.push_back({"mnuBorderWidth", "Change Border Width", {}, false, {}});
    static constexpr std::array<std::pair<const char*, const char*>, 4> kBorders{
        {{"mnuBorderNone", "None"}, {"mnuBorderThin", "Thin"}, {"mnuBorderMedium", "Medium"}, {"mnuBorderThick", "Thick"}}};
    // The position is the width passed on: None is 0, Thin 1, Medium 2, Thick 3. Reordering the
    // table would change what each item sets.
    for (int width = 0; width < 4; ++width)
        items.push_back({kBorders[size_t(width)].first, kBorders[size_t(width)].second, "mnuBorderWidth", false,
                         [width](ButtonMenuHost& h) { SetButtonBorderWidth(h.button, h.Key("BorderWidth"), width); }});
    items.push_back({"mnuBreak5", "-", {}, false, {}});
    items.push_back({"mnuShape", "Change Shape", {}, false, {}});
    // The shape number is held with each item because it does not follow the position: Round is
    // third but passes 3, not 2.
    static constexpr std::array<std::tuple<const char*, const char*, int>, 3> kShapes{
        {{"mnuShapeRectangle", "Rectangle", 0}, {"mnuShapeRoundRectangle", "Round Rectangle", 1},
         {"mnuShapeRound", "Round", 3}}};
    for (const auto& [name, caption, shape] : kShapes)
        items.push_back({name, caption, "mnuShape", false, [shape](ButtonMenuHost& h) {
                             SetButtonShape(h.button, h.Key("Shape"), shape);
                             Redraw(h);
                         }});
    items.push_back({"mnuBreak6", "-", {}, false, {}});
    items.push_back({"mnuButtonColors", "Change Background Texture/Color", {}, false,
                     [](ButtonMenuHost& h) { ChooseButtonTexture(h.button, h.Key("TextureFile")); }});
    items.push_back({"mnuStyle", "Change Button Style", {}, false, {}});
    static const std::array<QByteArray, 8> kStyleNames = [] {
        std::array<QByteArray, 8> names;
        for (int i = 0; i < 8; ++i)
            names[size_t(i)] = "mnuStyle" + QByteArray::number(i + 1);
        return names;
    }();
    static const std::array<QByteArray, 8> kStyleCaptions = [] {
        std::array<QByteArray, 8> captions;
        for (int i = 0; i < 8; ++i)
            captions[size_t(i)] = "Style " + QByteArray::number(i + 1);
        return captions;
    }();
    // Each action captures the surface number, not the style number: "Style 5" passes 1 to
    // SetButtonSurface.
    for (int i = 0; i < 8; ++i)
        items.push_back({kStyleNames[size_t(i)].constData(), kStyleCaptions[size_t(i)].constData(), "mnuStyle", false,
                         [surface = kSurfaces[size_t(i)]](ButtonMenuHost& h) {
                             SetButtonSurface(h.button, h.Key("Style"), surface);
                         }});
    if (table.applyToAll) {
        items.push_back({"mnuBreak4", "-", {}, false, {}});
        items.push_back({"mnuApplyButtonSettingsToAll", "Apply This Button's Settings To All Similar Buttons", nullptr,
                         false, [](ButtonMenuHost& h) { h.applyToAll = true; }});
    }
    return items;
}

// Finds the form's host or builds it on the first call. The items come from the table of that
// first call; later calls return the same menu, whatever table they pass.
ButtonMenuHost* HostOf(QWidget* form, const ButtonMenuTable& table)
{
    // Direct children only, so that a host belonging to a form nested inside this one is not taken
    // for its own.
    if (auto* host = form->findChild<ButtonMenuHost*>(QStringLiteral("lookButtonMenuHost"), Qt::FindDirectChildrenOnly))
        return host;
    auto* host = new ButtonMenuHost(form);
    host->table = &table;
    host->menu = new QMenu(QStringLiteral("ButtonLabels"), form);
    host->menu->setObjectName(table.menuName);
    QHash<QString, QMenu*> submenus;
    for (ItemDef& item : Items(table)) {
        // An unknown parent name falls back to the top menu, which is also where an item listed
        // before its submenu would land.
        QMenu* parent = item.parent.isEmpty() ? host->menu : submenus.value(item.parent, host->menu);
        QAction* action = nullptr;
        // Tested before `act`, since separators have no function either and would otherwise become
        // submenus.
        if (item.caption == QLatin1String("-")) {
            action = parent->addSeparator();
        } else if (!item.act) {
            QMenu* sub = parent->addMenu(item.caption);
            sub->setObjectName(item.name + QStringLiteral("Menu"));
            submenus.insert(item.name, sub);
            // The submenu's own action gets the item's name below, so hiding that action by name
            // hides the whole submenu; the QMenu has the name with "Menu" added.
            action = sub->menuAction();
        } else {
            action = parent->addAction(item.caption);
            // With the host as context the connection ends when the host is destroyed. The button
            // is checked on each trigger because it may be gone or not yet set.
            QObject::connect(action, &QAction::triggered, host, [host, act = std::move(item.act)] {
                if (host->button)
                    act(*host);
            });
        }
        action->setObjectName(item.name);
    }
    return host;
}

// With an empty key the button shows the new caption but nothing is written to the active skin.
void StoreCaption(QAbstractButton* button, const QString& captionKey, const QString& caption)
{
    abmSetCaption(button, caption);
    button->setText(caption);
    if (!captionKey.isEmpty())
        WriteSkinSetting(gstrActiveSkin, captionKey, caption);
    button->update();
}

// Opens the look menu of the buttons it watches.
class LookMenuOpener : public QObject {
public:
    // The table is kept by reference and must outlive the form, which owns this object.
    LookMenuOpener(QWidget* form, const ButtonMenuTable& table) : QObject(form), m_table(table) {}
    void Watch(QAbstractButton* button, const ButtonRef& ref)
    {
        // A button watched twice keeps the ref given last.
        m_refs.insert(button, ref);
        button->installEventFilter(this);
    }

protected:
    // Returning true keeps the right press from the button itself; every other event goes on to it
    // unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !gblnShowMenus)
            return false;
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const auto it = m_refs.constFind(button);
        if (!button || it == m_refs.constEnd())
            return false;
        // Stays empty for a picture button or one without a caption, which later hides the caption
        // item.
        const QString captionKey =
            it->caption && !it->picture ? LookKey(button, m_table.keyRule) + QStringLiteral("Caption") : QString();
        ShowButtonLookMenu(m_table, button, captionKey, it->picture);
        return true;
    }

private:
    const ButtonMenuTable& m_table;
    QHash<QAbstractButton*, ButtonRef> m_refs;
};

} // namespace

// Watches the buttons that exist at the time of the call; those created later get no menu from it.
// Buttons in `alsoFrom` open the menu too.
void AttachLookMenus(QWidget* form, const ButtonMenuTable& table)
{
    if (!form)
        return;
    auto* opener = new LookMenuOpener(form, table);
    for (const LookGroup& group : table.groups) {
        const QList<ButtonRef> refs = group.buttons + group.alsoFrom;
        for (QAbstractButton* button : GroupButtons(form, LookGroup{refs})) {
            // GroupButtons returns buttons without the ref that found them, so the ref, with its
            // caption and picture flags, is looked up again.
            for (const ButtonRef& ref : refs) {
                if (IsRef(ref, button))
                    opener->Watch(button, ref);
            }
        }
    }
}

// Zero stands for a style outside 1 to 8, as it does in SurfaceStyle for a surface not in the
// table.
int StyleSurface(int style)
{
    return style >= 1 && style <= 8 ? kSurfaces[size_t(style - 1)] : 0;
}

int SurfaceStyle(int surface)
{
    for (int i = 0; i < 8; ++i) {
        if (kSurfaces[size_t(i)] == surface)
            return i + 1;
    }
    return 0;
}

QString LookKey(const QWidget* button, KeyRule rule)
{
    if (!button)
        return {};
    return rule == KeyRule::NameOnly ? button->objectName() : ButtonKeyPrefix(button);
}

// ShowButtonLookMenu hides text items by this list, so a new text item in Items must be named here
// too. The separators are included so that no stray lines remain; Low and High need no entry, as
// they vanish with their submenu.
const QStringList& TextItemNames()
{
    static const QStringList names{
        QStringLiteral("mnuEditButtonText"),  QStringLiteral("mnuButtonFont"),         QStringLiteral("mnuTextColor"),
        QStringLiteral("mnuTextColorMouseOver"), QStringLiteral("mnuTextColorPressed"), QStringLiteral("mnuTextShadowColor"),
        QStringLiteral("mnuShadowDepth"),     QStringLiteral("mnuBreak1"),             QStringLiteral("mnuBreak2"),
        QStringLiteral("mnuBreak2a"),         QStringLiteral("mnuBreak3")};
    return names;
}

// The nearest enclosing screen, the widget itself included; outside any screen, its window.
QWidget* LookFormOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<ScreenBase*>(w))
            return w;
    }
    return widget ? widget->window() : nullptr;
}

// Follows the order of the refs, with at most one button for each; a ref that matches nothing is
// skipped.
QList<QAbstractButton*> GroupButtons(QWidget* form, const LookGroup& group)
{
    QList<QAbstractButton*> out;
    if (!form)
        return out;
    const QList<QAbstractButton*> all = form->findChildren<QAbstractButton*>();
    for (const ButtonRef& ref : group.buttons) {
        for (QAbstractButton* b : all) {
            if (b->objectName() != ref.name)
                continue;
            const bool member = IsControlArray(b);
            // A negative index asks for a button outside any control array, any other for the
            // array member with that very index.
            if ((ref.index < 0 && !member) || (ref.index >= 0 && member && b->property("Index").toInt() == ref.index)) {
                out << b;
                break;
            }
        }
    }
    return out;
}

// The first group in table order wins when a button is in several.
const LookGroup* GroupOf(const ButtonMenuTable& table, const QWidget* button)
{
    if (!button)
        return nullptr;
    for (const LookGroup& group : table.groups) {
        const auto holds = [button](const ButtonRef& ref) { return IsRef(ref, button); };
        if (std::any_of(group.buttons.begin(), group.buttons.end(), holds) ||
            std::any_of(group.alsoFrom.begin(), group.alsoFrom.end(), holds))
            return &group;
    }
    return nullptr;
}

// Copies go to `buttons` alone: one from `alsoFrom` can be the source but receives nothing. The
// source is not left out when it is in the group itself.
void ApplyToGroup(QWidget* form, const ButtonMenuTable& table, QAbstractButton* source, const LookGroup& group)
{
    if (!form || !source)
        return;
    DbTransaction transaction(Db::Skins);
    for (QAbstractButton* target : GroupButtons(form, group)) {
        CopyButtonSkin(source, target, form);
        if (table.afterCopy)
            table.afterCopy(target);
    }
    transaction.Commit();
    form->update();
}

// Builds the menu if the form has none yet, so an action can be fetched before the first right
// click. Null when the menu has no item of that name.
QAction* ButtonLookAction(QWidget* form, const ButtonMenuTable& table, const QString& name)
{
    QMenu* menu = ButtonLookMenuOf(form, table);
    return menu ? menu->findChild<QAction*>(name) : nullptr;
}

// Gives a button only while the menu is being shown for it, and never creates the host.
QAbstractButton* ButtonLookMenuButton(QWidget* form)
{
    auto* host = form ? form->findChild<ButtonMenuHost*>(QStringLiteral("lookButtonMenuHost"), Qt::FindDirectChildrenOnly)
                      : nullptr;
    return host ? host->button.data() : nullptr;
}

QMenu* ButtonLookMenuOf(QWidget* form, const ButtonMenuTable& table)
{
    return form ? HostOf(form, table)->menu : nullptr;
}

void ShowButtonLookMenu(const ButtonMenuTable& table, QAbstractButton* button, const QString& captionKey,
                        bool pictureOnly)
{
    QWidget* form = LookFormOf(button);
    if (!form)
        return;
    ButtonMenuHost* host = HostOf(form, table);
    host->table = &table;
    // The host is reused, so answers from an earlier showing must go before the menu runs again.
    host->newCaption.clear();
    host->applyToAll = false;
    host->button = button;
    QString caption = abmGetCaption(button);
    host->currentCaption = StripControlChars(FormatCaption(caption));
    for (QAction* action : host->menu->findChildren<QAction*>()) {
        if (TextItemNames().contains(action->objectName()))
            action->setVisible(!pictureOnly);
    }
    // Without a place to store it a caption cannot be edited.
    for (const char* name : {"mnuEditButtonText", "mnuBreak1"}) {
        // Runs after the loop above and overrides it for these two names, so the picture test has
        // to be repeated here.
        if (auto* action = host->menu->findChild<QAction*>(QLatin1String(name)))
            action->setVisible(!pictureOnly && !captionKey.isEmpty());
    }
    const LookGroup* group = GroupOf(table, button);
    // A button in no group still gets the leading items.
    const bool leading = !group || group->leading;
    for (const LeadingItem& lead : table.leading) {
        if (auto* action = host->menu->findChild<QAction*>(lead.name))
            action->setVisible(leading);
    }
    if (auto* action = host->menu->findChild<QAction*>(QStringLiteral("mnuBreak0")))
        action->setVisible(leading);
    RunLookMenu(host->menu);
    // The button may have been destroyed while the menu was open. The plain `button` pointer used
    // below is valid only because of this check.
    if (!host->button)
        return;
    if (!host->newCaption.isEmpty())
        StoreCaption(button, captionKey, host->newCaption);
    if (host->applyToAll) {
        if (const LookGroup* group = GroupOf(table, button))
            ApplyToGroup(form, table, button, *group);
    }
    // From here ButtonLookMenuButton gives null again, and a triggered action does nothing until
    // the next showing.
    host->button = nullptr;
}

} // namespace looks
