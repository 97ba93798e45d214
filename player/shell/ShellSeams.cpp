/*
 * Holds the one shared ShellSeams, built with empty functions on first use, and forwards password
 * prompts to the keyboard screen.
 */
#include "player/shell/ShellSeams.h"

#include "player/base/ScreenInterface.h"
#include "player/shell/KeyboardScreen.h"

ShellSeams& Seams()
{
    static ShellSeams seams;
    return seams;
}

void ShellPromptForPassword(int operation)
{
    if (KeyboardScreen* keyboard = ScreenOf<KeyboardScreen>())
        keyboard->PromptForPassword(operation);
}
