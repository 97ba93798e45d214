#pragma once
// The screen-saver window's stage of the worker form's screen-saver timer.

// Shows the screen-saver window in front.
void ShowScreenSaver();
