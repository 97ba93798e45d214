/*
 * Remembers a chosen waiting song by its serial, with its last index as a hint. Choose turns page
 * and row into an index, Find looks the serial up in the queue as it is now, and Follow stores the
 * result or drops the choice.
 */
#include "player/queue/QueueSelection.h"

#include "player/queue/QueueDisplay.h"

#include <algorithm>
#include <cstdlib>

// Entry 0 has no row, hence g - 1: with six rows, entry 7 is page 2, row 1.
int QueuePageOfEntry(int g) { return (g - 1) / kQueueRowsPerPage + 1; }

int QueueRowOfEntry(int g) { return (g - 1) % kQueueRowsPerPage + 1; }

bool QueueSelection::Choose(const std::vector<QueueEntry>& queue, int page, int row)
{
    Forget();
    // Page 2, row 3 gives 6 + 3 = 9; a page below 1 counts as 1.
    const int g = (std::max(page, 1) - 1) * kQueueRowsPerPage + row;
    if (row < 1 || row > kQueueRowsPerPage || g >= int(queue.size()))
        return false;
    m_serial = queue[std::size_t(g)].Serial;
    m_index = g;
    return true;
}

void QueueSelection::Forget()
{
    m_serial.reset();
    m_index = 0;
}

std::optional<int> QueueSelection::Find(const std::vector<QueueEntry>& queue) const
{
    if (!m_serial)
        return std::nullopt;
    const int n = int(queue.size());
    // Entry 0 plays: a chosen song that reached it is no longer waiting.
    // Of copies of one entry (a queue filled by hand), the nearest counts.
    std::optional<int> found;
    // On a tie the lower index stays: last seen at 5, copies at 3 and 7 give 3.
    for (int g = 1; g < n; ++g)
        if (queue[std::size_t(g)].Serial == *m_serial &&
            (!found || std::abs(g - m_index) < std::abs(*found - m_index)))
            found = g;
    return found;
}

std::optional<int> QueueSelection::Follow(const std::vector<QueueEntry>& queue)
{
    const std::optional<int> g = Find(queue);
    if (g)
        m_index = *g;
    else
        Forget();
    return g;
}
