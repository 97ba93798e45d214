#pragma once
// The home page's statistics: seven counts over the current library table
// and the panel fill.
#include <QString>

#include <optional>

// The seven figures of the panel, as their labels show them.
struct LibraryStatistics {
    QString songs, artists, cds, genres, thumbsUp, thumbsDown, noRatings;
};
// Every figure of the current library table from one statement; nothing
// when it could not run (reported by the data layer).
std::optional<LibraryStatistics> ReadLibraryStatistics();

// Each returns its figure as text, "Unknown" for a DISTINCT count of no
// rows; an empty text when the query could not run (reported by the data
// layer).
QString GetTotalNumberOfSongs();
QString GetTotalNumberOfArtists();
QString GetTotalNumberOfCDs();
QString GetTotalNumberOfGenres();
QString GetThumbsUpSongs();
QString GetThumbsDownSongs();
QString GetNoRatingsSongs();

// Fills the statistics panel of the home page (when it exists).
void GetHomePageStatistics();
