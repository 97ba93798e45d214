#pragma once
// Whether the operator has work open that an idle switch (the Now Playing
// switch, the screen saver) must leave alone: a dialog, a menu or an open
// drop-down list, or a screen where songs, covers or options are edited.
class QWidget;

// Marks a screen as one where the operator edits; while it is visible the
// idle switches wait.
void MarkOperatorWorkScreen(QWidget* screen);

// True while a modal dialog, a pop-up menu or drop-down list (also one
// inside the main window's scene), any other dialog window or a marked
// screen is shown.
bool OperatorWorkOpen();
