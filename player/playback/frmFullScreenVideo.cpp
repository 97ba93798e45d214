#include "player/playback/frmFullScreenVideo.h"

#include "platform/SkinnedButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {
QPointer<frmFullScreenVideo> g_window;
}

frmFullScreenVideo::frmFullScreenVideo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFullScreenVideo"));
}

void frmFullScreenVideo::PlaceForFullScreenButton() {}
void frmFullScreenVideo::PlaceOnSecondMonitor() {}
bool frmFullScreenVideo::InFullScreenPlacement() const { return x() == 0; }
void frmFullScreenVideo::cmdClose_Click() {}
void frmFullScreenVideo::picVideo_Click() {}
void frmFullScreenVideo::keyReleaseEvent(QKeyEvent* event) { QWidget::keyReleaseEvent(event); }
void frmFullScreenVideo::mouseMoveEvent(QMouseEvent* event) { QWidget::mouseMoveEvent(event); }
bool frmFullScreenVideo::eventFilter(QObject* watched, QEvent* event) { return QWidget::eventFilter(watched, event); }

frmFullScreenVideo* FullScreenVideo()
{
    if (!g_window)
        g_window = new frmFullScreenVideo;
    return g_window;
}

bool FullScreenVideoVisible()
{
    return g_window && g_window->isVisible();
}

void UnloadFullScreenVideo()
{
    delete g_window.data();
}
