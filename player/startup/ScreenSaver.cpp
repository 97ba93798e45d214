/*
 * Shows a black full-screen window in which a framed picture drifts about, and decides what a
 * touch does while it is up or has just gone. A timer steps the frame's position ten times a
 * second within the screen size given in twips. A touch closes and destroys the window, whereas
 * HideScreenSaver keeps it for the next showing and arms WakeTouch, an application-wide filter
 * that swallows presses for a short time afterwards. Showing or closing the saver disarms that
 * filter again.
 */
#include "player/startup/ScreenSaver.h"

#include "common/PathHelpers.h"
#include "common/ProgramContext.h"
#include "platform/Twips.h"
#include "player/base/PlayerClock.h"
#include "player/startup/Inactivity.h"
#include "player/startup/KeyInput.h"
#include "player/startup/StartupState.h"
#include "player/startup/frmScreensaver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

QPointer<frmScreensaver>& Window()
{
    // The window deletes itself on closing, and QPointer then turns null by itself. That is how
    // ShowScreenSaver knows to build a new one and why the other functions test it before use.
    static QPointer<frmScreensaver> window;
    return window;
}

QWidget* BlackBand(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* band = new QWidget(parent);
    band->setObjectName(QString::fromLatin1(name));
    band->setGeometry(TwipsRect(left, top, width, height));
    // A plain child widget does not paint its palette's background unless this is set; without it
    // the band would be transparent and hide nothing.
    band->setAutoFillBackground(true);
    QPalette look = band->palette();
    look.setColor(QPalette::Window, Qt::black);
    band->setPalette(look);
    return band;
}

// The patron who sees the saver and reaches for the screen may touch it just
// after its timer put the page-turning covers in its place. Such a touch
// only wakes the player, as a touch on the saver does: it opens nothing
// under it.
constexpr qint64 kWakeTouchMilliseconds = 1000;

class WakeTouch final : public QObject {
public:
    using QObject::QObject;

    void Arm() { m_since = PlayerNow(); }
    void Disarm() { m_since = {}; }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!Armed()) {
                m_swallowing = false; // a touch of its own
                return false;
            }
            // The first press taken resets the idle counts here, because the event stops at this
            // filter and the screen beneath cannot report it.
            if (!m_swallowing) {
                m_swallowing = true;
                gintScreenSaverSeconds = 0;
                ResetInactivity(true);
            }
            return true;
        case QEvent::MouseButtonRelease:
            // The release of a press taken here, wherever it is delivered.
            if (!m_swallowing)
                return false;
            // Looks at m_swallowing and not at the time: a press 900 ms after hiding and its
            // release at 1300 ms are both taken, so no screen gets a release without its press.
            m_swallowing = false;
            return true;
        default:
            return false;
        }
    }

private:
    bool Armed() const
    {
        if (!m_since.isValid() || ScreenSaverVisible())
            return false;
        // Hidden 400 ms ago still wakes, 1001 ms ago does not. A clock set back gives a negative
        // span, which counts as not armed.
        const qint64 since = m_since.msecsTo(PlayerNow());
        return since >= 0 && since <= kWakeTouchMilliseconds;
    }

    QDateTime m_since;
    bool m_swallowing = false;
};

WakeTouch& TheWakeTouch()
{
    // Made and installed once, at first use, so the application object must exist by then. As its
    // parent, the application deletes it.
    static WakeTouch* touch = [] {
        auto* filter = new WakeTouch(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
        return filter;
    }();
    return *touch;
}

} // namespace

frmScreensaver::frmScreensaver(QWidget* parent) : ScreenBase(parent, 0, 0, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmScreensaver"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::black);
    setPalette(look);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        SetScreenTwips(PixelsToTwips(screen->geometry().width()), PixelsToTwips(screen->geometry().height()));

    picMain = new QWidget(this);
    picMain->setObjectName(QStringLiteral("picMain"));
    WebBrowser1 = new QLabel(picMain);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(TwipsRect(240, 240, 6975, 3555));
    WebBrowser1->setAlignment(Qt::AlignCenter);
    WebBrowser1->setScaledContents(true);
    // The bands are created after the picture and so lie above it, covering its edges. The picture
    // spans 240 to 7215 twips across, the left band ends at 555 and the right one starts at 6780,
    // which leaves 555 to 6780 visible.
    picTop = BlackBand(picMain, "picTop", -120, -120, 7575, 675);
    picLeft = BlackBand(picMain, "picLeft", -120, 120, 675, 3915);
    picBottom = BlackBand(picMain, "picBottom", -120, 3480, 7575, 675);
    picRight = BlackBand(picMain, "picRight", 6780, 60, 675, 3915);
    for (QWidget* part : {static_cast<QWidget*>(WebBrowser1), picMain, picTop, picLeft, picBottom, picRight})
        part->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmScreensaver::Timer1_Timer);
    Form_Load();
}

frmScreensaver::~frmScreensaver() = default;

void frmScreensaver::Form_Load()
{
    m_frame = ScreenSaverFrame{};
    picMain->setGeometry(TwipsRect(m_frame.left, m_frame.top, m_frame.width, m_frame.height));
    const QString picture = QualifyPath(ProgramFolder()) + QStringLiteral("Images/Screensaver1.gif");
    m_movie = new QMovie(picture, {}, this);
    // A missing or unreadable picture leaves the label empty; the timer still starts and the saver
    // stays black.
    if (m_movie->isValid()) {
        WebBrowser1->setMovie(m_movie);
        m_movie->start();
    }
    Timer1->start();
}

void frmScreensaver::SetScreenTwips(int width, int height)
{
    m_screenWidthTwips = width;
    m_screenHeightTwips = height;
}

void frmScreensaver::Timer1_Timer()
{
    StepScreenSaverFrame(m_frame, float(m_screenWidthTwips), float(m_screenHeightTwips));
    picMain->move(TwipsToPixels(m_frame.left), TwipsToPixels(m_frame.top));
}

void frmScreensaver::Close()
{
    gintScreenSaverSeconds = 0;
    close();
}

void frmScreensaver::Form_Click()
{
    ResetInactivity(true);
    Close();
}

void frmScreensaver::picMain_Click()
{
    Close();
}

void frmScreensaver::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Form_Click();
}

void frmScreensaver::closeEvent(QCloseEvent* event)
{
    // Someone closed the saver on purpose, so the next touch is meant for the screen and must not
    // be swallowed.
    TheWakeTouch().Disarm();
    ScreenBase::closeEvent(event);
}

bool frmScreensaver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        // The frame, its bands and the picture inside close it: a patron
        // cannot tell the picture from the saver, and every touch wakes.
        if (event->type() == QEvent::MouseButtonRelease)
            picMain_Click();
        // The press is swallowed too, and closing waits for the release. Closing at the press
        // would leave the release to whatever window lies beneath.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ShowScreenSaver()
{
    if (!Window())
        Window() = new frmScreensaver();
    // The screen the jukebox is on. Without a window manager nothing acts on
    // the full-screen request, so the window takes the screen's place itself
    // and the picture moves over all of it.
    const QWidget* jukebox = QApplication::activeWindow();
    // The active window tells which screen is in use. With none active, or when it is the saver
    // itself, the primary screen is taken.
    QScreen* screen = jukebox && jukebox != Window() ? jukebox->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect place = screen->geometry();
        Window()->SetScreenTwips(PixelsToTwips(place.width()), PixelsToTwips(place.height()));
        Window()->setGeometry(place);
    }
    TheWakeTouch().Disarm();
    Window()->showFullScreen();
    Window()->raise();
    Window()->activateWindow();
}

void HideScreenSaver()
{
    if (!ScreenSaverVisible())
        return;
    // Hidden, not closed: closing would delete the window and, through closeEvent, disarm the
    // filter that the next line arms.
    Window()->hide();
    TheWakeTouch().Arm();
}

void CloseScreenSaver()
{
    if (Window())
        Window()->close();
}

bool ScreenSaverVisible()
{
    return Window() && Window()->isVisible();
}

frmScreensaver* ScreenSaverWindow()
{
    return Window();
}
