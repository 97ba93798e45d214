/*
 * Records a request to end the program and carries it out at once, or leaves it pending while a
 * WorkerLoadScope is alive.
 */
#include "player/startup/TerminationRequest.h"

#include "player/startup/frmVelmora.h"

#include <QCoreApplication>

namespace {

bool gRequested = false;
// A count rather than a flag, so the end of an inner scope does not unmark an outer one.
int gLoadDepth = 0;

} // namespace

void RequestTermination()
{
    gRequested = true;
    if (gLoadDepth > 0)
        return;   // LoadWorkerForm acts on it when the load returns
    if (WorkerForm())
        UnloadWorkerForm();
    QCoreApplication::quit();
}

bool TerminationRequested() { return gRequested; }

void ResetTerminationRequest()
{
    gRequested = false;
    gLoadDepth = 0;
}

WorkerLoadScope::WorkerLoadScope() { ++gLoadDepth; }

WorkerLoadScope::~WorkerLoadScope() { --gLoadDepth; }
