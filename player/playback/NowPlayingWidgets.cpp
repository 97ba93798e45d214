/*
 * Writes to widgets that may be absent: null pointers are skipped, so callers need no checks of
 * their own.
 */
#include "player/playback/NowPlayingWidgets.h"

void SetCaptionPair(QLabel* label, QLabel* shadow, const QString& text)
{
    if (label)
        label->setText(text);
    if (shadow)
        shadow->setText(text);
}

void SetShown(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* widget : widgets) {
        if (widget)
            widget->setVisible(visible);
    }
}
