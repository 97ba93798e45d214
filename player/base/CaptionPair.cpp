/*
 * Writes one plain text to a caption and its shadow, and shows or hides groups of widgets.
 */
#include "player/base/CaptionPair.h"

#include "platform/LabelFit.h"

// The replacement runs left to right without rescanning: "A && B" gives "A & B", "&&&&" gives
// "&&", and a lone "&" stays.
QString PlainCaption(const QString& text)
{
    // Captions carry "&" doubled; a plain-text label shows it once.
    return QString(text).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void SetCaptionPair(QLabel* label, QLabel* shadow, const QString& text)
{
    const QString shown = PlainCaption(text);
    if (label)
        label->setText(shown);
    if (shadow)
        shadow->setText(shown);
}

void FitCaptionPair(QLabel* label, QLabel* shadow, const QString& text)
{
    FitLabelText(label, PlainCaption(text), shadow);
}

void SetShown(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* widget : widgets) {
        if (widget)
            widget->setVisible(visible);
    }
}
