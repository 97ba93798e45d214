#pragma once
// Calls from the queue into other areas that are still being built, each in
// one place so the queue's own rules do not wait on them.
#include <QString>

#include <functional>

class QWidget;

// Observers of the main window's queue-count caption, told after every
// change of the count (displays beyond the main window's own labels, tests);
// returns an id for RemoveQueueCountListener.
int AddQueueCountListener(std::function<void(const QString& caption)> listener);
void RemoveQueueCountListener(int id);
void NotifyQueueCount(const QString& caption);

// Starts entry 0 (PlaySong) and, unless muted, sets both players' volume
// from the main window's slider. Tests may replace it with gStartQueueHead.
inline std::function<void()> gStartQueueHead;
void StartQueueHead();

// Removes entry 0 and starts the new head (NextSong). Tests may replace it
// with gQueueNextSong.
inline std::function<void()> gQueueNextSong;
void QueueNextSong();

// The look-editor menus of the queue screen, installed by the look menus
// (an area above the queue): a button's menu (caption key empty for a
// picture button) and a label's menu by the label's object name.
struct QueueLookMenus {
    std::function<void(QWidget* button, const QString& captionKey, bool pictureOnly)> button;
    std::function<void(QWidget* form, const QString& label)> label;
};
QueueLookMenus& QueueLooks();
