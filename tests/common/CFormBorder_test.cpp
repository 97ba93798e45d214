// The window frame: system-menu item rules, attaching, frame properties and
// dragging by the client area.
#include "common/CFormBorder.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Returns the id as the item stores it, which differs from the id asked for once the item is
// greyed; -1 when there is no such item.
int ItemId(const SystemMenu& menu, int id)
{
    const int at = menu.FindItem(id);
    return at < 0 ? -1 : menu.items()[at].id;
}

void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint global)
{
    const QPointF local = w->mapFromGlobal(global);
    // A move carries no button of its own but reports the left one as held, as in a real drag; a
    // release reports none held.
    QMouseEvent e(type, local, local, global, button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton | button),
                  Qt::NoModifier);
    // Delivers the event directly and returns after it is handled, so the caller can check the
    // result at once.
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(SystemMenu, GreyAndEnableRoundTripAndRemoval)
{
    SystemMenu menu = SystemMenu::Standard();
    menu.EnableItem(SC_MAXIMIZE, false);
    // Greying clears the mask bits in the stored id, yet the item is still found under its usual
    // id; enabling must bring the full id back.
    EXPECT_EQ(ItemId(menu, SC_MAXIMIZE), SC_MAXIMIZE & ~kDisabledIdMask);
    EXPECT_FALSE(menu.IsEnabled(SC_MAXIMIZE));
    menu.EnableItem(SC_MAXIMIZE, true);
    EXPECT_EQ(ItemId(menu, SC_MAXIMIZE), SC_MAXIMIZE);
    EXPECT_TRUE(menu.IsEnabled(SC_MAXIMIZE));

    const auto before = menu.items().size();
    menu.EnableItem(12345, false); // not in the menu: nothing changes
    EXPECT_EQ(menu.items().size(), before);

    menu.RemoveItem(SC_CLOSE); // the separator above Close goes too
    // Two entries fewer: Close and its separator.
    EXPECT_EQ(menu.items().size(), before - 2);
    for (const auto& item : menu.items())
        EXPECT_FALSE(item.separator());

    menu.RemoveItem(SC_MOVE);
    EXPECT_EQ(menu.FindItem(SC_MOVE), -1);
    EXPECT_TRUE(menu.IsEnabled(SC_MOVE)); // no Move item reads as moveable
}

TEST(CFormBorder, AttachingKeepsReferencesForOtherObjects)
{
    // Declared first and so destroyed last: the widgets go away while the border still exists.
    CFormBorder border;
    QWidget form;
    QMainWindow host;
    border.setClient(&form);
    EXPECT_EQ(border.Client(), &form);
    EXPECT_NE(border.hwnd(), 0);
    border.setClient(&host);
    EXPECT_EQ(border.Client(), &host);

    QWidget child(&form);
    QObject plain;
    // A widget with a parent, an object that is no widget and null are all refused as frames. The
    // handle drops to 0 each time, but Client() keeps the last window accepted.
    for (QObject* other : {static_cast<QObject*>(&child), &plain, static_cast<QObject*>(nullptr)}) {
        border.setClient(other);
        EXPECT_EQ(border.hwnd(), 0);
        EXPECT_EQ(border.Client(), &host);
    }
}

TEST(CFormBorder, FramePropertiesReadBackAndGreyTheMenu)
{
    QWidget window;
    window.resize(200, 150);
    window.show();
    CFormBorder border;
    border.setClient(&window);
    EXPECT_TRUE(border.Titlebar());
    EXPECT_TRUE(border.ControlBox());
    EXPECT_TRUE(border.Sizeable());
    EXPECT_TRUE(border.ShowInTaskbar());
    EXPECT_TRUE(border.Moveable());

    // The player's full-screen frame.
    border.setSizeable(false);
    border.setMaxButton(false);
    border.setMinButton(false);
    border.setControlBox(false);
    border.setTitlebar(false);
    EXPECT_FALSE(border.Sizeable());
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(border.MaxButton());
    EXPECT_FALSE(border.MinButton());
    EXPECT_FALSE(border.ControlBox());
    EXPECT_FALSE(border.Titlebar());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.isVisible()); // the frame change puts the window back
    // The system menu must follow the frame: with no maximize button and a fixed border, both
    // commands are greyed.
    EXPECT_FALSE(border.sysMenu().IsEnabled(SC_MAXIMIZE));
    EXPECT_FALSE(border.sysMenu().IsEnabled(SC_SIZE));

    // ControlBox and MinButton stay off, so these three properties must read back as true without
    // them.
    border.setMaxButton(true);
    border.setSizeable(true);
    border.setTitlebar(true);
    EXPECT_TRUE(border.MaxButton());
    EXPECT_TRUE(border.Sizeable());
    EXPECT_TRUE(border.Titlebar());
    EXPECT_EQ(ItemId(border.sysMenu(), SC_MAXIMIZE), SC_MAXIMIZE);

    // Each setter is paired with its getter. The loop flips every property from whatever it holds
    // and then puts it back, so it depends on no default and leaves the window as it was for the
    // checks that follow.
    for (auto [set, get] : std::vector<std::pair<void (CFormBorder::*)(bool), bool (CFormBorder::*)() const>>{
             {&CFormBorder::setTopMost, &CFormBorder::TopMost},
             {&CFormBorder::setWhatsThisButton, &CFormBorder::WhatsThisButton},
             {&CFormBorder::setToolWindow, &CFormBorder::ToolWindow},
             {&CFormBorder::setShowInTaskbar, &CFormBorder::ShowInTaskbar},
             {&CFormBorder::setMoveable, &CFormBorder::Moveable}}) {
        const bool initial = (border.*get)();
        (border.*set)(!initial);
        EXPECT_EQ((border.*get)(), !initial);
        (border.*set)(initial);
        EXPECT_EQ((border.*get)(), initial);
    }
    border.setToolWindow(true);
    EXPECT_EQ(window.windowType(), Qt::Tool);
    border.setToolWindow(false);
    EXPECT_EQ(window.windowType(), Qt::Window);

    // Taking the item out of the menu is enough to make MaxButton read false; a missing Move item,
    // by contrast, reads as enabled.
    border.RemoveMenuItem(SC_MAXIMIZE);
    EXPECT_FALSE(border.MaxButton());
    EXPECT_EQ(border.sysMenu().FindItem(SC_MAXIMIZE), -1);
}

TEST(CFormBorder, DragsByTheClientAreaAndOpensTheSystemMenu)
{
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    window.show();
    CFormBorder border;
    border.setClient(&window);

    // Kept as a global point, because a local one would shift with the window during the drag.
    const QPoint start = window.mapToGlobal(QPoint(20, 20));
    const QPoint before = window.pos();
    SendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, start);
    SendMouse(&window, QEvent::MouseMove, Qt::NoButton, start + QPoint(30, 20));
    SendMouse(&window, QEvent::MouseButtonRelease, Qt::LeftButton, start + QPoint(30, 20));
    EXPECT_EQ(window.pos(), before); // AutoDrag is off at creation

    border.setAutoDrag(true);
    SendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, start);
    SendMouse(&window, QEvent::MouseMove, Qt::NoButton, start + QPoint(30, 20));
    SendMouse(&window, QEvent::MouseButtonRelease, Qt::LeftButton, start + QPoint(30, 20));
    // The window moves by exactly the pointer's path: a press at (120, 120) and a move to (150,
    // 140) carry it 30 right and 20 down.
    EXPECT_EQ(window.pos(), before + QPoint(30, 20));

    // With AutoSysMenu still off, a right-button release must open nothing.
    SendMouse(&window, QEvent::MouseButtonRelease, Qt::RightButton, start);
    EXPECT_EQ(border.lastSysMenuPopup(), nullptr);
    border.setAutoSysMenu(true);
    border.EnableMenuItem(SC_MOVE, false);
    SendMouse(&window, QEvent::MouseButtonRelease, Qt::RightButton, start);
    QMenu* menu = border.lastSysMenuPopup();
    ASSERT_NE(menu, nullptr);
    // The popup is open although control is back in the test, so showing it does not block the
    // event handler.
    EXPECT_TRUE(menu->isVisible());
    int enabled = 0;
    // Starts as true, so the test also fails when no Move entry is found.
    bool moveEnabled = true;
    for (QAction* a : menu->actions()) {
        // Separators are left out of the count because an action that is a separator can be
        // enabled too.
        enabled += a->isEnabled() && !a->isSeparator();
        // The action carries the stored id, so the greyed Move has to be looked up with the mask
        // bits cleared.
        if (a->data().toInt() == (SC_MOVE & ~kDisabledIdMask))
            moveEnabled = a->isEnabled();
    }
    EXPECT_EQ(enabled, 5);
    EXPECT_FALSE(moveEnabled);
    menu->close();
}
