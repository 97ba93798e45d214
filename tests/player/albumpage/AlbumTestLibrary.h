#pragma once
// A tiny music library for the album page's tests: song files of a chosen
// size in a private program folder, one library row each.
#include "common/Database.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// Songs are written as designated initializers naming only what a test needs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace albumtest {

struct Song {
    QString Artist = QStringLiteral("Band");
    QString Title = QStringLiteral("Song");
    QString Album = QStringLiteral("Album");
    QString BandName = QStringLiteral("Band");
    QVariant Track = 1;
    QString Duration = QStringLiteral("3:00");
    QString Display = QStringLiteral("Y");
    QString Compilation = QStringLiteral("N");
    QString HasLyrics = QStringLiteral("N");
    QString Rating;
    QString CommentTitle;
    QString CommentText;
    QString CDYear = QStringLiteral("2001");
    QString SongYear = QStringLiteral("2001");
    QString Genre = QStringLiteral("Rock");
    QVariant LastDateTimePlayed;
    qint64 Bytes = 2000;
    QString File; // name under Music/; made from the title when empty
};

class Library {
public:
    Library() : folder(std::make_unique<testsupport::TempProgramFolder>())
    {
        EXPECT_TRUE(folder->IsValid()) << folder->Error().toStdString();
        QDir().mkpath(folder->FilePath(QStringLiteral("Music")));
        gstrCurrentMusicLibrary = QStringLiteral("MusicLibrary1");
    }

    // Writes the song's file and row; returns the file path.
    QString Add(const Song& s, bool writeFile = true)
    {
        const QString name = s.File.isEmpty() ? s.Title + QStringLiteral(".mp3") : s.File;
        const QString path = folder->FilePath(QStringLiteral("Music/") + name);
        if (writeFile) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(s.Bytes, 'x'));
        }
        EXPECT_TRUE(ExecuteSQLCommand(
            QStringLiteral("INSERT INTO MusicLibrary1 (Artist, Title, Album, BandName, Track, Duration, Seconds, "
                           "Display, Compilation, HasLyrics, Rating, CommentTitle, CommentText, CDYear, SongYear, "
                           "Genre, LastDateTimePlayed, TimesPlayed, Filename) "
                           "VALUES (?, ?, ?, ?, ?, ?, 180, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
            kLibrariesDB,
            {s.Artist, s.Title, s.Album, s.BandName, s.Track, s.Duration, s.Display, s.Compilation, s.HasLyrics,
             s.Rating, s.CommentTitle, s.CommentText, s.CDYear, s.SongYear, s.Genre, s.LastDateTimePlayed, path}));
        return path;
    }

    std::unique_ptr<testsupport::TempProgramFolder> folder;
};

// Resets the settings the album page reads to a plain set-up.
inline void PlainSettings()
{
    gblnUseAllCaps = false;
    gblnShowSongDurations = false;
    gblnShowRatingsOnTitleButtons = false;
    gblnListByTrack = false;
    gblnReverseNames = false;
    gblnOneClickPlay = false;
    gblnCreditMode = false;
    gblnShowComments = true;
    gblnShowPlayNOWButton = true;
    gblnShowAddToTopButton = true;
    gblnShowToolTips = false;
    gblnShowMenus = false;
    gblnAutoShuffle = false;
    gblnReturnAfterPlay = false;
    gblnAllowRepeats = false;
    gblnCrossFade = false;
    gblnShowAlbumCoverFrames = false;
}

} // namespace albumtest
