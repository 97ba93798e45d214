/*
 * Reads the visible songs of a library with one query, groups them by artist and saves one
 * playlist per group. The checks and the query run before the first file is written, and a failure
 * there ends the run with `error` set. Once files are being written, a failure concerns one artist
 * only: it goes into `failed` and the loop carries on.
 */
#include "configurator/window/ArtistPlaylists.h"

#include "common/Database.h"
#include "common/LibraryNames.h"
#include "common/TextHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <map>
#include <set>
#include <vector>

namespace {

bool IsOnePathComponent(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

// Two artists can map to one file name ("AC/DC" and "AC_DC"): a name
// already taken in this run gets " (2)", " (3)", ... so that no playlist
// overwrites another. Names are compared without regard to case, so the
// files stay apart on a folder that ignores case too.
QString UnusedFileName(const QString& name, const QString& extension, std::set<QString>& taken)
{
    QString candidate = name + extension;
    // The insert both tests and reserves a name. With "AC_DC.m3u" and "AC_DC (2).m3u" taken, n = 2
    // fails and n = 3 gives "AC_DC (3).m3u".
    for (int n = 2; !taken.insert(candidate.toCaseFolded()).second; ++n)
        candidate = QStringLiteral("%1 (%2)%3").arg(name).arg(n).arg(extension);
    return candidate;
}

QString Text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

PlaylistSong SongOfRow(const QVariantList& row)
{
    // Columns: Artist, Title, FileName, Seconds.
    const QString artist = Text(row.value(0));
    const QString title = Text(row.value(1));
    return {.Path = Text(row.value(2)), .Name = artist + QStringLiteral(" - ") + title, .Seconds = Text(row.value(3))};
}

} // namespace

ArtistPlaylistsResult WriteArtistPlaylists(const QString& library, const QString& folder, PlaylistKind kind,
                                           const std::function<void(const QString& artist)>& progress)
{
    ArtistPlaylistsResult result;
    if (kind == PlaylistKind::None) {
        result.error = QStringLiteral("Choose a playlist format.");
        return result;
    }
    const QString table = LibraryTableSql(library);
    if (table.isEmpty()) {
        result.error = QStringLiteral("The Music Library '%1' does not exist.").arg(library);
        return result;
    }
    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("The folder '%1' cannot be created.").arg(folder);
        return result;
    }
    // A NULL Display needs its own test, as NULL <> 'N' is not true in SQL and would drop the row.
    // SongOfRow reads the columns by position, so their order here must match it.
    const QString sql = QStringLiteral("SELECT Artist, Title, FileName, Seconds FROM ") + table
        + QStringLiteral(" WHERE (Display IS NULL OR Display <> 'N') AND Artist IS NOT NULL AND Artist <> ''"
                         " ORDER BY Artist, Album, Track, Title");
    const DbResult<Recordset> rows = QueryDatabase(sql, Db::Libraries);
    if (!rows.Ok()) {
        result.error = QStringLiteral("The Music Library could not be read: ") + rows.error.text;
        return result;
    }
    // Artists that differ only in letter case share one file, as the
    // library compares names without regard to case.
    std::map<QString, std::pair<QString, std::vector<PlaylistSong>>> byArtist;
    for (const QVariantList& row : rows.value->Rows()) {
        const QString artist = Text(row.value(0));
        auto& entry = byArtist[artist.toCaseFolded()];
        // The first spelling met names the file: "Abba" read after "ABBA" adds its songs to that
        // group, in query order.
        if (entry.first.isEmpty())
            entry.first = artist;
        entry.second.push_back(SongOfRow(row));
    }
    // SavePlaylist is not given the kind, so the extension alone carries the choice to it.
    const QString extension = kind == PlaylistKind::M3U ? QStringLiteral(".m3u") : QStringLiteral(".b4s");
    std::set<QString> taken;
    // The map runs in order of the case-folded names, which settles who gets a number: "ac/dc"
    // sorts before "ac_dc", so AC/DC gets the plain name.
    for (const auto& [key, entry] : byArtist) {
        const auto& [artist, songs] = entry;
        if (progress)
            progress(artist);
        const QString name = MakeValidFileName(artist);
        if (!IsOnePathComponent(name)) {
            result.failed << QStringLiteral("%1: not a usable file name").arg(artist);
            continue;
        }
        // The name stays reserved even when the save below fails.
        const QString path = QDir(folder).filePath(UnusedFileName(name, extension, taken));
        QString error;
        if (SavePlaylist(path, songs, &error))
            ++result.written;
        else
            result.failed << QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), error);
    }
    return result;
}
