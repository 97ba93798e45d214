#pragma once
// The queue-count caption's listeners: the main window (above the queue)
// and tests add themselves here. What the queue asks of playback is in
// QueuePlayback.h.
#include <QString>

#include <functional>

class QWidget;

// Observers of the main window's queue-count caption, told after every
// change of the count (displays beyond the main window's own labels, tests);
// returns an id for RemoveQueueCountListener.
int AddQueueCountListener(std::function<void(const QString& caption)> listener);
void RemoveQueueCountListener(int id);
void NotifyQueueCount(const QString& caption);

// The look-editor menus of the queue screen, installed by the look menus
// (an area above the queue): a button's menu (caption key empty for a
// picture button) and a label's menu by the label's object name.
struct QueueLookMenus {
    std::function<void(QWidget* button, const QString& captionKey, bool pictureOnly)> button;
    std::function<void(QWidget* form, const QString& label)> label;
};
QueueLookMenus& QueueLooks();
