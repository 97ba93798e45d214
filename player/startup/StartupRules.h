#pragma once
// Start-up decisions that depend only on settings and the screen.
#include "player/base/ScreenId.h"

#include <QString>

#include <optional>

// The full-screen rule: a 1024-class screen taller than 768 pixels starts
// windowed (FullScreen is then stored as False).
bool MustStartWindowed(int resolutionClass, int screenHeightPixels);

// The screen shown last in the start-up's new frame: a cover browser when
// covers come first, the home screen on a full screen of at most 768
// pixels, otherwise none (the main window already shows its first screen).
ScreenId StartupFirstScreen(bool albumCoverViewOnStartup, bool albumCovers12, bool fullScreen,
                           int screenHeightPixels);

// The question ShutDown asks for a queue of n entries (entry 0 plays), or
// nothing when it turns off at once.
std::optional<QString> ShutDownQuestion(int queueEntries);
