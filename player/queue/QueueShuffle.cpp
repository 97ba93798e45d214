#include "player/queue/QueueShuffle.h"

#include "player/base/PlayerInput.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueStore.h"

#include <random>

void ShuffleQueue()
{
    // Seeded once per shuffle from the system's entropy, so draws within one
    // shuffle never repeat because the clock stood still.
    static std::mt19937 generator{std::random_device{}()};
    // The first page is set before the change is told, so that the screen
    // draws the shuffled queue once, on that page.
    SetQueuePageNumber(1);
    PlayQueue& queue = ThePlayQueue();
    const quint64 before = queue.Version();
    queue.ShuffleWaiting(generator);
    // Fewer than two waiting songs have no order to change and the queue
    // tells nothing: the first page is drawn here, or the screen would go
    // on showing the page it showed under a label that says 1.
    if (queue.Version() == before)
        RefreshQueue();
    PlayerActivity(false);
}
