#pragma once
// The waiting song a touch on the queue screen chose. It is held by the
// entry, not by the row or its number, so that it follows the song when the
// queue moves under it (a song ends, a pick goes to the top, a move) and
// lapses when the song leaves the waiting songs (it starts playing, or it is
// removed): a command never acts on a song the screen does not show chosen.
#include "player/queue/QueueState.h"

#include <optional>
#include <vector>

// The page (from 1) and the row (1..6) that show waiting entry g (g >= 1).
int QueuePageOfEntry(int g);
int QueueRowOfEntry(int g);

class QueueSelection {
public:
    // Chooses the entry that `row` (1..6) of `page` shows. A row that shows
    // no entry chooses nothing (and forgets an earlier choice): false.
    bool Choose(const std::vector<QueueEntry>& queue, int page, int row);
    void Forget();
    bool IsPending() const { return m_serial.has_value(); }
    // Where the chosen entry waits now (1..n-1); nothing when none is
    // chosen or it left the waiting songs. Follow remembers the place found
    // and forgets a choice that lapsed.
    std::optional<int> Find(const std::vector<QueueEntry>& queue) const;
    std::optional<int> Follow(const std::vector<QueueEntry>& queue);
    // Where it was last found (0 when none is chosen).
    int LastSeen() const { return m_index; }

private:
    std::optional<quint64> m_serial;
    int m_index = 0; // where it was last seen
};
