#include "player/base/OperatorWork.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace {

std::vector<QPointer<QWidget>>& WorkScreens()
{
    static std::vector<QPointer<QWidget>> screens;
    return screens;
}

} // namespace

void MarkOperatorWorkScreen(QWidget* screen)
{
    auto& screens = WorkScreens();
    std::erase_if(screens, [](const QPointer<QWidget>& s) { return s.isNull(); });
    screens.emplace_back(screen);
}

bool OperatorWorkOpen()
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    // A drop-down list or a menu inside the main window's scaling scene is
    // no pop-up of the application's: it is a visible window of the pop-up
    // kind in the scene.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && (qobject_cast<QDialog*>(window) || window->windowType() == Qt::Popup))
            return true;
    for (const QPointer<QWidget>& screen : WorkScreens())
        if (screen && screen->isVisible())
            return true;
    return false;
}
