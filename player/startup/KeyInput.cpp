#include "player/startup/KeyInput.h"

void HandleKeyUp(int keyCode, int shift)
{
    (void)keyCode;
    (void)shift;
}
