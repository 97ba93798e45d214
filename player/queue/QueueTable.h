#pragma once
// The Queue table of the main database: the queue kept across restarts.
// Its rows come back in QueueID order; the QueueIDs leave room between
// them, so that a change of the queue writes only the rows it touched.
#include "player/queue/PlayQueue.h"
#include "player/queue/QueueSavePlans.h"

#include <QString>

// Empties the table.
void ClearQueueTable();
// Brings the table in line with the queue now, in one transaction, writing
// only the entries that differ from what the table is known to hold; on
// failure the rows of the last save stay. True when the table holds the
// queue. The queue's changes themselves are saved by QueueTableSaver.
bool SaveQueueTable();
// After the settings changed: with SaveQueue now on and the table not known
// to hold the queue (its changes were not saved while it was off), the
// table is brought in line, so that a restart never brings back an old one.
void FollowSaveQueueSetting();
// Puts the saved rows, in QueueID order, in the queue (at most its
// capacity; a longer saved queue is cut to it and said so once), then
// starts entry 0 when the queue is not empty.
void LoadQueueTable();

// The listener that, with SaveQueue on, writes each change of the queue
// (each batch of changes) to the table in one transaction, from the
// change's own records. After a failed save the next one compares the queue
// with the rows the table kept and mends the difference.
QueueListener& QueueTableSaver();

// The message of a saved queue longer than the queue holds.
QString SavedQueueCutMessage(int saved);
