#pragma once
// The Queue table of the main database: the queue kept across restarts.
// Its rows come back in QueueID order; the QueueIDs leave room between
// them, so that a change of the queue writes only the rows that changed.
#include "player/queue/QueueState.h"

#include <QtGlobal>

#include <vector>

// Empties the table.
void ClearQueueTable();
// Brings the table in line with the queue in one transaction, writing only
// the entries that changed since the last save; on failure the rows of the
// last save stay, and the next save writes the whole queue again. True
// when the table holds the queue.
bool SaveQueueTable();
// Appends the saved rows to the queue in QueueID order, then starts entry 0
// when the queue is not empty.
void LoadQueueTable();

// What a save writes, given the rows the table holds (each entry's serial
// and QueueID, in order) and the queue. The entries that kept their order
// keep their rows; the others are deleted and written again with QueueIDs
// between their neighbours'. When there is no room between them, or when
// that would write as much as the whole queue, everything is written again.
struct SavedQueueRow {
    quint64 Serial = 0;
    qint64 QueueID = 0;
};
struct QueueSavePlan {
    bool RewriteAll = false;
    std::vector<qint64> Deletes;   // QueueIDs of the rows to delete
    std::vector<int> Inserts;      // queue positions whose rows are written
    std::vector<qint64> QueueIDs;  // the QueueID of every position afterwards
};
QueueSavePlan PlanQueueSave(const std::vector<SavedQueueRow>& saved, const std::vector<QueueEntry>& queue);
