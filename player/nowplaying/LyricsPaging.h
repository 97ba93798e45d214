#pragma once
// The Lyrics screen's arithmetic: pages of thirty rows and the alignment
// settings.
#include <QString>
#include <Qt>

inline constexpr int kLyricsRowsShown = 30;

// The page buttons and slider show only when the lines fill more than a page.
bool LyricsPagingShown(int itemCount);
// The page after PAGE DOWN / PAGE UP; the same page when there is none.
int LyricsPageDown(int page, int maxPage);
int LyricsPageUp(int page);
// The first row shown (from 0) after a list whose first row was `top`
// scrolls row `row` (from 0) into view, moving as little as it can.
int TopAfterShowing(int top, int row, int itemCount, int rowsShown = kLyricsRowsShown);
// The first row shown after turning to page p of m from a list at `top`:
// row (p-1)*30 is brought into view, then row p*30 (or the last row on the
// last page), so page p shows its thirty rows and the last page ends with
// the last row.
int LyricsPageTop(int top, int page, int maxPage, int itemCount, int rowsShown = kLyricsRowsShown);
// An alignment setting: "Left", "Center" or "Right" exactly; anything else
// gives the fallback.
Qt::Alignment LyricsAlignment(const QString& setting, Qt::Alignment fallback);
