/*
 * Makes predictable queue entries, reads the saved table back and gives queue tests a fixture with
 * a known starting state. The fixture's members put the folder, library and fake audio in place
 * while it is constructed, before SetUp runs. SetUp then resets queue and playback and sets the
 * options; TearDown empties the queue. A derived fixture that overrides either must call the one
 * here.
 */
#pragma once
// Shared set-up of the queue tests: a private program folder with a small
// library, the queue and the settings it reads put back after each test.
#include "common/Database.h"
#include "common/PlayerSettings.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/QueueSeams.h"
#include "player/queue/QueueState.h"
#include "player/startup/StartupState.h"
#include "skins/SkinGlobals.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace queuetest {

// Text fields are built from the name, so a swapped entry shows in a comparison: song02 gives
// /music/song02.mp3 and Title song02. Duration stays 3:00 whatever seconds is passed.
inline QueueEntry Entry(const QString& name, const QString& seconds = QStringLiteral("180"))
{
    QueueEntry e;
    e.ArtistTitle = name + QStringLiteral(" -  Title");
    e.FileName = QStringLiteral("/music/") + name + QStringLiteral(".mp3");
    e.ImageFile = QStringLiteral("/covers/") + name + QStringLiteral(".jpg");
    e.Artist = name;
    e.Title = QStringLiteral("Title ") + name;
    e.Album = QStringLiteral("Album ") + name;
    e.Duration = QStringLiteral("3:00");
    e.Seconds = seconds;
    e.CDYear = QStringLiteral("1999");
    e.BandName = name;
    e.Genre = QStringLiteral("Rock");
    e.CommentTitle = QStringLiteral("ct ") + name;
    e.CommentText = QStringLiteral("cx ") + name;
    e.SongYear = QStringLiteral("1998");
    return e;
}

inline std::vector<QueueEntry> Entries(int n)
{
    std::vector<QueueEntry> entries;
    // Two-digit padding keeps name order equal to queue order up to song99; n = 3 gives song00,
    // song01, song02.
    for (int i = 0; i < n; ++i)
        entries.push_back(Entry(QStringLiteral("song%1").arg(i, 2, 10, QLatin1Char('0'))));
    return entries;
}

// The FileName of every row of the Queue table, in QueueID order.
inline QStringList SavedQueueFiles()
{
    QStringList files;
    // A null recordset gives an empty list, the same result as an empty table.
    auto rows = GetRecordset(QStringLiteral("SELECT FileName FROM Queue ORDER BY QueueID"), Db::Main);
    for (; rows && !rows->Eof(); rows->MoveNext())
        files << rows->Field(0).toString();
    return files;
}

class QueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
        ASSERT_TRUE(library.IsValid());
        ResetQueueState();
        ResetPlaybackState();
        options.Reset();
        options.Set(gblnAllowRepeats, false);
        options.Set(gblnCreditMode, false);
        options.Set(gblnSaveQueue, false);
        options.Set(gintCreditsPerSong, 1);
        options.Set(gintCreditsPerTopSong, 2);
        options.Set(gintCreditsPerPlayNow, 3);
        options.Set(gstrImagesPath, QStringLiteral("/covers/"));
        gblnPlaying = false;
        // Comes last so that HeadStarts counts no call made during set-up.
        audio.ClearCalls();
    }
    void TearDown() override
    {
        ClearQueue();
        gblnPlaying = false;
    }

    // Songs the real playback engine started on the fake audio control.
    int HeadStarts() const { return int(audio.CallsOf(QStringLiteral("LoadSoundFast")).size()); }

    testsupport::ScopedOptions options;
    // Order matters from here: library is built from folder and audioInPlace points at audio.
    // Members are destroyed in reverse, so neither outlives what it uses.
    testsupport::TempProgramFolder folder;
    testsupport::FixtureLibrary library{folder};
    testsupport::ReportCapture reports;
    testsupport::FakeAudioControl audio;
    playertest::ScopedAudioControl audioInPlace{&audio};
};

} // namespace queuetest
