#pragma once
// Idle tracking and the mouse pointer.

// Records a user action: zeroes the now-playing, Auto DJ and screen-saver
// idle counts, ends the screen-saver state, stops the cover browser's page
// turning and clears the status line; with park and Touchscreen on, parks
// the pointer.
void ResetInactivity(bool parkPointer = true);
// Shows or hides the mouse pointer over every window.
void ShowMouseCursor(bool show);
// Moves the pointer to the main window's client origin.
void ParkMouseCursor();
