/*
 * Fills lstAutoDJ, the pool of Auto DJ candidates, from a library query or a playlist file. The
 * query route builds a statement for the chosen mode, skips rows marked as not displayed and
 * replaces the pool in one step. The playlist route reads the file, extracts its paths and looks
 * each one up in the current library, stopping at the first it cannot find. Both end with the rows
 * sorted by artist. A source that cannot be read, or a query that matches nothing, leaves the
 * previous pool in place.
 */
#include "player/startup/AutoDJSongs.h"

#include "common/BoundedFileRead.h"
#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "common/PlaylistCodec.h"
#include "player/base/PlayerClock.h"
#include "player/library/LibraryRows.h"
#include "player/library/LibraryState.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

// Playlists are small; anything larger is not read.
constexpr qint64 kMaxPlaylistBytes = 16 * 1024 * 1024;

// The sort is stable, so songs of one artist keep the order they came in: album and title for a
// query, file order for a playlist. Case is ignored, so "abba" and "ABBA" fall together.
void SortByArtist(std::vector<SongListRow>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const SongListRow& a, const SongListRow& b) {
        return QString::compare(a.Artist, b.Artist, Qt::CaseInsensitive) < 0;
    });
}

// Whole numbers lose their decimals, so 4.0 becomes "4" while 3.5 stays "3.5".
QString NumberText(double value)
{
    return value == std::floor(value) ? QString::number(qint64(value)) : QString::number(value);
}

// Each column read here must be in the SELECT list of BuildAutoDJQuery; a column dropped there has
// to be dropped here too.
SongListRow QueryRow(const Recordset& rs)
{
    SongListRow row;
    row.Artist = NullToString(rs["Artist"]);
    row.Title = NullToString(rs["Title"]);
    row.BandName = NullToString(rs["BandName"]);
    row.FileName = NullToString(rs["FileName"]);
    row.Duration = NullToString(rs["Duration"]);
    row.Album = NullToString(rs["Album"]);
    row.Track = NullToString(rs["Track"]);
    row.Seconds = NullToString(rs["Seconds"]);
    row.SongYear = NullToString(rs["SongYear"]);
    row.Rating = NumberText(NullToNumber(rs["Rating"]));
    row.DateAdded = NullToString(rs["DateAdded"]).trimmed();
    row.LastUpdated = NullToString(rs["LastUpdated"]).trimmed();
    return row;
}

// A pool row from the library row of a playlist entry: values unformatted,
// no year, rating or dates, so it counts as unrated.
SongListRow PlaylistRow(const Recordset& rs, const QString& path, bool zeroSeconds)
{
    const auto text = [&](const char* name) { return UnformatCaption(NullToString(rs[QLatin1String(name)])); };
    SongListRow row;
    row.Artist = text("Artist");
    row.Title = text("Title");
    row.BandName = text("BandName");
    row.FileName = path;
    row.Duration = text("Duration");
    row.Album = text("Album");
    row.Track = text("Track");
    row.Seconds = text("Seconds");
    // Only b4s entries get "0" for missing seconds; the m3u caller passes false and the value
    // stays empty.
    if (zeroSeconds && row.Seconds.isEmpty())
        row.Seconds = QStringLiteral("0");
    return row;
}

const QString kNoEntry = QStringLiteral("There is no entry in the current Music Library for:  ");

void ShowMissingEntry(const QString& path, bool m3u)
{
    const QString middle =
        m3u ? QStringLiteral("While this file may actually exist, it needs to be added to the Music Library before it "
                             "can be played from a playlist.  Please make sure the Music Library has been updated to "
                             "contain all music files in this playlist.\n\nAlso, please make sure all of the file "
                             "paths in the playlist file are fully qualified, including the drive letter.")
            : QStringLiteral("Please make sure the Music Library has been updated to contain all music files in this "
                             "playlist.");
    ShowErrorMessage({.message = kNoEntry + path + QStringLiteral("\n\n") + middle
                                 + QStringLiteral("\n\nCannot continue loading playlist."),
                      .fatal = false});
}

// Fills the pool from the paths in order; stops at the first path the
// current library does not hold, or whose lookup failed, keeping the rows
// found so far.
void LoadPlaylistPaths(const QStringList& paths, bool m3u)
{
    // The old pool is gone from here on, and an empty path list leaves it empty. Callers that want
    // to keep the pool must return before calling.
    lstAutoDJ.clear();
    const bool haveLibrary = !LibraryTableSql(gstrCurrentMusicLibrary).isEmpty();
    std::vector<SongListRow> rows;
    const auto keepFound = [&rows] {
        SortByArtist(rows);
        lstAutoDJ = std::move(rows);
    };
    for (const QString& path : paths) {
        // Without a usable library table no lookup is made and the first path is treated as a
        // missing row, so the operator still gets the message.
        const LibraryRowLookup found =
            haveLibrary ? LibraryRowByFile(path) : LibraryRowLookup{LibraryRowLookup::Status::NoRow};
        if (!found.Found()) {
            // The rows found so far go into the pool before the message appears, so the pool is
            // complete while it is shown. The helper moves the rows out, so it may run only once
            // per load.
            keepFound();
            // A failed lookup has been reported; only a missing row is the
            // playlist's fault.
            if (found.status == LibraryRowLookup::Status::NoRow)
                ShowMissingEntry(path, m3u);
            return;
        }
        rows.push_back(PlaylistRow(*found.row, path, !m3u));
    }
    keepFound();
}

std::optional<QString> ReadPlaylistText(const QString& path)
{
    const auto bytes = ReadRegularFile(path, kMaxPlaylistBytes);
    if (!bytes)
        return std::nullopt;
    return DecodeTextBytes(*bytes);
}

} // namespace

std::optional<AutoDJQuery> BuildAutoDJQuery(int mode, const QDate& today)
{
    if (mode < 1 || mode > 8 || mode == 3)
        mode = 1;
    // Only mode 2 reads the library chosen for Auto DJ; the other modes use the current one. A
    // table name cannot be a bound value, so it goes into the statement text, and an empty name
    // ends the build.
    const QString table = LibraryTableSql(mode == 2 ? gstrAutoDJLibrary : gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return std::nullopt;
    AutoDJQuery query;
    QString filter;
    // Column names come from the fixed cases below, while the value is bound. Mode 4 with the
    // genre "Rock" gives "WHERE Genre = ? " and the single parameter "Rock".
    const auto equals = [&](const char* column, const QString& value) {
        filter = QStringLiteral("WHERE %1 = ? ").arg(QLatin1String(column));
        query.params = {UnformatCaption(value)};
    };
    switch (mode) {
    case 4: equals("Genre", gstrAutoDJGenre); break;
    case 5: equals("Artist", gstrAutoDJArtist); break;
    case 6: equals("SongYear", gstrAutoDJYear); break;
    case 7: equals("SongDecade", gstrAutoDJDecade); break;
    case 8:
        // Later than the start of the day that many days back; dates are
        // stored as ISO text, so text order is time order.
        filter = QStringLiteral("WHERE DateAdded > ? ");
        // With 7 days and today the 10th, the bound text is the 3rd at T00:00:00; a song stamped
        // exactly then is left out because the comparison is strict.
        query.params = {today.addDays(-gintAutoDJDisplayNewDays).toString(QStringLiteral("yyyy-MM-dd"))
                        + QStringLiteral("T00:00:00")};
        break;
    default: break;
    }
    // The filter ends in a space because ORDER BY follows it directly; an empty filter works as
    // well. Display is selected for the check in LoadAutoDJSongs, not for the rows themselves.
    query.sql = QStringLiteral("SELECT DISTINCT Title, Artist, Album, BandName, Duration, Seconds, FileName, Track, "
                               "SongYear, CDYear, Rating, DateAdded, LastUpdated, Display FROM %1 %2"
                               "ORDER BY Artist, Album, Title ")
                    .arg(table, filter);
    return query;
}

void LoadAutoDJSongs()
{
    if (gintAutoDJMode == 3) {
        LoadPlaylistFile(gstrAutoDJPlaylist);
        return;
    }
    const auto query = BuildAutoDJQuery(gintAutoDJMode, PlayerNow().date());
    if (!query)
        return;
    auto rs = GetRecordset(query->sql, Db::Libraries, query->params);
    if (!rs || rs->RecordCount() == 0)
        return; // nothing matched: the pool keeps its songs
    // Rows are gathered aside, so the pool changes only once the whole result has been read. If
    // every matching row is marked "N", the pool ends up empty rather than unchanged.
    std::vector<SongListRow> rows;
    rows.reserve(rs->RecordCount());
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        if (NullToString((*rs)["Display"]).toUpper() == QLatin1String("N"))
            continue;
        rows.push_back(QueryRow(*rs));
    }
    SortByArtist(rows);
    lstAutoDJ = std::move(rows);
}

void LoadPlaylistFile(const QString& path)
{
    const PlaylistKind kind = PlaylistKindOf(path);
    if (kind == PlaylistKind::None)
        return;
    const auto text = ReadPlaylistText(path);
    if (!text)
        return;
    if (kind == PlaylistKind::M3U) {
        // Returning here keeps the old pool, which LoadPlaylistPaths would have cleared.
        if (text->isEmpty())
            return;
        LoadPlaylistPaths(ParseM3uPaths(*text), true);
        return;
    }
    if (const auto paths = ParseB4sPaths(*text))
        LoadPlaylistPaths(*paths, false);
}

QStringList ParseM3uPaths(const QString& text)
{
    QStringList paths;
    for (const PlaylistItem& item : ReadM3UText(text).Items)
        paths << item.Path;
    return paths;
}

// Walks the document once, tracking depth, and takes the Playstring of each entry directly under
// the first playlist element. Deeper elements are passed over, and so are later playlists.
std::optional<QStringList> ParseB4sPaths(const QString& text)
{
    QXmlStreamReader xml(text);
    QStringList paths;
    bool foundPlaylist = false;
    bool playlistHasChildren = false;
    int depth = 0;           // 1 = root, 2 = root's children
    bool inPlaylist = false; // inside the first playlist element
    // atEnd also turns true on a parse error, so a malformed document ends the loop and is caught
    // by the check after it.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (inPlaylist && depth == 3) {
                playlistHasChildren = true;
                // The first five characters are cut without being looked at: "file:C:\Music\a.mp3"
                // becomes "C:\Music\a.mp3".
                if (xml.name() == QLatin1String("entry") && xml.attributes().hasAttribute(QLatin1String("Playstring")))
                    paths << xml.attributes().value(QLatin1String("Playstring")).toString().mid(5);
            } else if (depth == 2 && !foundPlaylist && xml.name() == QLatin1String("playlist")) {
                foundPlaylist = true;
                inPlaylist = true;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Tested before the depth is lowered, because at the playlist's own end tag the depth
            // is still 2.
            if (inPlaylist && depth == 2)
                inPlaylist = false;
            --depth;
        } else if (inPlaylist && depth == 2 && token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
            // Layout white space and comments are no content: such a
            // playlist is as empty as one with no children and keeps the pool.
            playlistHasChildren = true;
        }
    }
    // An error discards paths already collected. A playlist whose children carry no Playstring
    // passes this check and returns an empty list, which is not the same as returning nothing.
    if (xml.hasError() || !foundPlaylist || !playlistHasChildren)
        return std::nullopt;
    return paths;
}
