#pragma once
// Program-wide state of the on-screen keyboard, the search and its results
// screen.
#include "player/shell/SearchResultsScreen.h"

#include <QString>

// Which list the results screen shows: 1 the search's, 2 the genre screen's.
inline int gintSearchResultsSource = 0;
// The results are songs (true) or artist names (false).
inline bool gblnSearchTitles = false;
// "Artist", "Title" or "SongYear"; empty until first set.
inline QString gstrSearchSortBy;
// The genre or decade touched last on the genre screen (the button's Tag
// unformatted); an artist result that opens the album page clears it.
inline QString gstrSelectedGenre;

// The search filters the keyboard's buttons set.
inline bool gblnWholeWord = false;
inline bool gblnWithLyrics = false;
// 1 all media, 2 audio only, 3 video only.
inline int gintSearchMediaType = 1;

// Which caller opened the on-screen keyboard: 1 search, 2 equalizer preset
// name, 3 new skin name, 4 password check, 5 new password, 6 settings
// configuration name. Never reset to 0 once set.
inline int gintKeyboardMode = 0;
// The protected operation waiting for the operator password (mode 4).
inline int gintPasswordOperation = 0;

// The names typed last in modes 2, 3 and 6 (an empty entry reuses them);
// the skins page keeps the new skin's name it accepted in gstrNewSkinName.
inline QString gstrNewEQPresetName;
inline QString gstrNewSkinName;
inline QString gstrNewConfigurationName;

// The search log could not be written once already: later failures are
// not reported again.
inline bool gblnSearchLogFailed = false;

inline void ResetSearchState()
{
    gintSearchResultsSource = 0;
    gblnSearchTitles = false;
    gstrSearchSortBy.clear();
    gstrSelectedGenre.clear();
    gblnWholeWord = false;
    gblnWithLyrics = false;
    gintSearchMediaType = 1;
    gintKeyboardMode = 0;
    gintPasswordOperation = 0;
    gstrNewEQPresetName.clear();
    gstrNewSkinName.clear();
    gstrNewConfigurationName.clear();
    gblnSearchLogFailed = false;
}
