#pragma once
// When a now-playing screen draws a new song's cover: at once while the
// screen is in view; out of view, once the event loop runs, so that a
// song's start (and its name in the main window's bar) does not wait for
// pictures nobody sees yet.
#include <QTimer>
#include <QWidget>

#include <utility>

template <class Draw>
void DrawCoverWhenSeen(QWidget* screen, Draw draw)
{
    if (screen->isVisible())
        draw();
    else
        QTimer::singleShot(0, screen, std::move(draw));
}
