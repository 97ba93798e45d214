#pragma once
// Random order for the waiting entries of the queue.
#include "player/queue/QueueState.h"

#include <random>
#include <vector>

// Puts entries 1..n-1 in a uniformly random order; entry 0 stays.
void ShuffleWaitingEntries(std::vector<QueueEntry>& queue, std::mt19937& generator);

// Shuffles the queue, shows the queue screen's first page, redraws the queue
// and the now-playing displays.
void ShuffleQueue();
