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

// How the charts screens open a popup menu (tests replace it; by default
// it pops up at the pointer and waits until it closes).
inline std::function<void(QMenu*)> gChartsMenuRunner;

// The NEW lists, rebuilt by every load: the new songs one by one (or the
// single no-songs row) and the new CDs.
inline std::vector<NewSongRow> gNewSongRows;
inline std::vector<NewCDRow> gNewCDRows;
inline qint64 glngNewCDPageCount = 0;

// The file dialog of "Find Alternate CD Cover Locally": the chosen picture,
// "" when cancelled (tests replace it).
inline std::function<QString()> gNewTracksPictureChooser;

inline void ResetChartsState()
{
    gNewSongRows.clear();
    gNewCDRows.clear();
    glngNewCDPageCount = 0;
    gNewTracksPictureChooser = nullptr;
    gHistorySort = {};
    gintHistoryLastSortKey = 0;
    gChartsMenuRunner = nullptr;
}
