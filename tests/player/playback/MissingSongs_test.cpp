// Queued songs whose files are not there when their turn comes: one song
// gone is skipped and what it cost comes back; the music folder gone keeps
// the queue and waits for it.
#include "player/playback/MissingSongs.h"
#include "tests/player/playback/PlaybackTestSupport.h"

#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "player/playback/PlaybackEngine.h"
#include "player/queue/Credits.h"
#include "player/queue/QueueState.h"
#include "player/queue/QueueStore.h"
#include "player/shell/QueueAction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace playbacktest;

TEST(MissingSongRules, TheMusicFolderIsUnreachableWhenItIsGoneOrListsNothing)
{
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("Music"));
    ASSERT_TRUE(QDir().mkpath(music + QStringLiteral("/Band")));
    const QString song = music + QStringLiteral("/Band/gone.mp3");
    const QString empty = dir.filePath(QStringLiteral("Mount"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const struct {
        const char* what;
        QString file, musicPath, unreachable;
    } cases[] = {
        {"the folder holds other songs: only the song is gone", song, music, {}},
        {"the folder written with a slash at its end", song, music + QStringLiteral("/"), {}},
        {"the folder gone", dir.filePath(QStringLiteral("Away/Band/a.mp3")), dir.filePath(QStringLiteral("Away")),
         dir.filePath(QStringLiteral("Away"))},
        {"an empty mount point", empty + QStringLiteral("/Band/a.mp3"), empty, empty},
        {"a song outside the music folder", dir.filePath(QStringLiteral("Elsewhere/a.mp3")),
         dir.filePath(QStringLiteral("Away")), {}},
        {"a folder that only begins like the music folder", dir.filePath(QStringLiteral("Away2/a.mp3")),
         dir.filePath(QStringLiteral("Away")), {}},
        {"no music folder set", song, {}, {}},
        {"the root as the music folder", QStringLiteral("/nowhere/a.mp3"), QStringLiteral("/"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnreachableMusicFolder(c.file, c.musicPath), c.unreachable) << c.what;
}

TEST(MissingSongRules, TheStatusCountsTheSongsAndTheCreditsGivenBack)
{
    EXPECT_EQ(SongsNotFoundText(1, QStringLiteral("a.mp3"), 0), QStringLiteral("Song Not Found: a.mp3"));
    EXPECT_EQ(SongsNotFoundText(1, QStringLiteral("a.mp3"), 1),
              QStringLiteral("Song Not Found: a.mp3 - 1 Credit Given Back"));
    EXPECT_EQ(SongsNotFoundText(3, QStringLiteral("c.mp3"), 5),
              QStringLiteral("3 Songs Not Found, The Last: c.mp3 - 5 Credits Given Back"));
    EXPECT_EQ(SongNotPlayedText(QStringLiteral("b.mp3"), 1),
              QStringLiteral("Song Could Not Be Played: b.mp3 - 1 Credit Given Back"));
}

namespace {

class MissingSongsTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        ASSERT_TRUE(music.isValid());
        SetStatusSink([this](const QString& text) { statuses << text; });
        options.Set(gblnCreditMode, true);
        options.Set(gintCreditsPerSong, 2);
        gintCredits = 10;
    }
    void TearDown() override
    {
        SetStatusSink(nullptr);
        gintCredits = 0;
        PlaybackTest::TearDown();
    }
    // A song queued and paid for, its file in the music folder.
    QueueEntry Paid(const QString& name)
    {
        QueueEntry entry = Entry(name);
        entry.FileName = music.filePath(name + QStringLiteral(".mp3"));
        entry.Credits = CreditPrice(kChargeAdd);
        return entry;
    }
    QTemporaryDir music;
    QStringList statuses;
};

} // namespace

TEST_F(MissingSongsTest, ASongWhoseFileIsGoneIsSkippedAndItsCreditsComeBack)
{
    ASSERT_TRUE(QFile(music.filePath(QStringLiteral("other.mp3"))).open(QIODevice::WriteOnly));
    WriteSetting(QStringLiteral("MusicPath"), music.path());
    const QueueEntry gone = Paid(QStringLiteral("gone"));
    const QueueEntry next = Paid(QStringLiteral("next"));
    audio.MissingFile(gone.FileName);
    SetQueue({gone, next});
    gintCredits = 6;

    PlayQueueHead();
    RunPending();
    EXPECT_EQ(QueueFiles(), QStringList{next.FileName});
    EXPECT_EQ(gintCredits, 8) << "the gone song's 2 credits come back";
    EXPECT_TRUE(statuses.contains(QStringLiteral("Song Not Found: gone.mp3 - 2 Credits Given Back")));
    EXPECT_TRUE(gblnPlaying);
    EXPECT_FALSE(WaitingForMusicFolder());
}

// The music folder unmounted under a queue of paid songs: the queue stays
// whole, playback stops with a message that stays, and the same song plays
// once the folder is back.
TEST_F(MissingSongsTest, TheMusicFolderGoneKeepsTheQueueAndPlaysOnWhenItIsBack)
{
    const QString folder = music.filePath(QStringLiteral("Share"));
    WriteSetting(QStringLiteral("MusicPath"), folder);
    std::vector<QueueEntry> queued;
    for (int i = 0; i < 43; ++i) {
        QueueEntry entry = Paid(QStringLiteral("Share/song%1").arg(i));
        audio.MissingFile(entry.FileName);
        queued.push_back(entry);
    }
    SetQueue(queued);

    PlayQueueHead();
    for (int i = 0; i < 5; ++i)
        RunPending();
    EXPECT_EQ(QueueEntries(), queued) << "no paid song is dropped";
    EXPECT_EQ(gintCredits, 10) << "and none is given back: each waits to play";
    EXPECT_FALSE(gblnPlaying);
    EXPECT_TRUE(WaitingForMusicFolder());
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.back(), MusicFolderGoneText(folder));
    EXPECT_TRUE(statuses.back().contains(QStringLiteral("The music folder cannot be reached")));

    // A patron's pick in the meantime starts nothing and drops nothing.
    QueueEntry pick = Paid(QStringLiteral("Share/pick"));
    audio.MissingFile(pick.FileName);
    ASSERT_TRUE(library.Add(SongFor(QStringLiteral("pick"))));
    ThePlayQueue().Append(pick);
    PlayQueueHead();
    RunPending();
    EXPECT_EQ(QueueCount(), 44);

    // Still gone at the check: it waits on.
    MusicFolderWaitTick();
    EXPECT_TRUE(WaitingForMusicFolder());

    // The folder is back: the first song plays from its start.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile(folder + QStringLiteral("/song0.mp3")).open(QIODevice::WriteOnly));
    for (const QueueEntry& entry : queued)
        audio.FileBack(entry.FileName);
    audio.ClearCalls();
    MusicFolderWaitTick();
    EXPECT_FALSE(WaitingForMusicFolder());
    EXPECT_EQ(audio.CallsOf(QStringLiteral("LoadSoundFast")),
              QStringList{QStringLiteral("LoadSoundFast(0,%1)").arg(queued[0].FileName)});
    EXPECT_TRUE(gblnPlaying);
    EXPECT_EQ(QueueCount(), 44);
}

// PLAY NOW!! while the queue waits for its music folder cuts nothing off:
// the song that waits was paid for and never heard, so the pick goes in
// front of it and both play, in that order, once the folder is back.
TEST_F(MissingSongsTest, PlayNowWhileTheQueueWaitsKeepsTheSongThatWaits)
{
    const QString folder = music.filePath(QStringLiteral("Share"));
    WriteSetting(QStringLiteral("MusicPath"), folder);
    const QueueEntry waiting = Paid(QStringLiteral("Share/waiting"));
    const QueueEntry after = Paid(QStringLiteral("Share/after"));
    for (const QueueEntry& entry : {waiting, after})
        audio.MissingFile(entry.FileName);
    SetQueue({waiting, after});
    PlayQueueHead();
    RunPending();
    ASSERT_TRUE(WaitingForMusicFolder());

    testsupport::FixtureSong song = SongFor(QStringLiteral("pick"));
    song.FileName = folder + QStringLiteral("/pick.mp3");
    ASSERT_TRUE(library.Add(song));
    audio.MissingFile(song.FileName);
    audio.ClearCalls();
    const QueueActionResult result = QueueSong(kChargePlayNow, song.FileName);
    RunPending();
    ASSERT_TRUE(result.queued);
    EXPECT_EQ(QueueFiles(), (QStringList{song.FileName, waiting.FileName, after.FileName}));
    EXPECT_EQ(gintCredits, 10 - CreditPrice(kChargePlayNow)) << "the pick is paid, the song that waits keeps its pay";
    EXPECT_TRUE(audio.CallsOf(QStringLiteral("LoadSoundFast")).isEmpty()) << "nothing plays while the folder is away";
    EXPECT_TRUE(WaitingForMusicFolder());

    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& file : {song.FileName, waiting.FileName, after.FileName}) {
        ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
        audio.FileBack(file);
    }
    MusicFolderWaitTick();
    EXPECT_EQ(audio.CallsOf(QStringLiteral("LoadSoundFast")),
              QStringList{QStringLiteral("LoadSoundFast(0,%1)").arg(song.FileName)});
    audio.FinishSong(0);
    EXPECT_EQ(audio.State(0).file, waiting.FileName) << "the song that waited plays next";
}
