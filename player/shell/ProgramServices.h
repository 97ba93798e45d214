#pragma once
// What the main window and the screens ask of the start-up, which owns the
// program's background services and registers them when it is linked in:
// the library refresh, the check-now update window, the window frame, the
// Auto DJ candidates, the credit and screen-saver timers, the hidden artist
// and genre lists, the home screen, shutting down and unloading the worker
// form. Callers reach it with
// ScreenOf<ProgramServices>() and do nothing when none is registered.
#include <QString>
#include <QStringList>

class ProgramServices {
public:
    virtual ~ProgramServices() = default;
    // Reloads the library screens and the Auto DJ list from the current
    // library.
    virtual void RefreshLibraryScreens() = 0;
    // Opens the update window and runs the on-demand update check.
    virtual void CheckForNewVersion() = 0;
    // Sets the main window's frame for gblnFullScreen.
    virtual void DisplayWindowFrame() = 0;
    // Rebuilds the Auto DJ candidates from the running Auto DJ values.
    virtual void LoadAutoDJSongs() = 0;
    // Starts or stops the timer that moves pending credits into the count.
    virtual void SetCreditTimerEnabled(bool enabled) = 0;
    // Starts or stops the screen-saver timer.
    virtual void SetScreenSaverTimerEnabled(bool enabled) = 0;
    // The genre screen's list (genres and decades) and the artist screen's
    // list (artists and band names), in their order.
    virtual QStringList GenreList() const = 0;
    virtual QStringList ArtistList() const = 0;
    // The home screen in front of every other window, refreshed when asked,
    // recorded in the screen history.
    virtual void ShowHomeScreen(bool refresh) { (void)refresh; }
    // The SHUT DOWN button (asks only while unplayed songs wait).
    virtual void ShutDown() {}
    // The main window closed: the worker form unloads and the program ends.
    virtual void UnloadWorkerForm() {}
};

// The registered start-up's operations; nothing happens without one.
void ProgramShowHomeScreen(bool refresh);
void ProgramShutDown();
void ProgramUnloadWorkerForm();
