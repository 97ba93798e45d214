#include "player/browse/GenreResultsScreen.h"

namespace {
GenreResultsView* gView = nullptr;
}

StubGenreResultsView& StubGenreResults()
{
    static StubGenreResultsView stub;
    return stub;
}

GenreResultsView& GenreResultsScreen() { return gView ? *gView : StubGenreResults(); }

void SetGenreResultsView(GenreResultsView* view) { gView = view; }

void StubGenreResultsView::ShowGenreResults(const GenreResults& results)
{
    ++shown;
    last = results;
}
