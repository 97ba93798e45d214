#pragma once
// The Configurator's per-artist playlists: one playlist file for each
// artist of a music library, written into a folder in the chosen format.
#include "common/PlaylistCodec.h"
#include "common/TextHelpers.h"

#include <QString>
#include <QStringList>

#include <functional>

// MakeValidFileName (common/TextHelpers.h) makes the artist name a file
// name: each of / \ : * ? < > | becomes "_" (double quotes stay).

struct ArtistPlaylistsResult {
    int written = 0;       // playlist files written
    QStringList failed;    // files that could not be written, with why
    QString error;         // why nothing could be written (empty when the run went ahead)
};

// Writes "<artist>.m3u" or "<artist>.b4s" (MakeValidFileName of the artist)
// into `folder` for every artist of the library that has visible songs, the
// songs ordered by album, track and title. An artist whose file name another
// artist took earlier in the run gets "<artist> (2).m3u" and so on. A file name that is still not one
// path component (an artist named "." or "..") is left out and listed as
// failed. `progress` (optional) is told each artist before its file.
ArtistPlaylistsResult WriteArtistPlaylists(const QString& library, const QString& folder, PlaylistKind kind,
                                           const std::function<void(const QString& artist)>& progress = {});
