#pragma once
// The parent a dialog opened from a screen is given.
class QWidget;

// The player's screens live in the main window's scaling scene. A dialog
// owned by one of them would join the scene as an unpainted box on a bare X
// server, so such a dialog becomes a window of its own (nullptr); any other
// widget is returned unchanged.
QWidget* DialogParent(QWidget* widget);
