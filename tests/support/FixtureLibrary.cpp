/*
 * Fills a library table with song rows and, on request, writes matching files to disk. Rows start
 * as FixtureSong values, built by hand, by Song or in bulk by GenerateSongs, and Add binds them to
 * one INSERT statement. The constructor must have created or found the table first: its result
 * sits in m_valid, which Add and Clear check before they touch the database. The table name is
 * quoted each time it enters SQL text, while song values travel as bound parameters.
 */
#include "tests/support/FixtureLibrary.h"

#include "common/Database.h"
#include "common/LibraryTable.h"
#include "common/SqlText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>

namespace testsupport {

namespace {

// An invalid QVariant is what binds as NULL; a QVariant holding a null QString is not the same
// thing in Qt 6. An empty but non-null string passes through as text.
QVariant Text(const QString& value) { return value.isNull() ? QVariant() : QVariant(value); }

const QStringList kGenres = {QStringLiteral("Rock"), QStringLiteral("Pop"), QStringLiteral("Jazz"),
                             QStringLiteral("Blues"), QStringLiteral("Country"), QStringLiteral("Soul")};

} // namespace

FixtureSong Song(const QString& artist, const QString& title, const QString& album)
{
    FixtureSong s;
    s.Artist = artist;
    s.Title = title;
    s.Album = album;
    s.BandName = artist;
    // The three-argument arg() replaces its markers in one pass, so a "%1" inside a title or album
    // stays as it is.
    s.FileName = QStringLiteral("/music/%1/%2/%3.mp3").arg(artist, album, title);
    return s;
}

// Everything derives from the index, so equal arguments give equal songs. With the defaults, i =
// 34 gives albumNo 3 and artistNo 1: "Song 000035" on "Album 00004" by "Artist 0002", year 1963,
// "1960's", Blues, track 5, 154 seconds, "2:34", played 6 times.
std::vector<FixtureSong> GenerateSongs(int count, int songsPerAlbum, int albumsPerArtist)
{
    std::vector<FixtureSong> songs;
    // A negative count would turn into a huge unsigned size here; clamped, it yields an empty
    // list.
    songs.reserve(std::max(count, 0));
    // Both values are divisors in the loop, so zero must not reach it.
    songsPerAlbum = std::max(songsPerAlbum, 1);
    albumsPerArtist = std::max(albumsPerArtist, 1);
    for (int i = 0; i < count; ++i) {
        const int albumNo = i / songsPerAlbum;
        const int artistNo = albumNo / albumsPerArtist;
        const QString artist = QStringLiteral("Artist %1").arg(artistNo + 1, 4, 10, QLatin1Char('0'));
        const QString album = QStringLiteral("Album %1").arg(albumNo + 1, 5, 10, QLatin1Char('0'));
        const QString title = QStringLiteral("Song %1").arg(i + 1, 6, 10, QLatin1Char('0'));
        FixtureSong s = Song(artist, title, album);
        // Year and genre hang on the album number, so songs of one album agree; the 61st album
        // starts again at 1960.
        const int year = 1960 + albumNo % 60;
        s.SongYear = QString::number(year);
        s.CDYear = s.SongYear;
        s.SongDecade = QStringLiteral("%1's").arg(year / 10 * 10);
        s.Genre = kGenres.at(albumNo % kGenres.size());
        s.Track = i % songsPerAlbum + 1;
        s.Seconds = 120 + i % 180;
        s.Duration = QStringLiteral("%1:%2").arg(s.Seconds / 60).arg(s.Seconds % 60, 2, 10, QLatin1Char('0'));
        s.TimesPlayed = i % 7;
        songs.push_back(std::move(s));
    }
    return songs;
}

FixtureLibrary::FixtureLibrary(const TempProgramFolder& folder, const QString& table)
    : m_folder(folder.Path()), m_table(table)
{
    if (!folder.IsValid())
        return;
    const QString ddl = LibraryTableDDL(QuoteIdentifier(table));
    // The split at 12 relies on the DDL opening with "CREATE TABLE", which is 12 characters long.
    m_valid = ExecuteSQLCommand(ddl.left(12) + QStringLiteral(" IF NOT EXISTS") + ddl.mid(12), Db::Libraries);
}

bool WriteSongFile(const QString& path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(QByteArray(bytes, 'x')) == bytes;
}

bool FixtureLibrary::Add(const std::vector<FixtureSong>& songs)
{
    if (!m_valid)
        return false;
    // The 22 columns, placeholders and parameters below correspond by position alone; a new column
    // has to go into the same place in all three.
    const QString sql =
        QStringLiteral("INSERT INTO %1 (Artist, Title, Album, BandName, Duration, Seconds, Track, SongYear, "
                       "SongDecade, CDYear, Genre, CommentTitle, CommentText, Filename, TimesPlayed, "
                       "LastDateTimePlayed, HasLyrics, Rating, Display, Compilation, DateAdded, LastUpdated) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
            .arg(QuoteIdentifier(m_table));
    DbTransaction transaction(Db::Libraries);
    for (const FixtureSong& s : songs) {
        const SqlParams params = {Text(s.Artist), Text(s.Title), Text(s.Album), Text(s.BandName),
                                  Text(s.Duration), s.Seconds, s.Track, Text(s.SongYear),
                                  Text(s.SongDecade), Text(s.CDYear), Text(s.Genre), Text(s.CommentTitle),
                                  Text(s.CommentText), Text(s.FileName), s.TimesPlayed,
                                  Text(s.LastDateTimePlayed), Text(s.HasLyrics), Text(s.Rating),
                                  Text(s.Display), Text(s.Compilation), Text(s.DateAdded), Text(s.LastUpdated)};
        // The first failed row returns before Commit, so the rows ahead of it are not committed
        // either.
        if (!ExecuteSQLCommand(sql, Db::Libraries, params))
            return false;
    }
    return transaction.Commit();
}

QString FixtureLibrary::MusicFile(const QString& name) const
{
    return QDir(m_folder).filePath(QStringLiteral("Music/") + name);
}

QString FixtureLibrary::AddWithFile(FixtureSong song, const QString& name, qint64 bytes)
{
    song.FileName = MusicFile(name);
    // The file comes first, so a failed write adds no row; a failed Add leaves the file behind.
    return WriteSongFile(song.FileName, bytes) && Add(song) ? song.FileName : QString();
}

bool FixtureLibrary::Clear()
{
    return m_valid && ExecuteSQLCommand(QStringLiteral("DELETE FROM %1").arg(QuoteIdentifier(m_table)), Db::Libraries);
}

int FixtureLibrary::Count() const
{
    const auto rs = GetRecordset(QStringLiteral("SELECT Count(*) FROM %1").arg(QuoteIdentifier(m_table)), Db::Libraries);
    // -1 marks a failed query, as distinct from 0 for an empty table.
    return rs && !rs->Eof() ? rs->Field(0).toInt() : -1;
}

} // namespace testsupport
