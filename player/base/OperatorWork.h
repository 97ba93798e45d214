#pragma once
// Whether the operator has work open that an idle switch (the Now Playing
// switch, the screen saver) must leave alone: a dialog, a menu, or a screen
// where songs or covers are edited.
class QWidget;

// Marks a screen as one where the operator edits; while it is visible the
// idle switches wait.
void MarkOperatorWorkScreen(QWidget* screen);

// True while a modal dialog, a pop-up menu, any other dialog window or a
// marked screen is shown.
bool OperatorWorkOpen();
