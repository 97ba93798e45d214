/*
 * Takes the program folder's lock and settles which role this start has: normally it listens on a
 * channel for later starts, while a start that finds the lock held asks the running player forward
 * and makes no channel.
 */
#include "player/startup/SingleStart.h"

#include "common/ErrorReport.h"
#include "player/shell/frmMain.h"

#include <QApplication>
#include <QWidget>

SingleStart::SingleStart(const QString& programFolder) : m_lock(programFolder)
{
    if (m_lock.state() == PlayerInstanceLock::State::HeldByAnother) {
        // Set before the request is tried, so HandedOver() is true even when the running player
        // could not be reached.
        m_handedOver = true;
        if (!AskRunningPlayerForward(programFolder))
            ShowErrorMessage({.message = QStringLiteral("Velmora is already running."),
                              .icon = MessageIcon::Information,
                              .title = QStringLiteral("Velmora"),
                              .fatal = false});
        return;
    }
    // A folder that cannot hold the lock (read-only) still runs its player.
    m_channel = std::make_unique<PlayerForwardChannel>(programFolder);
    QObject::connect(m_channel.get(), &PlayerForwardChannel::forwardRequested, m_channel.get(),
                     [] { BringPlayerForward(); });
}

// Members go in reverse order of declaration: the channel is destroyed before the lock.
SingleStart::~SingleStart() = default;

void BringPlayerForward()
{
    QWidget* window = MainWindowIfExists();
    if (!window)
        window = QApplication::activeWindow();
    if (window) {
        // Clears only the minimized flag, so a maximized or full-screen window comes back as it
        // was.
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->raise();
        window->activateWindow();
    }
    // An open question stays on top of the window it belongs to.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}
