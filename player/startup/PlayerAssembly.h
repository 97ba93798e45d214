#pragma once
// The player put together: every screen the main window builds, every
// option page, and every typed interface through which one area reaches
// another. The program runs it once before the splash opens; the tests run
// the same step before their first test, so that they drive the player as
// it ships.

// Registers the screens, the option pages, the screens' interfaces and the
// skin steps that no screen owns. Running it again registers the same.
void AssemblePlayer();
