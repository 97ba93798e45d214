#include "player/startup/ScreenSaver.h"

void ShowScreenSaver() {}
