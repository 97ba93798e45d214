/*
 * Gives the playback tests one world in which a short name such as a stands for the same song
 * everywhere. The builders derive the same path, /music/a.mp3, for the queue entry, the library
 * song and the list row, so a test can follow a song from the queue through the audio calls to its
 * history row and play count. A start leaves part of its work to a worker and the event loop, so a
 * test calls RunPending before it reads those results. PlaybackTest resets the global state before
 * each test and lets leftover work finish before its members go.
 */
#pragma once
// Shared set-up of the playback tests: a private program folder with a
// small library, a recording fake audio control as the worker form's
// control, the now-playing model at rest (volume 50), and the playback flags and settings put back
// after each test.
#include "common/Database.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackController.h"
#include "player/playback/LyricData.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/RandomPicks.h"
#include "player/playback/SongStartReads.h"
#include "player/playback/VideoObjects.h"
#include "player/library/LibraryState.h"
#include "player/queue/QueueState.h"
#include "player/startup/StartupState.h"
#include "skins/SkinGlobals.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <memory>

namespace playbacktest {

inline QString FileOf(const QString& name, const QString& extension = QStringLiteral("mp3"))
{
    return QStringLiteral("/music/%1.%2").arg(name, extension);
}

inline QueueEntry Entry(const QString& name, const QString& extension = QStringLiteral("mp3"))
{
    QueueEntry e;
    e.ArtistTitle = name + QStringLiteral(" - Title ") + name;
    e.FileName = FileOf(name, extension);
    e.Artist = name;
    e.Title = QStringLiteral("Title ") + name;
    e.Album = QStringLiteral("Album ") + name;
    e.Duration = QStringLiteral("3:00");
    // The fraction is deliberate input for code that needs whole seconds: the history test expects
    // 180 from it.
    e.Seconds = QStringLiteral("180.4");
    e.SongYear = QStringLiteral("1998");
    return e;
}

inline testsupport::FixtureSong SongFor(const QString& name, const QString& rating = QString())
{
    testsupport::FixtureSong song = testsupport::Song(name, QStringLiteral("Title ") + name,
                                                      QStringLiteral("Album ") + name);
    // The path must match the one Entry builds, because TimesPlayed looks the library row up by
    // FileName.
    song.FileName = FileOf(name);
    song.Rating = rating;
    return song;
}

inline SongListRow RowFor(const QString& name, const QString& rating = QString())
{
    SongListRow row;
    row.Artist = name;
    row.Title = QStringLiteral("Title ") + name;
    row.FileName = FileOf(name);
    row.Rating = rating;
    return row;
}

// The History rows, oldest first: artist, title, file, seconds, count.
struct HistoryRow {
    QString Artist, Title, Album, FileName, SongYear;
    int Seconds = 0;
    int TimesPlayed = 0;
};
inline std::vector<HistoryRow> HistoryRows()
{
    std::vector<HistoryRow> out;
    const auto rs = GetRecordset(QStringLiteral("SELECT Artist, Title, Album, FileName, SongYear, Seconds, "
                                                "TimesPlayed FROM History ORDER BY PlayOrder"),
                                 Db::Libraries);
    // A query that fails gives an empty list, just like a history without rows.
    if (!rs)
        return out;
    // The values are taken by position, so the SELECT list, these indexes and the order of the
    // fields in HistoryRow must be changed together.
    for (const QVariantList& row : rs->Rows())
        out.push_back({row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(),
                       row[4].toString(), row[5].toInt(), row[6].toInt()});
    return out;
}

// The files of the History rows, oldest first.
inline QStringList HistoryFiles()
{
    QStringList files;
    for (const HistoryRow& row : HistoryRows())
        files << row.FileName;
    return files;
}

inline int TimesPlayed(const QString& fileName)
{
    const auto rs = GetRecordset(QStringLiteral("SELECT TimesPlayed FROM MusicLibrary1 WHERE FileName = ?"),
                                 Db::Libraries, {fileName});
    // The -1 means that the library has no such file or the query failed, which keeps it apart
    // from 0, a known song not yet played.
    return rs && !rs->Eof() ? rs->Field(0).toInt() : -1;
}

inline QStringList QueueFiles()
{
    QStringList files;
    for (const QueueEntry& e : QueueEntries())
        files << e.FileName;
    return files;
}

// Lets queued work (a failed start's song end) run.
inline void RunPending()
{
    // The reads are finished before the event loop turns, so that what depends on them can be
    // handled in the passes below.
    FinishSongStartReads(); // the song start's tag reads, run on a worker
    // One pass is not enough, since handled work may queue more: a failed start's end starts the
    // next song, and that start queues its own play record.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder and library. TearDown still runs.
        ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
        ASSERT_TRUE(library.IsValid());
        options.Reset();
        ResetNowPlayingState();
        ResetQueueState();
        ResetLibraryState();
        ResetPlaybackState();
        options.Set(gblnCrossFade, false);
        options.Set(gintCrossFadeSeconds, 5);
        options.Set(gblnAutoDJ, false);
        options.Set(gblnAutoDJContinuous, false);
        options.Set(gblnRandomUseAutoDJ, false);
        options.Set(gintAutoDJMode, 0);
        // Differs from the resting slider of 50, so a test can tell from the volume alone which of
        // the two was used.
        options.Set(gintAutoDJVolumeLevel, 30);
        options.Set(gintRatingsMin, -3);
        options.Set(gblnShowUpNext, false);
        options.Set(gblnVideoFullScreen, false);
        options.Set(gblnVideoNowPlaying, false);
        options.Set(gblnVideoArtists, false);
        options.Set(gblnVideoQueue, false);
        options.Set(gblnUseAllCaps, false);
        options.Set(gblnReverseNames, false);
        options.Set(gstrImagesPath, QStringLiteral("/covers/"));
        gRandomUniform = nullptr;
        ResetLyricDataState();
        options.Set(gsngAutoDJIdle, 0.5f);
    }
    void TearDown() override
    {
        // The timers stop first. RunPending below turns the event loop, and a tick then could act
        // on state that is half taken down.
        ThePlaybackController().tmrVideo.stop();
        ThePlaybackController().tmrCrossfade.stop();
        ThePlaybackController().Timer1.stop();
        ReleaseVideoObjects();
        // Work still queued runs here, while the fake audio control, the library and the folder
        // are alive. Left over, it would run in the next test.
        RunPending();
        ClearQueue();
        List1.clear();
        lstAutoDJ.clear();
        ResetNowPlayingState();
        gRandomUniform = nullptr;
        ResetLyricDataState();
    }

    // The queue a test starts from: put in place, it starts nothing.
    void Queue(std::initializer_list<const char*> names)
    {
        // While the hold lives, appending to the queue does not start the first song. It ends with
        // this method, so the test itself decides when to start.
        const QueuePlayer::Hold setUp(TheQueuePlayer());
        for (const char* name : names)
            ThePlayQueue().Append(Entry(QString::fromLatin1(name)));
    }

    // Members are built from top to bottom and destroyed in reverse, so their order matters. The
    // library needs the folder, and audioInPlace points at audio and has to go before it.
    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    testsupport::FixtureLibrary library{folder};
    testsupport::ReportCapture reports;
    testsupport::FakeAudioControl audio;
    playertest::ScopedAudioControl audioInPlace{&audio};
};

} // namespace playbacktest
