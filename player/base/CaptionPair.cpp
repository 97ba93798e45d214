#include "player/base/CaptionPair.h"

void SetCaptionPair(QLabel* label, QLabel* shadow, const QString& text)
{
    // Captions carry "&" doubled; a plain-text label shows it once.
    const QString shown = QString(text).replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (label)
        label->setText(shown);
    if (shadow)
        shadow->setText(shown);
}

void SetShown(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* widget : widgets) {
        if (widget)
            widget->setVisible(visible);
    }
}
