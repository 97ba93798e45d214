#pragma once
// Idle tracking, the mouse pointer, click sounds and the password prompt.
#include <QString>

#include <functional>

class PlayerInput;
class QCoreApplication;
class QWidget;

// The key and idle rules as the windows below the start-up reach them.
PlayerInput& StartupInput();

// Records a user action: zeroes the now-playing, Auto DJ and screen-saver
// idle counts, ends the screen-saver state, stops the cover browser's page
// turning and clears the status line once its text has been read
// (ClearStatusOnceRead); with park and Touchscreen on, parks the pointer.
void ResetInactivity(bool parkPointer = true);
// Makes keys, clicks, wheel turns, touches and pointer moves in every window
// of the program (dialogs and menus included) reset the idle counts, as a
// screen's own surface does. Installed once; the saver and the splash are
// left to their own rules.
void InstallActivityWatch(QCoreApplication* application);
// Shows or hides the mouse pointer over every window, however many
// requests of either kind came before.
void ShowMouseCursor(bool show);
bool MouseCursorHidden();
// Moves the pointer to the main window's client origin.
void ParkMouseCursor();
// Moves the pointer to a point of the form given in twips; false when it
// could not.
bool SetCursorToFormPoint(QWidget* form, int xTwips, int yTwips);
// Plays a short wave file without waiting; a file that cannot play is
// silent.
void PlaySoundFile(const QString& path);

// Stops the automatic page turn of both cover browsers (every user action
// does).
void StopCoverPageTurning();

// PromptForPassword(operation): player/search/KeyboardModes.h.
