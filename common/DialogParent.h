#pragma once
// The parent a dialog opened from a screen is given, and the popup menus
// of screens.
class QMenu;
class QWidget;

// The player's screens live in the main window's scaling scene. A dialog
// owned by one of them would join the scene as an unpainted box on a bare X
// server, so such a dialog becomes a window of its own (nullptr); any other
// widget is returned unchanged.
QWidget* DialogParent(QWidget* widget);

// A popup menu of a screen is kept out of the scene too: there it is
// neither moved to fit the screen nor drawn past the view's edge, so a menu
// opened near the bottom or the right would be cut off with its last items
// out of reach. Call before the menu is shown.
void MenuAsOwnWindow(QMenu* menu);
