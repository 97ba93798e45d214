#pragma once
// The invented artists, albums and songs of the demo music folder. The list
// is fixed so that every run writes the same folder.
#include <QString>
#include <vector>

namespace demo {

enum class CoverKind {
    None,         // no picture at all
    AlbumFile,    // "<Album>.jpg" beside the songs (the builder's cover name)
    FolderFile,   // "Folder.jpg" beside the songs (the player's common name)
    Embedded      // an APIC picture in every song's tag
};

enum class MediaKind { Mp3, Wma };

struct DemoSong {
    QString artist;
    QString title;
    int track = 0;
    // The year of first release when the album is a later compilation
    // (written as the original-year frame); 0 when it equals the album's.
    int originalYear = 0;
    double seconds = 4.0;
};

struct DemoAlbum {
    QString band;        // album artist
    QString album;
    QString genre;
    int year = 0;
    CoverKind cover = CoverKind::None;
    MediaKind media = MediaKind::Mp3;
    // Two colours of the cover gradient, as #rrggbb.
    QString colourTop, colourBottom;
    std::vector<DemoSong> songs;
};

// Every album of the demo folder, in a fixed order.
std::vector<DemoAlbum> DemoCatalogue();

// "NN - Title" (two-digit track), the song's file name without extension.
QString SongFileStem(const DemoSong& song);

} // namespace demo
