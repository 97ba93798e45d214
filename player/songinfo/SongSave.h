#pragma once
// Saving one song from the single-song editor: the values the editor hands
// over, the rules that prepare them (years, decade, rating, compilation,
// lyrics, genre byte, ID3v1 track), and the three writes: the library row,
// then the MP3's tag or the side file of any other medium.
#include "common/SideFile.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// ID3v1 genre bytes the editors write.
inline constexpr int kGenreByteNone = 254;    // the blank entry
inline constexpr int kGenreByteCustom = 255;  // a name from the Genres table

// What the editor holds when the save starts (texts as typed).
struct SongEditValues {
    QString artist, title, album, band, track, cdYear, songYear;
    QString path;          // the song's path (caption form already undone)
    QString lyrics;
    QString genre;         // "" for the blank entry or none
    int genreByte = kGenreByteNone;
    QString commentTitle, commentText;
    QString rating;        // the rating caption, "0" for unrated
    bool compilation = false;
};

// The fields the operator changed since the editor opened. A save writes
// these; a field left as it was is written back as it was read: its library
// column is not rewritten, and the tag or side file keeps its own value
// (the editor's only where the file holds none).
struct ChangedSongFields {
    bool artist = true, title = true, album = true, band = true, track = true;
    bool years = true;    // the CD year or the song year
    bool genre = true;
    bool comment = true;  // its description or its text
    bool lyrics = true, rating = true, compilation = true;
};
ChangedSongFields FieldsChanged(const SongEditValues& opened, const SongEditValues& edited);

// The values as they are written.
struct PreparedSong {
    QString artist, title, album, band, track, cdYear, songYear, decade;
    QString path, lyrics, genre, commentTitle, commentText, rating, compilation, hasLyrics;
    int genreByte = kGenreByteNone;
    std::optional<int> v1Track;  // only a whole number 0..255
    QString lastUpdated;         // ISO date and time
    bool isMp3 = false;
    ChangedSongFields changed;   // all, unless prepared against the values opened
};

// True when the path ends in "mp3" in any case.
bool IsMp3Path(const QString& path);
// "1987" -> "1980's"; "" for an empty year.
QString DecadeOf(const QString& year);
// The ID3v1 track byte of a track text, when it is a whole number 0..255.
std::optional<int> V1TrackOf(const QString& track);
// The Track column's value: the number when the text is a whole number,
// else null (the column holds numbers).
QVariant TrackColumnValue(const QString& track);
// The rating written: "0" becomes "", every other caption stays.
QString StoredRating(const QString& ratingCaption);

PreparedSong PrepareSongSave(const SongEditValues& values, const QDateTime& now = QDateTime::currentDateTime());
// The same for an editor opened with `opened`: only what changed is written.
PreparedSong PrepareSongSave(const SongEditValues& values, const SongEditValues& opened,
                             const QDateTime& now = QDateTime::currentDateTime());

// The side file's values for a prepared song (Year is the song year); a
// field the operator did not change keeps the existing file's value.
NonMp3Tag SideFileValues(const PreparedSong& song, double lengthSeconds, const NonMp3Tag* existing = nullptr);
// Seconds cut down to the whole second; Duration rounded half to even.
QString SideFileSeconds(double lengthSeconds);
QString SideFileDuration(double lengthSeconds);

// The longest lyrics (or comment) an MP3's tag takes so that its reader
// reads them back: the frame may be written in UTF-16 (two bytes a
// character; a frame keeps the encoding it was first written in) and a
// text frame over kMaxTextFrameBytes is refused when the tag is read.
extern const qsizetype kMaxLyricsCharacters;
// Empty when the song can be saved; otherwise why not (nothing is then
// written): an MP3's lyrics or comment longer than its tag reader takes
// back, or another medium's side file larger than its reader takes.
QString SongSaveRefusal(const PreparedSong& song);

struct SongSaveOutcome {
    bool refused = false;      // SongSaveRefusal said no: nothing was written
    bool rowWritten = false;   // the statement ran (a path without a row changes nothing)
    bool fileWritten = false;  // the tag or the side file
    QString error;             // what failed, for the operator; "" when all went well
    bool Ok() const { return rowWritten && fileWritten; }
};

// Writes the tag (MP3) or the side file, then the library row of the
// current library table. A failed tag or side-file write is reported in the
// outcome and leaves the row as it was (its lyrics mark included). A
// refused song writes nothing.
SongSaveOutcome SaveSong(const PreparedSong& song);

// The ID3 tag of an MP3 file: ID3v1 fields and the eleven ID3v2 frames and
// the first comment, saved through the tag component's safe write. A field
// the operator did not change keeps the tag's own value.
bool WriteSongTag(const PreparedSong& song, QString* error = nullptr);
