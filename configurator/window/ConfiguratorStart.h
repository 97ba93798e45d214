#pragma once
// Starting the Configurator: dialogs, splash, main window, event loop.

// Runs the Configurator and returns its exit code. `buildAtOnce` is the
// "Y" command line. Headless (offscreen) runs answer no questions on screen
// and end once the main window is up and the asked build is done.
int RunConfigurator(bool buildAtOnce, bool headless);
