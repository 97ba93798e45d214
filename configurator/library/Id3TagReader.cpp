/*
 * Fills the song fields of the library build from an open ID3 tag, and can copy ID3v1 values into
 * ID3v2 frames. Both readers send text through TrimBlanks, tracks through ParseTrackNumber and
 * genres through GetGenreName, so either tag version gives values of the same form. ReadID3v2Tag
 * takes the frames first, then lets one field stand in for another, and only then uses version-1
 * values; that order decides which source wins.
 */
#include "configurator/library/Id3TagReader.h"

#include "common/TextHelpers.h"

#include "platform/TagFile.h"

#include <cmath>
#include <optional>

namespace {

QString Frame(const Id3TagComponent& tag, const char* id)
{
    return TrimBlanks(tag.GetFrameText(QString::fromLatin1(id)));
}

// A plain number: optional sign, digits with at most one decimal point,
// blanks around it allowed.
bool IsPlainNumber(const QString& text)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    // At least one digit is required, so "", "+" and "." are refused; "1.2.3" fails at its second
    // point and "1e5" at the letter.
    return digit;
}

// The number a text starts with after leading blanks, 0 when it starts with
// none ("17Rock" -> 17, "RX" -> 0).
double LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    bool point = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            break;
        ++i;
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

QString GenreByNumber(double number)
{
    const auto& names = Id3GenreNames();
    // The range is checked while the value is still a double, since converting NaN or a number too
    // large for qsizetype is undefined. 125 is the last index accepted.
    if (!std::isfinite(number) || number < 0 || number >= names.size())
        return {};
    return names.at(static_cast<qsizetype>(number));
}

} // namespace

const QStringList& Id3GenreNames()
{
    // The position is the genre number: "Blues" is 0, "Rock" 17, "Folk" 80. Inserting, removing or
    // moving a name would change what the numbers after it mean.
    static const QStringList names = {
        // ID3v1, 0 to 79
        "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop",
        "Jazz", "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock",
        "Techno", "Industrial", "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack",
        "Euro-Techno", "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance",
        "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise",
        "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop",
        "Instrumental Rock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic",
        "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40",
        "Christian Rap", "Pop/Funk", "Jungle", "Native American", "Cabaret", "New Wave",
        "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal", "Acid Punk",
        "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock",
        // Winamp extensions, 80 to 125
        "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebob", "Latin",
        "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock",
        "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus",
        "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera", "Chamber Music",
        "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam",
        "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul",
        "Freestyle", "Duet", "Punk Rock", "Drum Solo", "A capella", "Euro-House", "Dance Hall",
    };
    return names;
}

QString GetGenreName(const QString& genreText)
{
    const qsizetype open = genreText.indexOf(QLatin1Char('('));
    const qsizetype close = genreText.indexOf(QLatin1Char(')'));
    // "(17)" and "(17)Rock": the number in brackets (a bracketed word reads 0).
    // A ")" before the "(" is not a bracketed number; it is read like a name.
    if (open >= 0 && close > open) {
        // "(17)Rock" passes on "17"; the text after the bracket is ignored. A half is rounded
        // here, so "(17.5)" gives entry 18, while a bare "17.5" is floored to 17 at the end.
        const double number = LeadingNumber(genreText.mid(open + 1, close - open - 1));
        return GenreByNumber(std::nearbyint(number)); // halves to even
    }
    QString rest = genreText;
    rest.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    // A name comes back without brackets and isn't checked against the list. Empty text stays
    // empty, which sends ReadID3v2Tag on to the version-1 genre.
    if (!IsPlainNumber(rest))
        return rest;
    return GenreByNumber(std::floor(rest.trimmed().toDouble()));
}

QString ParseTrackNumber(QString& track)
{
    // Each separator cuts what the one before it left. "3 of 12" becomes "3 ", passes as a number
    // and is returned as "3", while track keeps the blank. "/12" leaves nothing and becomes "0".
    // Only a lower-case "of" is recognised.
    for (const QString& separator : {QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("of")}) {
        const qsizetype at = track.indexOf(separator, 0, Qt::CaseSensitive);
        if (at >= 0)
            track = track.left(at);
    }
    if (!IsPlainNumber(track))
        track = QStringLiteral("0");
    return TrimBlanks(track);
}

QString SongDecadeOf(const QString& songYear)
{
    return songYear.isEmpty() ? QString() : songYear.left(3) + QStringLiteral("0's");
}

void ReadID3v2Tag(Id3TagComponent& tag, SongTagFields& f)
{
    f.Compilation = Frame(tag, id3::kCompilation).left(1);
    f.Title = Frame(tag, id3::kTitle);
    f.Artist = Frame(tag, id3::kArtist);
    f.Album = Frame(tag, id3::kAlbum);
    f.BandName = Frame(tag, id3::kBand);
    f.CDYear = Frame(tag, id3::kCDYear);
    f.SongYear = Frame(tag, id3::kSongYear);
    f.Track = Frame(tag, id3::kTrack);
    f.LyricsText = Frame(tag, id3::kLyrics);
    f.Genre = GetGenreName(Frame(tag, id3::kGenre));
    f.Rating = Frame(tag, id3::kRating);

    if (tag.Comments().Count() >= 1) {
        const Id3Comment first = tag.Comments().Item(1);
        f.CommentTitle = TrimBlanks(first.Description());
        f.CommentText = TrimBlanks(first.Text());
    } else {
        f.CommentTitle.clear();
        f.CommentText.clear();
    }

    if (f.BandName.isEmpty())
        f.BandName = f.Artist;
    if (!f.Track.isEmpty())
        f.Track = ParseTrackNumber(f.Track);
    if (f.SongYear.isEmpty())
        f.SongYear = f.CDYear;
    f.SongDecade = SongDecadeOf(f.SongYear);

    // Version-1 fallbacks for whatever the frames left empty.
    if (f.Title.isEmpty())
        f.Title = TrimBlanks(tag.V1Title());
    if (f.Artist.isEmpty())
        f.Artist = TrimBlanks(tag.V1Artist());
    if (f.Album.isEmpty())
        f.Album = TrimBlanks(tag.V1Album());
    if (f.BandName.isEmpty())
        f.BandName = TrimBlanks(tag.V1Artist());
    // The decade above came from an empty year, so it has to be worked out again with the new one.
    if (f.SongYear.isEmpty()) {
        f.SongYear = TrimBlanks(tag.V1Year());
        f.SongDecade = SongDecadeOf(f.SongYear);
    }
    if (f.CDYear.isEmpty())
        f.CDYear = TrimBlanks(tag.V1Year());
    // Reached only when the track frame was empty: one such as "A1" is "0" by now, which isn't
    // empty and keeps the version-1 number out.
    if (f.Track.isEmpty()) {
        f.Track = QString::number(tag.V1Track());
        if (!f.Track.isEmpty())
            f.Track = ParseTrackNumber(f.Track);
    }
    // Also reached when the genre frame held a number outside the list.
    if (f.Genre.isEmpty())
        f.Genre = GetGenreName(QString::number(tag.V1Genre()));
    if (f.CommentText.isEmpty())
        f.CommentText = TrimBlanks(tag.V1Comment());
}

void ReadID3v1Tag(Id3TagComponent& tag, SongTagFields& f)
{
    f.Title = TrimBlanks(tag.V1Title());
    f.Artist = TrimBlanks(tag.V1Artist());
    f.Album = TrimBlanks(tag.V1Album());
    f.BandName = TrimBlanks(tag.V1Artist());
    f.SongYear = TrimBlanks(tag.V1Year());
    f.CDYear = TrimBlanks(tag.V1Year());
    f.Track = QString::number(tag.V1Track());
    f.Genre = GetGenreName(QString::number(tag.V1Genre()));
    f.CommentText = TrimBlanks(tag.V1Comment());
    // These three get no version-1 value here; clearing them keeps an earlier song's values out of
    // a reused struct.
    f.LyricsText.clear();
    f.Rating.clear();
    f.CommentTitle.clear();
    if (!f.Track.isEmpty())
        f.Track = ParseTrackNumber(f.Track);
    f.SongDecade = SongDecadeOf(f.SongYear);
}

bool UpgradeID3v1Tag(Id3TagComponent& tag, const QString& filePath,
                     const std::function<void()>& repaintStatus)
{
    const QString title = TrimBlanks(tag.V1Title());
    const QString artist = TrimBlanks(tag.V1Artist());
    const QString album = TrimBlanks(tag.V1Album());
    const QString year = TrimBlanks(tag.V1Year());
    QString track = QString::number(tag.V1Track());
    if (!track.isEmpty())
        track = ParseTrackNumber(track);

    // The artist goes into the band frame as well, matching ReadID3v2Tag, where the artist stands
    // in for a missing band. Genre and comment are not copied.
    tag.SetFrameText(id3::kTitle, title);
    tag.SetFrameText(id3::kArtist, artist);
    tag.SetFrameText(id3::kBand, artist);
    tag.SetFrameText(id3::kAlbum, album);
    tag.SetFrameText(id3::kCDYear, year);
    tag.SetFrameText(id3::kSongYear, year);
    tag.SetFrameText(id3::kTrack, track);
    // Calling an empty std::function would throw, and the parameter's default is empty.
    if (repaintStatus)
        repaintStatus();
    return tag.SaveTagV2(filePath);
}
