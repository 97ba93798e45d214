#include "player/base/ClaimedKeys.h"

#include "player/base/KeyNames.h"
#include "player/base/PlayerInput.h"
#include "player/base/ScreenBase.h"

#include <QCoreApplication>
#include <QKeyEvent>

ClaimedKeys::ClaimedKeys(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("claimedKeys"));
}

bool ClaimedKeys::eventFilter(QObject* /*watched*/, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const int virtualKey = VirtualKeyFromEvent(key);
    const PlayerInput* input = InstalledPlayerInput();
    if (virtualKey == 0 || !input || !input->TakesKey(virtualKey))
        return false;
    // Under X11 a held key repeats as release-and-press pairs that Qt does
    // not always mark; on the real display the guard sorts them out first.
    const bool holdRepeats = event->spontaneous() && KeyRepeatGuardInstalled();
    if (type == QEvent::KeyPress) {
        if (holdRepeats)
            m_repeats.Press(key);
        return true;
    }
    if (key.isAutoRepeat())
        return true;
    if (holdRepeats) {
        // Comes back here unspontaneous once no paired press followed.
        m_repeats.Release(this, key);
        return true;
    }
    PlayerKeyUp(virtualKey, ShiftStateOf(&key));
    return true;
}

void InstallClaimedKeys()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application
        || application->findChild<QObject*>(QStringLiteral("claimedKeys"), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new ClaimedKeys(application));
}
