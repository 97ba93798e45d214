#pragma once
// The results screen as other screens drive it. The keyboard's search and
// the genre screen each own a list of results; they hand it to the screen
// with the first page's captions and counters, and the screen pages through
// it (building only the rows it shows), copies a touched song into the owner's selection, asks the owner to
// re-sort and goes back to the owner's screen.
#include <QString>

#include <optional>
#include <vector>

class QWidget;

// One row of a result list, in result order. Song rows carry every field
// (the genre list leaves Rating and CDYear empty); an artist row carries the
// artist's name in Text and the number of its songs in TitleArtist.
struct SearchResultRow {
    QString Text;        // "Artist - Title" plus the lyrics mark
    QString TitleArtist; // "Title - (Artist)" plus the lyrics mark
    QString Artist;
    QString Title;
    QString Album;
    QString FileName;
    QString Duration;
    QString Seconds;
    QString HasLyrics;
    QString SongYear;
    QString BandName;
    QString Rating;
    QString CDYear;
};

// What the owner of a result list offers the results screen.
class ResultsOwner {
public:
    virtual ~ResultsOwner() = default;
    // 1 the keyboard's search, 2 the genre screen.
    virtual int SourceNumber() const = 0;
    // Rows in the list; rows first..first+count-1 of it (fewer at its end).
    // A list may build its rows only when asked.
    virtual int RowCount() const = 0;
    virtual std::vector<SearchResultRow> RowsAt(int first, int count) const = 0;
    // Keeps a touched song as the one the queue actions take.
    virtual void SelectSong(const SearchResultRow& row) = 0;
    virtual QString SelectedFileName() const = 0;
    // Lists the same results again in the order of gstrSearchSortBy and
    // shows them on the results screen.
    virtual void Resort() = 0;
    // The owner's screen ("frmSearch", "frmGenres"): CHANGE SEARCH shows it
    // and the song editor returns to it.
    virtual QString ScreenName() const = 0;
    // Shows the owner's screen again (CHANGE SEARCH).
    virtual void ShowOwnerScreen() = 0;
};

// The first page's frame around a result list.
struct ResultsHeader {
    bool songs = true;          // song rows; false: artist rows
    bool decade = false;        // genre results of a decade: captions carry the year
    int count = 0;              // listed results
    QString countText;          // both count labels
    QString title;              // both title labels
    bool sortBarVisible = true;
    int sortBarHeight = 2400;   // twips
    int pressedSortButton = 0;  // 1..3, 0 leaves the sort buttons as they are
    bool createPlaylistVisible = false;
    bool staticLegend = false;  // "* Static Lyrics Available"
    bool syncLegend = false;    // "** Synchronized Lyrics Available"
    // Page buttons and slider; nothing leaves them as they are.
    std::optional<bool> pagingVisible;
    QString changeCaption = QStringLiteral("CHANGE SEARCH");
};

class SearchResultsScreen {
public:
    virtual ~SearchResultsScreen() = default;
    // Shows page 1 of the owner's rows with the header, placed at 0, 0. The
    // owner must outlive the showing (screens live for the program).
    virtual void ShowResults(ResultsOwner& owner, const ResultsHeader& header) = 0;
    // The screen's window.
    virtual QWidget* Window() = 0;
};
