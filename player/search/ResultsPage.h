#pragma once
// The results screen's rules: six results a page, the captions of a slot,
// the count, range and title texts, and the header a search hands over.
#include "player/shell/SearchResultsScreen.h"

#include <QString>

inline constexpr int kResultsOnPage = 6;

// Pages for n results (n / 6 rounded up; 0 for none).
int ResultPageCount(int count);
// The row index (0-based) of slot (1..6) on page p (1-based).
int ResultRowIndex(int page, int slot);
// "Displaying first - last" of page p of `total` results.
QString ResultRangeText(int page, int total);

// Where the results screen stands; the screen draws from it and keeps no
// number in its labels.
struct ResultsPageState {
    int page = 0;      // the page shown (1-based); 0 before the first showing
    int pageCount = 0; // ResultPageCount(count)
    int count = 0;     // the results listed
};
// The state of a fresh showing of `count` results: page 1.
ResultsPageState FirstResultsPage(int count);
// Whether `page` is one of the listed pages.
bool HasResultsPage(const ResultsPageState& state, int page);

// The caption of a song slot: artist first when sorted by artist, else
// title first; decade results add the song year. firstDraw: the search's
// own drawing of page 1 (never in capitals); later pages follow allCaps.
QString SongSlotCaption(const SearchResultRow& row, const QString& mark, const QString& sortBy, bool decade,
                        bool allCaps);
// The caption of an artist slot. firstDraw ends the count in
// " Selection)"/" Selections)", later pages in " Song)"/" Songs)".
QString ArtistSlotCaption(const QString& artist, const QString& count, bool firstDraw, bool allCaps);

// The rating picture of a rating text ("3ThumbsUp.gif"...), empty for none.
QString RatingPictureName(const QString& rating);

// The count label of a search.
QString SongCountText(int count, const QString& sortBy);
QString ArtistCountText(int count);
// The title label of a search for the typed text (tested as typed).
QString SearchTitleText(const QString& typed, bool titles);
