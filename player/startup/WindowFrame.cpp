#include "player/startup/WindowFrame.h"

WindowFrameLayout WindowFrameLayoutFor(bool fullScreen)
{
    if (fullScreen)
        return {1620, 24, 28, 30, 60, 62, -1320, -510, 0, true};
    return {1320, 4, 8, 10, 40, 42, -1320, -330, -330, false};
}

void DisplayWindowFrame(bool) {}
