#pragma once
// The song editors as the browse screens and the album page hand over to
// them (the editors register when built).
#include "player/shell/AlbumPageScreen.h"

#include <QString>

class SongEditorScreen {
public:
    virtual ~SongEditorScreen() = default;
    // Lists every song of the album in the multi-song editor and shows it;
    // closing the editor shows the screen named by returnTo.
    virtual void EditAlbumSongs(const AlbumSelection& album, const QString& returnTo) = 0;
};
