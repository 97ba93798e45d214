#include "player/queue/QueueCommands.h"

#include "common/PlayerSettings.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueStore.h"
#include "player/queue/QueueTable.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

int CurrentPage() { return QueuePageNumber() <= 0 ? 1 : QueuePageNumber(); }

} // namespace

int QueueMaxPage() { return QueuePageCount(QueueCount()); }

RowCommands RowCommandsFor(int n, int g)
{
    RowCommands shown;
    shown.PlayNow = gblnShowPlayNOWButton;
    if (gblnShowRemoveButton)
        shown.Remove = true;
    else
        shown.ClearQueue = gblnShowClearQueueButton;
    if (n >= 3) {
        if (g <= 1) {
            shown.Down = gblnShowQueueUpDown;
        } else if (g <= n - 2) {
            shown.Up = shown.Down = gblnShowQueueUpDown;
        } else {
            shown.Up = gblnShowQueueUpDown;
        }
    }
    return shown;
}

bool MoveEntryToNext(int s)
{
    if (s < 1 || s >= QueueCount())
        return false;
    return ThePlayQueue().Move(s, 1);
}

bool MoveEntryUp(int s)
{
    // Entry 1 cannot pass the song playing.
    if (s < 2 || s >= QueueCount())
        return false;
    // The page follows the song before the move is told, so that the screen
    // draws it once, where the song went.
    if (s % kQueueRowsPerPage == 1)
        SetQueuePageNumber(CurrentPage() - 1);
    return ThePlayQueue().Move(s, s - 1);
}

bool MoveEntryDown(int s)
{
    if (s < 1 || s > QueueCount() - 2)
        return false;
    if (s % kQueueRowsPerPage == 0)
        SetQueuePageNumber(CurrentPage() + 1);
    return ThePlayQueue().Move(s, s + 1);
}

bool RemoveEntry(int s) { return ThePlayQueue().Remove(s); }

QString ClearQueueQuestion()
{
    return QStringLiteral("Are you sure you want to clear the queue?\n\n"
                          "Every song waiting to play will be removed; the song playing now goes on.");
}

void ClearWaitingEntries()
{
    // The page stays where it was: the screen shows it empty and offers
    // PAGE UP, as after removing the last song of a page.
    ThePlayQueue().ClearWaiting();
    // With SaveQueue off too: the table is emptied of the waiting songs
    // whatever the setting says. One transaction, so a failed save keeps
    // the old rows.
    if (!gblnSaveQueue)
        SaveQueueTable();
#ifdef __GLIBC__
    // The songs of a long queue are many small blocks: the allocator keeps
    // them for the program unless told to hand them back.
    malloc_trim(0);
#endif
}

bool NextQueuePage()
{
    if (QueueMaxPage() <= QueuePageNumber())
        return false;
    SetQueuePageNumber(QueuePageNumber() + 1);
    RefreshQueue();
    return true;
}

bool PreviousQueuePage()
{
    if (QueuePageNumber() <= 1)
        return false;
    SetQueuePageNumber(QueuePageNumber() - 1);
    RefreshQueue();
    return true;
}
