#include "player/queue/QueueSeams.h"

#include "platform/AudioControl.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/QueueScreenView.h"
#include "player/startup/StartupState.h"

#include <cmath>

#include <map>

namespace {

struct Listeners {
    int nextId = 1;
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
    for (const auto& [id, listener] : copy)
        listener(caption);
}

void StartQueueHead()
{
    if (gStartQueueHead) {
        gStartQueueHead();
        return;
    }
    PlaySong();
    if (gblnMuted || !gRor3ez1)
        return;
    const int volume = int(std::nearbyint(VolumeSliderValue()));
    gRor3ez1->SetPlayerVolume(0, volume);
    gRor3ez1->SetPlayerVolume(1, volume);
}

void QueueNextSong()
{
    if (gQueueNextSong)
        gQueueNextSong();
    else
        NextSong();
}

QueueLookMenus& QueueLooks()
{
    static QueueLookMenus menus;
    return menus;
}
