/*
 * Changes a window's title bar, buttons, task bar presence, sizing and system menu at run time,
 * and can drag it by its client area. setClient picks the window and installs an event filter on
 * it, which starts drags and opens the menu. Border setters go through ChangeFlags, which rewrites
 * the window flags and shows the window again if needed. Menu state and remembered settings are
 * kept on the window itself, as a child object and dynamic properties, so they last as long as the
 * window does.
 */
#include "common/CFormBorder.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

namespace {

// Names of dynamic properties set on the window. An unset one means that nothing has been recorded
// yet, and readers then fall back to the window's own state.
const char* const kShowInTaskbarProperty = "velmoraShowInTaskbar";
const char* const kToolWindowProperty = "velmoraToolWindow";
const char* const kBaseTypeProperty = "velmoraBaseWindowType";
const char* const kMinimumSizeProperty = "velmoraMinimumSize";
const char* const kMaximumSizeProperty = "velmoraMaximumSize";

// The system menu lives with its window, as a hidden child object.
class SystemMenuHolder : public QObject {
public:
    explicit SystemMenuHolder(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("velmoraSystemMenu")); }
    SystemMenu menu = SystemMenu::Standard();
};

// The decorations assumed for a window whose flags were never customized. Plain windows get
// minimize and maximize buttons; dialogs, tools and other types do not.
Qt::WindowFlags DefaultHints(Qt::WindowType type)
{
    if (type == Qt::Window)
        return Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
               | Qt::WindowCloseButtonHint;
    return Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

} // namespace

// --- SystemMenu -------------------------------------------------------------

SystemMenu SystemMenu::Standard()
{
    SystemMenu menu;
    menu.items_ = {{SC_RESTORE, true, QStringLiteral("&Restore")},   {SC_MOVE, true, QStringLiteral("&Move")},
                   {SC_SIZE, true, QStringLiteral("&Size")},         {SC_MINIMIZE, true, QStringLiteral("Mi&nimize")},
                   {SC_MAXIMIZE, true, QStringLiteral("Ma&ximize")}, {0, true, QString()},
                   {SC_CLOSE, true, QStringLiteral("&Close")}};
    return menu;
}

// Finds an item by its exact id or by that id with the kDisabledIdMask bits cleared, the form
// EnableItem gives a disabled item. A caller can thus keep using the normal id in both states.
// Returns -1 if there is none.
int SystemMenu::FindItem(int id) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].separator() && (items_[i].id == id || items_[i].id == (id & ~kDisabledIdMask)))
            return int(i);
    return -1;
}

void SystemMenu::EnableItem(int id, bool enabled)
{
    const int at = FindItem(id);
    if (at < 0)
        return;
    items_[at].enabled = enabled;
    // A disabled item carries the masked id; enabling it writes the caller's full id back.
    items_[at].id = enabled ? id : (id & ~kDisabledIdMask);
}

bool SystemMenu::IsEnabled(int id) const
{
    const int at = FindItem(id);
    // A removed item counts as enabled, so Moveable() stays true once Move is gone from the menu.
    return at < 0 || items_[at].enabled;
}

void SystemMenu::RemoveItem(int id)
{
    // Close takes the entry before it along, which in the standard menu is the separator. The item
    // itself is looked up again afterwards, since the erase invalidates iterators.
    if (id == SC_CLOSE) {
        const auto close = std::find_if(items_.begin(), items_.end(), [](const Item& i) { return i.id == SC_CLOSE; });
        if (close != items_.end() && close != items_.begin())
            items_.erase(close - 1);
    }
    const auto exact = std::find_if(items_.begin(), items_.end(), [id](const Item& i) { return i.id == id; });
    if (exact != items_.end())
        items_.erase(exact);
}

// --- CFormBorder ------------------------------------------------------------

CFormBorder::CFormBorder(QObject* parent) : QObject(parent) {}

CFormBorder::~CFormBorder()
{
    if (m_Client)
        m_Client->removeEventFilter(this);
    if (m_MdiClient)
        m_MdiClient->removeEventFilter(this);
    delete m_popup.data();
}

QWidget* CFormBorder::Client() const
{
    if (m_Client)
        return m_Client;
    return m_MdiClient;
}

void CFormBorder::setClient(QObject* form)
{
    // Cleared before the checks, so null, a non-widget or a child widget leaves no window and the
    // setters then do nothing.
    m_window = nullptr;
    auto* widget = qobject_cast<QWidget*>(form);
    if (!widget || !widget->isWindow())
        return;
    if (m_Client)
        m_Client->removeEventFilter(this);
    if (m_MdiClient)
        m_MdiClient->removeEventFilter(this);
    // One of the two pointers holds the window and the other is null; Client() and eventFilter
    // accept either.
    if (auto* main = qobject_cast<QMainWindow*>(widget)) {
        m_Client = nullptr;
        m_MdiClient = main;
    } else {
        m_MdiClient = nullptr;
        m_Client = widget;
    }
    m_window = widget;
    widget->installEventFilter(this);
}

// winId() makes Qt create the native window if there is none yet, so this read can have a side
// effect.
qint64 CFormBorder::hwnd() const { return m_window ? qint64(m_window->winId()) : 0; }

// Returns the flags with the implied decorations spelled out. Without CustomizeWindowHint the
// type's defaults are added; with it the flags are taken literally, so a hint that was cleared
// stays cleared.
Qt::WindowFlags CFormBorder::EffectiveFlags() const
{
    if (!m_window)
        return {};
    Qt::WindowFlags flags = m_window->windowFlags();
    if (!(flags & Qt::CustomizeWindowHint))
        flags |= DefaultHints(m_window->windowType());
    return flags;
}

void CFormBorder::ChangeFlags(Qt::WindowFlags set, Qt::WindowFlags clear)
{
    if (!m_window)
        return;
    const Qt::WindowFlags before = m_window->windowFlags();
    Qt::WindowFlags flags = EffectiveFlags() | Qt::CustomizeWindowHint;
    // Clearing comes before setting, so a bit named in both ends up set. Taking the maximize
    // button from a plain window leaves its title, system menu, minimize and close hints.
    flags = (flags & ~clear) | set;
    if (flags == before)
        return;
    // Has to be read before setWindowFlags, which hides the window.
    const bool visible = m_window->isVisible();
    m_window->setWindowFlags(flags);
    // New flags take a window off the screen; put it back.
    if (visible)
        m_window->show();
    Redraw();
}

void CFormBorder::Redraw()
{
    if (m_window)
        m_window->update();
}

bool CFormBorder::ControlBox() const { return EffectiveFlags().testFlag(Qt::WindowSystemMenuHint); }

void CFormBorder::setControlBox(bool value)
{
    const Qt::WindowFlags bits = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    ChangeFlags(value ? bits : Qt::WindowFlags(), value ? Qt::WindowFlags() : bits);
}

bool CFormBorder::MaxButton() const { return EffectiveFlags().testFlag(Qt::WindowMaximizeButtonHint); }

void CFormBorder::setMaxButton(bool value)
{
    ChangeFlags(value ? Qt::WindowMaximizeButtonHint : Qt::WindowFlags(),
                value ? Qt::WindowFlags() : Qt::WindowMaximizeButtonHint);
    EnableMenuItem(SC_MAXIMIZE, value);
}

bool CFormBorder::MinButton() const { return EffectiveFlags().testFlag(Qt::WindowMinimizeButtonHint); }

void CFormBorder::setMinButton(bool value)
{
    ChangeFlags(value ? Qt::WindowMinimizeButtonHint : Qt::WindowFlags(),
                value ? Qt::WindowFlags() : Qt::WindowMinimizeButtonHint);
    EnableMenuItem(SC_MINIMIZE, value);
}

bool CFormBorder::Moveable() const
{
    const SystemMenu* menu = Menu();
    return !menu || menu->IsEnabled(SC_MOVE);
}

void CFormBorder::setMoveable(bool value) { EnableMenuItem(SC_MOVE, value); }

bool CFormBorder::Sizeable() const
{
    // A window whose smallest and largest sizes are equal cannot be resized; setFixedSize makes
    // them so.
    return m_window && m_window->minimumSize() != m_window->maximumSize();
}

void CFormBorder::setSizeable(bool value)
{
    EnableMenuItem(SC_SIZE, value);
    // Stopping when nothing changes protects the saved limits: a second call with false would
    // otherwise record the fixed size as the window's own limits. The menu item above is updated
    // regardless.
    if (!m_window || value == Sizeable())
        return;
    if (value) {
        const QVariant min = m_window->property(kMinimumSizeProperty);
        const QVariant max = m_window->property(kMaximumSizeProperty);
        // With no saved limits, as for a window that was fixed from the start, sizing is opened to
        // Qt's full range.
        m_window->setMinimumSize(min.isValid() ? min.toSize() : QSize(0, 0));
        m_window->setMaximumSize(max.isValid() ? max.toSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    } else {
        // Keep the window's own limits so that sizing comes back to them.
        m_window->setProperty(kMinimumSizeProperty, m_window->minimumSize());
        m_window->setProperty(kMaximumSizeProperty, m_window->maximumSize());
        m_window->setFixedSize(m_window->size());
    }
    Redraw();
}

bool CFormBorder::ShowInTaskbar() const
{
    if (!m_window)
        return false;
    const QVariant stored = m_window->property(kShowInTaskbarProperty);
    return stored.isValid() ? stored.toBool() : m_window->windowType() != Qt::Tool;
}

void CFormBorder::setShowInTaskbar(bool value)
{
    if (!m_window)
        return;
    // Must come before the type changes. Otherwise a window turned into a tool window just to
    // leave the task bar would also start to report ToolWindow() as true.
    FreezeWindowType();
    m_window->setProperty(kShowInTaskbarProperty, value);
    const bool visible = m_window->isVisible();
    m_window->setUpdatesEnabled(false);
    m_window->hide();
    ApplyWindowType();
    // showNormal also ends a minimized or maximized state, unlike the plain show in setToolWindow.
    if (visible)
        m_window->showNormal();
    m_window->setUpdatesEnabled(true);
}

bool CFormBorder::ToolWindow() const
{
    if (!m_window)
        return false;
    const QVariant stored = m_window->property(kToolWindowProperty);
    return stored.isValid() ? stored.toBool() : m_window->windowType() == Qt::Tool;
}

void CFormBorder::setToolWindow(bool value)
{
    if (!m_window)
        return;
    FreezeWindowType();
    m_window->setProperty(kToolWindowProperty, value);
    const bool visible = m_window->isVisible();
    ApplyWindowType();
    if (visible)
        m_window->show();
    Redraw();
}

// Both properties read the window's type until one is set; from then on
// each keeps its own value, so that one does not follow the other.
void CFormBorder::FreezeWindowType()
{
    const Qt::WindowType current = m_window->windowType();
    // The type to return to later. A window that starts as a tool window gets Qt::Window, since
    // its own type would leave nothing to go back to.
    if (!m_window->property(kBaseTypeProperty).isValid())
        m_window->setProperty(kBaseTypeProperty, int(current == Qt::Tool ? Qt::Window : current));
    if (!m_window->property(kShowInTaskbarProperty).isValid())
        m_window->setProperty(kShowInTaskbarProperty, ShowInTaskbar());
    if (!m_window->property(kToolWindowProperty).isValid())
        m_window->setProperty(kToolWindowProperty, ToolWindow());
}

// Utility windows stay out of the task bar; that is the one way to keep a
// window out of it, so both properties lead to the tool type.
void CFormBorder::ApplyWindowType()
{
    if (!m_window)
        return;
    const Qt::WindowType current = m_window->windowType();
    const auto base = Qt::WindowType(m_window->property(kBaseTypeProperty).toInt());
    // Either property alone is enough for the tool type. A window that began as Qt::Tool has both
    // recorded that way, so setToolWindow(false) leaves it a tool window until
    // setShowInTaskbar(true) follows.
    const bool tool = ToolWindow() || !ShowInTaskbar();
    const Qt::WindowType wanted = tool ? Qt::Tool : base;
    if (wanted == current)
        return;
    // Carries the present decorations over to the new type; with CustomizeWindowHint set, the new
    // type's defaults do not replace them.
    const Qt::WindowFlags hints = EffectiveFlags() & ~Qt::WindowType_Mask;
    m_window->setWindowFlags(hints | Qt::CustomizeWindowHint | wanted);
}

bool CFormBorder::Titlebar() const
{
    const Qt::WindowFlags flags = EffectiveFlags();
    return flags.testFlag(Qt::WindowTitleHint) && !flags.testFlag(Qt::FramelessWindowHint);
}

void CFormBorder::setTitlebar(bool value)
{
    // Both hints change together because Titlebar() needs the title hint present and the frameless
    // hint absent.
    if (value)
        ChangeFlags(Qt::WindowTitleHint, Qt::FramelessWindowHint);
    else
        ChangeFlags(Qt::FramelessWindowHint, Qt::WindowTitleHint);
}

bool CFormBorder::TopMost() const { return EffectiveFlags().testFlag(Qt::WindowStaysOnTopHint); }

void CFormBorder::setTopMost(bool value)
{
    ChangeFlags(value ? Qt::WindowStaysOnTopHint : Qt::WindowFlags(),
                value ? Qt::WindowFlags() : Qt::WindowStaysOnTopHint);
}

bool CFormBorder::WhatsThisButton() const { return EffectiveFlags().testFlag(Qt::WindowContextHelpButtonHint); }

void CFormBorder::setWhatsThisButton(bool value)
{
    ChangeFlags(value ? Qt::WindowContextHelpButtonHint : Qt::WindowFlags(),
                value ? Qt::WindowFlags() : Qt::WindowContextHelpButtonHint);
}

SystemMenu* CFormBorder::Menu() const
{
    if (!m_window)
        return nullptr;
    auto* holder = m_window->findChild<SystemMenuHolder*>(QStringLiteral("velmoraSystemMenu"),
                                                          Qt::FindDirectChildrenOnly);
    // Created on first use as a child of the window, so a later CFormBorder on the same window
    // finds the same menu with its changes.
    if (!holder)
        holder = new SystemMenuHolder(m_window);
    return &holder->menu;
}

SystemMenu CFormBorder::sysMenu() const
{
    const SystemMenu* menu = Menu();
    // Hands out a copy; changing it does not affect the window's menu.
    return menu ? *menu : SystemMenu();
}

void CFormBorder::EnableMenuItem(int MenuItem, bool Enabled)
{
    if (SystemMenu* menu = Menu())
        menu->EnableItem(MenuItem, Enabled);
}

void CFormBorder::RemoveMenuItem(int MenuItem)
{
    SystemMenu* menu = Menu();
    if (!menu)
        return;
    if (MenuItem == SC_MINIMIZE)
        setMinButton(false);
    else if (MenuItem == SC_MAXIMIZE)
        setMaxButton(false);
    // The button switched off greys its item; the item goes in either form.
    menu->RemoveItem(MenuItem);
    menu->RemoveItem(MenuItem & ~kDisabledIdMask);
}

void CFormBorder::ShowSysMenu(int x, int y)
{
    if (!m_window)
        return;
    // Keeps the low 16 bits as a signed number, so 65535 becomes -1, a position left of or above
    // the origin.
    const QPoint at{qint16(x), qint16(y)};
    delete m_popup.data();
    auto* popup = new QMenu(m_window);
    popup->setObjectName(QStringLiteral("velmoraSystemMenuPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    for (const SystemMenu::Item& item : Menu()->items()) {
        if (item.separator()) {
            popup->addSeparator();
            continue;
        }
        QAction* action = popup->addAction(item.text);
        action->setEnabled(item.enabled);
        action->setData(item.id);
        // Copied for the lambda, which runs after this loop, when the item reference is no longer
        // valid.
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { RunMenuCommand(id); });
    }
    m_popup = popup;
    // Returns at once; the choice arrives later through RunMenuCommand.
    popup->popup(at);
}

void CFormBorder::RunMenuCommand(int id)
{
    if (!m_window)
        return;
    // Null until the native window exists; Move and Size then do nothing.
    QWindow* handle = m_window->windowHandle();
    switch (id) {
    case SC_RESTORE: m_window->showNormal(); break;
    case SC_MOVE:
        if (handle)
            handle->startSystemMove();
        break;
    case SC_SIZE:
        if (handle)
            handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
        break;
    case SC_MINIMIZE: m_window->showMinimized(); break;
    case SC_MAXIMIZE: m_window->showMaximized(); break;
    case SC_CLOSE: m_window->close(); break;
    default: break;
    }
}

void CFormBorder::BeginDrag(const QPointF& globalPos)
{
    // The window manager moves the window as by its title bar; where it
    // cannot, the window follows the pointer itself.
    QWindow* handle = m_window->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    m_dragging = true;
    // The offset is taken from the frame because move() places the frame. With the pointer at
    // (500,300) and the frame at (450,280) it is (50,20), so a pointer at (510,305) puts the
    // window at (460,285).
    m_dragOffset = globalPos.toPoint() - m_window->frameGeometry().topLeft();
}

// Sees the events of the window itself; a press that a child widget accepts does not arrive here.
// Returning true keeps a handled event from the window.
bool CFormBorder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_Client && watched != m_MdiClient)
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_autoDrag && m_window == window) {
            // Another widget holding the mouse would keep receiving the moves, so its grab ends
            // before the drag starts.
            if (QWidget* grabber = QWidget::mouseGrabber())
                grabber->releaseMouse();
            BeginDrag(mouse->globalPosition());
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Set only when the window manager declined the move; otherwise moves and the left release
        // pass through to the window.
        if (m_dragging && (mouse->buttons() & Qt::LeftButton)) {
            window->move(mouse->globalPosition().toPoint() - m_dragOffset);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_dragging) {
            m_dragging = false;
            return true;
        }
        if (mouse->button() == Qt::RightButton && m_autoSysMenu) {
            const QPoint at = mouse->globalPosition().toPoint();
            ShowSysMenu(at.x(), at.y());
            return true;
        }
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
