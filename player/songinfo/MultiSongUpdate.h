#pragma once
// The multi-song editor's listing and its update of every listed song:
// the library row, and the MP3's tag or the side file that already exists
// beside any other medium.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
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

// What the editor shows for the listed songs: a value they all share, or
// nothing where they differ (each song then keeps its own).
struct MultiSongPrefill {
    std::optional<QString> artist, album, band, year, genre, rating;
    std::optional<bool> compilation;
};
// The artist box holds the band the editor was opened for when no song is
// listed, and nothing when the artist is locked; a rating of "" reads "0".
MultiSongPrefill PrefillFor(const MultiSongListing& listing, const QString& band);

// The editor's fields as they stand: shown when it opened, then at the update.
struct MultiSongFields {
    QString artist, album, band, year;
    std::optional<QString> genre;        // none chosen: the songs' genres differ
    int genreByte = 254;
    QString rating;                      // the caption
    bool ratingMixed = false;            // opened over different ratings
    bool ratingStepped = false;          // a thumbs button was pressed since
    std::optional<bool> compilation;     // partly checked: the songs differ
};

// What the update writes; a field left out is not written, so each song
// keeps its own value.
struct MultiSongValues {
    std::optional<QString> artist, album, band, year;  // as typed; an empty artist is never written
    std::optional<QString> genre;
    int genreByte = 254;
    std::optional<QString> rating;                     // the caption; "0" is stored as ""
    std::optional<bool> compilation;
};

// The fields the operator changed since the editor opened (a field that
// showed different values counts as changed once it holds one).
MultiSongValues ValuesToWrite(const MultiSongFields& shown, const MultiSongFields& now);

struct MultiSongReport {
    int rowsUpdated = 0;
    QStringList notChanged;      // "name: why" of each song whose file could not be written
    QStringList rowsNotUpdated;  // names of songs whose file was written but not their row
    bool Complete() const { return notChanged.isEmpty() && rowsNotUpdated.isEmpty(); }
    // What the operator is told, once for the whole update; empty when complete.
    QString Message() const;
    // Each song not updated, a line each with why: the list under that message.
    QString Details() const;
};

// Updates each song in turn, the file first and its row only once the file
// was written: progress(i, n, path) before each.
MultiSongReport UpdateManySongs(const MultiSongValues& values, const std::vector<QString>& paths,
                                const std::function<void(int, int, const QString&)>& progress = {});
