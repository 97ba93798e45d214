#pragma once
// The genre and decade list behind the genre screen and its button text.
#include "player/browse/BrowseState.h"

#include <QString>

// Refills lstGenres from the current library: every genre and every
// decade with its song count, ordered by name (decades, beginning with a
// digit, come first); blank names are left out. An unknown table or a
// library without genres empties the list.
void LoadGenreList();

struct GenreButtonText {
    QString caption; // name, two line feeds, "(n Selection[s])"
    QString tag;     // the name in caption form
};
// Caption and Tag of a genre button for a list row (empty row: both empty).
GenreButtonText GenreButtonContent(const QString& name, const QString& count, bool useAllCaps);

// "(1 Selection)" when the count's value is exactly 1, else "(n Selections)".
QString GenreCountLine(const QString& count);

inline constexpr int kGenresPerPage = 12;
