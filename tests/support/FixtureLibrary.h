#pragma once
// The one music library builder of the tests and benchmarks: rows from a
// short list of songs, or N generated ones, written into the libraries
// database of a TempProgramFolder in one transaction, with stand-in song
// files for the screens that list only songs whose files exist.
//
// Every field is stored as given; a null QString (QString()) or QVariant is
// stored as NULL, an empty text ("") as an empty text.
#include "tests/support/TempProgramFolder.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace testsupport {

// One library row. Written field by field ({.Title = "One", .Track = 2})
// it starts from "Song" by "Band" on "Album", with no year, genre or
// rating, added 2024-01-01; fields are in the order a test names them.
struct FixtureSong {
    QString Artist = QStringLiteral("Band");
    QString Title = QStringLiteral("Song");
    QString Album = QStringLiteral("Album");
    QString BandName = QStringLiteral("Band");
    QVariant Track = 1;    // a number, or the text a tag held ("05")
    QString Duration = QStringLiteral("3:00");
    qint64 Seconds = 180;
    QString Display = QStringLiteral("Y"); // "N" hides the song
    QString Compilation = QStringLiteral("N");
    QString HasLyrics = QStringLiteral("N");
    QString Rating = QStringLiteral("");
    QString CommentTitle = QStringLiteral("");
    QString CommentText = QStringLiteral("");
    QString CDYear = QStringLiteral("");
    QString SongYear = QStringLiteral("");
    QString SongDecade = QStringLiteral("");
    QString Genre = QStringLiteral("");
    QString FileName;      // FixtureLibrary::AddWithFile fills it in
    QVariant TimesPlayed = 0;
    QString LastDateTimePlayed;
    QString DateAdded = QStringLiteral("2024-01-01T12:00:00"); // ISO
    QString LastUpdated = QStringLiteral("2024-01-01T12:00:00");
};

// The song `title` by `artist` (its band too) on `album`, at
// "/music/<artist>/<album>/<title>.mp3", other fields as above.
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
    // The path of `name` in the program folder's Music folder.
    QString MusicFile(const QString& name) const;
    // Adds the song as the file Music/<name>, written as a stand-in of
    // `bytes` bytes; the file's path, or "" when a write failed.
    QString AddWithFile(FixtureSong song, const QString& name, qint64 bytes = 2000);
    // Deletes every row.
    bool Clear();
    int Count() const;

private:
    QString m_folder;
    QString m_table;
    bool m_valid = false;
};

} // namespace testsupport
