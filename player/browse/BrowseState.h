#pragma once
// Program-wide state of the browse screens: paging, the genre choice and
// the three screens once the main window has built them.
#include "player/startup/StartupState.h"

#include <QString>

class frmArtists;
class frmGenres;
class frmHome;

// The artist list (List2), the genre list (lstGenres) and the page size
// and gstrFirstArtistLetter live with the worker form (player/startup/StartupState.h); these are the
// screens' own.

inline qint32 glngArtistPageCount = 0;

inline qint32 glngGenrePageCount = 0;
inline QString gstrFirstGenreLetter;
// The genre or decade touched last (the button's Tag unformatted) and its
// button index; the results screen's sort buttons hand the index back.
inline QString gstrSelectedGenre;
inline int gintSelectedGenreIndex = 0;
// The genre screen's choice is a decade: result captions carry the year.
inline bool gblnDecadeResults = false;

// --- The screens, set while they exist ---------------------------------------

inline frmArtists* gfrmArtists = nullptr;
inline frmGenres* gfrmGenres = nullptr;
inline frmHome* gfrmHome = nullptr;
