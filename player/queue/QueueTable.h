#pragma once
// The Queue table of the main database: the queue kept across restarts.
// Its rows come back in QueueID order; the QueueIDs leave room between
// them, so that a change of the queue writes only the rows it touched.
#include "player/queue/PlayQueue.h"
#include "player/queue/QueueSavePlans.h"

#include <QString>

#include <memory>

// Empties the table.
void ClearQueueTable();
// Brings the table in line with the queue now, in one transaction, writing
// only the entries that differ from what the table is known to hold; on
// failure the rows of the last save stay. True when the table holds the
// queue. The queue's changes themselves are saved by QueueTableSaver below.
bool SaveQueueTable();
// A save that failed for the store (the file held by another program, a
// folder that cannot be written, a full disk) is owed: the status line says
// so, and a timer tries it again every few seconds until it is stored.
bool QueueSaveOwed();
bool QueueSaveRetryScheduled();
// Tries an owed save again at once, without waiting for a held file; true
// when none is owed any more. The timer does this.
bool RetryQueueSave();
inline const QString kQueueNotSavedStatus = QStringLiteral("Unable To Save The Queue: Trying Again");
inline const QString kQueueSavedStatus = QStringLiteral("The Queue Is Saved Again");

// After the settings changed: with SaveQueue now on and the table not known
// to hold the queue (its changes were not saved while it was off), the
// table is brought in line, so that a restart never brings back an old one.
void FollowSaveQueueSetting();
// Puts the saved rows, in QueueID order, in the queue (at most its
// capacity; a longer saved queue is cut to it and said so once); the
// queue's owner of what plays then starts entry 0.
void LoadQueueTable();

// The listener that, with SaveQueue on, writes each change of the queue
// (each batch of changes) to the table in one transaction, from the
// change's own records. After a failed save the next one compares the queue
// with the rows the table kept and mends the difference. The assembly makes
// it with the queue and hands it in; the table's functions above work
// through the one handed in, on the program folder's main database.
class QueueTableSaver final : public QueueListener {
public:
    QueueTableSaver();
    ~QueueTableSaver() override;
    QueueTableSaver(const QueueTableSaver&) = delete;
    QueueTableSaver& operator=(const QueueTableSaver&) = delete;

    void QueueChanged(const PlayQueue& queue, const QueueChanges& changes) override;

    // What the table is known to hold (the rows of the last save).
    class Rows;
    Rows& Known() const { return *m_rows; }

private:
    std::unique_ptr<Rows> m_rows;
};

QueueTableSaver& TheQueueTableSaver();
void UseQueueTableSaver(QueueTableSaver* saver);

// The message of a saved queue longer than the queue holds.
QString SavedQueueCutMessage(int saved);

// Writes into the (new, empty) Queue table what can still be read of the
// Queue table of the damaged main database kept at `damagedPath`, in its
// order: the songs patrons paid for come back with what they paid. The
// number of songs written; -1 when the new table did not take them.
int CarryOverSavedQueue(const QString& damagedPath);
