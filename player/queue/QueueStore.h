#pragma once
// Reading and changing the play queue (gQueue). Every change moves whole
// entries, so the fields of an entry always travel together.
#include "player/queue/QueueState.h"

#include <QString>
#include <QStringList>

#include <random>

// Number of entries, the song playing included (the count of List4).
int QueueCount();
// True when an entry, entry 0 included, has exactly this file name (case
// counts: Linux paths are case-sensitive).
bool QueueHasFile(const QString& fileName);
// The FileName of every entry (List4) and the display text (List3).
QStringList List4();
QStringList List3();

// The most entries the queue holds (weeks of music): the adds and the
// playlist import stop there with a message, so that no change of the
// queue, and no save of it, grows without bound.
inline constexpr int kQueueCapacity = 10000;
bool QueueIsFull();

// Appends at the end; inserts as entry 1 (entry 0 stays); removes one entry
// when the index is in range. Moves entry `from` to position `to`. Removes
// every entry after entry 0; puts entries 1..n-1 in a random order. Each
// change is told to playback (QueuePlayback::QueueChanged), so that a song
// already fading in that is no longer next stops.
void AppendQueueEntry(const QueueEntry& entry);
void InsertQueueEntryNext(const QueueEntry& entry);
bool RemoveQueueEntry(int index);
bool MoveQueueEntry(int from, int to);
void RemoveWaitingQueueEntries();
void ShuffleWaitingQueueEntries(std::mt19937& generator);

// The queue screen's page number: its lblPage while the screen exists
// (the main window sets that label too), else gintQueuePage.
int QueuePageNumber();
void SetQueuePageNumber(int page);

// "No Songs" for 0, "Last Song" for 1, else n followed by " Songs".
QString QueueCountCaption(int n);
// Writes the main window's queue count (lblQueueCount and its shadow) from
// the number of entries.
void UpdateMainQueueCount();
