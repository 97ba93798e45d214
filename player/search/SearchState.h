#pragma once
// Program-wide state of the search and its results screen.
#include <QString>

// One row of a hidden result list (the search's or the genre screen's), in
// result order. The genre list leaves Rating and CDYear empty.
struct SearchResultRow {
    QString Text;        // "Artist - Title" plus the lyrics mark
    QString TitleArtist; // "Title - (Artist)" plus the lyrics mark
    QString Artist;
    QString Title;
    QString Album;
    QString FileName;
    QString Duration;
    QString Seconds;
    QString HasLyrics;
    QString SongYear;
    QString BandName;
    QString Rating;
    QString CDYear;
};

// Which list the results screen shows: 1 the search's, 2 the genre screen's.
inline int gintSearchResultsSource = 0;
// The results are songs (true) or artist names (false).
inline bool gblnSearchTitles = false;
// "Artist", "Title" or "SongYear"; empty until first set.
inline QString gstrSearchSortBy;

// Which caller opened the on-screen keyboard: 1 search, 2 equalizer preset
// name, 3 new skin name, 4 password check, 5 new password, 6 settings
// configuration name. Never reset to 0 once set.
inline int gintKeyboardMode = 0;
// The protected operation waiting for the operator password (mode 4).
inline int gintPasswordOperation = 0;
