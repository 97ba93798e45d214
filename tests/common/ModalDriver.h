#pragma once
// Drives modal windows from inside their own event loop: the action runs on
// the first modal widget of the wanted type once it is up.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testsupport {

template <class T>
void WhenModal(std::function<void(T*)> action, int maxTicks = 5000)
{
    auto* timer = new QTimer;
    timer->setInterval(1);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, ticks, maxTicks] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(widget);
        } else if (++*ticks > maxTicks) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace testsupport
