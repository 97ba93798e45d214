#include "player/shell/ShellSeams.h"

ShellSeams& Seams()
{
    static ShellSeams seams;
    return seams;
}

void ShellPromptForPassword(int operation)
{
    if (Seams().PromptForPassword)
        Seams().PromptForPassword(operation);
}
