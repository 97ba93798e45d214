/*
 * Shows a tip window for a control after the pointer has rested on it, and hides it again after a
 * set time. cToolTip keeps the settings and two timers; Create turns the settings into a new
 * BalloonTipWindow and watches the control through an event filter. Pointer events start the delay
 * timer, its end calls ShowNow, and showFor places the window and picks the side for its tail.
 * Leaving, pressing or the second timer hides it. ShowBalloonTip and ForgetBalloonTip drive one
 * shared cToolTip, with the last index as the sign that nothing has changed.
 */
#include "common/cToolTip.h"

#include "platform/WinColor.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int kPadding = 8;
// Also the width of the tail where it meets the body, and the room added to the window's width
// when the tail is at a side.
constexpr int kTail = 10;      // height of the balloon's tail
constexpr int kIconSize = 16;
// Limits the wrapped text only; a long title is not wrapped and can make the window wider.
constexpr int kMaxTextWidth = 320;

// The painter asks only for icons other than 0, so the default stands for 1 and any unknown
// number.
QStyle::StandardPixmap IconPixmap(int icon)
{
    switch (icon) {
    case 2: return QStyle::SP_MessageBoxWarning;
    case 3: return QStyle::SP_MessageBoxCritical;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

// Used for measuring in Relayout and for drawing in paintEvent. Both need the same bold font, or
// the title would not fit the room kept for it.
QFont TitleFont(const QFont& base)
{
    QFont font = base;
    font.setBold(true);
    return font;
}

} // namespace

// --- BalloonTipWindow -------------------------------------------------------

BalloonTipWindow::BalloonTipWindow(bool balloon, bool centred)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput)
    , m_balloon(balloon)
    , m_centred(centred)
{
    setObjectName(QStringLiteral("velmoraBalloonTip"));
    // Names the window for accessibility tools and window lists.
    setWindowTitle(QStringLiteral("Velmora Tip"));
    // Shaped by a mask, not by transparency: a bare X server without a
    // compositor draws transparent corners black. Touches pass through to
    // the control underneath.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Gives the window a valid size and mask even before it has a text.
    Relayout();
}

void BalloonTipWindow::setTitle(int icon, const QString& title)
{
    m_icon = icon;
    m_title = title;
    Relayout();
}

// New text changes the size, so the layout is redone; the colour setters below only need a
// repaint.
void BalloonTipWindow::setText(const QString& text)
{
    m_text = text;
    Relayout();
}

void BalloonTipWindow::setTextColour(qint64 winColour)
{
    m_textColour = winColour;
    update();
}

void BalloonTipWindow::setBackColour(qint64 winColour)
{
    m_backColour = winColour;
    update();
}

// A colour that was set wins, black (0) included; without one the application's palette decides at
// each paint.
QColor BalloonTipWindow::Back() const
{
    return m_backColour ? FromWinColor(*m_backColour) : QApplication::palette().color(QPalette::ToolTipBase);
}

QColor BalloonTipWindow::Fore() const
{
    return m_textColour ? FromWinColor(*m_textColour) : QApplication::palette().color(QPalette::ToolTipText);
}

// Computes size and mask from text, title, icon and tail side. A text measuring 100 by 14 without
// title or icon gives a balloon of 116 by 40 with the tail on top (14 + 16 + 10), and 126 by 30
// with it at a side.
void BalloonTipWindow::Relayout()
{
    const QFontMetrics body(font());
    const QFontMetrics head(TitleFont(font()));
    const QRect textRect = body.boundingRect(QRect(0, 0, kMaxTextWidth, 10000), Qt::TextWordWrap, m_text);
    int width = textRect.width();
    int height = textRect.height();
    if (!m_title.isEmpty() || m_icon != 0) {
        const int titleWidth = (m_icon != 0 ? kIconSize + 6 : 0) + head.horizontalAdvance(m_title);
        width = std::max(width, titleWidth);
        height += std::max(kIconSize, head.height()) + 4;
    }
    width += 2 * kPadding;
    height += 2 * kPadding;
    if (m_balloon && m_tail == Tail::Top)
        height += kTail;
    else if (m_balloon)
        width += kTail;
    resize(std::max(width, 40), std::max(height, 24));
    // Must follow resize(), because Outline() and Body() are derived from the window's current
    // rectangle.
    setMask(QRegion(Outline().toFillPolygon().toPolygon()).united(QRegion(Body().adjusted(1, 1, -1, -1))));
    update();
}

// The window without the strip kept for the tail; text and icon are laid out inside it. A tip that
// is no balloon has no such strip.
QRect BalloonTipWindow::Body() const
{
    if (!m_balloon)
        return rect();
    switch (m_tail) {
    case Tail::Left: return rect().adjusted(kTail, 0, 0, 0);
    case Tail::Right: return rect().adjusted(0, 0, -kTail, 0);
    case Tail::Top: break;
    }
    return rect().adjusted(0, kTail, 0, 0);
}

QPainterPath BalloonTipWindow::Outline() const
{
    // Moved in by half a pixel so that the one-pixel pen runs through pixel centres and stays
    // inside the window.
    const QRectF body = QRectF(Body()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    if (!m_balloon) {
        path.addRect(body);
        return path;
    }
    path.addRoundedRect(body, 8, 8);
    QPainterPath tail;
    const double half = kTail / 2.0;
    switch (m_tail) {
    case Tail::Top:
        // The tail's base lies one pixel inside the body, so the union below joins the two shapes
        // without a line between them. m_tailAt is the tip's position along that side, in window
        // coordinates.
        tail.moveTo(m_tailAt - half, body.top() + 1);
        tail.lineTo(m_tailAt, 0.5);
        tail.lineTo(m_tailAt + half, body.top() + 1);
        break;
    case Tail::Left:
        tail.moveTo(body.left() + 1, m_tailAt - half);
        tail.lineTo(0.5, m_tailAt);
        tail.lineTo(body.left() + 1, m_tailAt + half);
        break;
    case Tail::Right:
        tail.moveTo(body.right() - 1, m_tailAt - half);
        tail.lineTo(width() - 0.5, m_tailAt);
        tail.lineTo(body.right() - 1, m_tailAt + half);
        break;
    }
    tail.closeSubpath();
    return path.united(tail);
}

// Works in global coordinates. The tail side has to be settled first, since it changes the size,
// and the size is needed for the position.
void BalloonTipWindow::showFor(QWidget* control, const QPoint& pointerGlobal)
{
    if (!control)
        return;
    const QRect area(control->mapToGlobal(QPoint(0, 0)), control->size());
    const QScreen* screen = control->screen();
    // Without a screen, an area reaching 4000 pixels up and left of the control stands in, so the
    // clamping below still has limits.
    const QRect available = screen ? screen->availableGeometry() : QRect(area.topLeft() - QPoint(4000, 4000), QSize(8000, 8000));
    // std::clamp needs low <= high. When the tip is larger than the screen, high falls below low
    // and is raised to it, so the left or top edge stays in view.
    const auto clampTo = [](int value, int low, int high) { return std::clamp(value, low, std::max(low, high)); };

    // Beside the control (on the side with room) unless the tip is centred.
    Tail tail = Tail::Top;
    if (!m_centred && m_balloon) {
        // A trial layout with a side tail, so that width() includes it; left and right tails give
        // the same width.
        m_tail = Tail::Right;
        Relayout();
        // The left of the control is tried first. With the control at 300, a tip 200 wide and a
        // screen starting at 0, 300 - 200 >= 0 holds and the tail goes on the tip's right. If
        // neither side has room, the tip goes below the pointer.
        if (area.left() - width() >= available.left())
            tail = Tail::Right;
        else if (area.right() + 1 + width() <= available.right() + 1)
            tail = Tail::Left;
    }
    m_tail = tail;
    Relayout();

    QPoint topLeft;
    if (tail == Tail::Top) {
        const QPoint anchor = m_centred ? QPoint(area.center().x(), area.bottom() + 1) : pointerGlobal + QPoint(0, 16);
        topLeft = QPoint(anchor.x() - (m_centred ? width() / 2 : 16), anchor.y());
        topLeft.setX(clampTo(topLeft.x(), available.left(), available.right() - width()));
        topLeft.setY(clampTo(topLeft.y(), available.top(), available.bottom() - height()));
        // Keeps the tail on the pointer when the screen edge moves the tip. For a tip 100 wide and
        // a pointer at 500, the left edge is 484 and the tail sits at 16; if the edge is pushed
        // back to 419, the tail moves to 81. The limits, here 14 and 86, keep it off the corners.
        m_tailAt = std::clamp(anchor.x() - topLeft.x(), kTail + 4, std::max(kTail + 4, width() - kTail - 4));
    } else {
        // The pointer may have left the control by now, so its height is held within the control
        // and the tail still points at it.
        const int y = std::clamp(pointerGlobal.y(), area.top(), area.bottom());
        topLeft = QPoint(tail == Tail::Right ? area.left() - width() : area.right() + 1,
                         clampTo(y - height() / 2, available.top(), available.bottom() - height()));
        // The inner maximum matters for low tips: at a height of 24 the upper limit would be 10,
        // below the lower limit of 14.
        m_tailAt = std::clamp(y - topLeft.y(), kTail + 4, std::max(kTail + 4, height() - kTail - 4));
    }
    // The size is final already, but the mask contains the tail, whose position was only just set.
    Relayout();
    move(topLeft);
    show();
    raise();
}

// Repeats the measures of Relayout: the padding, 6 pixels after the icon and 4 below the title
// row. A change to one must be made in the other.
void BalloonTipWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Behind the outline's soft edge, inside the mask: the tip's own colour.
    p.fillRect(rect(), Back());
    p.setPen(QPen(Fore(), 1));
    p.setBrush(Back());
    p.drawPath(Outline());

    const QRect body = Body();
    int y = body.top() + kPadding;
    int x = body.left() + kPadding;
    if (!m_title.isEmpty() || m_icon != 0) {
        const QFontMetrics head(TitleFont(font()));
        const int line = std::max(kIconSize, head.height());
        if (m_icon != 0) {
            // Centres the icon in the title row: in a row 20 high it starts 2 pixels down.
            style()->standardIcon(IconPixmap(m_icon)).paint(&p, QRect(x, y + (line - kIconSize) / 2, kIconSize, kIconSize));
            x += kIconSize + 6;
        }
        p.setFont(TitleFont(font()));
        p.setPen(Fore());
        p.drawText(QRect(x, y, body.right() - x - kPadding, line), Qt::AlignVCenter | Qt::AlignLeft, m_title);
        y += line + 4;
    }
    p.setFont(font());
    p.setPen(Fore());
    p.drawText(QRect(body.left() + kPadding, y, body.width() - 2 * kPadding, body.bottom() - y - kPadding), Qt::TextWordWrap,
               m_text);
}

// --- cToolTip ---------------------------------------------------------------

cToolTip::cToolTip(QObject* parent) : QObject(parent)
{
    m_delayTimer.setSingleShot(true);
    m_visibleTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &cToolTip::ShowNow);
    connect(&m_visibleTimer, &QTimer::timeout, this, &cToolTip::Hide);
}

// The tip window has no parent widget that would delete it, so it is removed here.
cToolTip::~cToolTip() { Destroy(); }

// Builds the window but does not show it; that waits for a pointer event on the control. The style
// and centring are fixed when the window is made, so a change to them takes effect at the next
// call.
void cToolTip::Create(QWidget* ParentHwnd)
{
    // Detaches from the former control and deletes its window first. The settings live in this
    // object's members and carry over to the new one.
    Destroy();
    m_parent = ParentHwnd;
    auto* tip = new BalloonTipWindow(m_style == 1, m_centered);
    tip->setText(m_tipText);
    if (!m_title.isEmpty() || m_icon != 0)
        tip->setTitle(m_icon, m_title);
    // Here 0 means "not set" and leaves the palette's colour in place.
    if (m_foreColor != 0)
        tip->setTextColour(m_foreColor);
    if (m_backColor != 0)
        tip->setBackColour(m_backColor);
    m_visibleTimer.setInterval(std::max(0, m_visibleTime));
    m_delayTimer.setInterval(std::max(0, m_delayTime));
    m_tip = tip;
    if (m_parent) {
        // Makes Qt send hover events to the control, so pointer moves arrive even without mouse
        // tracking.
        m_parent->setAttribute(Qt::WA_Hover);
        m_parent->installEventFilter(this);
    }
}

void cToolTip::setIcon(int value)
{
    m_icon = value;
    // A live window is updated only when title and icon are both set; otherwise the new value
    // waits for the next Create. setTitle keeps the same rule.
    if (m_tip && !m_title.isEmpty() && value != 0)
        m_tip->setTitle(value, m_title);
}

void cToolTip::setForeColor(qint64 value)
{
    m_foreColor = value;
    if (m_tip)
        m_tip->setTextColour(value);
}

void cToolTip::setTitle(const QString& value)
{
    m_title = value;
    if (m_tip && !value.isEmpty() && m_icon != 0)
        m_tip->setTitle(m_icon, value);
}

void cToolTip::setBackColor(qint64 value)
{
    m_backColor = value;
    if (m_tip)
        m_tip->setBackColour(value);
}

void cToolTip::setTipText(const QString& value)
{
    m_tipText = value;
    if (m_tip)
        m_tip->setText(value);
}

// Can be called repeatedly, as deleting a null pointer does nothing. The timers stop first, so no
// pending delay fires for a window that is gone.
void cToolTip::Destroy()
{
    m_delayTimer.stop();
    m_visibleTimer.stop();
    if (m_parent)
        m_parent->removeEventFilter(this);
    delete m_tip.data();
    m_tip = nullptr;
}

void cToolTip::ShowNow()
{
    if (!m_tip || !m_parent)
        return;
    // Uses the pointer's position at the end of the delay, not where it entered the control.
    m_tip->showFor(m_parent, QCursor::pos());
    m_visibleTimer.start();
}

// Stopping the delay as well means that a pointer leaving early never sees the tip.
void cToolTip::Hide()
{
    m_delayTimer.stop();
    m_visibleTimer.stop();
    if (m_tip)
        m_tip->hide();
}

bool cToolTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_parent && m_tip) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::HoverEnter:
        case QEvent::MouseMove:
        case QEvent::HoverMove:
            // Further moves do not restart a running delay, so it counts from the first event.
            // Once the visible time is over, the next move starts it again.
            if (!m_tip->isVisible() && !m_delayTimer.isActive())
                m_delayTimer.start();
            break;
        case QEvent::Leave:
        case QEvent::HoverLeave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            Hide();
            break;
        default: break;
        }
    }
    // The events are only watched; the control still receives them.
    return QObject::eventFilter(watched, event);
}

void ShowBalloonTip(QWidget* control, int x, int y, const QString& text, const QString& title, int index)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    // The same index returns at once, even with a different text, so repeated calls during pointer
    // moves do not rebuild the tip and restart its delay.
    if (index == glngLastToolTipIndex || !gobjToolTip)
        return;
    glngLastToolTipIndex = index;
    gobjToolTip->setTitle(title);
    gobjToolTip->setTipText(text);
    // Comes last because it builds the new window from the title and text stored just before.
    gobjToolTip->Create(control);
}

void ForgetBalloonTip(QWidget* control)
{
    // A tip that already belongs to another control is left alone.
    if (!gobjToolTip || !control || gobjToolTip->parentControl() != control)
        return;
    gobjToolTip->Destroy();
    // Lets the next ShowBalloonTip build a tip again for the index used last, unless that index is
    // 0.
    glngLastToolTipIndex = 0;
}
