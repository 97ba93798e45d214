#pragma once
// Random order for the waiting entries of the queue.
#include "player/queue/QueueState.h"

// Shuffles the queue's waiting songs and shows the queue screen's first
// page; the queue's listeners redraw and save (a queue with no order to
// change is redrawn on that page all the same).
void ShuffleQueue();
