#pragma once
// The Queue table of the main database: the queue kept across restarts.

// Empties the table.
void ClearQueueTable();
// Rewrites the table from the queue in one transaction; on failure the old
// rows stay. True when the new rows were stored.
bool SaveQueueTable();
// Appends the saved rows to the queue in QueueID order, then starts entry 0
// when the queue is not empty.
void LoadQueueTable();
