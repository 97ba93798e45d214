/*
 * Queries the songs of one genre or decade and prepares everything the results screen shows for
 * them. QueryGenreSongs runs one SELECT, then in a single pass drops hidden songs, marks lyrics,
 * collects all rows and builds buttons for the first page. The counters, sort bar and titles
 * follow from the number of songs kept. Whether the name is a decade decides the column searched,
 * the caption form, the sort bar height and the title.
 */
#include "player/browse/GenreSongs.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/SyncLyricsFile.h"
#include "common/TextHelpers.h"

#include <QFileInfo>

namespace {

const QString kNoSongs = QStringLiteral("No Matching Songs Found");

// The sort name only selects one of three fixed clauses and never enters the SQL itself; an
// unknown or empty one sorts by artist.
QString OrderClause(const QString& sortBy)
{
    if (sortBy == QLatin1String("Title"))
        return QStringLiteral("ORDER BY Title, Artist");
    if (sortBy == QLatin1String("SongYear"))
        return QStringLiteral("ORDER BY SongYear, Artist, Title");
    return QStringLiteral("ORDER BY Artist, Title");
}

} // namespace

bool IsDecadeName(const QString& name)
{
    return !name.isEmpty() && name.at(0).isDigit();
}

QString LyricsMark(const QString& fileName, const QString& hasLyrics)
{
    // The side file is tested first, so a song with both kinds of lyrics gets the two-star mark
    // only. The leading blank belongs to the mark, which callers append directly and compare
    // whole.
    if (SyncLyricsFileExists(fileName))
        return QStringLiteral(" **");
    if (hasLyrics == QLatin1String("Y"))
        return QStringLiteral(" *");
    return {};
}

QString GenreResultCaption(const QString& artist, const QString& title, const QString& songYear,
                           const QString& mark, const QString& sortBy, bool decade)
{
    const QString a = FormatCaption(TrimBlanks(artist));
    const QString t = FormatCaption(TrimBlanks(title));
    // The sort field leads the caption. For artist A, song T and year 1984 in a decade list,
    // artist order gives "A - ", a line feed and "T (1984)"; title and year order give "T", a line
    // feed and "(A - 1984)". Genre lists leave out the year.
    if (sortBy == QLatin1String("Artist") || sortBy.isEmpty()) {
        return decade ? a + QStringLiteral(" - \n") + t + QStringLiteral(" (") + songYear + QStringLiteral(")") + mark
                      : a + QStringLiteral(" - \n") + t + mark;
    }
    return decade ? t + QStringLiteral("\n(") + a + QStringLiteral(" - ") + songYear + QStringLiteral(")") + mark
                  : t + QStringLiteral("\n(") + a + QStringLiteral(")") + mark;
}

QString GenreCountText(int songCount, const QString& sortBy)
{
    if (songCount <= 0)
        return kNoSongs;
    if (songCount == 1)
        return QStringLiteral("1 Song Found");
    QString order = QStringLiteral("Artist Name");
    if (sortBy == QLatin1String("Title"))
        order = QStringLiteral("Song Title");
    else if (sortBy == QLatin1String("SongYear"))
        order = QStringLiteral("Year");
    return QStringLiteral("%1 Songs Found (Ordered By %2)").arg(songCount).arg(order);
}

std::optional<GenreResults> QueryGenreSongs(const QString& name, const QString& sortBy)
{
    GenreResults results;
    results.decade = IsDecadeName(name);
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return std::nullopt;
    // The name is bound whole; the columns compare without regard to case.
    const QString sql = QStringLiteral("SELECT Artist, BandName, Title, Album, Filename, Duration, Display, HasLyrics, "
                                       "Seconds, SongYear, CDYear FROM %1 WHERE %2 = ? %3")
                            .arg(table, results.decade ? QStringLiteral("SongDecade") : QStringLiteral("Genre"),
                                 OrderClause(sortBy));
    const auto rs = GetRecordset(sql, Db::Libraries, {name});
    // A failed query returns nothing, whereas a query that finds no songs still returns a full
    // presentation with a count of 0.
    if (!rs)
        return std::nullopt;

    int n = 0;
    for (const QVariantList& row : rs->Rows()) {
        const auto field = [&row](int i) { return NullToString(row.value(i)); };
        // Skipped before anything is counted, so hidden songs affect neither the totals nor the
        // lyrics legends.
        if (field(6).toUpper() == QLatin1String("N"))
            continue; // hidden from browsing
        const QString artist = field(0), title = field(2), fileName = field(4), hasLyrics = field(7);
        const QString songYear = field(9);
        const QString mark = LyricsMark(fileName, hasLyrics);
        // The legends cover the whole list, so one can be set by a song that is not on the first
        // page.
        if (mark == QLatin1String(" *"))
            results.staticLegend = true;
        else if (mark == QLatin1String(" **"))
            results.syncLegend = true;
        SearchResultRow r;
        r.Text = TrimBlanks(artist) + QStringLiteral(" - ") + TrimBlanks(title) + mark;
        r.TitleArtist = TrimBlanks(title) + QStringLiteral(" - (") + TrimBlanks(artist) + QStringLiteral(")") + mark;
        r.Artist = artist;
        r.Title = title;
        r.Album = field(3);
        r.FileName = fileName;
        r.Duration = field(5);
        r.Seconds = field(8);
        r.HasLyrics = hasLyrics;
        r.SongYear = songYear;
        r.BandName = field(1);
        results.rows.push_back(std::move(r));
        ++n;
        // The first six songs get a button and set paging to false; the seventh turns it on, and
        // it stays on because n only grows. With no songs it remains unset.
        if (n <= kResultsPerPage) {
            results.buttons.push_back({GenreResultCaption(artist, title, songYear, mark, sortBy, results.decade),
                                       FormatCaption(TrimBlanks(fileName)), fileName, field(3)});
            results.pagingVisible = false;
        } else {
            results.pagingVisible = true;
        }
    }
    // The message row is added when the query found songs but all were hidden; it is not counted,
    // so songCount stays 0.
    if (n == 0 && !rs->Rows().empty()) {
        SearchResultRow none;
        none.Text = kNoSongs;
        none.TitleArtist = kNoSongs;
        results.rows.push_back(none);
    }

    results.songCount = n;
    results.countText = GenreCountText(n, sortBy);
    results.sortBarVisible = n >= 2;
    // The sort buttons are numbered 1 for artist, 2 for title and 3 for year; below two songs the
    // value stays 0.
    if (n >= 2)
        results.pressedSortButton = sortBy == QLatin1String("Title") ? 2 : sortBy == QLatin1String("SongYear") ? 3 : 1;
    results.rangeText = QStringLiteral("Displaying 1 - %1").arg(n >= kResultsPerPage ? kResultsPerPage : n);
    results.createPlaylistVisible = n >= 2;
    // A remainder adds a page: 12 songs make 2 pages, 13 make 3, and none make 0.
    results.pageCount = n % kResultsPerPage == 0 ? n / kResultsPerPage : n / kResultsPerPage + 1;
    results.sortBarHeight = results.decade ? 3600 : 2400;
    results.title = results.decade ? QStringLiteral("All Songs From The ") + FormatCaption(name)
                                   : QStringLiteral("All Songs In The ") + FormatCaption(name) + QStringLiteral(" Genre");
    return results;
}
