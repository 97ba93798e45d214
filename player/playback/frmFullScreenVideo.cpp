/*
 * Builds the one borderless video window, places it in one of two ways and hides it again on a
 * touch. FullScreenVideo() creates it on the first call; the constructor lays out the picture and
 * the Close button before Form_Load, which hands both to the skin code. The placement called last
 * sets m_fullScreenButtonPlacement, and that decides later whether Close hides the window. Events
 * of the two controls pass through eventFilter first, which sends key releases to the window's own
 * handler.
 */
#include "player/playback/frmFullScreenVideo.h"

#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/ShellWidgets.h"
#include "player/base/PlayerInput.h"
#include "player/base/ScreenId.h"
#include "skins/SkinButton.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>

namespace {

// Turns null by itself when the window is deleted, so the next FullScreenVideo() call builds a new
// one instead of returning a dead pointer.
QPointer<frmFullScreenVideo> g_window;

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

void FillBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // A child widget does not paint its palette's window colour by default; without this the
    // picture box would not get its own black.
    widget->setAutoFillBackground(true);
}

} // namespace

frmFullScreenVideo::frmFullScreenVideo(QWidget* parent)
    : ScreenBase(parent, 0, 0, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmFullScreenVideo"));
    SetScreenId(this, ScreenId::FullScreenVideo);
    setWindowTitle(QStringLiteral("Form1"));
    setGeometry(0, 0, kWindowWidth, kWindowHeight);
    setFixedSize(kWindowWidth, kWindowHeight);
    // The system's menu-text colour: black on the kiosk's plain theme.
    FillBackground(this, QColor(Qt::black));

    picVideo = new QWidget(this);
    picVideo->setObjectName(QStringLiteral("picVideo"));
    picVideo->setGeometry(24, 24, 976, 720);
    FillBackground(picVideo, QColor(Qt::black));
    picVideo->setFocusPolicy(Qt::ClickFocus);
    picVideo->installEventFilter(this);

    cmdClose = new SkinnedButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // In twips, 15 to a pixel at 96 dpi: 11160 / 15 = 744, which is the lower edge of the picture
    // at 24 + 720.
    cmdClose->setGeometry(TwipsRect(14310, 11160, 1035, 345));
    cmdClose->installEventFilter(this);
    connect(cmdClose, &QAbstractButton::clicked, this, [this] { cmdClose_Click(); });

    setTabOrder(picVideo, cmdClose);
    Form_Load();
}

void frmFullScreenVideo::Form_Load()
{
    abmContainerSubclass(this);
    abmContainerSubclass(picVideo);
    SkinButton(picVideo, cmdClose, true, std::nullopt, 0, 1, 8, 0);
    picVideo->update();
}

void frmFullScreenVideo::PlaceForFullScreenButton()
{
    m_fullScreenButtonPlacement = true;
    move(0, 0);
    picVideo->setGeometry(24, 24, 976, 720);
}

void frmFullScreenVideo::PlaceOnSecondMonitor()
{
    m_fullScreenButtonPlacement = false;
    QList<QRect> screens;
    int primary = 0;
    // The list's size before a screen is appended is the index that screen gets, which is how the
    // primary's place is found.
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen())
            primary = int(screens.size());
        screens << screen->geometry();
    }
    move(VideoScreenOrigin(screens, primary));
    picVideo->setGeometry(0, 0, kWindowWidth, kWindowHeight);
}

// With screens at 0,0 and 1024,0 and primary index 0 the result is 1024,0. A single primary screen
// gives its own corner, and only an empty list reaches the final 0,0.
QPoint VideoScreenOrigin(const QList<QRect>& screens, int primaryIndex)
{
    for (int i = 0; i < screens.size(); ++i)
        if (i != primaryIndex)
            return screens[i].topLeft();
    if (primaryIndex >= 0 && primaryIndex < screens.size())
        return screens[primaryIndex].topLeft();
    return {0, 0};
}

void frmFullScreenVideo::cmdClose_Click()
{
    // On the second monitor the window stays: it shows every video song.
    if (InFullScreenPlacement())
        hide();
}

// Unlike Close, a touch on the picture hides the window in both placements.
void frmFullScreenVideo::picVideo_Click()
{
    hide();
}

bool frmFullScreenVideo::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees every key before its controls.
    if (event->type() == QEvent::KeyRelease && (watched == picVideo || watched == cmdClose)) {
        // Returning true keeps the release from the control itself, so Close does not see the
        // Space release on which a button normally clicks.
        keyReleaseEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    if (watched == picVideo) {
        // Showing the window must not hide it: only a touch on the picture
        // (which also gives it the focus) does.
        if (event->type() == QEvent::MouseButtonRelease) {
            picVideo_Click();
            return true;
        }
        // Focus that arrives for another reason, such as the window becoming active, leaves the
        // window showing.
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason) {
            hide();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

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
    // Deleting null does nothing, so this also works when the window was never created.
    delete g_window.data();
}
