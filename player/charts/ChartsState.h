#pragma once
// Program-wide state of the charts screens. The History list's sort stays
// for the rest of the run, across reloads.
#include "player/charts/History.h"
#include "player/charts/NewTracksList.h"

#include <QString>

#include <functional>
#include <vector>

class QMenu;

inline HistorySort gHistorySort;
// intLastSortKey: the header clicked before the last one.
inline int gintHistoryLastSortKey = 0;

// The NEW lists, rebuilt by every load: the new songs one by one (or the
// single no-songs row) and the new CDs.
inline std::vector<NewSongRow> gNewSongRows;
inline std::vector<NewCDRow> gNewCDRows;
inline qint64 glngNewCDPageCount = 0;

inline void ResetChartsState()
{
    gNewSongRows.clear();
    gNewCDRows.clear();
    glngNewCDPageCount = 0;
    gHistorySort = {};
    gintHistoryLastSortKey = 0;
}
