#pragma once
// What a save of the Queue table writes, worked out without the table: from
// a change's records, or by comparing the queue with the rows saved.
#include "player/queue/PlayQueue.h"

#include <QtGlobal>

#include <vector>

// A row of the table as this program last wrote or read it.
struct SavedQueueRow {
    quint64 Serial = 0;
    qint64 QueueID = 0;
};
// What a save writes: the rows to delete, the queue positions whose rows
// are written, and the QueueID of every position afterwards; or everything
// written again.
struct QueueSavePlan {
    bool RewriteAll = false;
    std::vector<qint64> Deletes;  // QueueIDs of the rows to delete
    std::vector<int> Inserts;     // queue positions whose rows are written
    std::vector<qint64> QueueIDs; // the QueueID of every position afterwards
};

// The plan of a change from its records, given the rows the table holds
// (each entry's serial and QueueID, in order) and the queue after it. Rows
// the change did not touch keep their QueueIDs; where no room is left
// between two QueueIDs only the rows around the gap get new ones.
QueueSavePlan PlanQueueChanges(const std::vector<SavedQueueRow>& saved, const QueueChanges& changes,
                               const std::vector<QueueEntry>& queue);
// The plan that mends the table after a failed save, by comparing: the
// entries that kept their order keep their rows; the others are deleted and
// written again with QueueIDs between their neighbours'. When there is no
// room between them, or when that would write as much as the whole queue,
// everything is written again.
QueueSavePlan PlanQueueSave(const std::vector<SavedQueueRow>& saved, const std::vector<QueueEntry>& queue);

// Everything written again: QueueIDs a gap apart.
QueueSavePlan WholeQueueWrite(std::size_t entries);
