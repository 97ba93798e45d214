#include "player/songinfo/SongSave.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/TimeHelpers.h"
#include "platform/Id3FrameCheck.h"
#include "platform/MediaLength.h"
#include "platform/TagFile.h"

#include <QRegularExpression>

#include <cmath>
#include <utility>

bool IsMp3Path(const QString& path) { return path.right(3).compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0; }

QString DecadeOf(const QString& year)
{
    return year.isEmpty() ? QString() : year.left(3) + QStringLiteral("0's");
}

std::optional<int> V1TrackOf(const QString& track)
{
    bool ok = false;
    const int value = track.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 255)
        return std::nullopt;
    return value;
}

QVariant TrackColumnValue(const QString& track)
{
    // "3/12" and "3 of 12" are track 3, as the library builder reads them;
    // only text with no leading number is stored as no track.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = leading.match(track);
    bool ok = false;
    const qlonglong value = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
    return ok ? QVariant(value) : QVariant();
}

QString StoredRating(const QString& ratingCaption)
{
    const QString rating = ratingCaption.trimmed();
    return rating == QLatin1String("0") ? QString() : rating;
}

PreparedSong PrepareSongSave(const SongEditValues& v, const QDateTime& now)
{
    PreparedSong s;
    s.artist = v.artist.trimmed();
    s.title = v.title.trimmed();
    s.album = v.album.trimmed();
    s.band = v.band.trimmed();
    s.track = v.track.trimmed();
    s.cdYear = v.cdYear.trimmed();
    s.songYear = v.songYear.trimmed();
    if (s.songYear.isEmpty() && !s.cdYear.isEmpty())
        s.songYear = s.cdYear;
    if (s.cdYear.isEmpty() && !s.songYear.isEmpty())
        s.cdYear = s.songYear;
    s.decade = DecadeOf(s.songYear);
    s.path = v.path.trimmed();
    s.lyrics = v.lyrics.trimmed();
    s.genre = v.genre.trimmed();
    s.genreByte = s.genre.isEmpty() ? kGenreByteNone : v.genreByte;
    s.commentTitle = v.commentTitle.trimmed();
    s.commentText = v.commentText.trimmed();
    s.rating = StoredRating(v.rating);
    s.compilation = v.compilation ? QStringLiteral("Y") : QString();
    s.hasLyrics = s.lyrics.isEmpty() ? QString() : QStringLiteral("Y");
    s.v1Track = V1TrackOf(s.track);
    s.lastUpdated = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    s.isMp3 = IsMp3Path(s.path);
    return s;
}

QString SideFileSeconds(double lengthSeconds)
{
    return QString::number(static_cast<qint64>(std::floor(std::max(0.0, lengthSeconds))));
}

QString SideFileDuration(double lengthSeconds)
{
    return SecondsToTime(static_cast<qint32>(std::nearbyint(std::max(0.0, lengthSeconds))));
}

NonMp3Tag SideFileValues(const PreparedSong& song, double lengthSeconds)
{
    NonMp3Tag tag;
    tag.Artist = song.artist;
    tag.Title = song.title;
    tag.Album = song.album;
    tag.Band = song.band;
    tag.Track = song.track;
    tag.Year = song.songYear;
    tag.Genre = song.genre;
    tag.Rating = song.rating;
    tag.CommentTitle = song.commentTitle;
    tag.CommentText = song.commentText;
    tag.Seconds = SideFileSeconds(lengthSeconds);
    tag.Duration = SideFileDuration(lengthSeconds);
    return tag;
}

bool WriteSongTag(const PreparedSong& song, QString* error)
{
    TagFile tag;
    if (!tag.OpenTagFile(song.path, true)) {
        if (error)
            *error = tag.OpenProblem().isEmpty() ? QStringLiteral("The song file's tag could not be opened.")
                                                 : tag.OpenProblem();
        return false;
    }
    tag.SetV1Title(song.title);
    tag.SetV1Artist(song.artist);
    tag.SetV1Album(song.album);
    if (song.v1Track)
        tag.SetV1Track(*song.v1Track);
    tag.SetV1Year(song.songYear);
    tag.SetV1Genre(song.genreByte);
    tag.SetV1Comment(song.commentText);

    const std::pair<const char*, const QString*> frames[] = {
        {id3::kTitle, &song.title},   {id3::kCompilation, &song.compilation}, {id3::kArtist, &song.artist},
        {id3::kBand, &song.band},     {id3::kAlbum, &song.album},             {id3::kTrack, &song.track},
        {id3::kLyrics, &song.lyrics}, {id3::kCDYear, &song.cdYear},           {id3::kSongYear, &song.songYear},
        {id3::kGenre, &song.genre},   {id3::kRating, &song.rating},
    };
    for (const auto& [id, value] : frames)
        tag.SetFrameText(QString::fromLatin1(id), *value);
    Id3Comments comments = tag.Comments();
    if (comments.Count() > 0) {
        comments.Item(1).SetDescription(song.commentTitle);
        comments.Item(1).SetText(song.commentText);
    } else {
        comments.Add(song.commentText, song.commentTitle);
    }
    // One save replaces the file whole with both tags, so a kill or a
    // refusal leaves the file as it was.
    if (!tag.SaveTags(song.path)) {
        if (error)
            *error = tag.SaveError();
        return false;
    }
    return true;
}

const qsizetype kMaxLyricsCharacters = kMaxTextFrameBytes / 2 - 64;

QString SongSaveRefusal(const PreparedSong& song)
{
    if (song.isMp3) {
        // The lyrics take one frame; the comment's title and text another.
        const std::pair<QString, qsizetype> frames[] = {
            {QStringLiteral("lyrics are"), song.lyrics.size()},
            {QStringLiteral("comment is"), song.commentTitle.size() + song.commentText.size()},
        };
        for (const auto& [what, characters] : frames)
            if (characters > kMaxLyricsCharacters)
                return QStringLiteral("The %1 too long to be kept in the song's tag: %2 characters, of at most %3. "
                                      "Nothing was saved.")
                    .arg(what)
                    .arg(characters)
                    .arg(kMaxLyricsCharacters);
        return {};
    }
    // Every field shares the one side file, which its reader takes up to a
    // size (the length fields add a few bytes).
    const qsizetype bytes = SideFileText(SideFileValues(song, 0)).size() + 32;
    if (bytes > kMaxSideFileBytes)
        return QStringLiteral("The song's details are too long to be kept in its tag file: %1 bytes, of at most %2. "
                              "Nothing was saved.")
            .arg(bytes)
            .arg(kMaxSideFileBytes);
    return {};
}

SongSaveOutcome SaveSong(const PreparedSong& song)
{
    SongSaveOutcome outcome;
    if (const QString refusal = SongSaveRefusal(song); !refusal.isEmpty()) {
        outcome.refused = true;
        outcome.error = refusal;
        return outcome;
    }
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty()) {
        outcome.error = QStringLiteral("There is no music library named \"%1\".").arg(gstrCurrentMusicLibrary);
        return outcome;
    }
    // The file first: a file that cannot be written keeps its row as it
    // was, so the library never shows what the file does not hold.
    QString fileError;
    if (song.isMp3) {
        outcome.fileWritten = WriteSongTag(song, &fileError);
    } else {
        const double seconds = static_cast<double>(MediaLengthMs(song.path)) / 1000.0;
        outcome.fileWritten = WriteSideFile(song.path, SideFileValues(song, seconds), &fileError);
        if (!outcome.fileWritten)
            fileError = QStringLiteral("The song's tag file could not be written: %1.").arg(fileError);
    }
    if (!outcome.fileWritten) {
        outcome.error = fileError + QStringLiteral(" Nothing was changed.");
        return outcome;
    }
    {
        DbTransaction transaction(Db::Libraries);
        const QString sql = QStringLiteral(
                                "UPDATE %1 SET Artist = ?, Title = ?, Album = ?, BandName = ?, Track = ?, CDYear = ?, "
                                "SongYear = ?, SongDecade = ?, Genre = ?, Compilation = ?, CommentTitle = ?, "
                                "CommentText = ?, LastUpdated = ?, Rating = ?, HasLyrics = ? WHERE FileName = ?")
                                .arg(table);
        const SqlParams params{song.artist,     song.title,       song.album,       song.band,
                               TrackColumnValue(song.track),       song.cdYear,      song.songYear,
                               song.decade,     song.genre,       song.compilation, song.commentTitle,
                               song.commentText, song.lastUpdated, song.rating,      song.hasLyrics,
                               song.path};
        outcome.rowWritten = ExecuteSQLCommand(sql, Db::Libraries, params) && transaction.Commit();
    }
    if (!outcome.rowWritten)
        outcome.error = QStringLiteral("The song file was saved, but the music library could not be updated.");
    return outcome;
}
