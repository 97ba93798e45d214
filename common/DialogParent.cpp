#include "common/DialogParent.h"

#include <QGraphicsProxyWidget>
#include <QMenu>
#include <QWidget>

QWidget* DialogParent(QWidget* widget)
{
    return widget && widget->window()->graphicsProxyWidget() ? nullptr : widget;
}

namespace {

// A window created as the child of a widget in a scene is put into the
// scene at once; the flag alone does not take it out again.
void LeaveScene(QWidget* window)
{
    if (QGraphicsProxyWidget* proxy = window->graphicsProxyWidget()) {
        proxy->setWidget(nullptr);
        delete proxy;
    }
    window->setWindowFlag(Qt::BypassGraphicsProxyWidget);
}

} // namespace

void MenuAsOwnWindow(QMenu* menu)
{
    if (!menu)
        return;
    LeaveScene(menu);
    for (QMenu* sub : menu->findChildren<QMenu*>())
        LeaveScene(sub);
}
