/*
 * Turns songs in the current music library into what the title pages show: listings, button slots,
 * page numbers and letter jumps. A listing builds a ListingQuery, runs it against the libraries
 * database, reads each record into a LibrarySongRow and drops hidden songs and those without a
 * usable file. The row is then trimmed into a TitleListRow or laid out directly as a
 * TrackSlotContent. Global settings for capitals, durations, ratings and track order are read at
 * the time of each call, so the same row can give a different caption after a setting changes.
 */
#include "player/albumpage/AlbumTitles.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/PathHelpers.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/SyncLyricsFile.h"
#include "common/TextHelpers.h"
#include "platform/ButtonRenderer.h"
#include "player/queue/QueueDisplay.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace {

QString Text(const Recordset& rs, const char* column)
{
    return NullToString(rs.Field(QLatin1String(column)));
}

QString Caps(const QString& text)
{
    return gblnUseAllCaps ? text.toUpper() : text;
}

QString Trimmed(const QString& text)
{
    return TrimBlanks(text);
}

QString NumberText(const QString& text)
{
    // The cast to qint64 drops any fraction, so the result is a whole number.
    return QString::number(static_cast<qint64>(NullToNumber(QVariant(text))));
}

QString InfoText(const QString& artist, const QString& album, const QString& year, const QString& track,
                 const QString& duration, const QString& timesPlayed, const QString& lastPlayed)
{
    return QStringList{QStringLiteral("Artist: ") + artist,       QStringLiteral("Album: ") + album,
                       QStringLiteral("Year: ") + year,           QStringLiteral("Track Number: ") + track,
                       QStringLiteral("Duration: ") + duration,   QStringLiteral("Times Played: ") + timesPlayed,
                       QStringLiteral("Last Played: ") + lastPlayed}
        .join(QLatin1Char('\n'));
}

// The comment as the comment labels show it: caption rules (a leading
// comma blanks a part), ampersands single, on every page alike.
QString CommentText(const QString& title, const QString& text)
{
    const QString shownTitle = DisplayCaption(FormatCaption(title));
    const QString shownText = DisplayCaption(FormatCaption(text));
    return shownTitle.isEmpty() ? shownText : shownTitle + QStringLiteral(" - \n") + shownText;
}

// The marks both forms share, from the song file, lyrics flag and rating.
void SetMarks(TrackSlotContent& slot, const QString& fileName, const QString& hasLyrics, const QString& rating)
{
    slot.lyricsSynch = TrackHasSynchronizedLyrics(Trimmed(fileName));
    // A song gets one lyrics mark at most: synchronized lyrics win, and the stored flag counts
    // only when there are none.
    slot.lyrics = !slot.lyricsSynch && Trimmed(hasLyrics) == QLatin1String("Y");
    slot.video = IsVideoFileName(fileName);
    slot.ratingPicture = gblnShowRatingsOnTitleButtons ? RatingPicture(rating) : QString();
}

std::optional<ListingQuery> Query(const QString& table, const QString& where, const QString& order,
                                  QVariantList params)
{
    // A table name cannot be bound as a parameter, so it goes into the SQL in the form
    // LibraryTableSql gives; an empty result means there is no table to query. where and order are
    // also inserted as text, so they must be SQL fragments, with values passed through params in
    // the order of the question marks.
    const QString quoted = LibraryTableSql(table);
    if (quoted.isEmpty())
        return std::nullopt;
    return ListingQuery{QStringLiteral("SELECT * FROM ") + quoted + QStringLiteral(" WHERE ") + where +
                            QStringLiteral(" ORDER BY ") + order,
                        std::move(params)};
}

} // namespace

LibrarySongRow ReadSongRow(const Recordset& rs)
{
    LibrarySongRow s;
    s.Title = Text(rs, "Title");
    s.FileName = Text(rs, "FileName");
    s.Album = Text(rs, "Album");
    s.Track = Text(rs, "Track");
    s.Duration = Text(rs, "Duration");
    s.Artist = Text(rs, "Artist");
    s.BandName = Text(rs, "BandName");
    s.TimesPlayed = Text(rs, "TimesPlayed");
    s.LastDateTimePlayed = Text(rs, "LastDateTimePlayed");
    s.HasLyrics = Text(rs, "HasLyrics");
    s.CDYear = Text(rs, "CDYear");
    s.CommentTitle = Text(rs, "CommentTitle");
    s.CommentText = Text(rs, "CommentText");
    s.Rating = Text(rs, "Rating");
    s.SongYear = Text(rs, "SongYear");
    s.Display = Text(rs, "Display");
    s.Compilation = Text(rs, "Compilation");
    // Text() has already turned nulls into strings, so the null state of these two fields is kept
    // apart; FirstPageSlotContent needs it to decide whether the artist differs from the band.
    s.artistNull = rs.Field(QStringLiteral("Artist")).isNull();
    s.bandNull = rs.Field(QStringLiteral("BandName")).isNull();
    return s;
}

// An empty value reads "Never", and text that parses neither as a date with time nor as a plain
// date is returned unchanged. A plain date is shown as midnight.
QString FormatLastPlayed(const QString& stored)
{
    if (stored.isEmpty())
        return QStringLiteral("Never");
    QDateTime when = QDateTime::fromString(stored, Qt::ISODate);
    if (!when.isValid())
        when = QDateTime(QDate::fromString(stored, Qt::ISODate), QTime(0, 0));
    if (!when.isValid())
        return stored;
    // The C locale keeps the month names English whatever the system language. The "ap" makes hh a
    // 12-hour value, so 14:07 is shown as 02:07 pm.
    const QLocale c = QLocale::c();
    return c.toString(when, QStringLiteral("MMM dd, yyyy @ hh:mm ap"));
}

TitleListRow AlbumTitleRow(const LibrarySongRow& s)
{
    TitleListRow r;
    r.Title = Trimmed(s.Title);
    r.FileName = Trimmed(s.FileName);
    r.Album = Trimmed(s.Album);
    r.Track = Trimmed(s.Track);
    r.Duration = Trimmed(s.Duration);
    r.Artist = Trimmed(s.Artist);
    r.TimesPlayed = NumberText(s.TimesPlayed);
    r.LastDateTimePlayed = FormatLastPlayed(s.LastDateTimePlayed);
    r.BandName = Trimmed(s.BandName);
    r.HasLyrics = Trimmed(s.HasLyrics);
    r.CDYear = Trimmed(s.CDYear);
    r.CommentTitle = Trimmed(s.CommentTitle);
    r.CommentText = Trimmed(s.CommentText);
    r.Rating = Trimmed(s.Rating);
    r.SongYear = Trimmed(s.SongYear);
    return r;
}

// Starts from the trimmed album row, then undoes the caption form of the names and reduces the
// track to a number. The order matters, since UnformatCaption is given text that has already been
// trimmed.
TitleListRow ArtistTitleRow(const LibrarySongRow& s)
{
    TitleListRow r = AlbumTitleRow(s);
    r.Title = UnformatCaption(r.Title);
    r.Album = UnformatCaption(r.Album);
    r.Track = NumberText(r.Track);
    r.Artist = UnformatCaption(r.Artist);
    r.BandName = UnformatCaption(r.BandName);
    return r;
}

bool IsListedSong(const LibrarySongRow& song)
{
    // Only "N", in either case, hides a song; a blank or null Display leaves it listed. The test
    // comes first so that hidden songs cost no disk access.
    return song.Display.toUpper() != QLatin1String("N") && SongFileIsThere(song);
}

bool SongFileIsThere(const LibrarySongRow& song)
{
    const QFileInfo file(Trimmed(song.FileName));
    // The file must be larger than 1000 bytes, so an empty or stub file counts as missing, and so
    // does one of exactly 1000.
    return FileExists(file.filePath()) && file.size() > 1000;
}

// The result goes straight into ORDER BY, so it must stay a valid column list. Track order wins
// over the band setting; songs listed under a band are grouped by artist first.
QString AlbumOrderWord(bool listByTrack, bool bandPassed)
{
    if (listByTrack)
        return QStringLiteral("Track");
    return bandPassed ? QStringLiteral("Artist, Title") : QStringLiteral("Title");
}

// A band equal to the artist adds nothing, so the listing stays on the Artist column. The
// comparison is exact, including case.
bool AlbumListingByBand(const QString& artist, const std::optional<QString>& band)
{
    return band.has_value() && *band != artist;
}

std::optional<ListingQuery> AlbumListingQuery(const QString& table, const QString& name, bool byBand,
                                              const std::optional<QString>& album, const QString& order)
{
    QString where = byBand ? QStringLiteral("BandName = ?") : QStringLiteral("Artist = ?");
    QVariantList params{UnformatCaption(name)};
    // Without an album the order argument is ignored and the songs are sorted by title, since
    // track numbers from different albums would interleave.
    if (!album)
        return Query(table, where, QStringLiteral("Title"), params);
    where += QStringLiteral(" AND Album = ?");
    // Must follow the name in params, matching the order of the two question marks. The album is
    // bound just as given, whereas the name has its caption form undone.
    params << *album;
    return Query(table, where, order, params);
}

// Matches the Artist column alone, with no band lookup, and takes the sort order from
// gblnListByTrack itself instead of from the caller.
std::optional<ListingQuery> ArtistListingQuery(const QString& table, const QString& artist,
                                               const std::optional<QString>& album)
{
    QVariantList params{UnformatCaption(artist)};
    if (!album)
        return Query(table, QStringLiteral("Artist = ?"), QStringLiteral("Title"), params);
    params << *album;
    return Query(table, QStringLiteral("Artist = ? AND Album = ?"),
                 gblnListByTrack ? QStringLiteral("Track") : QStringLiteral("Title"), params);
}

QString PageNameCaption(const QString& name, bool neverCaps)
{
    const QString shown = QueueDisplayArtist(name);
    return neverCaps ? FormatCaption(shown) : QueueCaption(shown);
}

QString DurationPart(const QString& duration)
{
    return gblnShowSongDurations ? QStringLiteral(" (") + Trimmed(duration) + QLatin1Char(')') : QString();
}

bool TrackHasSynchronizedLyrics(const QString& fileName)
{
    return SyncLyricsFileExists(fileName);
}

// The rating is compared as text, so surrounding blanks prevent a match. Any value outside -3 to
// 3, and 0 itself, gives an empty string, meaning no picture.
QString RatingPicture(const QString& rating)
{
    static const std::pair<const char*, const char*> pictures[] = {
        {"3", "Images/3ThumbsUp.gif"},    {"2", "Images/2ThumbsUp.gif"},     {"1", "Images/1ThumbUp.gif"},
        {"-1", "Images/1ThumbDown.gif"}, {"-2", "Images/2ThumbsDown.gif"}, {"-3", "Images/3ThumbsDown.gif"}};
    for (const auto& [value, picture] : pictures)
        if (rating == QLatin1String(value))
            return QLatin1String(picture);
    return QString();
}

std::optional<TrackSlotContent> ListSlotContent(const TitleListRow& row)
{
    // The artist is put before the title only when it differs from the band, both compared in
    // caption form and without regard to case. CaptionInitial repeats this test and must be kept
    // in step, or letter jumps would look at a different name than the one the caption starts
    // with.
    const bool artistShown = FormatCaption(row.Artist).toUpper() != FormatCaption(row.BandName).toUpper();
    const QString title = QueueCaption(row.Title);
    const QString caption =
        (artistShown ? QueueCaption(row.Artist) + QStringLiteral(" - ") + title : title) +
        DurationPart(row.Duration);
    // The test is made on the finished caption, duration part included; nullopt tells the caller
    // that there is nothing to put in the slot.
    if (caption.isEmpty())
        return std::nullopt;
    TrackSlotContent slot;
    slot.caption = caption;
    slot.ownCaption = caption;
    slot.fileName = row.FileName;
    SetMarks(slot, row.FileName, row.HasLyrics, row.Rating);
    slot.info = InfoText(row.Artist, row.Album, row.CDYear, row.Track, row.Duration, row.TimesPlayed,
                         row.LastDateTimePlayed);
    slot.comment = CommentText(row.CommentTitle, row.CommentText);
    // In title order this form blanks the number, while FirstPageSlotContent hides it.
    slot.trackMode = gblnListByTrack ? TrackSlotContent::TrackNumber::Show : TrackSlotContent::TrackNumber::Blank;
    slot.trackText = gblnListByTrack ? row.Track + QLatin1Char('.') : QString();
    return slot;
}

TrackSlotContent FirstPageSlotContent(const LibrarySongRow& s, bool artistListing, bool albumGiven)
{
    // A null on either side does not count as a difference, so a song without a band name shows
    // its title alone unless it is marked as a compilation.
    const bool differs = !s.artistNull && !s.bandNull && s.Artist.toUpper() != s.BandName.toUpper();
    const bool artistShown =
        !artistListing && (differs || Trimmed(s.Compilation) == QLatin1String("Y"));
    const QString title = QueueCaption(s.Title);
    TrackSlotContent slot;
    slot.caption = (artistShown ? QueueCaption(s.Artist) + QStringLiteral(" - ") + title : title) +
                   DurationPart(s.Duration);
    // ownCaption is built from the stored text, with capitals as the only change, unlike caption,
    // which goes through QueueCaption. Only the artist listing adds the duration to it.
    if (artistListing)
        slot.ownCaption = Caps(s.Title) + DurationPart(s.Duration);
    else
        slot.ownCaption = Caps(artistShown ? s.Artist + QStringLiteral(" - ") + s.Title : s.Title);
    slot.fileName = Trimmed(s.FileName);
    SetMarks(slot, s.FileName, s.HasLyrics, artistListing ? s.Rating : Trimmed(s.Rating));
    const TitleListRow row = artistListing ? ArtistTitleRow(s) : AlbumTitleRow(s);
    slot.info = InfoText(row.Artist, row.Album, row.SongYear, row.Track, row.Duration, row.TimesPlayed,
                         row.LastDateTimePlayed);
    slot.comment = CommentText(s.CommentTitle, s.CommentText);
    // Track numbers make sense only within a single album, so a listing without one hides them
    // even when sorting by track is on.
    const bool numbers = albumGiven && gblnListByTrack;
    slot.trackMode = numbers ? TrackSlotContent::TrackNumber::Show : TrackSlotContent::TrackNumber::Hide;
    slot.trackText = numbers ? s.Track + QLatin1Char('.') : QString();
    return slot;
}

int PageCount(int rows)
{
    // Rounds up so that a part page counts: if kRowsPerPage were 10, 21 rows would give (21 + 9) /
    // 10 = 3 pages and 20 rows would give 2.
    return rows <= 0 ? 0 : (rows + kRowsPerPage - 1) / kRowsPerPage;
}

int FirstRowOfPage(int page)
{
    // Pages and rows both count from 1; with 10 rows per page, page 3 would start at row 21.
    return (page - 1) * kRowsPerPage + 1;
}

// Returns a null QChar when the name shown first is empty; LetterJumpRow skips such rows.
QChar CaptionInitial(const TitleListRow& row)
{
    const bool artistShown = FormatCaption(row.BandName).toUpper() != FormatCaption(row.Artist).toUpper();
    const QString& source = artistShown ? row.Artist : row.Title;
    return source.isEmpty() ? QChar() : source.at(0).toUpper();
}

std::optional<int> LetterJumpRow(const std::vector<TitleListRow>& rows, int code)
{
    // A list that fits on one page needs no jump.
    if (rows.size() <= static_cast<size_t>(kRowsPerPage))
        return std::nullopt;
    // When no row starts with the letter, the next character codes are tried in turn. With
    // initials A, P and S, asking for Q (81) finds nothing for 81 or 82 and stops at S (83). The
    // search does not wrap round, so asking for a letter past the last initial gives nullopt.
    for (int c = code; c < 255; ++c) {
        const QString letter = QString(QChar(c)).toUpper();
        for (size_t r = 0; r < rows.size(); ++r) {
            const QChar initial = CaptionInitial(rows[r]);
            // Within one letter the first row in list order wins; the result is a row number from
            // 1, not an index.
            if (!initial.isNull() && QString(initial) == letter)
                return static_cast<int>(r) + 1;
        }
    }
    return std::nullopt;
}

int LetterJumpPage(int startRow)
{
    return startRow / kRowsPerPage + 1;
}

bool LetterJumpShowsPageUp(int startRow)
{
    return startRow > 1;
}

bool LetterJumpShowsPageDown(int startRow, int rows)
{
    return startRow < rows - kRowsPerPage;
}

namespace {

std::optional<Recordset> Run(const std::optional<ListingQuery>& query)
{
    if (!query)
        return std::nullopt;
    return GetRecordset(query->sql, Db::Libraries, query->params);
}

std::vector<LibrarySongRow> ListedRows(Recordset& rs)
{
    std::vector<LibrarySongRow> songs;
    // Walks the records in query order, so the sort from ORDER BY carries over to the result. Each
    // song not hidden by Display has its file looked up on disk, which makes long listings slower
    // than the query alone.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        LibrarySongRow song = ReadSongRow(rs);
        if (IsListedSong(song))
            songs.push_back(std::move(song));
    }
    return songs;
}

} // namespace

std::optional<Recordset> AlbumListingRows(const QString& artist, const std::optional<QString>& album,
                                          const std::optional<QString>& band)
{
    const QString table = gstrCurrentMusicLibrary;
    const bool byBand = AlbumListingByBand(artist, band);
    const QString order = AlbumOrderWord(gblnListByTrack, band.has_value());
    std::optional<Recordset> rs = Run(AlbumListingQuery(table, byBand ? *band : artist, byBand, album, order));
    // When the query ran but matched nothing, the artist's name is tried as a band name, with the
    // same album and order. A query that could not run is not retried. The count is taken before
    // hidden songs and missing files are filtered out, so an album whose songs are all dropped
    // later does not trigger this second search.
    if (rs && rs->RecordCount() == 0)
        rs = Run(AlbumListingQuery(table, artist, true, album, order));
    return rs;
}

bool SongFileIsThere(const Recordset& rs)
{
    // Reads the record the recordset currently stands on and does not move it.
    return SongFileIsThere(ReadSongRow(rs));
}

// nullopt means there was no result set to read, while an empty vector means the query ran but
// left no song to list; callers can tell the two apart.
std::optional<std::vector<LibrarySongRow>> ListAlbumSongs(const QString& artist, const std::optional<QString>& album,
                                                          const std::optional<QString>& band)
{
    std::optional<Recordset> rs = AlbumListingRows(artist, album, band);
    if (!rs)
        return std::nullopt;
    return ListedRows(*rs);
}

std::optional<std::vector<LibrarySongRow>> ListArtistSongs(const QString& artist,
                                                           const std::optional<QString>& album)
{
    std::optional<Recordset> rs = Run(ArtistListingQuery(gstrCurrentMusicLibrary, artist, album));
    if (!rs)
        return std::nullopt;
    return ListedRows(*rs);
}

QString OrderByCaption()
{
    // The caption names the order the button would switch to, not the current one: in track order
    // it offers sorting by title.
    return gblnListByTrack
               ? IfEmpty(ReadSkinSetting(gstrActiveSkin, QStringLiteral("cmdOrderByCaption1")),
                         QStringLiteral("SORT BY SONG TITLE"))
               : IfEmpty(ReadSkinSetting(gstrActiveSkin, QStringLiteral("cmdOrderByCaption2")),
                         QStringLiteral("SORT BY TRACK NUMBER"));
}

QString WholeAlbumDuplicateMessage(const QString& artist, const QString& title)
{
    return artist + QStringLiteral(" - ") + title +
           QStringLiteral("\n\n is already in the queue and cannot be added again until it has finished playing.");
}

// Gives one row per album name on which the artist appears as artist or band. An empty result can
// mean no albums, no library table or a failed query.
std::vector<AlbumListRow> ArtistAlbums(const QString& artist, const QString& order)
{
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return {};
    const QString orderBy = order == QLatin1String("CDYear") ? QStringLiteral("CDYear, Album") : QStringLiteral("Album");
    // Grouping by album leaves several songs per row, so MIN picks one value for each of the other
    // columns. SongCount comes from the database alone, without the file check, and can exceed the
    // number of songs ListAlbumSongs returns.
    const std::optional<Recordset> rs = GetRecordset(
        QStringLiteral("SELECT Album, MIN(Artist) AS Artist, MIN(BandName) AS BandName, MIN(CDYear) AS CDYear, "
                       "MIN(Filename) AS FileName, COUNT(*) AS SongCount FROM ") +
            table +
            QStringLiteral(" WHERE (Artist = ? OR BandName = ?) AND (Display IS NULL OR Display <> 'N') "
                           "GROUP BY Album ORDER BY ") +
            orderBy,
        Db::Libraries, {UnformatCaption(artist), UnformatCaption(artist)});
    std::vector<AlbumListRow> albums;
    if (!rs)
        return albums;
    // Values are taken by position, so the numbers 0 to 5 must follow the column order of the
    // SELECT and the field order of AlbumListRow.
    for (const QVariantList& row : rs->Rows())
        albums.push_back({NullToString(row.value(0)), NullToString(row.value(1)), NullToString(row.value(2)),
                          NullToString(row.value(3)), NullToString(row.value(4)), row.value(5).toInt()});
    return albums;
}
