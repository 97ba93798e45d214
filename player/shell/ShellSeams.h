#pragma once
// The seams left: what the main window and the screens call in areas that
// are not built yet. Each is a replaceable function that the owning area
// installs when it is built; an empty seam does nothing. This list shrinks
// as those areas land (player/README.md lists every seam left).
//
// The look-editor menus (player/looks) of the main window's and the Now
// Playing screen's buttons (button, caption key, texture key, text items
// hidden).
#include <QString>

#include <functional>

class QWidget;

struct ShellSeams {
    std::function<void(QWidget* button, const QString& captionKey, const QString& textureKey, bool textHidden)>
        ShowButtonMenu;
    std::function<void(QWidget* button, const QString& captionKey, const QString& textureKey, bool textHidden)>
        ShowBarButtonMenu;
    std::function<void(QWidget* button, const QString& captionKey, const QString& textureKey, bool textHidden)>
        ShowNowPlayingButtonMenu;
};

ShellSeams& Seams();

// Asks for the operator password through the keyboard screen
// (KeyboardScreen::PromptForPassword); nothing without it.
void ShellPromptForPassword(int operation);
