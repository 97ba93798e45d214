#pragma once
// The song listing of a four-cover tile: the album's listed songs as the
// tile keeps them (track number, key text, the title as shown, the song's
// file), the NEW badge decided from their dates added and the eight-song
// window the tile's arrows move. No window: frmAlbums3 puts the results on
// its labels.
#include <QDate>
#include <QString>

#include <vector>

// Track captions per tile, and songs per album page (the same eight).
inline constexpr int kTileTracks = 8;

struct TileTrack {
    QString track;      // the song's Track as text ("" when it has none)
    QString title;      // key text: the title, or "artist - title" on a compilation
    QString titleShort; // the title as shown, cut to 27 characters and "..."
    QString fileName;   // the song, which a touch hands to the album page
};

// Builds one listed song from its library values.
TileTrack MakeTileTrack(const QString& track, const QString& title, const QString& artist, const QString& compilation,
                        const QString& fileName = QString());
// What a track caption shows: "7.  Title".
QString TileTrackCaption(const TileTrack& song);

struct TileNewRule {
    bool displayNew = false;
    int displayNewDays = 0;
    QDate today;
};

struct TileTrackList {
    std::vector<TileTrack> tracks; // every listed song, in track order
    bool showNew = false;          // a listed song arrived within the days
};

// The album's songs of the current library, matched by artist, or by band
// name when no song has that artist; hidden songs (Display "N") are left
// out. An empty artist and album list nothing (an empty tile).
TileTrackList ListTileTracks(const QString& artist, const QString& album, const TileNewRule& rule);

// The window after one step of a tile's arrows: `step` +1 down, -1 up.
// Stays put when the step would leave the list.
struct TrackWindow {
    int top = 1;           // list position (from 1) at caption 1
    bool upVisible = false;
    bool downVisible = false;
};
TrackWindow TrackWindowAt(int top, int count);
TrackWindow ScrollTrackWindow(int top, int count, int step);
