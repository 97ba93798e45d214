/*
 * Translates Qt's events into the Form_ calls that screens may override; the defaults pass them on
 * to the installed player rules, so an override that does not call the base keeps them from those
 * rules. Besides that it paints the background and holds at most one waiting fill, which
 * FillWhenShown stores and FillNow or the next show event uses up.
 */
#include "player/base/ScreenBase.h"

#include "platform/Twips.h"
#include "player/base/PlayerInput.h"
#include "player/base/KeyNames.h"
#include "skins/SkinPictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

ScreenBase::ScreenBase(QWidget* parent, int widthTwips, int heightTwips, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is down, and a plain pointer move would
    // not count as activity.
    setMouseTracking(true);
    // Both sizes must be positive; if either is 0, neither is applied.
    if (widthTwips > 0 && heightTwips > 0)
        SetSizeTwips(widthTwips, heightTwips);
}

void ScreenBase::SetBackground(const QPixmap& picture)
{
    m_background = picture;
    update();
}

bool ScreenBase::SetSkinBackground(const QString& baseName)
{
    const QPixmap picture = SkinPicture(baseName);
    if (picture.isNull())
        return false;
    SetBackground(picture);
    return true;
}

void ScreenBase::SetSizeTwips(int widthTwips, int heightTwips)
{
    resize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

void ScreenBase::RegisterSkinStep(SkinStep step, ScreenSkinRoutine routine)
{
    RegisterScreenSkin(step, std::move(routine));
}

void ScreenBase::FillWhenShown(std::function<void()> fill)
{
    // Stored even when the screen is visible, so FillNow is the one place that runs a fill and
    // empties the slot.
    m_waitingFill = std::move(fill);
    if (isVisible())
        FillNow();
}

void ScreenBase::FillNow()
{
    // Taken out first: the fill may show the screen, which asks again.
    if (const std::function<void()> fill = std::exchange(m_waitingFill, {}))
        fill();
}

void ScreenBase::showEvent(QShowEvent* event)
{
    // Comes on every show, but a fill runs once because FillNow has emptied the slot.
    FillNow();
    QWidget::showEvent(event);
}

void ScreenBase::Form_KeyUp(int keyCode, int shift)
{
    PlayerKeyUp(keyCode, shift);
}

void ScreenBase::Form_MouseMove()
{
    PlayerActivity(false);
}

void ScreenBase::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its release; the key rules count presses. The
    // release is taken here, so that a window around this one does not
    // count it again.
    if (!event->isAutoRepeat())
        Form_KeyUp(VirtualKeyOf(event), ShiftStateOf(event));
    // Repeats are accepted too; left unaccepted, they would go on to the parent widget.
    event->accept();
}

void ScreenBase::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove();
    QWidget::mouseMoveEvent(event);
}

void ScreenBase::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_background.isNull())
        return;
    QPainter painter(this);
    // Drawn at its own size, not scaled to the screen.
    painter.drawPixmap(0, 0, m_background);
}

int VirtualKeyOf(const QKeyEvent* event)
{
    return VirtualKeyFromEvent(*event);
}

int ShiftStateOf(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    // The values are separate bits, so combinations add up: Shift with Alt gives 1 + 4 = 5.
    return (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) | (mods & Qt::AltModifier ? 4 : 0);
}
