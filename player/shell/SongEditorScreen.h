#pragma once
// The song editors, as the screens that open them see them. Each opener
// names the screen to return to ("frmTop20", "frmSearch", "frmGenres",
// "frmNewTracks", "frmMultiTag"; "" for the album page); the editor shows
// it again when it closes.
#include <QString>

// A song as the multi-song editor lists it, handed to the single-song
// editor on a double click. cdYear is the multi-song editor's year box (its
// list holds no CD year of its own).
struct SongEditorRow {
    QString artist, title, album, band, track, cdYear, songYear, genre, fileName, rating;
    bool compilation = false;
};

// The single-song editor (frmTag).
class SongEditorScreen {
public:
    virtual ~SongEditorScreen() = default;
    // Opens the editor for the song's row of the current library (found by
    // its file name), over every other screen.
    virtual void EditSong(const QString& fileName, const QString& returnTo) = 0;
    // Opens the editor filled from a listed row; the song's lyrics and
    // comment are read from its file.
    virtual void EditListedSong(const SongEditorRow& row, const QString& returnTo) = 0;
};

// The multi-song editor (frmMultiTag).
class MultiSongEditorScreen {
public:
    virtual ~MultiSongEditorScreen() = default;
    // Lists the band's songs (of one album when given) and opens the
    // editor. returnTo: "frmAlbumSelected", "frmAlbums", "frmAlbums3", ...;
    // anything else returns to the cover browser "frmAlbums".
    // coverPage: the cover browser's page, redrawn after an update.
    virtual void EditAlbumSongs(const QString& band, const QString& album, const QString& returnTo,
                                int coverPage = 0) = 0;
};

// What the editors ask of the album page after they changed songs.
class AlbumPageRefresh {
public:
    virtual ~AlbumPageRefresh() = default;
    // Relists the artist's songs and albums; an artist with exactly one
    // album has it opened.
    virtual void RelistArtist(const QString& artist) = 0;
};
