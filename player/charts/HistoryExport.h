#pragma once
// The History list saved as a playlist (M3U or B4S by the chosen name's
// extension), in the list's order, through the shared playlist codec.
#include "player/charts/History.h"
#include "common/PlaylistCodec.h"

#include <vector>

// One playlist song per entry: its file, "Artist - Title" and its seconds.
std::vector<PlaylistSong> HistoryPlaylistSongs(const std::vector<HistoryEntry>& entries);

// Writes every History row in the sort's order to `path`. False with
// `error` set when the rows could not be read or the file not written; a
// name that is neither .m3u nor .b4s writes nothing and gives false with
// an empty error.
bool SaveHistoryPlaylist(const QString& path, const HistorySort& sort, QString* error = nullptr);
