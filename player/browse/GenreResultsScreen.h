#pragma once
// The results screen as the genre screen uses it: the genre screen's songs
// go to the registered results screen (SearchResultsScreen), which pages
// through them, keeps a touched song in the genre screen's selection boxes
// and re-sorts through the genre screen. Without a registered results
// screen nothing is shown and the genre screen stays.
#include "player/browse/GenreSongs.h"

class QWidget;

class GenreResultsView {
public:
    virtual ~GenreResultsView() = default;
    // Resets the screen and shows the presentation (page 1, counters, sort
    // bar, titles, "CHANGE GENRE/ DECADE"), placed at 0, 0 and visible.
    virtual void ShowGenreResults(const GenreResults& results) = 0;
    // The screen's window (hidden by nothing here); may be null.
    virtual QWidget* Window() = 0;
};

// The registered results screen (showing nothing, with no window, while
// there is none).
GenreResultsView& GenreResultsScreen();

// The header the results screen shows for a genre presentation.
ResultsHeader GenreResultsHeader(const GenreResults& results);
