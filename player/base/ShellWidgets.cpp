/*
 * Implements a panel that paints a picture over a back colour, a label that turns mouse events
 * into signals, and a helper that makes skinned buttons. The panel's setters only store their
 * value and request a repaint; the drawing happens in paintEvent.
 */
#include "player/base/ShellWidgets.h"

#include "platform/ButtonImages.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

bool PictureBox::loadPicture(const QString& path)
{
    const QImage loaded = LoadSkinImage(path);
    if (loaded.isNull())
        return false;
    setPicture(QPixmap::fromImage(loaded));
    return true;
}

void PictureBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void PictureBox::setBackColor(qint64 winColor)
{
    back_ = FromWinColor(winColor);
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Until a colour is set, back_ is invalid and nothing is filled, so whatever lies behind the
    // panel shows through.
    if (back_.isValid())
        painter.fillRect(rect(), back_);
    if (!picture_.isNull())
        painter.drawPixmap(0, 0, picture_);
}

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button());
    // Accepting the press makes this label the receiver of the matching release and keeps the
    // event from the parent.
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(event->button());
    // Qt delivers the release here even when the pointer has left the label, so the position
    // decides: dragging off before letting go gives released without clicked.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

SkinnedButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips)
{
    auto* button = new SkinnedButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // Clicking the button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
