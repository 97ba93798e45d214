#pragma once
// The song and artist search over the current music library: one statement
// with every typed value bound, then the hidden-song and media filters and
// the result rows with their lyrics marks. Plain functions; the keyboard
// screen reads its buttons into a SearchRequest and shows the outcome.
#include "player/search/SearchState.h"

#include <QDate>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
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
bool PassesMediaFilter(QByteArrayView fileName, int mediaType);

// The lyrics mark of a song: " **" when the synchronized-lyrics file (the
// path with its last three characters replaced by "xml") exists, else " *"
// when hasLyrics is exactly "Y", else "". Folders are looked at once each.
enum class SongLyricsMark : quint8 { None, Static, Synchronized };
QString LyricsMarkText(SongLyricsMark mark);

class LyricsMarker {
public:
    QString Mark(const QString& fileName, const QString& hasLyrics);
    // The same from the stored bytes (UTF-8), as a search reads them.
    SongLyricsMark MarkOf(QByteArrayView fileName, bool hasLyricsY);

private:
    bool SyncFileExists(QByteArrayView folder, QByteArrayView xmlName);
    struct Folder {
        bool exists = false;
        QSet<QByteArray> xmlNames;
    };
    QHash<QByteArray, Folder> m_folders;
    // Songs of one folder tend to come together.
    QByteArray m_lastFolder;
    const Folder* m_last = nullptr;
};

// A search's results as a value: a song search keeps the library rows it
// listed, in order, with each row's lyrics mark, and builds the rows of a
// page only when they are shown; an artist search (or a search that listed
// nothing) keeps its few rows built.
struct SearchResults {
    struct ListedSong {
        qint64 rowId = 0;
        SongLyricsMark mark = SongLyricsMark::None;
    };
    QString tableSql;                  // the library table the row ids belong to
    std::vector<ListedSong> songs;     // listed songs in result order
    std::vector<SearchResultRow> rows; // artist rows or the placeholder row

    // Rows in the list, the placeholder included.
    int Count() const { return int(songs.size() + rows.size()); }
};

// Rows first..first+count-1 of the results (fewer at the end). A song row
// deleted from the library since the search comes back empty.
std::vector<SearchResultRow> SearchResultRows(const SearchResults& results, int first, int count);

struct SearchOutcome {
    bool titles = true;
    SearchResults results; // listed rows, or one placeholder row
    int listed = 0;
    bool staticLegend = false;
    bool syncLegend = false;
};

inline const QString kNoMatchingSongs = QStringLiteral("No Matching Songs Found");
inline const QString kNoMatchingArtist = QStringLiteral("No Matching Artist Found");

// Runs the search. Nothing when the statement could not run (the failure
// has been reported).
std::optional<SearchOutcome> RunSearch(const SearchRequest& request);
