#include "player/startup/StartupCalls.h"

StartupCalls DefaultStartupCalls() { return {}; }

StartupCalls& Calls()
{
    static StartupCalls calls = DefaultStartupCalls();
    return calls;
}
