/*
 * Asks before turning off when the queue count calls for it; any answer but Yes returns with the
 * player still running, otherwise the worker form is unloaded.
 */
#include "player/startup/ShutDown.h"

#include "common/ErrorReport.h"
#include "player/queue/QueueStore.h"
#include "player/startup/StartupRules.h"
#include "player/startup/frmVelmora.h"

void ShutDown()
{
    const int entries = QueueCount();
    if (const auto question = ShutDownQuestion(entries)) {
        if (AskQuestion(*question, QStringLiteral("Velmora")) != kAnswerYes)
            return;
    }
    UnloadWorkerForm();
}
