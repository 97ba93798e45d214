/*
 * Finds an album's songs in the current music library, writes the chosen picture beside them and
 * rewrites the tags of the MP3s among them. ApplyCoverToAlbum drives the work: the song lookup and
 * the picture check come first, then one loop handles song after song. The helpers hand failures
 * back as a text or an empty result, which become lines in the report's problems, so one bad file
 * does not stop the rest.
 */
#include "player/songinfo/CoverApply.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/SqlText.h"
#include "common/TextHelpers.h"
#include "platform/SafeFileWrite.h"
#include "platform/TagFile.h"
#include "player/songinfo/SongSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

// The result is joined to a song's folder, so it must stay a plain name inside it. Slashes are
// replaced before the checks: "Live/Studio" gives "Live_Studio.jpg", while ".." or a name with a
// backslash or a control character gives an empty string, which the caller takes as no usable
// name.
QString AlbumCoverFileName(const QString& album)
{
    QString name = album;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name == QLatin1String(".")
        || name == QLatin1String("..") || StripControlChars(name) != name)
        return {};
    return name + QStringLiteral(".jpg");
}

namespace {

// The picture's bytes when they decode as a picture; empty otherwise.
QByteArray DecodablePicture(const QString& path, QString* problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("The picture %1 could not be read.").arg(QFileInfo(path).fileName());
        return {};
    }
    const QByteArray bytes = file.readAll();
    // Decoding is just the test; the file's own bytes are returned and later written as they are,
    // with no re-encoding.
    if (QImage::fromData(bytes).isNull()) {
        *problem = QStringLiteral("The file %1 is not a picture.").arg(QFileInfo(path).fileName());
        return {};
    }
    return bytes;
}

// Empty when the tag was written; otherwise why not.
QString RetagMp3(const QString& path, const CoverApplyRequest& request)
{
    TagFile tag;
    if (!tag.OpenTagFile(path, true))
        return OpenFailureText(tag);
    // The band comes from the tag itself, not from the request. When the tag has none, the song's
    // artist stands in: artist "Choir" without a band is saved with band "Choir".
    const QString artistRead = tag.GetFrameText(QString::fromLatin1(id3::kArtist));
    QString band = tag.GetFrameText(QString::fromLatin1(id3::kBand));
    if (band.isEmpty())
        band = artistRead;
    // Only the pictures go; every other frame stays as it is. The song's
    // own artist is never touched: on a compilation the album's artist
    // names the collection, not the singer.
    tag.Pictures().Clear();
    tag.SetFrameText(QString::fromLatin1(id3::kBand), band);
    tag.SetFrameText(QString::fromLatin1(id3::kAlbum), request.album);
    return tag.SaveTagV2(path) ? QString() : SaveFailureText(tag);
}

// The album's songs (file, title) with `nameColumn` equal to the artist;
// nothing when the query failed (reported).
std::optional<Recordset> AlbumSongs(const QString& table, const QString& nameColumn, const CoverApplyRequest& request)
{
    // Placeholders bind values, not names, so the table and column go into the text. The column is
    // one of two literals passed by ApplyCoverToAlbum; album and artist are bound.
    const QString sql = QStringLiteral("SELECT FileName, Title FROM %1 WHERE Album = ? AND %2 = ?").arg(table, nameColumn);
    DbResult<Recordset> rows = QueryDatabase(sql, Db::Libraries, {request.album, request.artist});
    if (!rows.Ok())
        ReportQueryError(rows.error, sql);
    return std::move(rows.value);
}

} // namespace

CoverApplyReport ApplyCoverToAlbum(const CoverApplyRequest& request,
                                   const std::function<void(int, int, const QString&, const QString&)>& progress)
{
    CoverApplyReport report;
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty()) {
        report.problems << QStringLiteral("There is no music library named \"%1\".").arg(gstrCurrentMusicLibrary);
        return report;
    }
    // The album's songs under the artist, else under the band; a failed
    // lookup (reported) ends the work rather than reading as no songs.
    std::optional<Recordset> rs = AlbumSongs(table, QStringLiteral("Artist"), request);
    if (rs && rs->RecordCount() == 0)
        rs = AlbumSongs(table, QStringLiteral("BandName"), request);
    // Either way the report goes back with songs at 0 and no problem line; a failed query was
    // already reported in AlbumSongs.
    if (!rs || rs->RecordCount() == 0)
        return report;

    // With no picture file given, problem stays empty and no cover is written, yet the loop still
    // clears the embedded pictures of the MP3s.
    QString problem;
    const QByteArray picture =
        request.pictureFile.isEmpty() ? QByteArray() : DecodablePicture(StripControlChars(request.pictureFile), &problem);
    if (!problem.isEmpty())
        report.problems << problem;
    const QString coverName = AlbumCoverFileName(request.album);
    if (coverName.isEmpty() && !picture.isEmpty())
        report.problems << QStringLiteral("The album name cannot be used as a file name.");

    report.songs = rs->RecordCount();
    int number = 0;
    for (const QVariantList& row : rs->Rows()) {
        const QString path = NullToString(row.value(0));
        const QString title = NullToString(row.value(1));
        report.lastSongFile = path;
        if (progress)
            progress(++number, report.songs, request.artist, title);
        if (!picture.isEmpty() && !coverName.isEmpty()) {
            // An album spread over two folders gets a copy in both. Twelve songs in one folder
            // write the same file twelve times but list it once in coverFiles.
            const QString coverFile = QDir(QFileInfo(path).absolutePath()).filePath(coverName);
            QString error;
            if (WriteMusicFileSafely(coverFile, picture, &error)) {
                if (!report.coverFiles.contains(coverFile))
                    report.coverFiles << coverFile;
            } else {
                report.problems << QStringLiteral("Could not copy the cover to %1: %2.").arg(coverFile, error);
            }
        }
        if (IsMp3Path(path))
            if (const QString why = RetagMp3(path, request); !why.isEmpty())
                report.problems << QStringLiteral("The tag of %1 could not be written: %2")
                                       .arg(QFileInfo(path).fileName(), why);
    }
    return report;
}
