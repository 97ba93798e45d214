#pragma once
// The look editor's menus (player/looks) as the main window and the screens
// below it open them on a right press. The look menus register themselves
// when the program is linked (RegisterScreenInterface in
// player/base/ScreenInterface.h); callers ask ScreenOf<LookMenus>() and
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
    // A queue-screen button (caption key empty for a picture button) and a
    // queue-screen label by its object name.
    virtual void ShowQueueButtonMenu(QWidget* button, const QString& captionKey, bool pictureOnly) = 0;
    virtual void ShowQueueLabelMenu(QWidget* form, const QString& label) = 0;
};
