/*
 * Builds, shows and removes a small stay-on-top window that tells the patron there are not enough
 * credits. ShowInsufficientCredits makes the window or reuses the one in gWindow, and the
 * constructor lays it out and starts the one-second timer. The last tick and a click both end in
 * Unload, which clears gWindow, hides the window and leaves its deletion to the event loop.
 */
#include "player/queue/frmInsufficientCredits.h"
#include "player/base/PlayerInput.h"

#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/ShellWidgets.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

// Becomes null by itself when the window is destroyed without Unload, as by a close with
// WA_DeleteOnClose, so it does not dangle.
QPointer<frmInsufficientCredits> gWindow;

constexpr int kTicksShown = 5;
constexpr int kTickMs = 1000;

const QString kNotEnough = QStringLiteral("You do not have enough credits to perform the selected operation.");

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text, double pointSize,
                  qint64 colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, FromWinColor(colour));
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// A coin above a slot: the window's picture.
QPixmap coinPicture(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = size.width();
    const int h = size.height();
    painter.setPen(QPen(QColor(120, 90, 0), 2));
    painter.setBrush(QColor(230, 185, 40));
    // Both sides of the ellipse come from the width, which keeps the coin round in a picture that
    // is not square. At 100 by 120 the coin covers 12 to 88 across and 6 to 82 down, and the slot
    // below starts at 98.4.
    painter.drawEllipse(QRectF(w * 0.12, h * 0.05, w * 0.76, w * 0.76));
    painter.setPen(QColor(120, 90, 0));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(int(w * 0.45));
    painter.setFont(font);
    painter.drawText(QRectF(w * 0.12, h * 0.05, w * 0.76, w * 0.76), Qt::AlignCenter, QStringLiteral("C"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawRoundedRect(QRectF(w * 0.1, h * 0.82, w * 0.8, h * 0.1), 3, 3);
    return picture;
}

} // namespace

frmInsufficientCredits::frmInsufficientCredits(QWidget* parent)
    : ScreenBase(parent, 0, 0, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmInsufficientCredits"));
    setWindowTitle(QStringLiteral("Not Enough Credits"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsToPixels(4680), TwipsToPixels(3195));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    Shape1 = new QWidget(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(TwipsRect(30, 30, 4635, 3150));
    Shape1->setStyleSheet(QStringLiteral("#Shape1 { border: 4px solid rgb(0,0,255); background: transparent; }"));
    // The border covers nearly the whole window, so it lets presses through to the window, where
    // mousePressEvent closes it.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(TwipsRect(240, 240, 855, 960));
    Image1->setScaledContents(true);
    Image1->setPixmap(coinPicture(Image1->size()));

    Label1 = makeLabel(this, "Label1", TwipsRect(1380, 300, 3075, 780), kNotEnough, 11.25, WinRgb(128, 0, 0));
    lblOperation = makeLabel(this, "lblOperation", TwipsRect(300, 1440, 4095, 1020), kNotEnough, 9, WinRgb(0, 0, 128));
    Label2 = makeLabel(this, "Label2", TwipsRect(180, 2760, 4275, 240),
                       QStringLiteral("Please purchase additional credits to continue."), 9, WinRgb(0, 0, 128));
    for (QWidget* clickable : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label1),
                               static_cast<QWidget*>(lblOperation), static_cast<QWidget*>(Label2)})
        clickable->installEventFilter(this);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    connect(Timer1, &QTimer::timeout, this, &frmInsufficientCredits::Timer1_Timer);
    Timer1->start();
}

void frmInsufficientCredits::Timer1_Timer()
{
    // The count is raised before the test, so ticks one to four only count and the fifth, about
    // five seconds after construction, closes the window.
    if (++m_ticks >= kTicksShown)
        Unload();
}

void frmInsufficientCredits::Unload()
{
    // The window lives on until the event loop deletes it, so a further call can still arrive;
    // only the first one does the work.
    if (m_unloading)
        return;
    m_unloading = true;
    Timer1->stop();
    // Unloaded, not hidden: the next refusal loads a fresh window.
    if (gWindow == this)
        gWindow = nullptr;
    // Unload runs inside the window's own timer or mouse handling, so a direct delete would
    // destroy the object while its code is still running.
    hide();
    deleteLater();
}

void frmInsufficientCredits::mousePressEvent(QMouseEvent*) { Unload(); }

bool frmInsufficientCredits::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        Unload();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

frmInsufficientCredits* InsufficientCreditsWindow() { return gWindow.data(); }

void ShowInsufficientCredits()
{
    // A window still on show is reused with its tick count as it stands, so a second refusal does
    // not lengthen its time.
    if (!gWindow)
        gWindow = new frmInsufficientCredits();
    // The constructor puts the full message in lblOperation as well; emptying it leaves that
    // message in Label1 only.
    gWindow->lblOperation->clear();
    gWindow->show();
    gWindow->raise();
}
