#include "player/queue/QueueSeams.h"

#include "player/queue/QueueScreenView.h"

#include <map>

namespace {

struct Listeners {
    int nextId = 1;
    std::map<int, std::function<void(const NowPlayingHead&)>> nowPlaying;
    std::map<int, std::function<void(const QString&)>> queueCount;
};

Listeners& listeners()
{
    static Listeners instance;
    return instance;
}

QueueScreenView* gView = nullptr;

} // namespace

QueueScreenView* CurrentQueueScreenView() { return gView; }
void SetQueueScreenView(QueueScreenView* view) { gView = view; }

int AddNowPlayingListener(std::function<void(const NowPlayingHead&)> listener)
{
    const int id = listeners().nextId++;
    listeners().nowPlaying.emplace(id, std::move(listener));
    return id;
}

int AddQueueCountListener(std::function<void(const QString&)> listener)
{
    const int id = listeners().nextId++;
    listeners().queueCount.emplace(id, std::move(listener));
    return id;
}

void RemoveQueueListener(int id)
{
    listeners().nowPlaying.erase(id);
    listeners().queueCount.erase(id);
}

void NotifyNowPlaying(const NowPlayingHead& head)
{
    // A copy: a listener may remove itself while it runs.
    const auto copy = listeners().nowPlaying;
    for (const auto& [id, listener] : copy)
        listener(head);
}

void NotifyQueueCount(const QString& caption)
{
    const auto copy = listeners().queueCount;
    for (const auto& [id, listener] : copy)
        listener(caption);
}

// Playback and the main window are still being built; until their entry
// points exist these do nothing.
void StartQueueHead() {}
void ShowQueueAddedMessage(const QString&) {}
void RefreshCreditsDisplay() {}
void ForwardKeyUp(int, int) {}
void QueueResetInactivity(bool) {}
qint32 QueueSecondsLeftOfSong() { return 0; }
