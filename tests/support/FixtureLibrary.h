#pragma once
// A music library table for tests and benchmarks: rows from a short list of
// songs, or N generated ones, written into the libraries database of a
// TempProgramFolder in one transaction.
//
// Every field is stored as given; a null QString (QString()) is stored as
// NULL, an empty one ("") as an empty text.
#include "tests/support/TempProgramFolder.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace testsupport {

struct FixtureSong {
    QString Artist;
    QString Title;
    QString Album;
    QString BandName;
    QString Duration;      // "3:00"
    qint64 Seconds = 180;
    QVariant Track = 1;    // a number, or the text a tag held ("05")
    QString SongYear;
    QString SongDecade;
    QString CDYear;
    QString Genre;
    QString CommentTitle;
    QString CommentText;
    QString FileName;
    qint64 TimesPlayed = 0;
    QString LastDateTimePlayed;
    QString HasLyrics;
    QString Rating;
    QString Display;       // "N" hides the song
    QString Compilation;
    QString DateAdded;     // ISO, "2024-05-01T10:00:00"
    QString LastUpdated;
};

// A song with the usual defaults: BandName = artist, Duration "3:00",
// FileName "/music/<artist>/<album>/<title>.mp3", DateAdded and
// LastUpdated "2024-01-01T12:00:00", Display "Y", other texts empty.
FixtureSong Song(const QString& artist, const QString& title, const QString& album = QStringLiteral("Album"));

// Writes a stand-in song file of `bytes` bytes (folders made as needed):
// screens that list only songs whose files exist find it.
bool WriteSongFile(const QString& path, qint64 bytes = 2000);

// `count` songs over artists "Artist 0001"..., albums of `songsPerAlbum`
// songs, `albumsPerArtist` albums each, years 1960-2019, genres from a
// short list; file names are unique.
std::vector<FixtureSong> GenerateSongs(int count, int songsPerAlbum = 10, int albumsPerArtist = 3);

class FixtureLibrary {
public:
    // Creates the table when it is missing (an existing one keeps its rows).
    explicit FixtureLibrary(const TempProgramFolder& folder, const QString& table = QStringLiteral("MusicLibrary1"));

    bool IsValid() const { return m_valid; }
    const QString& Table() const { return m_table; }
    // Appends rows; false when a write failed (nothing is then kept).
    bool Add(const std::vector<FixtureSong>& songs);
    bool Add(const FixtureSong& song) { return Add(std::vector<FixtureSong>{song}); }
    bool AddGenerated(int count) { return Add(GenerateSongs(count)); }
    // Deletes every row.
    bool Clear();
    int Count() const;

private:
    QString m_table;
    bool m_valid = false;
};

} // namespace testsupport
