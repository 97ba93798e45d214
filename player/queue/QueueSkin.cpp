/*
 * Accepts the skin call and changes nothing; the argument is unused.
 */
#include "player/queue/QueueSkin.h"

void ApplyQueueSkin(bool) {}
