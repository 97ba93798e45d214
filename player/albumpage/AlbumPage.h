#pragma once
// Opening the album page and filling its track list. The browse screens use
// the two hand-overs; the listing routines are public for the editors,
// which relist an artist after they save.
#include <QString>

#include <optional>

class frmAlbumSelected;
struct AlbumSelection;

// The album page, built on first use (the main window's screen registry
// builds it at load; tests and code running without the main window get a
// top-level one that lives until the application ends).
frmAlbumSelected* AlbumSelectedForm();

// Opens one album: the selection becomes the page's, which fills itself
// (DisplaySelectedAlbum, then DisplayOtherAlbums); the caller shows it at
// (0, 0), hides the other screens and records it in the screen history,
// leaving gfrmCurrentScreen on itself so that the return comes back to it.
void OpenAlbumPage(const AlbumSelection& selection);

// Opens all songs of one artist (the artist screen, home page, search
// results): lists them beside the artist's album grid; an artist with a
// single album opens that album instead, and a list of one title selects
// it (unless one-click play is on). Fills the page only; the browse
// navigator shows it (OpenArtist in player/shell/Navigation.h).
// The page's selection takes the artist and no title to preselect.
void OpenArtistAlbumPage(const QString& artist);

// The artist hand-over: the hidden album list takes the order the page
// showed last, then the page lists the artist (OpenArtistAlbumPage) with
// the artist as the selection's band.
void FillPageForArtist(const QString& artist);

// Sort column of the hidden album list for the album page's last order: 5
// (Year) for exactly "CDYear", else 0 (the key text).
int AlbumListSortKeyFor(const QString& albumPageOrder);

class AlbumPageScreen;
// The album hand-over the navigator opens the page through (the page is
// built on first use); the program's assembly registers it.
AlbumPageScreen& AlbumPageOpener();

// Puts one album on the page (page 1, cover, captions, selected-album
// view) and lists its tracks. The album is queried as stored; a trailing
// "(yyyy)" is left out of the captions only. Does not show the page.
void DisplaySelectedAlbum(const QString& artist, const QString& album, const QString& coverSource,
                          bool hideStripFrames = true, const std::optional<QString>& bandName = std::nullopt,
                          const QString& year = QString());

// Lists one album's tracks (by band when a band other than the artist is
// given; retried by band when the artist has none) from page 1.
void DisplayAlbumTitles(const QString& artist, const std::optional<QString>& album = std::nullopt,
                        const std::optional<QString>& band = std::nullopt);

// Lists every song of the artist (of one album when given) from page 1,
// in the all-albums view.
void DisplayArtistTitles(const QString& artist, const std::optional<QString>& album = std::nullopt);

// Runs right after DisplaySelectedAlbum: the strip of the artist's other
// albums and the visibility of VIEW ALL TITLES, the order toggle and ADD
// ENTIRE ALBUM TO QUEUE.
void DisplayOtherAlbums(const QString& artist, const QString& album);

// Fills the artist's album list in the given order ("Album", "CDYear";
// "SongYear" reads as "CDYear", "" as "Album", and the caller's variable
// keeps that value) and switches to the all-albums view.
void DisplayAllAlbums(const QString& artist, QString& order);

class AlbumPageRefresh;
// The page's side of the song editors' and the cover finder's hand-over.
AlbumPageRefresh& AlbumPageRelisting();
