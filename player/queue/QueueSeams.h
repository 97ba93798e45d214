#pragma once
// The queue-count caption's listeners: the main window (above the queue)
// and tests add themselves here. Playback hears of the queue as the
// queue's first listener (player/playback/QueuePlayer.h).
#include <QString>

#include <functional>

class QWidget;

// Observers of the main window's queue-count caption, told after every
// change of the count (displays beyond the main window's own labels, tests);
// returns an id for RemoveQueueCountListener.
int AddQueueCountListener(std::function<void(const QString& caption)> listener);
void RemoveQueueCountListener(int id);
void NotifyQueueCount(const QString& caption);
