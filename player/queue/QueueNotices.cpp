/*
 * Captures the message by copy, since the queue may show it only after the caller has returned.
 */
#include "player/queue/QueueNotices.h"

#include "player/queue/PlayQueue.h"

void ShowQueueMessage(const ErrorMessageRequest& request)
{
    ThePlayQueue().WhenTold([request] { ShowErrorMessage(request); });
}
