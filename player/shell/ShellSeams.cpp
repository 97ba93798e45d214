#include "player/shell/ShellSeams.h"

ShellSeams& Seams()
{
    static ShellSeams seams;
    return seams;
}

void ShellResetInactivity(bool park)
{
    if (Seams().ResetInactivity)
        Seams().ResetInactivity(park);
}

void ShellPromptForPassword(int operation)
{
    if (Seams().PromptForPassword)
        Seams().PromptForPassword(operation);
}
