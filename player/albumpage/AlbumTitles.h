#pragma once
// The album page's track list without a window: the listing queries, the
// title list rows, the track slot contents, the paging arithmetic and the
// letter jump. frmAlbumSelected shows what these decide.
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

class Recordset;

// One listed song (a row of the page's hidden title list). Every field is
// text, as the page shows it.
struct TitleListRow {
    QString Title;
    QString FileName;
    QString Album;
    QString Track;
    QString Duration;
    QString Artist;
    QString TimesPlayed;
    QString LastDateTimePlayed;
    QString BandName;
    QString HasLyrics;
    QString CDYear;
    QString CommentTitle;
    QString CommentText;
    QString Rating;
    QString SongYear;
};

// One album of the artist's album list (the grid).
struct AlbumListRow {
    QString Album;
    QString Artist;
    QString BandName;
    QString CDYear;
    QString FileName; // a song of the album, the cover source
    int SongCount = 0; // the album's listed songs
};
// The artist's albums (as artist or band), hidden songs left out, ordered
// by "Album" or "CDYear" (then by album), with each album's song count from
// the same query.
std::vector<AlbumListRow> ArtistAlbums(const QString& artist, const QString& order);

// The library columns a listing reads, each null read as "" (the flags
// tell a null Artist or BandName from an empty one).
struct LibrarySongRow {
    QString Title;
    QString FileName;
    QString Album;
    QString Track;
    QString Duration;
    QString Artist;
    QString BandName;
    QString TimesPlayed;
    QString LastDateTimePlayed; // stored ISO text, "" when never played
    QString HasLyrics;
    QString CDYear;
    QString CommentTitle;
    QString CommentText;
    QString Rating;
    QString SongYear;
    QString Display;
    QString Compilation;
    bool artistNull = false;
    bool bandNull = false;
};
LibrarySongRow ReadSongRow(const Recordset& rs);

// "mmm dd, yyyy @ hh:mm am/pm" of a stored ISO date and time; "Never" for
// an empty one; an unreadable one comes back as stored.
QString FormatLastPlayed(const QString& stored);
// The title list row of an album listing (values trimmed).
TitleListRow AlbumTitleRow(const LibrarySongRow& song);
// The title list row of an artist listing (names also without doubled
// ampersands, the track as a number).
TitleListRow ArtistTitleRow(const LibrarySongRow& song);

// A listing is left out when hidden by the operator (Display "N", any
// case) or when its file is not there (SongFileIsThere).
bool IsListedSong(const LibrarySongRow& song);
// The song's file is there: it exists and holds more than 1000 bytes.
bool SongFileIsThere(const LibrarySongRow& song);

// Listing queries on the current library table; nothing when its name is
// not a library table. Every value is bound.
struct ListingQuery {
    QString sql;
    QVariantList params;
};
// The order word of an album listing: "Track" by track, else "Title"
// without a band, else "Artist, Title".
QString AlbumOrderWord(bool listByTrack, bool bandPassed);
// True when the album listing searches by band: a band was passed and it
// differs from the artist (exact text).
bool AlbumListingByBand(const QString& artist, const std::optional<QString>& band);
// By Artist or BandName equal to `name` (doubled ampersands read as one),
// of one album when given (ordered by `order`), else ordered by title.
std::optional<ListingQuery> AlbumListingQuery(const QString& table, const QString& name, bool byBand,
                                              const std::optional<QString>& album, const QString& order);
std::optional<ListingQuery> ArtistListingQuery(const QString& table, const QString& artist,
                                               const std::optional<QString>& album);

// The name as a page label shows it: reversed when gblnReverseNames,
// caption form, capitals when gblnUseAllCaps (unless `neverCaps`).
QString PageNameCaption(const QString& name, bool neverCaps = false);

// What one track slot shows.
struct TrackSlotContent {
    QString caption;    // drawn by the button library (caption form)
    QString ownCaption; // the button's own text, the tip's title
    QString fileName;   // the song's file, kept raw
    bool lyrics = false;
    bool lyricsSynch = false;
    bool video = false;
    QString ratingPicture; // picture path under the program folder; "" no mark
    QString info;          // the balloon tip's text
    QString comment;
    enum class TrackNumber { Show, Blank, Hide };
    TrackNumber trackMode = TrackNumber::Hide;
    QString trackText;
};
// A title list row in a slot (pages after the first, the letter jump);
// nothing when its caption comes out empty (the slot is emptied).
std::optional<TrackSlotContent> ListSlotContent(const TitleListRow& row);
// The first page of a new listing, straight from the library row.
// artistListing: all titles of an artist (never the artist form).
TrackSlotContent FirstPageSlotContent(const LibrarySongRow& song, bool artistListing, bool albumGiven);

// Caption parts shared by both forms.
QString DurationPart(const QString& duration);
// The song has a synchronized-lyrics side file (SyncLyricsPath).
bool TrackHasSynchronizedLyrics(const QString& fileName);
// "Images/2ThumbsUp.gif" and so on for the six ratings; "" for any other
// text.
QString RatingPicture(const QString& rating);

// Paging. Page p shows rows (p - 1) * 8 + 1 to (p - 1) * 8 + 8.
inline constexpr int kRowsPerPage = 8;
int PageCount(int rows);
int FirstRowOfPage(int page);

// Letter jump: the row (from 1) a typed code jumps to, trying the code and
// each following one up to 254; nothing when the list has 8 rows or fewer
// or no row matches.
QChar CaptionInitial(const TitleListRow& row);
std::optional<int> LetterJumpRow(const std::vector<TitleListRow>& rows, int code);
// The page a jump to start row S shows (S / 8 + 1) and its arrows.
int LetterJumpPage(int startRow);
bool LetterJumpShowsPageUp(int startRow);
bool LetterJumpShowsPageDown(int startRow, int rows);

// The library rows an album listing reads, unfiltered (see ListAlbumSongs),
// and whether the file of a row of them is there. The whole-album action
// queues the album's rows as the page finds them, so that an album opened
// from an artist on a compilation queues that artist's songs; songs hidden
// from the lists go in too, a file that is gone does not.
std::optional<Recordset> AlbumListingRows(const QString& artist, const std::optional<QString>& album,
                                          const std::optional<QString>& band);
bool SongFileIsThere(const Recordset& rs);

// The listed songs of one album in query order (retried by band name with
// the artist when the first query finds no row); of an artist (one query).
// Nothing when the query could not run (the data layer has reported it).
std::optional<std::vector<LibrarySongRow>> ListAlbumSongs(const QString& artist, const std::optional<QString>& album,
                                                          const std::optional<QString>& band);
std::optional<std::vector<LibrarySongRow>> ListArtistSongs(const QString& artist,
                                                           const std::optional<QString>& album);

// The order toggle's caption: the order a touch switches to, from the
// active skin ("cmdOrderByCaption1" while listing by track, else
// "cmdOrderByCaption2") or the default.
QString OrderByCaption();
// The whole-album action's notice for a track already queued.
QString WholeAlbumDuplicateMessage(const QString& artist, const QString& title);
