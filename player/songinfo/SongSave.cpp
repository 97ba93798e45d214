/*
 * Turns the texts of a song editor into trimmed, derived values and stores them, in the song's own
 * file first and in its library row second. PrepareSongSave builds a PreparedSong, whose changed
 * flags then steer both writes. SaveSong runs the order: the size check, the library table lookup,
 * the tag or side file, then one UPDATE in a transaction; a step that fails ends the save before
 * the next. A file field left unchanged is filled from the editor only where the file holds
 * nothing.
 */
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
#include <optional>
#include <tuple>
#include <utility>

bool IsMp3Path(const QString& path) { return path.right(3).compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0; }

// Keeps the first three characters and adds the rest as text, so 2004 gives 200 and then 2000's;
// the year is not checked to be a number.
QString DecadeOf(const QString& year)
{
    return year.isEmpty() ? QString() : year.left(3) + QStringLiteral("0's");
}

// The whole text must be a number: "7" gives 7, while "3/12" and "256" give nothing.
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
    // The pattern is anchored at the start, so "A3" finds nothing. Digits too many for 64 bits
    // leave ok false and also end as a null.
    const QRegularExpressionMatch match = leading.match(track);
    bool ok = false;
    const qlonglong value = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
    return ok ? QVariant(value) : QVariant();
}

// FieldsChanged compares ratings in this form too, so going from "0" to a blank caption does not
// count as a change.
QString StoredRating(const QString& ratingCaption)
{
    const QString rating = ratingCaption.trimmed();
    return rating == QLatin1String("0") ? QString() : rating;
}

ChangedSongFields FieldsChanged(const SongEditValues& opened, const SongEditValues& edited)
{
    const auto differ = [](const QString& a, const QString& b) { return a.trimmed() != b.trimmed(); };
    ChangedSongFields c;
    c.artist = differ(opened.artist, edited.artist);
    c.title = differ(opened.title, edited.title);
    c.album = differ(opened.album, edited.album);
    c.band = differ(opened.band, edited.band);
    c.track = differ(opened.track, edited.track);
    // Both years share one flag because PrepareSongSave may fill one from the other and takes the
    // decade from the result; CDYear, SongYear and SongDecade must be written together.
    c.years = differ(opened.cdYear, edited.cdYear) || differ(opened.songYear, edited.songYear);
    c.genre = differ(opened.genre, edited.genre);
    c.comment = differ(opened.commentTitle, edited.commentTitle) || differ(opened.commentText, edited.commentText);
    c.lyrics = differ(opened.lyrics, edited.lyrics);
    c.rating = StoredRating(opened.rating) != StoredRating(edited.rating);
    c.compilation = opened.compilation != edited.compilation;
    return c;
}

PreparedSong PrepareSongSave(const SongEditValues& v, const SongEditValues& opened, const QDateTime& now)
{
    // The two-argument overload leaves every changed flag true, its default; the comparison with
    // the opened values then replaces them.
    PreparedSong s = PrepareSongSave(v, now);
    s.changed = FieldsChanged(opened, v);
    return s;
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
    // A single given year serves for both: a CD year of 1994 and no song year give 1994 twice. The
    // decade is taken afterwards, so it comes out as 1990's; two blank years leave all three
    // blank.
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

// A negative length counts as 0. A length of 215.5 is stored as 215 here, while SideFileDuration
// formats 216.
QString SideFileSeconds(double lengthSeconds)
{
    return QString::number(static_cast<qint64>(std::floor(std::max(0.0, lengthSeconds))));
}

QString SideFileDuration(double lengthSeconds)
{
    return SecondsToTime(static_cast<qint32>(std::nearbyint(std::max(0.0, lengthSeconds))));
}

// Starts from an empty tag and fills it field by field, then sets the two length fields from
// lengthSeconds whatever the flags say. With no existing file every field comes from the song.
NonMp3Tag SideFileValues(const PreparedSong& song, double lengthSeconds, const NonMp3Tag* existing)
{
    const ChangedSongFields& c = song.changed;
    const std::tuple<QString NonMp3Tag::*, const QString*, bool> fields[] = {
        {&NonMp3Tag::Artist, &song.artist, c.artist},
        {&NonMp3Tag::Title, &song.title, c.title},
        {&NonMp3Tag::Album, &song.album, c.album},
        {&NonMp3Tag::Band, &song.band, c.band},
        {&NonMp3Tag::Track, &song.track, c.track},
        {&NonMp3Tag::Year, &song.songYear, c.years},
        {&NonMp3Tag::Genre, &song.genre, c.genre},
        {&NonMp3Tag::Rating, &song.rating, c.rating},
        {&NonMp3Tag::CommentTitle, &song.commentTitle, c.comment},
        {&NonMp3Tag::CommentText, &song.commentText, c.comment},
        {&NonMp3Tag::Lyrics, &song.lyrics, c.lyrics},
    };
    NonMp3Tag tag;
    for (const auto& [field, value, changed] : fields) {
        // All three conditions are needed to keep the file's value: a changed field must be able
        // to become blank, and a blank held value gives way to the editor's. Kept text is copied
        // as it stands, untrimmed.
        const bool keep = !changed && existing && !(existing->*field).trimmed().isEmpty();
        tag.*field = keep ? existing->*field : *value;
    }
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
    const ChangedSongFields& c = song.changed;
    // An unchanged field is set only where the tag holds no value of its own.
    const auto setText = [](bool changed, const QString& held) { return changed || held.trimmed().isEmpty(); };
    if (setText(c.title, tag.V1Title()))
        tag.SetV1Title(song.title);
    if (setText(c.artist, tag.V1Artist()))
        tag.SetV1Artist(song.artist);
    if (setText(c.album, tag.V1Album()))
        tag.SetV1Album(song.album);
    // The tag's 0 counts as no track. Text that is not a whole number from 0 to 255 has no
    // v1Track, and the byte is then left as it is.
    if (song.v1Track && (c.track || tag.V1Track() == 0))
        tag.SetV1Track(*song.v1Track);
    if (setText(c.years, tag.V1Year()))
        tag.SetV1Year(song.songYear);
    if (c.genre || tag.V1Genre() == id3::kNoGenre)
        tag.SetV1Genre(song.genreByte);
    if (setText(c.comment, tag.V1Comment()))
        tag.SetV1Comment(song.commentText);

    const std::tuple<const char*, const QString*, bool> frames[] = {
        {id3::kTitle, &song.title, c.title},    {id3::kCompilation, &song.compilation, c.compilation},
        {id3::kArtist, &song.artist, c.artist}, {id3::kBand, &song.band, c.band},
        {id3::kAlbum, &song.album, c.album},    {id3::kTrack, &song.track, c.track},
        {id3::kLyrics, &song.lyrics, c.lyrics}, {id3::kCDYear, &song.cdYear, c.years},
        {id3::kSongYear, &song.songYear, c.years}, {id3::kGenre, &song.genre, c.genre},
        {id3::kRating, &song.rating, c.rating},
    };
    for (const auto& [id, value, changed] : frames) {
        const QString frame = QString::fromLatin1(id);
        if (setText(changed, tag.GetFrameText(frame)))
            tag.SetFrameText(frame, *value);
    }
    Id3Comments comments = tag.Comments();
    // Comments count from 1. A tag without any gets one even when the field is unchanged;
    // otherwise only a changed comment is written, over the first, and later ones are left alone.
    // Add takes the text before the description.
    if (comments.Count() == 0) {
        comments.Add(song.commentText, song.commentTitle);
    } else if (c.comment) {
        comments.Item(1).SetDescription(song.commentTitle);
        comments.Item(1).SetText(song.commentText);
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

// Subtracting 64 keeps the limit 128 bytes below the frame limit at two bytes a character: a 10000
// byte frame would allow 4936. The header's extern declaration gives this const external linkage.
const qsizetype kMaxLyricsCharacters = kMaxTextFrameBytes / 2 - 64;

QString SongSaveRefusal(const PreparedSong& song)
{
    if (song.isMp3) {
        // The lyrics take one frame; the comment's title and text another.
        const std::pair<QString, qsizetype> frames[] = {
            {QStringLiteral("lyrics are"), song.lyrics.size()},
            {QStringLiteral("comment is"), song.commentTitle.size() + song.commentText.size()},
        };
        // size() counts UTF-16 units, so a character outside the basic plane counts as two, which
        // matches its four bytes in the frame.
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

namespace {

// The side file as it stands, when there is one to keep values from.
std::optional<NonMp3Tag> ExistingSideFile(const QString& mediaPath)
{
    SideFileRead read = ReadSideFile(SideFilePath(mediaPath));
    if (read.status != SideFileStatus::Ok)
        return std::nullopt;
    return std::move(read.tag);
}

// The row's statement: the columns of the fields the operator changed, the
// update time, and the lyrics mark when the lyrics were stored.
std::pair<QString, SqlParams> RowStatement(const QString& table, const PreparedSong& song, bool markLyrics)
{
    const ChangedSongFields& c = song.changed;
    // Column names come from this table, and values go only into the parameters. LastUpdated is
    // written each time, so the SET list cannot be empty.
    const std::tuple<const char*, QVariant, bool> columns[] = {
        {"Artist", song.artist, c.artist},
        {"Title", song.title, c.title},
        {"Album", song.album, c.album},
        {"BandName", song.band, c.band},
        {"Track", TrackColumnValue(song.track), c.track},
        {"CDYear", song.cdYear, c.years},
        {"SongYear", song.songYear, c.years},
        {"SongDecade", song.decade, c.years},
        {"Genre", song.genre, c.genre},
        {"Compilation", song.compilation, c.compilation},
        {"CommentTitle", song.commentTitle, c.comment},
        {"CommentText", song.commentText, c.comment},
        {"LastUpdated", song.lastUpdated, true},
        {"Rating", song.rating, c.rating},
        {"HasLyrics", song.hasLyrics, markLyrics},
    };
    QStringList sets;
    SqlParams params;
    for (const auto& [column, value, written] : columns) {
        if (!written)
            continue;
        // Each mark needs its value at the same position, so both lists grow together, and the
        // path for the WHERE follows last. With only the rating changed and lyrics marked, the
        // list is LastUpdated, Rating, HasLyrics and the parameters are those three and the path.
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(column));
        params << value;
    }
    params << song.path;
    // Both texts go into one arg call, so a percent sign in the table name is not taken for a
    // place marker.
    return {QStringLiteral("UPDATE %1 SET %2 WHERE FileName = ?").arg(table, sets.join(QStringLiteral(", "))),
            params};
}

} // namespace

SongSaveOutcome SaveSong(const PreparedSong& song)
{
    SongSaveOutcome outcome;
    if (const QString refusal = SongSaveRefusal(song); !refusal.isEmpty()) {
        outcome.refused = true;
        outcome.error = refusal;
        return outcome;
    }
    // The table is looked up before the file is touched, so an unknown library name leaves the
    // file unwritten.
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty()) {
        outcome.error = QStringLiteral("There is no music library named \"%1\".").arg(gstrCurrentMusicLibrary);
        return outcome;
    }
    // The file first: a file that cannot be written keeps its row as it
    // was, so the library never shows what the file does not hold, and the
    // row marks lyrics only once they are stored.
    QString fileError;
    if (song.isMp3) {
        outcome.fileWritten = WriteSongTag(song, &fileError);
    } else {
        const double seconds = static_cast<double>(MediaLengthMs(song.path)) / 1000.0;
        // Read before WriteSideFile replaces the file; the optional lives until after the call, as
        // SideFileValues gets a pointer into it.
        const std::optional<NonMp3Tag> existing = ExistingSideFile(song.path);
        outcome.fileWritten =
            WriteSideFile(song.path, SideFileValues(song, seconds, existing ? &*existing : nullptr), &fileError);
        if (!outcome.fileWritten)
            fileError = QStringLiteral("The song's tag file could not be written: %1.").arg(fileError);
    }
    if (!outcome.fileWritten) {
        outcome.error = fileError + QStringLiteral(" Nothing was changed.");
        return outcome;
    }
    {
        DbTransaction transaction(Db::Libraries);
        const auto [sql, params] = RowStatement(table, song, outcome.fileWritten);
        outcome.rowWritten = ExecuteSQLCommand(sql, Db::Libraries, params) && transaction.Commit();
    }
    // At this point the file already holds the new values and nothing takes them back, so
    // fileWritten stays true while Ok() is false.
    if (!outcome.rowWritten)
        outcome.error = QStringLiteral("The song file was saved, but the music library could not be updated.");
    return outcome;
}
