#pragma once
// The two playlist formats every playlist writer and reader of the player
// shares (queue, search results, play history, Auto DJ source): extended
// M3U and the WinampXML B4S. Written as UTF-8 with CR LF line ends; read
// as UTF-8 (BOM taken) or, when the bytes are not UTF-8, Windows-1252.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class PlaylistKind { None, M3U, B4S };

// By the last three characters of the path, any case ("m3u", "b4s").
PlaylistKind PlaylistKindOf(const QString& path);

// One song as the writers take it.
struct PlaylistSong {
    QString Path;
    QString Name;    // display text, normally "Artist - Title"
    QString Seconds; // whole seconds as text, written as given
};

// "#EXTM3U", then "#EXTINF:<seconds>,<name>" and the path for each song.
// Line breaks in a name become spaces; a song whose path holds a line break
// cannot be written and is left out (its path goes to `skipped`).
QByteArray WriteM3U(const std::vector<PlaylistSong>& songs, QStringList* skipped = nullptr);
// The WinampXML layout; `label` is the playlist's label (PlaylistLabel).
QByteArray WriteB4S(const std::vector<PlaylistSong>& songs, const QString& label);
// The B4S label of a file: its name without folder and last four characters.
QString PlaylistLabel(const QString& path);
// Writes the file of the path's kind (replacing an older one whole; a link
// in its place is refused, never followed). False with `error` set when it
// could not be written; a path of neither kind writes nothing and gives
// false with an empty error.
bool SavePlaylist(const QString& path, const std::vector<PlaylistSong>& songs, QString* error = nullptr,
                  QStringList* skipped = nullptr);

// One song as the readers give it: the path, and the display text when the
// file holds one (extended M3U, B4S Name).
struct PlaylistItem {
    QString Path;
    std::optional<QString> Text;
};

struct PlaylistRead {
    std::vector<PlaylistItem> Items;
    QString Error; // why the file could not be read (empty when it could)
};

// Lines are trimmed and "&&" read as "&". With "#EXTM3U" first, every line
// that is neither blank nor a # line is a path, its text taken from the
// "#EXTINF:" line before it when there is one; without it, every line is a
// path and none has a text.
PlaylistRead ReadM3UText(const QString& text);
PlaylistRead ReadB4SText(const QString& text);
// Reads a file of the path's kind; nothing for a path of neither kind.
PlaylistRead ReadPlaylistFile(const QString& path);
