/*
 * Keeps one pointer to the installed rules, which it does not own, and drops keys and activity
 * while it is null.
 */
#include "player/base/PlayerInput.h"

namespace {
PlayerInput* gInput = nullptr;
}

PlayerInput* InstalledPlayerInput() { return gInput; }
void InstallPlayerInput(PlayerInput* input) { gInput = input; }

void PlayerKeyUp(int virtualKey, int shift)
{
    if (gInput)
        gInput->KeyUp(virtualKey, shift);
}

void PlayerActivity(bool parkPointer)
{
    if (gInput)
        gInput->Activity(parkPointer);
}
