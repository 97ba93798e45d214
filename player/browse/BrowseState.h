#pragma once
// Program-wide state of the browse screens: the artist and genre lists,
// paging, the genre choice and the three screens once built.
#include "player/search/SearchState.h" // gstrSelectedGenre, which an artist result clears

#include <QString>
#include <QStringList>

#include <vector>

class frmArtists;
class frmGenres;
class frmHome;

// --- Artist list (List2 of the worker form) ---------------------------------

// Every distinct artist and band name of the current library, trimmed,
// sorted without regard to case. Only LoadArtistList writes it.
inline QStringList List2;
// First character of the first name the artist query returned (untrimmed);
// names the slider's thumb picture at set-up.
inline QString gstrFirstArtistLetter;
inline int gintArtistsPerPage = 13;
inline qint32 glngArtistPageCount = 0;

// --- Genre list (lstGenres of the worker form) ------------------------------

struct GenreListRow {
    QString Genre; // genre or decade name, trimmed, never empty
    QString Count; // number of library rows carrying it, as text
};
inline std::vector<GenreListRow> lstGenres;
inline qint32 glngGenrePageCount = 0;
inline QString gstrFirstGenreLetter;
// The genre button touched last (its name is gstrSelectedGenre, kept with
// the search state); the results screen's sort buttons hand the index back.
inline int gintSelectedGenreIndex = 0;
// The genre screen's choice is a decade: result captions carry the year.
inline bool gblnDecadeResults = false;

// --- The twelve-cover browser ------------------------------------------------

// Pages of the album list of the cover order in force (PopulateAlbums).
inline qint32 glngAlbumsPageCount = 0;
// The page the automatic page turn showed last; the next turn goes on
// from it, not from the page on screen.
inline int gintAutoScrollPage = 0;

// --- The four-cover browser --------------------------------------------------

// Pages of the album list of the cover order in force (PopulateAlbums3).
inline qint32 glngAlbums3PageCount = 0;

// --- The screens, set while they exist ---------------------------------------

inline frmArtists* gfrmArtists = nullptr;
inline frmGenres* gfrmGenres = nullptr;
inline frmHome* gfrmHome = nullptr;

// Puts every value above back to its start (tests).
inline void ResetBrowseState()
{
    List2.clear();
    gstrFirstArtistLetter.clear();
    gintArtistsPerPage = 13;
    glngArtistPageCount = 0;
    lstGenres.clear();
    glngGenrePageCount = 0;
    gstrFirstGenreLetter.clear();
    gstrSelectedGenre.clear();
    gintSelectedGenreIndex = 0;
    gblnDecadeResults = false;
    glngAlbumsPageCount = 0;
    gintAutoScrollPage = 0;
    glngAlbums3PageCount = 0;
}

// When the start-up began, "MMMM d, yyyy @ h:mm:ss ap" (home page
// statistics); the start-up sets it.
inline QString gstrStartTime;
