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
constexpr int kTail = 10;      // height of the balloon's tail
constexpr int kIconSize = 16;
constexpr int kMaxTextWidth = 320;

QStyle::StandardPixmap IconPixmap(int icon)
{
    switch (icon) {
    case 2: return QStyle::SP_MessageBoxWarning;
    case 3: return QStyle::SP_MessageBoxCritical;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

QFont TitleFont(const QFont& base)
{
    QFont font = base;
    font.setBold(true);
    return font;
}

} // namespace

// --- BalloonTipWindow -------------------------------------------------------

BalloonTipWindow::BalloonTipWindow(bool balloon, bool centred)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), m_balloon(balloon), m_centred(centred)
{
    setObjectName(QStringLiteral("velmoraBalloonTip"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    Relayout();
}

void BalloonTipWindow::setTitle(int icon, const QString& title)
{
    m_icon = icon;
    m_title = title;
    Relayout();
}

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

QColor BalloonTipWindow::Back() const
{
    return m_backColour ? FromWinColor(*m_backColour) : QApplication::palette().color(QPalette::ToolTipBase);
}

QColor BalloonTipWindow::Fore() const
{
    return m_textColour ? FromWinColor(*m_textColour) : QApplication::palette().color(QPalette::ToolTipText);
}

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
    height += 2 * kPadding + (m_balloon ? kTail : 0);
    resize(std::max(width, 40), std::max(height, 24));
    update();
}

void BalloonTipWindow::showFor(QWidget* control, const QPoint& pointerGlobal)
{
    if (!control)
        return;
    const QRect area(control->mapToGlobal(QPoint(0, 0)), control->size());
    QPoint anchor = m_centred ? QPoint(area.center().x(), area.bottom() + 1) : pointerGlobal + QPoint(0, 16);
    QPoint topLeft(anchor.x() - (m_centred ? width() / 2 : 16), anchor.y());
    if (const QScreen* screen = control->screen()) {
        const QRect available = screen->availableGeometry();
        topLeft.setX(std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() - width())));
        topLeft.setY(std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() - height())));
    }
    m_tailX = std::clamp(anchor.x() - topLeft.x(), kTail + 4, std::max(kTail + 4, width() - kTail - 4));
    move(topLeft);
    show();
    raise();
}

void BalloonTipWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int top = m_balloon ? kTail : 0;
    const QRectF body = QRectF(rect()).adjusted(0.5, top + 0.5, -0.5, -0.5);
    QPainterPath path;
    if (m_balloon) {
        path.addRoundedRect(body, 8, 8);
        QPainterPath tail;
        tail.moveTo(m_tailX - kTail / 2.0, top + 1);
        tail.lineTo(m_tailX, 0.5);
        tail.lineTo(m_tailX + kTail / 2.0, top + 1);
        tail.closeSubpath();
        path = path.united(tail);
    } else {
        path.addRect(body);
    }
    p.setPen(QPen(Fore(), 1));
    p.setBrush(Back());
    p.drawPath(path);

    int y = top + kPadding;
    int x = kPadding;
    if (!m_title.isEmpty() || m_icon != 0) {
        const QFontMetrics head(TitleFont(font()));
        const int line = std::max(kIconSize, head.height());
        if (m_icon != 0) {
            style()->standardIcon(IconPixmap(m_icon)).paint(&p, QRect(x, y + (line - kIconSize) / 2, kIconSize, kIconSize));
            x += kIconSize + 6;
        }
        p.setFont(TitleFont(font()));
        p.setPen(Fore());
        p.drawText(QRect(x, y, width() - x - kPadding, line), Qt::AlignVCenter | Qt::AlignLeft, m_title);
        y += line + 4;
    }
    p.setFont(font());
    p.setPen(Fore());
    p.drawText(QRect(kPadding, y, width() - 2 * kPadding, height() - y - kPadding), Qt::TextWordWrap, m_text);
}

// --- cToolTip ---------------------------------------------------------------

cToolTip::cToolTip(QObject* parent) : QObject(parent)
{
    m_delayTimer.setSingleShot(true);
    m_visibleTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &cToolTip::ShowNow);
    connect(&m_visibleTimer, &QTimer::timeout, this, &cToolTip::Hide);
}

cToolTip::~cToolTip() { Destroy(); }

void cToolTip::Create(QWidget* ParentHwnd)
{
    Destroy();
    m_parent = ParentHwnd;
    auto* tip = new BalloonTipWindow(m_style == 1, m_centered);
    tip->setText(m_tipText);
    if (!m_title.isEmpty() || m_icon != 0)
        tip->setTitle(m_icon, m_title);
    if (m_foreColor != 0)
        tip->setTextColour(m_foreColor);
    if (m_backColor != 0)
        tip->setBackColour(m_backColor);
    m_visibleTimer.setInterval(std::max(0, m_visibleTime));
    m_delayTimer.setInterval(std::max(0, m_delayTime));
    m_tip = tip;
    if (m_parent) {
        m_parent->setAttribute(Qt::WA_Hover);
        m_parent->installEventFilter(this);
    }
}

void cToolTip::setIcon(int value)
{
    m_icon = value;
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
    m_tip->showFor(m_parent, QCursor::pos());
    m_visibleTimer.start();
}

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
    return QObject::eventFilter(watched, event);
}

void ShowBalloonTip(QWidget* control, int x, int y, const QString& text, const QString& title, int index)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (index == glngLastToolTipIndex || !gobjToolTip)
        return;
    glngLastToolTipIndex = index;
    gobjToolTip->setTitle(title);
    gobjToolTip->setTipText(text);
    gobjToolTip->Create(control);
}
