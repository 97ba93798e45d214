/*
 * Shows the latest frame of a clsMusic by asking for it at paint time, so several frameChanged
 * signals before a repaint cost one drawing.
 */
#include "platform/VideoWidget.h"

#include "platform/clsMusic.h"

#include <QPainter>

VideoWidget::VideoWidget(const clsMusic* source, QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent must cover the whole widget, with black
    // when there is no frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSource(source);
}

void VideoWidget::setSource(const clsMusic* source)
{
    disconnect(m_connection);
    m_source = source;
    if (source)
        m_connection = connect(source, &clsMusic::frameChanged, this, qOverload<>(&QWidget::update));
    update();
}

void VideoWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage frame = m_source ? m_source->CurrentFrame() : QImage();
    if (frame.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), frame);
}
