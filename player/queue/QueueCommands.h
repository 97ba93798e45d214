#pragma once
// The queue screen's commands on the queue and its page, without widgets:
// each changes the play queue and the page and says what the screen shows
// next; the queue's listeners redraw and save.
#include <QString>
// Which row commands fit the entry at queue index g (SelectQueueEntry).
struct RowCommands {
    bool PlayNow = false;
    bool Remove = false;
    bool ClearQueue = false;
    bool Up = false;
    bool Down = false;
};
RowCommands RowCommandsFor(int n, int g);

// Makes entry s the next song (1 <= s <= n-1); false when s is out of range.
bool MoveEntryToNext(int s);
// Swap entry s with the one before (2 <= s <= n-1), the page following it
// across a page edge. False, and nothing moves, out of range.
bool MoveEntryUp(int s);
// Swap entry s with the one after (1 <= s <= n-2).
bool MoveEntryDown(int s);
// Removes entry s when there is one. True when removed.
bool RemoveEntry(int s);
// What CLEAR QUEUE asks before it clears.
QString ClearQueueQuestion();
// How long the question waits for an answer before it closes as No.
inline constexpr int kClearQueueQuestionSeconds = 15;
// Removes every waiting entry (the song playing stays) and writes the Queue
// table whatever SaveQueue says.
void ClearWaitingEntries();
// Page turns; true when the page changed (and the queue was redrawn).
bool NextQueuePage();
bool PreviousQueuePage();
// The page count of the current queue.
int QueueMaxPage();
