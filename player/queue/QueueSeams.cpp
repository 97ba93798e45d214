/*
 * Keeps the listeners of the count caption in one program-wide map and passes each new caption to
 * them; the current queue screen is kept in the shared screen registry instead.
 */
#include "player/queue/QueueSeams.h"

#include "player/base/ScreenInterface.h"
#include "player/queue/PlayQueue.h"
#include "player/queue/QueueScreenView.h"

#include <map>

namespace {

struct Listeners {
    int nextId = 1;
    std::map<int, std::function<void(const QString&)>> queueCount;
};

Listeners& listeners()
{
    // Built on first use, so adding a listener during static initialisation works.
    static Listeners instance;
    return instance;
}

} // namespace

QueueScreenView* CurrentQueueScreenView() { return ScreenOf<QueueScreenView>(); }
void SetQueueScreenView(QueueScreenView* view) { RegisterScreenInterface<QueueScreenView>(view); }

int AddQueueCountListener(std::function<void(const QString&)> listener)
{
    const int id = listeners().nextId++;
    listeners().queueCount.emplace(id, std::move(listener));
    return id;
}

void RemoveQueueCountListener(int id) { listeners().queueCount.erase(id); }

void NotifyQueueCount(const QString& caption)
{
    // A copy: a listener may remove itself while it runs.
    const auto copy = listeners().queueCount;
    // Runs in order of id, which is order of adding. A listener removed by an earlier one in this
    // round is still called once more.
    for (const auto& [id, listener] : copy)
        listener(caption);
}
