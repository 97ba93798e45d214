#pragma once
// The multi-song editor's listing and its update of every listed song:
// the library row, and the MP3's tag or the side file that already exists
// beside any other medium.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct MultiSongRow {
    QString artist, title, album, band, track, songYear, cdYear, genre, fileName, rating;
    bool compilation = false;
};

struct MultiSongListing {
    std::vector<MultiSongRow> rows;  // in query order, hidden songs left out
    bool artistLocked = false;       // found by album name alone for a named band
    bool compilation = false;        // any listed song is marked
};

// The songs of the band (of one album when given); when the band has none,
// every song of that album name.
MultiSongListing ListSongsForEditor(const QString& band, const QString& album);

struct MultiSongValues {
    QString artist, album, band, year;  // as typed; an empty artist leaves it alone
    QString genre;
    int genreByte = 254;
    bool keepGenre = false;             // no genre chosen: each song keeps its own
    QString rating;                     // the caption; "0" is stored as ""
    bool compilation = false;
};

struct MultiSongReport {
    int rowsUpdated = 0;
    QStringList problems;  // one line per song that could not be written whole
};

// Updates each song in turn: progress(i, n, path) before each.
MultiSongReport UpdateManySongs(const MultiSongValues& values, const std::vector<QString>& paths,
                                const std::function<void(int, int, const QString&)>& progress = {});
