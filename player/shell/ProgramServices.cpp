/*
 * Forwards each request to the registered ProgramServices, looked up afresh on every call, so
 * callers need not test whether one exists.
 */
#include "player/shell/ProgramServices.h"

#include "player/base/ScreenInterface.h"

void ProgramShowHomeScreen(bool refresh)
{
    if (ProgramServices* program = ScreenOf<ProgramServices>())
        program->ShowHomeScreen(refresh);
}

void ProgramShutDown()
{
    if (ProgramServices* program = ScreenOf<ProgramServices>())
        program->ShutDown();
}

void ProgramUnloadWorkerForm()
{
    if (ProgramServices* program = ScreenOf<ProgramServices>())
        program->UnloadWorkerForm();
}
