#pragma once
// Separate windows that stand in front of the main window (the screen
// saver, the "not enough credits" notice, pop-ups). A screen that takes over
// the whole display hides them.
class QWidget;

// Hides every visible top-level window except the main window, the
// full-screen video and the hidden worker and splash windows.
void HideWindowsInFront();
