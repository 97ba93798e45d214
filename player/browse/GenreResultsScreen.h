#pragma once
// The results screen as the genre screen uses it. The search area builds
// that screen and installs its view here; until then a stub keeps the last
// presentation, so the genre screen works and can be tested without it.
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

// The installed view; the stub while none is installed.
GenreResultsView& GenreResultsScreen();
// Installs a view (nullptr goes back to the stub).
void SetGenreResultsView(GenreResultsView* view);

// The stub: records what it was asked to show.
class StubGenreResultsView : public GenreResultsView {
public:
    void ShowGenreResults(const GenreResults& results) override;
    QWidget* Window() override { return nullptr; }
    int shown = 0;
    GenreResults last;
};
StubGenreResultsView& StubGenreResults();
