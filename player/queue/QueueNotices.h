#pragma once
// Notices about a change of the queue that wait for the patron (a modal
// message) are shown once the change is told: a song that ends while one is
// up is saved, redrawn and counted at once, and a power cut meanwhile
// restores the queue as it stands.
#include "common/ErrorReport.h"

// ShowErrorMessage, once the play queue has told every change made so far
// (at once outside a change of the queue).
void ShowQueueMessage(const ErrorMessageRequest& request);
