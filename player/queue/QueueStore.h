#pragma once
// Reading the play queue by the names the screens use, its page number and
// its count caption. The queue and every change of it are PlayQueue's
// (PlayQueue.h).
#include "player/queue/QueueState.h"

#include <QString>
#include <QStringList>

// Number of entries, the song playing included (the count of List4).
int QueueCount();
// True when an entry, entry 0 included, has exactly this file name (case
// counts: Linux paths are case-sensitive).
bool QueueHasFile(const QString& fileName);
// The FileName of every entry (List4) and the display text (List3).
QStringList List4();
QStringList List3();
bool QueueIsFull();

// The queue screen's page number: its lblPage while the screen exists
// (the main window sets that label too), else gintQueuePage.
int QueuePageNumber();
void SetQueuePageNumber(int page);

// "No Songs" for 0, "Last Song" for 1, else n followed by " Songs".
QString QueueCountCaption(int n);
// Writes the main window's queue count (lblQueueCount and its shadow) from
// the number of entries.
void UpdateMainQueueCount();
// The listener that keeps the count caption in step with the queue.
QueueListener& QueueCountLabel();
