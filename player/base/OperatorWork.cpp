#include "player/base/OperatorWork.h"

#include "common/frmErrorMessage.h"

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

namespace {

// A question that closes by itself is a patron's pop-up, not the operator's
// work: the idle switches go on under it.
bool ClosesByItself(const QWidget* window)
{
    return window && window->property(kClosesByItselfProperty).toBool();
}

} // namespace

bool OperatorWorkOpen()
{
    QWidget* modal = QApplication::activeModalWidget();
    if ((modal && !ClosesByItself(modal)) || QApplication::activePopupWidget())
        return true;
    // A drop-down list or a menu inside the main window's scaling scene is
    // no pop-up of the application's: it is a visible window of the pop-up
    // kind in the scene.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !ClosesByItself(window) &&
            (qobject_cast<QDialog*>(window) || window->windowType() == Qt::Popup))
            return true;
    for (const QPointer<QWidget>& screen : WorkScreens())
        if (screen && screen->isVisible())
            return true;
    return false;
}
