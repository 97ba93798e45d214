#pragma once
// Re-reading the library after an edit changed which songs are shown: the
// song and album lists and every library screen. The start-up, which owns
// the lists, registers it; screens below it call it through ScreenOf.
class LibraryScreensRefresh {
public:
    virtual ~LibraryScreensRefresh() = default;
    virtual void RefreshLibraryScreens() = 0;
};
