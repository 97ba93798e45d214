/*
 * Turns History rows into playlist songs and hands them to the shared playlist codec, looking at
 * the file name before it reads any row.
 */
#include "player/charts/HistoryExport.h"

std::vector<PlaylistSong> HistoryPlaylistSongs(const std::vector<HistoryEntry>& entries)
{
    std::vector<PlaylistSong> songs;
    songs.reserve(entries.size());
    for (const HistoryEntry& e : entries)
        songs.push_back({e.FileName, e.Artist + QStringLiteral(" - ") + e.Title, e.Seconds});
    return songs;
}

bool SaveHistoryPlaylist(const QString& path, const HistorySort& sort, QString* error)
{
    // Checked first so that an unsupported name costs no query; the cleared error tells this case
    // from a failure.
    if (PlaylistKindOf(path) == PlaylistKind::None) {
        if (error)
            error->clear();
        return false;
    }
    const auto entries = AllHistoryRows(sort);
    if (!entries) {
        if (error)
            *error = QStringLiteral("The play history could not be read.");
        return false;
    }
    return SavePlaylist(path, HistoryPlaylistSongs(*entries), error);
}
