#pragma once
// The key-release handler every screen shares: credit keys, mapped
// transport keys and F2 (full screen), then ResetInactivity.
#include <QString>

class QKeyEvent;

// Key codes are virtual-key codes (see KeyNames.h).
void HandleKeyUp(int keyCode, int shift = 0);
// For a screen's keyReleaseEvent: maps the Qt key and hands it on.
void HandleKeyUp(const QKeyEvent& event);

// True in credit mode for an enabled credit key: the key rules take it
// before any window, so it counts on every screen and is typed nowhere.
bool IsCountingCreditKey(int keyCode);

// The credits one press of a credit key gives: the number its credits text
// begins with, rounded half to even (0 without one).
qint32 CreditsForKeyText(const QString& creditsText);

// Switches between full screen and a window, except that a screen taller
// than 768 pixels always runs windowed and a 640 x 480 one full screen.
void ToggleFullScreen();
// The screen height ToggleFullScreen judges by; replaceable for tests.
void SetScreenHeightForFullScreen(int heightPixels);
