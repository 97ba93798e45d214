#pragma once
// The look editor's menus (player/looks) as the main window opens them on a
// right press (the screens above the look menus call them directly). The program's assembly
// registers the look menus (player/startup/PlayerAssembly.cpp); callers ask ScreenOf<LookMenus>() and
// open nothing without them.
#include <QString>

class QWidget;

class LookMenus {
public:
    virtual ~LookMenus() = default;
    // A navigation button of the main window (caption key, text items
    // hidden for a picture-only button).
    virtual void ShowNavButtonMenu(QWidget* button, const QString& captionKey, bool textHidden) = 0;
    // A top-bar button of the main window; its caption is stored with the
    // skin.
    virtual void ShowBarButtonMenu(QWidget* button, const QString& captionKey, bool textHidden) = 0;
    // The NOW PLAYING button of the top bar.
    virtual void ShowNowPlayingButtonMenu(QWidget* button, const QString& captionKey, bool textHidden) = 0;
};
