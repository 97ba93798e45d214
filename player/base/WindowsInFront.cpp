#include "player/base/WindowsInFront.h"

#include <QApplication>
#include <QWidget>

void HideWindowsInFront()
{
    static const QStringList kept{QStringLiteral("mdiHost"), QStringLiteral("frmFullScreenVideo"),
                                  QStringLiteral("frmVelmora"), QStringLiteral("frmSplash")};
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || kept.contains(window->objectName()))
            continue;
        // A widget shown inside a scene (the main window's scaled canvas)
        // is part of its window, not a window of its own.
        if (window->graphicsProxyWidget())
            continue;
        // Menus and tool tips close themselves.
        if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        window->hide();
    }
}
