/*
 * Watches the mouse events of the whole application with one event filter and a single-shot timer.
 * A left press on a widget starts the timer, and moving too far or letting go stops it. If it runs
 * out, Fire sends the widget a right press and release. m_fired then stays set until the left
 * button comes up, and that release is swallowed.
 */
#include "player/looks/LongPress.h"

#include "common/PlayerSettings.h"
#include "player/looks/LooksState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace looks {
namespace {

// Compared with the horizontal plus the vertical distance: 6 and 6 pixels still count as held, 7
// and 6 cancel the long press.
constexpr int kSlopPixels = 12; // a finger that moves further is dragging

class LongPressFilter : public QObject {
public:
    explicit LongPressFilter(QObject* parent) : QObject(parent)
    {
        setObjectName(QStringLiteral("lookLongPress"));
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { Fire(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A press ignored by a child reaches its parent too: keep the first.
            if (gblnTouchscreen && mouse->button() == Qt::LeftButton && !m_timer.isActive() && !m_fired &&
                watched->isWidgetType() && !m_synthesizing) {
                // The isWidgetType test makes this cast valid; the filter also sees events of
                // objects that are not widgets, such as native windows.
                m_target = static_cast<QWidget*>(watched);
                m_local = mouse->position();
                m_global = mouse->globalPosition();
                m_timer.start(gintLongPressMs);
            }
            return false;
        }
        case QEvent::MouseMove:
            if (m_timer.isActive() &&
                (static_cast<QMouseEvent*>(event)->globalPosition() - m_global).manhattanLength() > kSlopPixels)
                m_timer.stop();
            return false;
        case QEvent::MouseButtonRelease:
            // Other buttons pass through, so the right release sent by Fire cannot end the long
            // press.
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            m_timer.stop();
            if (m_fired) {
                m_fired = false;
                if (auto* button = qobject_cast<QAbstractButton*>(m_target.data()))
                    button->setDown(false);
                m_target = nullptr;
                return true; // the long press was the right click, not a click
            }
            return false;
        default:
            return false;
        }
    }

private:
    void Fire()
    {
        // The widget may have been destroyed during the wait. m_fired then stays false and the
        // coming release passes as usual.
        if (!m_target)
            return;
        // Set before any event is sent: if the handler runs a menu with its own event loop, the
        // left release can arrive before sendEvent returns.
        m_fired = true;
        // A QAbstractButton clicks on release only while it is down, so raising it also prevents
        // the click.
        if (auto* button = qobject_cast<QAbstractButton*>(m_target.data()))
            button->setDown(false);
        m_synthesizing = true;
        QMouseEvent press(QEvent::MouseButtonPress, m_local, m_local, m_global, Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(m_target, &press);
        // Null when the press handler destroyed the widget, or when the left release arrived
        // meanwhile and cleared the target.
        if (m_target) {
            QMouseEvent release(QEvent::MouseButtonRelease, m_local, m_local, m_global, Qt::RightButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(m_target, &release);
        }
        m_synthesizing = false;
    }

    QTimer m_timer;
    QPointer<QWidget> m_target;
    QPointF m_local;
    QPointF m_global;
    bool m_fired = false;
    bool m_synthesizing = false;
};

} // namespace

void InstallLongPress(QCoreApplication* application)
{
    // The filter's object name shows that it is already installed; a second one would run its own
    // timer and send a second right click.
    if (!application || application->findChild<QObject*>(QStringLiteral("lookLongPress"), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new LongPressFilter(application));
}

} // namespace looks
