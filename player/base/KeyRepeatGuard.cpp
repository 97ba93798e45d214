/*
 * Delays key releases in a buffer with room for one. eventFilter passes key events from the window
 * system to Press and Release, which share m_held and m_receiver. A held release is either
 * discarded by its matching press or delivered by Flush, which the timer, the next release or a
 * different press sets off.
 */
#include "player/base/KeyRepeatGuard.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// The paired press reaches the program with its release; this is ample.
constexpr int kHoldMilliseconds = 60;

std::unique_ptr<QKeyEvent> CopyOf(const QKeyEvent& event)
{
    auto copy = std::make_unique<QKeyEvent>(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                                            event.nativeVirtualKey(), event.nativeModifiers(), event.text(),
                                            event.isAutoRepeat(), event.count());
    // The constructor takes no time stamp, and Press needs it to recognise the pair.
    copy->setTimestamp(event.timestamp());
    return copy;
}

} // namespace

KeyRepeatGuard::KeyRepeatGuard(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kHoldMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &KeyRepeatGuard::Flush);
}

KeyRepeatGuard::~KeyRepeatGuard() = default;

bool KeyRepeatGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Events sent by sendEvent are not spontaneous, so a release delivered by Flush passes here
    // instead of being held again.
    if (!event->spontaneous())
        return false;
    if (event->type() == QEvent::KeyPress)
        Press(static_cast<const QKeyEvent&>(*event));
    else if (event->type() == QEvent::KeyRelease)
        return Release(watched, static_cast<const QKeyEvent&>(*event));
    return false;
}

bool KeyRepeatGuard::Release(QObject* receiver, const QKeyEvent& event)
{
    if (event.isAutoRepeat())
        return false; // already known for a repeat; the screens drop it
    // There is one slot only, so an earlier release is delivered before this one takes its place,
    // which keeps their order.
    Flush();
    m_receiver = receiver;
    m_held = CopyOf(event);
    m_timer.start();
    return true;
}

void KeyRepeatGuard::Press(const QKeyEvent& event)
{
    if (!m_held)
        return;
    // Only the release is dropped; eventFilter still lets the press through.
    if (event.key() == m_held->key() && event.timestamp() == m_held->timestamp()) {
        m_timer.stop();
        m_held.reset();
        return;
    }
    Flush(); // another key: the held release goes first
}

void KeyRepeatGuard::Flush()
{
    m_timer.stop();
    // Emptied before sending, so that a handler that comes back into the guard finds nothing held.
    // A receiver destroyed meanwhile reads as null, and the release is dropped.
    const std::unique_ptr<QKeyEvent> held = std::move(m_held);
    if (held && m_receiver)
        QCoreApplication::sendEvent(m_receiver, held.get());
}

namespace {
KeyRepeatGuard* gInstalledGuard = nullptr;
}

void InstallKeyRepeatGuard()
{
    if (gInstalledGuard || !QCoreApplication::instance())
        return;
    gInstalledGuard = new KeyRepeatGuard(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(gInstalledGuard);
}

bool KeyRepeatGuardInstalled()
{
    return gInstalledGuard != nullptr;
}
