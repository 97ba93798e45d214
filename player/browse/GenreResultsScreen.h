#pragma once
// The results screen as the genre screen uses it: the genre screen's songs
// go to the registered results screen (SearchResultsScreen), which pages
// through them, keeps a touched song in the genre screen's selection boxes
// and re-sorts through the genre screen. Without a registered results
// screen a stub keeps the last presentation, so the genre screen works and
// can be tested alone.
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

// The installed view; else the registered results screen; else the stub.
GenreResultsView& GenreResultsScreen();
// Installs a view (nullptr goes back to the results screen or the stub).
void SetGenreResultsView(GenreResultsView* view);

// The header the results screen shows for a genre presentation.
ResultsHeader GenreResultsHeader(const GenreResults& results);

// The stub: records what it was asked to show.
class StubGenreResultsView : public GenreResultsView {
public:
    void ShowGenreResults(const GenreResults& results) override;
    QWidget* Window() override { return nullptr; }
    int shown = 0;
    GenreResults last;
};
StubGenreResultsView& StubGenreResults();
