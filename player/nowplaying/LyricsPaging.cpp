/*
 * Works out which rows of a list are on show and turns alignment words into Qt flags, with no
 * state of its own. LyricsPageTop turns a page by calling TopAfterShowing twice, the second call
 * starting from the first one's result.
 */
#include "player/nowplaying/LyricsPaging.h"

#include <algorithm>

bool LyricsPagingShown(int itemCount)
{
    return itemCount > kLyricsRowsShown;
}

int LyricsPageDown(int page, int maxPage)
{
    return maxPage > page ? page + 1 : page;
}

int LyricsPageUp(int page)
{
    return page > 1 ? page - 1 : page;
}

int TopAfterShowing(int top, int row, int itemCount, int rowsShown)
{
    if (row < 0 || row >= itemCount)
        return top;  // a row beyond the list moves nothing
    if (row < top)
        top = row;
    else if (row >= top + rowsShown)
        top = row - rowsShown + 1;
    // For a list shorter than the page the upper limit would be negative; std::max holds it at 0,
    // since std::clamp needs its limits in order.
    return std::clamp(top, 0, std::max(0, itemCount - rowsShown));
}

int LyricsPageTop(int top, int page, int maxPage, int itemCount, int rowsShown)
{
    // Item numbers of the list count from 1, rows from 0.
    if (page > 1)
        top = TopAfterShowing(top, (page - 1) * rowsShown - 1, itemCount, rowsShown);
    else if (page == 1)
        top = TopAfterShowing(top, 0, itemCount, rowsShown);
    // This second scroll settles the page, so it must come last: with 30 rows shown and top 0,
    // page 2 first shows row 29, then row 59 gives top 30.
    if (maxPage > page)
        top = TopAfterShowing(top, page * rowsShown - 1, itemCount, rowsShown);
    else if (maxPage == page)
        top = TopAfterShowing(top, itemCount - 1, itemCount, rowsShown);
    return top;
}

Qt::Alignment LyricsAlignment(const QString& setting, Qt::Alignment fallback)
{
    if (setting == QLatin1String("Left"))
        return Qt::AlignLeft;
    if (setting == QLatin1String("Center"))
        return Qt::AlignHCenter;
    if (setting == QLatin1String("Right"))
        return Qt::AlignRight;
    return fallback;
}
