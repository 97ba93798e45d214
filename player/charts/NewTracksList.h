#pragma once
// The lists behind the NEW button: songs added to the current library
// within the last DisplayNewDays days, one by one or grouped into CDs, and
// how the two NEW screens caption and page them.
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

inline constexpr int kNewSongsPerPage = 10;
inline constexpr int kNewCDsPerPage = 8;
// The two views: the new CDs and the new songs one by one.
inline constexpr int kNewCDsView = 1;
inline constexpr int kNewSongsView = 2;

// One listed song, in the order artist, album, title.
struct NewSongRow {
    QString Text;      // "Artist - Title" (trimmed parts)
    QString Caption;   // "Title - (Artist)"
    QString Artist;
    QString Title;
    QString Album;
    QString FileName;
    QString Duration;
    QString Seconds;
    QString HasLyrics;
    QString SongYear;
    QString BandName;
};

// One CD entry: the values of its first listed song.
struct NewCDRow {
    QString Artist;
    QString FileName;  // the entry's cover source
    QString Album;
    int PageIndex = 0; // page of the entry counted from 0
    QString BandName;
};

struct NewTracksLists {
    std::vector<NewSongRow> songs; // the songs view only
    std::vector<NewCDRow> cds;     // the CDs view only
    qint64 listedSongs = 0;        // rows not hidden, in either view
    QString firstLetter;           // first character of the first listed artist
};

// The first day that counts as new: today minus `days` (no time).
QDate NewTracksCutOff(const QDate& today, int days);

// One pass over the library rows added on or after the cut-off day, for a
// view (0 counts as the CDs view). Hidden rows (Display "N" in any case)
// are skipped. CDs: a run of listed rows with the same album and band is
// one entry. Nothing when the table is not a library or the query failed
// (reported).
std::optional<NewTracksLists> QueryNewTracks(int view, const QString& table, const QDate& cutOff);

// Rows divided by the page size, rounded up.
qint64 NewTracksPageCount(qint64 rows, int perPage);

QString NoSongsText(int days);  // "No Songs Added In The Last 30 Days"
QString NoCDsText(int days);    // "No CDs Added In The Last 30 Days"
// The list's single row when no song is new.
NewSongRow NoSongsRow(int days);

// The headings the openers give the screens.
QString NewCDsHeading(int days);   // the songs screen's VIEW NEW CDs
QString NewSongsHeading(int days); // the CDs screen's VIEW INDIVIDUAL NEW SONGS

// A song button's caption: artist, a line feed, title, in caption form.
QString NewSongCaption(const QString& artist, const QString& title, bool allCaps);

// The captions of a CD slot, in caption form and trimmed. The artist line
// is the band name (the artist when no band is stored): 28 characters or
// more become the first 25 and "...", then with reverseNames "Last, First"
// turns into "First Last".
struct NewCDCaptions {
    QString artist;
    QString album;
};
NewCDCaptions NewCDSlotCaptions(const NewCDRow& row, bool reverseNames, bool allCaps);
QString ShortenBandName(const QString& band);
QString ReverseNameOrder(const QString& name);

// What a song touch offers; nothing in credit mode without credits.
struct NewSongOffer {
    bool playNext = false; // PLAY NEXT (PLAY is always offered)
    bool playNow = false;  // PLAY NOW!!
};
std::optional<NewSongOffer> PlanNewSongTouch(bool creditMode, qint32 credits, qint64 queueLength, bool showPlayNow,
                                             bool showAddToTop);

// A page label's number as Val reads it: the leading whole number, 0 when
// the text starts with none.
qint64 NewTracksPageFromLabel(const QString& caption);

// The row numbers (from 1) of a page's slots.
qint64 FirstRowOfPage(qint64 page, int perPage);

// The thumb key of a page: the first character of its first row's text.
QString ThumbLetter(const QString& text);

// What a load hands both NEW screens (the rows are in ChartsState.h).
struct NewTracksLoad {
    int view = kNewCDsView;
    qint64 listedSongs = 0;
    QString firstLetter; // the first listed song's artist, first character
    int days = 0;
};
