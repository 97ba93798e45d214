#pragma once
// The songs of one genre or decade, as the genre screen hands them to the
// results screen: the query, the rows of the hidden list, the lyrics marks,
// the first page and the counters. Plain functions over the library.
#include "player/search/SearchState.h"

#include <QString>

#include <optional>
#include <vector>

// A name that begins with a digit is a decade ("1980's").
bool IsDecadeName(const QString& name);

// The lyrics mark: " **" when the song's side file (its path with the
// extension replaced by ".xml") exists, else " *" when hasLyrics is exactly
// "Y", else "".
QString LyricsMark(const QString& fileName, const QString& hasLyrics);

// One result button of the first page.
struct GenreResultButton {
    QString caption;
    QString tag;      // the FileName in caption form
    QString fileName;
    QString album;
};

// Everything one genre choice shows on the results screen.
struct GenreResults {
    bool decade = false;
    std::vector<SearchResultRow> rows; // the hidden list
    int songCount = 0;                 // listed songs (hidden ones left out)
    std::vector<GenreResultButton> buttons; // first page, at most six
    bool staticLegend = false;         // "* Static Lyrics Available"
    bool syncLegend = false;           // "** Synchronized Lyrics Available"
    // Page buttons and slider: shown above six songs, hidden for one to
    // six, untouched when nothing is listed.
    std::optional<bool> pagingVisible;
    QString countText;                 // both count labels
    bool sortBarVisible = false;
    int sortBarHeight = 2400;          // twips: 3600 for a decade
    int pressedSortButton = 0;         // 1..3, 0 none
    QString rangeText;                 // "Displaying 1 - 6"
    bool createPlaylistVisible = false;
    int pageCount = 0;
    QString title;                     // both title labels
};

inline constexpr int kResultsPerPage = 6;

// Runs the query of a genre or decade name in the sort order ("Artist",
// "Title" or "SongYear") and builds the whole presentation. Nothing when
// the query fails (the data layer has reported it).
std::optional<GenreResults> QueryGenreSongs(const QString& name, const QString& sortBy);

// The first-page caption of a song for the sort order and list kind.
QString GenreResultCaption(const QString& artist, const QString& title, const QString& songYear,
                           const QString& mark, const QString& sortBy, bool decade);

// "n Songs Found (Ordered By ...)", "1 Song Found", "No Matching Songs Found".
QString GenreCountText(int songCount, const QString& sortBy);
