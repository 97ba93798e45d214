#pragma once
// The screen-saver window's stage of the worker form's screen-saver timer.

class frmScreensaver;

// Loads (when closed) and shows the screen-saver window in front.
void ShowScreenSaver();
// Hides it without closing it: its frame keeps drifting. A touch in the
// second after it went (meant for the saver) only wakes the player.
void HideScreenSaver();
// Closes it; the next showing starts from the frame's first position.
void CloseScreenSaver();
bool ScreenSaverVisible();
// The loaded window, or nullptr.
frmScreensaver* ScreenSaverWindow();
