#include "player/startup/ShutDown.h"

#include "common/ErrorReport.h"
#include "player/startup/StartupCalls.h"
#include "player/startup/StartupRules.h"
#include "player/startup/frmVelmora.h"

void ShutDown()
{
    const int entries = Calls().queueLength ? Calls().queueLength() : 0;
    if (const auto question = ShutDownQuestion(entries)) {
        if (AskQuestion(*question, QStringLiteral("Velmora")) != kAnswerYes)
            return;
    }
    UnloadWorkerForm();
}
