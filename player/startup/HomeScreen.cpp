#include "player/startup/HomeScreen.h"

void ShowHomeScreen(bool refresh) { (void)refresh; }

void RefreshLibraryScreens() {}
