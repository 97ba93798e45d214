#include "common/DialogParent.h"

#include <QGraphicsProxyWidget>
#include <QWidget>

QWidget* DialogParent(QWidget* widget)
{
    return widget && widget->window()->graphicsProxyWidget() ? nullptr : widget;
}
