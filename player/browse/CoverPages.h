#pragma once
// What the cover browsers show: which album list a cover order reads, the
// page arithmetic, each slot's captions and stored values, the slider
// thumb's key, the letter jump and the automatic page turn's cycle. The
// twelve-cover browser (frmAlbums) and the four-cover one (frmAlbums3)
// differ only in the numbers passed here; the forms put the results on
// their widgets.
#include "player/library/LibraryState.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

inline constexpr int kCoverSlots = 12;
inline constexpr int kFourCoverTiles = 4;

// The album list of a cover order: 1 by artist, 2 by CD title, 3 by year;
// nullptr for any other order.
const AlbumList* CoverOrderList(int sortMode);

// Pages of a list of `albums` rows, `perPage` a page (0 for none).
int CoverPageCount(int albums, int perPage = kCoverSlots);
// The first row (from 1) of a page (from 1).
int FirstRowOfCoverPage(int page, int perPage = kCoverSlots);
// The page a start row (from 1) belongs to as the slider shows it: twelve a
// page, start rows 1 to 11 give 1, 12 to 23 give 2; four a page, 1 to 3
// give 1, 4 to 7 give 2.
int PageOfStartRow(int startRow, int perPage = kCoverSlots);

// An artist longer than `longest` characters becomes its first
// `longest` - 2 and "..." (27 on the twelve-cover browser, 40 on the
// four-cover one).
QString CutArtist(const QString& artist, int longest = 27);
// "Smith, John" reads "John Smith": the text after the first ", ", a
// blank, then the text before it; a text without ", " is returned as is.
QString ReverseLastFirst(const QString& text);
// The album caption: in year order the album followed by " (year)" unless
// the year is "XXX"; the album alone otherwise.
QString CoverAlbumCaption(int sortMode, const QString& album, const QString& year);
// The slider thumb's picture key of a row: its artist's (order 1) or its
// album's (order 2) first character, or the first three characters of its
// year followed by "0's" (order 3). Empty for no row or another order.
QString CoverThumbKey(int sortMode, const AlbumListEntry* row);

struct CoverCaptionRules {
    bool reverseNames = false;
    bool useAllCaps = false;
    int artistLongest = 27;
};

// One slot after a fill. The captions are what the labels show; the other
// values are the row's as stored, which opening the album reads. Whether
// the NEW badge shows is the screen's to find out (ShowAlbumNewIndicator)
// and keep here.
struct CoverSlot {
    bool filled = false;
    QString artistCaption;
    QString albumCaption;
    bool showNew = false;
    QString artist;
    QString fileName;
    QString album;       // as the list holds it, the library's album key
    QString storedAlbum; // the same: a stored trailing "(yyyy)" is kept
    QString bandName;
    QString year;     // as the list holds it ("XXX" in year order for none)
};
CoverSlot MakeCoverSlot(int sortMode, const AlbumListEntry* row, const CoverCaptionRules& rules);

// A whole page: rows firstRow .. firstRow + 11 of the order's list.
struct CoverPage {
    std::array<CoverSlot, kCoverSlots> covers;
    QString thumbKey; // of the first slot's row
};
CoverPage PlanCoverPage(int sortMode, int firstRow, const CoverCaptionRules& rules);

// Any number of rows from firstRow on, with the first row's thumb key.
struct CoverRows {
    std::vector<CoverSlot> covers;
    QString thumbKey;
};
CoverRows PlanCoverRows(int sortMode, int firstRow, int count, const CoverCaptionRules& rules);

// The letter jump: the first row (from 1) of the order's list whose search
// text begins with the typed character (upper case); a character nothing
// begins with moves on through the following character codes up to 254.
// Order 1 searches the artist, order 2 the album, order 3 the year (so a
// digit jumps to the years that begin with it).
std::optional<int> LetterJumpRow(int sortMode, int charCode);

// The automatic page turn's next page after `lastPage`: 1, 2, ... the last
// page, then 1 again. Nothing with fewer than two pages.
std::optional<int> NextAutoTurnPage(int lastPage, int pageCount);
