#include "player/queue/QueueShuffle.h"

#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueStore.h"
#include "player/base/PlayerInput.h"

#include <algorithm>

void ShuffleWaitingEntries(std::vector<QueueEntry>& queue, std::mt19937& generator)
{
    if (queue.size() > 2)
        std::shuffle(queue.begin() + 1, queue.end(), generator);
}

void ShuffleQueue()
{
    // Seeded once per shuffle from the system's entropy, so draws within one
    // shuffle never repeat because the clock stood still.
    static std::mt19937 generator{std::random_device{}()};
    ShuffleWaitingQueueEntries(generator);
    SetQueuePageNumber(1);
    RefreshQueue();
    ResetQueue();
    PlayerActivity(false);
}
