/*
 * Turns a query's rows into one set of editor values, works out which of them the operator
 * changed, and writes those to the listed songs one by one. The listing feeds PrefillFor, and two
 * snapshots of the editor's fields go through ValuesToWrite, whose result drives UpdateManySongs.
 * An unset optional means "the songs differ" when shown and "leave alone" when written; an empty
 * text is a value to write, except for the artist. Listing and update each read the current
 * library when called, so it has to stay the same between them.
 */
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

#include <algorithm>

namespace {

// Hidden rows are dropped here, after the query, so a listing can be empty although the query
// found rows. The flag is only ever raised, so the caller must start it at false.
std::vector<MultiSongRow> RowsOf(const Recordset& rs, bool* compilation)
{
    std::vector<MultiSongRow> rows;
    // A column the table lacks reads as empty text, so a library without a Display column shows
    // all its songs.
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

// Decides whether the song's file needs opening at all. An empty artist alone gives false, but an
// empty album or year gives true, since blanking those is a real change.
bool WritesTag(const MultiSongValues& v)
{
    return (v.artist && !v.artist->isEmpty()) || v.album || v.band || v.year || v.genre || v.compilation || v.rating;
}

// Both tags in one replacement of the file: a save that fails leaves the
// file as it was, so the song's row may stay as it was too.
bool WriteMp3(const QString& path, const MultiSongValues& v, const QString& rating, QString* problem)
{
    TagFile tag;
    if (!tag.OpenTagFile(path, true)) {
        *problem = OpenFailureText(tag);
        return false;
    }
    // An empty artist is skipped here as it is in the side file and the row, so the three stay
    // alike.
    const bool artist = v.artist && !v.artist->isEmpty();
    if (artist)
        tag.SetV1Artist(*v.artist);
    if (v.album)
        tag.SetV1Album(*v.album);
    if (v.year)
        tag.SetV1Year(*v.year);
    if (v.genre)
        tag.SetV1Genre(v.genreByte);
    const auto set = [&](const char* id, const QString& text) { tag.SetFrameText(QString::fromLatin1(id), text); };
    if (artist)
        set(id3::kArtist, *v.artist);
    if (v.band)
        set(id3::kBand, *v.band);
    if (v.album)
        set(id3::kAlbum, *v.album);
    if (v.year) {
        set(id3::kCDYear, *v.year);
        set(id3::kSongYear, *v.year);
    }
    if (v.genre)
        set(id3::kGenre, v.genre->trimmed());
    if (v.compilation)
        set(id3::kCompilation, *v.compilation ? QStringLiteral("Y") : QString());
    if (v.rating)
        set(id3::kRating, rating);
    if (!tag.SaveTags(path)) {
        *problem = SaveFailureText(tag);
        return false;
    }
    return true;
}

// Only a side file that exists and parses is rewritten: one that cannot be
// read keeps its title, track and comment rather than losing them. Every
// field the update does not write keeps the file's value.
bool RewriteSideFile(const QString& path, const MultiSongValues& v, const QString& rating, QString* problem)
{
    const SideFileRead read = ReadSideFile(SideFilePath(path));
    // No side file counts as success: none is created, and the caller goes on to the row.
    if (read.status == SideFileStatus::Missing)
        return true;
    if (read.status != SideFileStatus::Ok) {
        *problem = QStringLiteral("Its tag file could not be read.");
        return false;
    }
    NonMp3Tag tag = read.tag;
    if (v.artist && !v.artist->isEmpty())
        tag.Artist = *v.artist;
    if (v.album)
        tag.Album = *v.album;
    if (v.band)
        tag.Band = *v.band;
    if (v.year)
        tag.Year = *v.year;
    if (v.genre)
        tag.Genre = v.genre->trimmed();
    if (v.rating)
        tag.Rating = rating;
    // The length is measured afresh at each rewrite, even if only the genre changed; 215500 ms
    // gives 215.5 seconds for both length fields.
    const double seconds = static_cast<double>(MediaLengthMs(path)) / 1000.0;
    tag.Seconds = SideFileSeconds(seconds);
    tag.Duration = SideFileDuration(seconds);
    QString error;
    if (!WriteSideFile(path, tag, &error)) {
        *problem = QStringLiteral("Its tag file could not be written: %1.").arg(error);
        return false;
    }
    return true;
}

// The one value every listed song holds (as the library compares text),
// or nothing when they differ.
std::optional<QString> Shared(const std::vector<MultiSongRow>& rows, QString MultiSongRow::*field)
{
    if (rows.empty())
        return std::nullopt;
    // Case and outer blanks are ignored, but the last row's own spelling is returned: "abba"
    // followed by "ABBA " gives "ABBA " with its blank.
    const QString& last = rows.back().*field;
    for (const MultiSongRow& row : rows)
        if ((row.*field).trimmed().compare(last.trimmed(), Qt::CaseInsensitive) != 0)
            return std::nullopt;
    return last;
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
        // The count above includes hidden songs, so a band whose songs are all hidden gives an
        // empty listing and does not reach this search by album.
        rs = GetRecordset(QStringLiteral("SELECT * FROM %1 WHERE Album = ? ORDER BY Artist, Album, Track, Title").arg(table),
                          Db::Libraries, {a});
        // Songs found by album alone may belong to other artists, so the artist is locked when a
        // band was named. An empty band or "unknown" in any case names nobody and leaves it open.
        if (rs && rs->RecordCount() > 0 && !band.isEmpty() && band.toUpper() != QLatin1String("UNKNOWN"))
            listing.artistLocked = true;
    }
    if (rs)
        listing.rows = RowsOf(*rs, &listing.compilation);
    return listing;
}

MultiSongPrefill PrefillFor(const MultiSongListing& listing, const QString& band)
{
    MultiSongPrefill p;
    const std::vector<MultiSongRow>& rows = listing.rows;
    // The lock is tested before the row count, so a locked listing whose songs are all hidden
    // shows a blank artist and not the band.
    if (listing.artistLocked)
        p.artist = QString();
    else if (rows.empty())
        p.artist = UnformatCaption(band);
    else
        p.artist = Shared(rows, &MultiSongRow::artist);
    if (rows.empty()) {
        // Nothing listed: the fields are empty and nothing would be written.
        p.album = p.band = p.year = p.genre = QString();
        p.rating = QStringLiteral("0");
        p.compilation = false;
        return p;
    }
    if (const auto album = Shared(rows, &MultiSongRow::album))
        p.album = UnformatCaption(*album);
    if (const auto bandName = Shared(rows, &MultiSongRow::band))
        p.band = UnformatCaption(*bandName);
    p.year = Shared(rows, &MultiSongRow::cdYear);
    p.genre = Shared(rows, &MultiSongRow::genre);
    // A shared blank becomes "0", while differing ratings leave the value unset.
    if (const auto rating = Shared(rows, &MultiSongRow::rating))
        p.rating = rating->trimmed().isEmpty() ? QStringLiteral("0") : rating->trimmed();
    // Of 12 songs, 12 marked give true and none marked gives false; 5 marked leave it unset, the
    // partly checked state.
    const auto marked = std::count_if(rows.begin(), rows.end(), [](const MultiSongRow& r) { return r.compilation; });
    if (marked == 0 || marked == static_cast<qsizetype>(rows.size()))
        p.compilation = marked > 0;
    return p;
}

// Compares the two snapshots exactly: a field typed back to its opening text is left out, while a
// change of case alone is written.
MultiSongValues ValuesToWrite(const MultiSongFields& shown, const MultiSongFields& now)
{
    MultiSongValues v;
    const auto changed = [](const QString& before, const QString& after) {
        return before != after ? std::optional<QString>(after) : std::nullopt;
    };
    v.artist = changed(shown.artist, now.artist);
    v.album = changed(shown.album, now.album);
    v.band = changed(shown.band, now.band);
    v.year = changed(shown.year, now.year);
    // Going from no choice to a genre counts as a change, because an unset optional differs from a
    // set one. Going back to no choice writes an empty genre with the blank entry's number, 254.
    if (now.genre != shown.genre) {
        v.genre = now.genre.value_or(QString());
        v.genreByte = now.genre ? now.genreByte : 254;
    }
    // Mixed ratings need the second test: if the caption opens at "0" and is stepped up and down
    // again, it reads "0" as before, yet the songs must now all get "0".
    if (now.rating != shown.rating || (shown.ratingMixed && now.ratingStepped))
        v.rating = now.rating;
    if (now.compilation != shown.compilation)
        v.compilation = now.compilation.value_or(false);
    return v;
}

// A failure is recorded and the loop goes on, so one bad song does not stop the rest. Each song
// has its own file save and its own transaction, so those already done stay done.
MultiSongReport UpdateManySongs(const MultiSongValues& v, const std::vector<QString>& paths,
                                const std::function<void(int, int, const QString&)>& progress)
{
    MultiSongReport report;
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    const QString rating = v.rating ? StoredRating(*v.rating) : QString();
    const int n = static_cast<int>(paths.size());
    for (int i = 0; i < n; ++i) {
        const QString& path = paths[static_cast<size_t>(i)];
        if (progress)
            progress(i + 1, n, path);
        // The file first: a song whose file cannot be written keeps its row,
        // so the library never shows what the file does not hold.
        QString problem;
        // With no tag value changed the || skips both writers; otherwise the path picks exactly
        // one. A writer that fails has put its reason in the problem text for the report.
        const bool fileWritten = !WritesTag(v) // nothing of the tag changed: the file is left alone
                                 || (IsMp3Path(path) ? WriteMp3(path, v, rating, &problem)
                                                     : RewriteSideFile(path, v, rating, &problem));
        if (!fileWritten) {
            report.notChanged << QFileInfo(path).fileName() + QStringLiteral(": ") + problem;
            continue;
        }
        if (!table.isEmpty()) {
            // Both lists grow together so that each ? meets its value, and the path must come last
            // for the WHERE clause. An album and a rating give "Album = ?, Rating = ?, LastUpdated
            // = ?", with the path as fourth value. LastUpdated is set for every song, so the SET
            // list is never empty.
            QStringList sets;
            SqlParams params;
            const auto set = [&](const char* column, const QVariant& value) {
                sets << QStringLiteral("%1 = ?").arg(QLatin1String(column));
                params << value;
            };
            if (v.artist && !v.artist->isEmpty())
                set("Artist", *v.artist);
            if (v.album)
                set("Album", *v.album);
            if (v.band)
                set("BandName", *v.band);
            if (v.genre)
                set("Genre", v.genre->trimmed());
            if (v.rating)
                set("Rating", rating);
            set("LastUpdated", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
            if (v.compilation)
                set("Compilation", *v.compilation ? QStringLiteral("Y") : QString());
            // The decade is derived from the year, so these three columns must change together.
            if (v.year) {
                set("SongDecade", DecadeOf(*v.year));
                set("SongYear", *v.year);
                set("CDYear", *v.year);
            }
            params << path;
            const QString sql =
                QStringLiteral("UPDATE %1 SET %2 WHERE FileName = ?").arg(table, sets.join(QStringLiteral(", ")));
            // Commit runs only if the update succeeded. A failure at either step lists the song,
            // whose file may by now hold the new values.
            DbTransaction transaction(Db::Libraries);
            if (ExecuteSQLCommand(sql, Db::Libraries, params) && transaction.Commit())
                ++report.rowsUpdated;
            else
                report.rowsNotUpdated << QFileInfo(path).fileName();
        }
    }
    return report;
}

// With 2 unwritten files, 1 failed row and 9 updated rows this gives three sentences, the last one
// saying that the others were updated. That last sentence is not added on its own, so full success
// stays silent.
QString MultiSongReport::Message() const
{
    QStringList parts;
    if (!notChanged.isEmpty())
        parts << QStringLiteral("%1 of the listed songs could not be written, so nothing of them was changed.")
                     .arg(notChanged.size());
    if (!rowsNotUpdated.isEmpty())
        parts << QStringLiteral("%1 of the listed songs' files were written, but their music library rows could not "
                                "be updated.")
                     .arg(rowsNotUpdated.size());
    if (parts.isEmpty())
        return {};
    if (rowsUpdated > 0)
        parts << QStringLiteral("The other listed songs were updated.");
    return parts.join(QLatin1Char(' '));
}

// The first list's lines already carry their reasons; the second holds bare names and gets its
// reason here.
QString MultiSongReport::Details() const
{
    QStringList lines = notChanged;
    for (const QString& name : rowsNotUpdated)
        lines << name + QStringLiteral(": its file was written, but its music library row was not updated.");
    return lines.join(QLatin1Char('\n'));
}
