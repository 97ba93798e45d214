#pragma once
// Turning an MP3's ID3 tag into the song fields of the library build: the
// ID3v2 reader with its ID3v1 fallbacks, the ID3v1-only reader, the upgrade
// of an ID3v1-only file to ID3v2 frames, and the genre and track-number
// normalisation both readers share.
#include <QString>
#include <QStringList>
#include <functional>

class Id3TagComponent;

// The song fields read from a tag; every value arrives trimmed of spaces,
// a missing one as "".
struct SongTagFields {
    QString Title;
    QString Artist;
    QString Album;
    QString BandName;
    QString SongYear;     // year of first release
    QString CDYear;       // year of the recording at hand
    QString Track;
    QString LyricsText;   // not stored; HasLyrics is "Y" when not empty
    QString Genre;
    QString Rating;
    QString CommentTitle;
    QString CommentText;
    QString SongDecade;   // "1980's" from "1985"; "" without a song year
    QString Compilation;  // first character of TIT1 ("Y" marks a compilation)
};

// Reads the ID3v2 frames of the open tag, falling back to the ID3v1 fields
// for whatever the frames leave empty.
void ReadID3v2Tag(Id3TagComponent& tag, SongTagFields& fields);

// Reads the ID3v1 fields of the open tag; Compilation is left as it is.
void ReadID3v1Tag(Id3TagComponent& tag, SongTagFields& fields);

// Copies the ID3v1 fields into the seven frames TIT2, TPE1, TPE2, TALB, TYER,
// TORY and TRCK (empty values included) and saves them into the file.
// `repaintStatus` lets the build window repaint its status label first.
// Returns the save's result.
bool UpgradeID3v1Tag(Id3TagComponent& tag, const QString& filePath,
                     const std::function<void()>& repaintStatus = {});

// The genre name for a genre text: "(17)", "(17)Rock", "17" and "Rock" all
// give "Rock"; a number outside the 126-entry list gives "".
QString GetGenreName(const QString& genreText);

// The track number of a track text ("3/12", "3 of 12" -> "3"; "07" stays;
// "A1" -> "0"), trimmed. `track` keeps the untrimmed intermediate value.
QString ParseTrackNumber(QString& track);

// The decade of a year text: its first three characters and "0's", or "".
QString SongDecadeOf(const QString& songYear);

// The ID3v1 genre list with the Winamp extensions, spelled as that list
// spells them; 126 names, numbers 0 to 125.
const QStringList& Id3GenreNames();
