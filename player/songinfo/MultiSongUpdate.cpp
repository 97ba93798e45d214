#include "player/songinfo/MultiSongUpdate.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/SideFile.h"
#include "common/TextHelpers.h"
#include "platform/MediaLength.h"
#include "platform/TagFile.h"
#include "player/songinfo/SongSave.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

std::vector<MultiSongRow> RowsOf(const Recordset& rs, bool* compilation)
{
    std::vector<MultiSongRow> rows;
    const auto text = [&](const QVariantList& row, const char* name) {
        const int index = rs.FieldIndex(QString::fromLatin1(name));
        return index < 0 ? QString() : NullToString(row.value(index));
    };
    for (const QVariantList& row : rs.Rows()) {
        if (text(row, "Display").toUpper() == QLatin1String("N"))
            continue;
        MultiSongRow song;
        song.artist = text(row, "Artist");
        song.title = text(row, "Title");
        song.album = text(row, "Album");
        song.band = text(row, "BandName");
        song.track = text(row, "Track");
        song.songYear = text(row, "SongYear");
        song.cdYear = text(row, "CDYear");
        song.genre = text(row, "Genre");
        song.fileName = text(row, "FileName");
        song.rating = text(row, "Rating");
        song.compilation = text(row, "Compilation").trimmed().toUpper() == QLatin1String("Y");
        if (song.compilation)
            *compilation = true;
        rows.push_back(song);
    }
    return rows;
}

bool WriteMp3(const QString& path, const MultiSongValues& v, const QString& rating)
{
    TagFile tag;
    if (!tag.OpenTagFile(path, true))
        return false;
    if (!v.artist.isEmpty())
        tag.SetV1Artist(v.artist);
    tag.SetV1Album(v.album);
    tag.SetV1Year(v.year);
    if (!v.keepGenre)
        tag.SetV1Genre(v.genreByte);
    if (!tag.SaveTagV1(path))
        return false;
    if (!v.artist.isEmpty())
        tag.SetFrameText(QString::fromLatin1(id3::kArtist), v.artist);
    tag.SetFrameText(QString::fromLatin1(id3::kBand), v.band);
    tag.SetFrameText(QString::fromLatin1(id3::kAlbum), v.album);
    tag.SetFrameText(QString::fromLatin1(id3::kCDYear), v.year);
    tag.SetFrameText(QString::fromLatin1(id3::kSongYear), v.year);
    if (!v.keepGenre)
        tag.SetFrameText(QString::fromLatin1(id3::kGenre), v.genre.trimmed());
    tag.SetFrameText(QString::fromLatin1(id3::kCompilation), v.compilation ? QStringLiteral("Y") : QString());
    tag.SetFrameText(QString::fromLatin1(id3::kRating), rating);
    return tag.SaveTagV2(path);
}

// Only a side file that exists and parses is rewritten: one that cannot be
// read keeps its title, track and comment rather than losing them.
bool RewriteSideFile(const QString& path, const MultiSongValues& v, const QString& rating, QString* problem)
{
    const SideFileRead read = ReadSideFile(SideFilePath(path));
    if (read.status == SideFileStatus::Missing)
        return true;
    if (read.status != SideFileStatus::Ok) {
        *problem = QStringLiteral("its tag file could not be read and was left as it was");
        return false;
    }
    NonMp3Tag tag;
    tag.Artist = v.artist.isEmpty() ? read.tag.Artist : v.artist;
    tag.Title = read.tag.Title;
    tag.Album = v.album;
    tag.Band = v.band;
    tag.Track = read.tag.Track;
    tag.Year = v.year;
    tag.Genre = v.keepGenre ? read.tag.Genre : v.genre.trimmed();
    tag.Rating = rating;
    tag.CommentTitle = read.tag.CommentTitle;
    tag.CommentText = read.tag.CommentText;
    const double seconds = static_cast<double>(MediaLengthMs(path)) / 1000.0;
    tag.Seconds = SideFileSeconds(seconds);
    tag.Duration = SideFileDuration(seconds);
    if (!WriteSideFile(path, tag)) {
        *problem = QStringLiteral("its tag file could not be written");
        return false;
    }
    return true;
}

} // namespace

MultiSongListing ListSongsForEditor(const QString& band, const QString& album)
{
    MultiSongListing listing;
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return listing;
    const QString b = UnformatCaption(band);
    const QString a = UnformatCaption(album);
    std::optional<Recordset> rs;
    if (album.isEmpty())
        rs = GetRecordset(QStringLiteral("SELECT * FROM %1 WHERE BandName = ? ORDER BY Artist, Album, Title").arg(table),
                          Db::Libraries, {b});
    else
        rs = GetRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE BandName = ? AND Album = ? ORDER BY Artist, Album, Track, Title")
                .arg(table),
            Db::Libraries, {b, a});
    // No rows under the band: the album's songs under any name. A failed
    // query (reported) lists nothing rather than falling through.
    if (rs && rs->RecordCount() == 0) {
        rs = GetRecordset(QStringLiteral("SELECT * FROM %1 WHERE Album = ? ORDER BY Artist, Album, Track, Title").arg(table),
                          Db::Libraries, {a});
        if (rs && rs->RecordCount() > 0 && !band.isEmpty() && band.toUpper() != QLatin1String("UNKNOWN"))
            listing.artistLocked = true;
    }
    if (rs)
        listing.rows = RowsOf(*rs, &listing.compilation);
    return listing;
}

MultiSongReport UpdateManySongs(const MultiSongValues& v, const std::vector<QString>& paths,
                                const std::function<void(int, int, const QString&)>& progress)
{
    MultiSongReport report;
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    const QString rating = StoredRating(v.rating);
    const QString decade = DecadeOf(v.year);
    const int n = static_cast<int>(paths.size());
    for (int i = 0; i < n; ++i) {
        const QString& path = paths[static_cast<size_t>(i)];
        if (progress)
            progress(i + 1, n, path);
        QString problem;
        if (IsMp3Path(path)) {
            if (!WriteMp3(path, v, rating))
                problem = QStringLiteral("its tag could not be written");
        } else {
            RewriteSideFile(path, v, rating, &problem);
        }
        if (!table.isEmpty()) {
            QString sql = QStringLiteral("UPDATE %1 SET ").arg(table);
            SqlParams params;
            if (!v.artist.isEmpty()) {
                sql += QStringLiteral("Artist = ?, ");
                params << v.artist;
            }
            if (!v.keepGenre) {
                sql += QStringLiteral("Genre = ?, ");
                params << v.genre.trimmed();
            }
            sql += QStringLiteral("Album = ?, BandName = ?, Rating = ?, LastUpdated = ?, Compilation = ?, "
                                  "SongDecade = ?, SongYear = ?, CDYear = ? WHERE FileName = ?");
            params << v.album << v.band << rating
                   << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                   << (v.compilation ? QStringLiteral("Y") : QString()) << decade << v.year << v.year << path;
            DbTransaction transaction(Db::Libraries);
            if (ExecuteSQLCommand(sql, Db::Libraries, params) && transaction.Commit())
                ++report.rowsUpdated;
            else if (problem.isEmpty())
                problem = QStringLiteral("its library row could not be updated");
        }
        if (!problem.isEmpty())
            report.problems << QFileInfo(path).fileName() + QStringLiteral(": ") + problem;
    }
    return report;
}
