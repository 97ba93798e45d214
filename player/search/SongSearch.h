#pragma once
// The song and artist search over the current music library: one statement
// with every typed value bound, then the hidden-song and media filters and
// the result rows with their lyrics marks. Plain functions; the keyboard
// screen reads its buttons into a SearchRequest and shows the outcome.
#include "player/search/SearchState.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

// Rating filter bits, one per rating button.
inline constexpr int kRating3Up = 1;
inline constexpr int kRating2Up = 2;
inline constexpr int kRating1Up = 4;
inline constexpr int kRatingNone = 8;
inline constexpr int kRatingDown = 16;

struct SearchRequest {
    QString text;              // as typed; only the emptiness test trims it
    bool titles = true;        // false: artist names
    bool wholeWord = false;
    bool withLyrics = false;
    int ratingMask = 0;        // 0: any rating
    bool newSongs = false;
    QString newDays;           // the days box as typed
    int mediaType = 1;         // 1 all, 2 audio, 3 video
    QString sortBy;            // "Artist", "Title", "SongYear"; others read as "Artist"
    QString library;           // the library table's name
    QDate today;               // the new-songs filter counts back from here
};

// A statement with its bound values.
struct SearchStatement {
    QString sql;
    QVariantList params;
};

// The ORDER BY column for a sort word: "Title" and "SongYear" as given,
// every other word "Artist".
QString SearchSortColumn(const QString& sortBy);
// The days box read as a whole number: its leading number, halves to even,
// kept within -32768..32767; no number gives 0.
int NewDaysValue(const QString& text);
// The rating values the mask admits, as stored texts ("3", "2", "1", "0",
// "", "-1", "-2", "-3"); unrated rows also admit NULL.
QStringList RatingValues(int ratingMask);
// The song-title statement; nothing when the library name is not a library.
std::optional<SearchStatement> SongSearchStatement(const SearchRequest& request);
std::optional<SearchStatement> ArtistSearchStatement(const SearchRequest& request);

// True when the file passes the media filter (by its exact last characters).
bool PassesMediaFilter(const QString& fileName, int mediaType);

// The lyrics mark of a song: " **" when the synchronized-lyrics file (the
// path with its last three characters replaced by "xml") exists, else " *"
// when hasLyrics is exactly "Y", else "". Folders are looked at once each.
class LyricsMarker {
public:
    QString Mark(const QString& fileName, const QString& hasLyrics);

private:
    bool SyncFileExists(const QString& path);
    struct Folder {
        bool exists = false;
        QStringList xmlNames;
    };
    QHash<QString, Folder> m_folders;
};

struct SearchOutcome {
    bool titles = true;
    std::vector<SearchResultRow> rows; // listed rows, or one placeholder row
    int listed = 0;
    bool staticLegend = false;
    bool syncLegend = false;
};

inline const QString kNoMatchingSongs = QStringLiteral("No Matching Songs Found");
inline const QString kNoMatchingArtist = QStringLiteral("No Matching Artist Found");

// Runs the search. Nothing when the statement could not run (the failure
// has been reported).
std::optional<SearchOutcome> RunSearch(const SearchRequest& request);
