#pragma once
// SIGTERM and SIGINT shut the player down like Power Off without its
// question. The worker form's load pumps events while it runs, so a request
// that arrives then must not tear the form down under it: it is recorded
// and carried out when the load returns.
void RequestTermination();
bool TerminationRequested();
void ResetTerminationRequest();   // tests

// Marks the worker form's load for its lifetime.
class WorkerLoadScope {
public:
    WorkerLoadScope();
    ~WorkerLoadScope();
    WorkerLoadScope(const WorkerLoadScope&) = delete;
    WorkerLoadScope& operator=(const WorkerLoadScope&) = delete;
};
