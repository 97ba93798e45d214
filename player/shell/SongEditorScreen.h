#pragma once
// The song editors, as the screens that open them see them. Each opener
// names the screen to return to ("frmTop20", "frmSearch", "frmGenres",
// "frmNewTracks", "frmMultiTag"; "" for the album page); the editor shows
// it again when it closes.
#include <QString>

struct SongEditorRow;

// The single-song editor (frmTag).
class SongEditorScreen {
public:
    virtual ~SongEditorScreen() = default;
    // Opens the editor for the song's row of the current library (found by
    // its file name), over every other screen.
    virtual void EditSong(const QString& fileName, const QString& returnTo) = 0;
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
