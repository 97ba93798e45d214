#pragma once
// The song editors, as the screens that open them see them. Each opener
// names itself as the screen to return to; the editor shows it again when
// it closes (the navigator's ReturnToCaller). An editor that cannot open
// leaves the opener in front.
#include "player/base/ScreenId.h"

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
    // its file name), over every other screen; false when it could not open
    // (the opener stays in front).
    virtual bool EditSong(const QString& fileName, ScreenId returnTo) = 0;
    // Opens the editor filled from a listed row; the song's lyrics and
    // comment are read from its file.
    virtual void EditListedSong(const SongEditorRow& row, ScreenId returnTo) = 0;
};

// The multi-song editor (frmMultiTag).
class MultiSongEditorScreen {
public:
    virtual ~MultiSongEditorScreen() = default;
    // Lists the band's songs (of one album when given) and opens the
    // editor; None returns to the twelve-cover browser.
    // coverPage: the cover browser's page, redrawn after an update.
    virtual void EditAlbumSongs(const QString& band, const QString& album, ScreenId returnTo,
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
