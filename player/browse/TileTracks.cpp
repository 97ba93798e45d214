/*
 * Turns an album's library rows into the song list of a cover tile and works out which eight of
 * them its arrows show. ListTileTracks queries by artist, falls back to the band name, drops
 * hidden rows and passes the rest through MakeTileTrack. The window functions know only a position
 * and a count, so they hold no state and the caller keeps the current top.
 */
#include "player/browse/TileTracks.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "skins/AlbumNames.h"

#include <algorithm>

namespace {

// Titles of 28 or 29 characters stay whole, because cutting them to 27 and adding three dots would
// save nothing.
constexpr int kShortTitle = 29;
constexpr int kShortTitleCut = 27;

// nameColumn goes into the SQL text itself and must be a column name fixed in the code, while the
// artist and album are bound as values.
std::optional<Recordset> AlbumSongs(const QString& table, const char* nameColumn, const QString& artist,
                                    const QString& album)
{
    return GetRecordset(QStringLiteral("SELECT Track, Title, Artist, Display, Compilation, DateAdded, FileName FROM ") +
                            table + QStringLiteral(" WHERE ") + QLatin1String(nameColumn) +
                            QStringLiteral(" = ? AND Album = ? ORDER BY Track"),
                        Db::Libraries, {UnformatCaption(artist), album});
}

} // namespace

TileTrack MakeTileTrack(const QString& track, const QString& title, const QString& artist, const QString& compilation,
                        const QString& fileName)
{
    const QString trimmedTitle = title.trimmed();
    TileTrack song;
    song.track = track.trimmed();
    song.fileName = fileName;
    song.title = FormatCaption(trimmedTitle);
    if (compilation.trimmed().toUpper() == QLatin1String("Y"))
        song.title = FormatCaption(artist.trimmed()) + QStringLiteral(" - ") + song.title;
    if (trimmedTitle.size() <= kShortTitle)
        song.titleShort = FormatCaption(trimmedTitle);
    else
        song.titleShort = FormatCaption(trimmedTitle.left(kShortTitleCut).trimmed()) + QStringLiteral("...");
    return song;
}

QString TileTrackCaption(const TileTrack& song)
{
    return song.track + QStringLiteral(".  ") + song.titleShort;
}

TileTrackList ListTileTracks(const QString& artist, const QString& album, const TileNewRule& rule)
{
    TileTrackList list;
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty() || (artist.isEmpty() && album.isEmpty()))
        return list;
    std::optional<Recordset> rows = AlbumSongs(table, "Artist", artist, album);
    // The second try depends on rows found, hidden ones included: an album whose artist rows are
    // all hidden gives an empty list, not the band's songs. A failed first query isn't retried.
    if (rows && rows->RecordCount() == 0)
        rows = AlbumSongs(table, "BandName", artist, album);
    if (!rows)
        return list; // the data layer has reported the failed query
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
        if (NullToString(rows->Field(QStringLiteral("Display"))).toUpper() == QLatin1String("N"))
            continue;
        list.tracks.push_back(MakeTileTrack(NullToString(rows->Field(QStringLiteral("Track"))),
                                            NullToString(rows->Field(QStringLiteral("Title"))),
                                            NullToString(rows->Field(QStringLiteral("Artist"))),
                                            NullToString(rows->Field(QStringLiteral("Compilation"))),
                                            NullToString(rows->Field(QStringLiteral("FileName")))));
        // One new song is enough, so the date test stops after the first hit.
        if (rule.displayNew && !list.showNew)
            list.showNew = IsNewByDateAdded(NullToString(rows->Field(QStringLiteral("DateAdded"))), rule.today,
                                            rule.displayNewDays);
    }
    return list;
}

TrackWindow TrackWindowAt(int top, int count)
{
    TrackWindow window;
    window.top = top;
    window.upVisible = top > 1;
    // With top 1 the last caption shows song 8, so 8 songs need no down arrow and 9 do.
    window.downVisible = top + kTileTracks - 1 < count;
    return window;
}

TrackWindow ScrollTrackWindow(int top, int count, int step)
{
    // 20 songs give a last top of 13, which shows 13 to 20. The lower bound of 1 keeps the clamp's
    // range valid for short lists, where 5 songs would give -2.
    const int lastTop = std::max(1, count - kTileTracks + 1);
    return TrackWindowAt(std::clamp(top + step, 1, lastTop), count);
}
