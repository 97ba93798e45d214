#pragma once
// Bringing up the home screen and rebuilding the library screens after the
// library changed.

class LibraryScreensRefresh;

// Hides every window but the main window, the home screen and the full-screen
// video, refreshes the home page when asked, shows it and records it in the
// screen history.
void ShowHomeScreen(bool refresh = true);

// Rebuilds the artist screen, both cover browsers (reloading the song and
// album lists), the genre screen, the home page and the Auto DJ pool.
void RefreshLibraryScreens();
// The same refresh as the screens' library edits ask for it.
LibraryScreensRefresh& LibraryRefresh();
