#include "player/queue/QueueCommands.h"

#include "common/PlayerSettings.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueStore.h"
#include "player/queue/QueueTable.h"

namespace {

int CurrentPage() { return QueuePageNumber() <= 0 ? 1 : QueuePageNumber(); }

} // namespace

int QueueMaxPage() { return QueuePageCount(QueueCount()); }

int EntryIndexOfRow(int row) { return (CurrentPage() - 1) * kQueueRowsPerPage + row; }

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
    return MoveQueueEntry(s, 1);
}

std::optional<MoveResult> MoveEntryUp(int s)
{
    // Entry 1 cannot pass the song playing.
    if (s < 2 || s >= QueueCount())
        return std::nullopt;
    MoveQueueEntry(s, s - 1);
    if (s % kQueueRowsPerPage == 1)
        SetQueuePageNumber(CurrentPage() - 1);
    ResetQueue();
    MoveResult result;
    result.HighlightRow = (s - 2) % kQueueRowsPerPage + 1;
    result.Up = s - 1 > 1;
    result.Down = true;
    return result;
}

std::optional<MoveResult> MoveEntryDown(int s)
{
    if (s < 1 || s > QueueCount() - 2)
        return std::nullopt;
    MoveQueueEntry(s, s + 1);
    if (s % kQueueRowsPerPage == 0)
        SetQueuePageNumber(CurrentPage() + 1);
    ResetQueue();
    MoveResult result;
    result.HighlightRow = s % kQueueRowsPerPage + 1;
    result.Up = true;
    result.Down = s + 1 < QueueCount() - 1;
    return result;
}

bool RemoveEntry(int s)
{
    const bool removed = RemoveQueueEntry(s);
    UpdateMainQueueCount();
    ResetQueue();
    return removed;
}

void ClearWaitingEntries()
{
    RemoveWaitingQueueEntries();
    // One song left fits the first page: no page to go back to.
    SetQueuePageNumber(1);
    RefreshQueue();
    // One transaction replaces the rows: a failed save keeps the old ones.
    SaveQueueTable();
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
