#pragma once
// A tiny music library for the album page's tests: song files of a chosen
// size in a private program folder, one library row each.
#include "common/Database.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "tests/support/FixtureLibrary.h"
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

// The album page's songs go through the one fixture-library builder
// (tests/support/FixtureLibrary.h); this keeps the page's defaults.
class Library {
public:
    Library() : folder(std::make_unique<testsupport::TempProgramFolder>()), fixture(*folder)
    {
        EXPECT_TRUE(folder->IsValid()) << folder->Error().toStdString();
        QDir().mkpath(folder->FilePath(QStringLiteral("Music")));
        gstrCurrentMusicLibrary = fixture.Table();
    }

    // Writes the song's file and row; returns the file path.
    QString Add(const Song& s, bool writeFile = true)
    {
        const QString name = s.File.isEmpty() ? s.Title + QStringLiteral(".mp3") : s.File;
        const QString path = folder->FilePath(QStringLiteral("Music/") + name);
        if (writeFile)
            EXPECT_TRUE(testsupport::WriteSongFile(path, s.Bytes));
        testsupport::FixtureSong row = testsupport::Song(s.Artist, s.Title, s.Album);
        row.BandName = s.BandName;
        row.Track = s.Track;
        row.Duration = s.Duration;
        row.Display = s.Display;
        row.Compilation = s.Compilation;
        row.HasLyrics = s.HasLyrics;
        row.Rating = s.Rating;
        row.CommentTitle = s.CommentTitle;
        row.CommentText = s.CommentText;
        row.CDYear = s.CDYear;
        row.SongYear = s.SongYear;
        row.Genre = s.Genre;
        row.LastDateTimePlayed = s.LastDateTimePlayed.isNull() ? QString() : s.LastDateTimePlayed.toString();
        row.DateAdded = QString();
        row.LastUpdated = QString();
        row.FileName = path;
        EXPECT_TRUE(fixture.Add(row));
        return path;
    }

    std::unique_ptr<testsupport::TempProgramFolder> folder;
    testsupport::FixtureLibrary fixture;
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
