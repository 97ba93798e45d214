#pragma once
// Program-wide state of the charts screens. The History list's sort stays
// for the rest of the run, across reloads.
#include "player/charts/History.h"

#include <functional>

class QMenu;

inline HistorySort gHistorySort;
// intLastSortKey: the header clicked before the last one.
inline int gintHistoryLastSortKey = 0;

// How the charts screens open a popup menu (tests replace it; by default
// it pops up at the pointer and waits until it closes).
inline std::function<void(QMenu*)> gChartsMenuRunner;

inline void ResetChartsState()
{
    gHistorySort = {};
    gintHistoryLastSortKey = 0;
    gChartsMenuRunner = nullptr;
}
