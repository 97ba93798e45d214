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
#include <QFileInfo>
#include <QTemporaryDir>

using namespace playbacktest;

namespace {

bool WriteFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// What an unmounted disk leaves in the music folder's place.
bool MakeStandIn(const QString& folder)
{
    return QDir().mkpath(folder + QStringLiteral("/lost+found")) && WriteFile(folder + QStringLiteral("/NOT-MOUNTED"));
}

} // namespace

// A folder that merely exists in the music folder's place proves nothing:
// the file alone is gone only where its own folder is there, or where the
// library's other files are.
TEST(MissingSongRules, TheMusicFolderIsUnreachableUnlessTheSongsFolderOrOtherSongsAreThere)
{
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("Music"));
    ASSERT_TRUE(QDir().mkpath(music + QStringLiteral("/Band")));
    const QString song = music + QStringLiteral("/Band/gone.mp3");
    const QString there = music + QStringLiteral("/Other/there.mp3");
    ASSERT_TRUE(WriteFile(there));
    const QString empty = dir.filePath(QStringLiteral("Mount"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString standIn = dir.filePath(QStringLiteral("StandIn"));
    ASSERT_TRUE(MakeStandIn(standIn));
    const QString outside = dir.filePath(QStringLiteral("Elsewhere/x.mp3"));
    ASSERT_TRUE(WriteFile(outside));
    const QString back = music + QStringLiteral("/back.mp3");
    ASSERT_TRUE(WriteFile(back));
    const struct {
        const char* what;
        QString file, musicPath;
        QStringList libraryFiles;
        QString unreachable;
    } cases[] = {
        {"the song's folder is there: only the song is gone", song, music, {}, {}},
        {"the folder written with a slash at its end", song, music + QStringLiteral("/"), {}, {}},
        {"the folder gone", dir.filePath(QStringLiteral("Away/Band/a.mp3")), dir.filePath(QStringLiteral("Away")),
         {}, dir.filePath(QStringLiteral("Away"))},
        {"an empty mount point", empty + QStringLiteral("/Band/a.mp3"), empty, {}, empty},
        {"a placeholder and lost+found in the music folder's place", standIn + QStringLiteral("/Band/a.mp3"),
         standIn, {standIn + QStringLiteral("/Band/b.mp3"), standIn + QStringLiteral("/Other/c.mp3")}, standIn},
        {"the stand-in, the song in the music folder itself", standIn + QStringLiteral("/a.mp3"), standIn,
         {standIn + QStringLiteral("/b.mp3")}, standIn},
        {"the stand-in, only a file outside the music folder there", standIn + QStringLiteral("/Band/a.mp3"),
         standIn, {outside}, standIn},
        {"an album folder gone, the library's other files there", music + QStringLiteral("/Gone/a.mp3"), music,
         {music + QStringLiteral("/Gone/b.mp3"), there}, {}},
        {"a song of the music folder itself gone, another song there", music + QStringLiteral("/a.mp3"), music,
         {there}, {}},
        {"the song itself there (the wait's check), in the music folder itself", back, music, {}, {}},
        {"an album folder gone and no other song known", music + QStringLiteral("/Gone/a.mp3"), music, {}, music},
        {"a song outside the music folder", dir.filePath(QStringLiteral("Elsewhere/a.mp3")),
         dir.filePath(QStringLiteral("Away")), {}, {}},
        {"a folder that only begins like the music folder", dir.filePath(QStringLiteral("Away2/a.mp3")),
         dir.filePath(QStringLiteral("Away")), {}, {}},
        {"no music folder set", song, {}, {}, {}},
        {"the root as the music folder", QStringLiteral("/nowhere/a.mp3"), QStringLiteral("/"), {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnreachableMusicFolder(c.file, c.musicPath, c.libraryFiles), c.unreachable) << c.what;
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
    // The folder is back, its files told to the fake audio: the next tick ends the wait and starts this file.
    void ExpectTheWaitEndsWith(const QString& file)
    {
        audio.ClearCalls();
        MusicFolderWaitTick();
        EXPECT_FALSE(WaitingForMusicFolder());
        EXPECT_EQ(audio.CallsOf(QStringLiteral("LoadSoundFast")),
                  QStringList{QStringLiteral("LoadSoundFast(0,%1)").arg(file)});
    }
    QTemporaryDir music;
    QStringList statuses;
};

} // namespace

TEST_F(MissingSongsTest, ASongWhoseFileIsGoneIsSkippedAndItsCreditsComeBack)
{
    WriteSetting(QStringLiteral("MusicPath"), music.path());
    const QueueEntry gone = Paid(QStringLiteral("gone"));
    const QueueEntry next = Paid(QStringLiteral("next"));
    ASSERT_TRUE(WriteFile(next.FileName));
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

// The disk's mount gone and a stand-in folder (a placeholder and
// lost+found) in the music folder's place: every paid song waits, none is
// given back, and the first plays once the real folder is back.
TEST_F(MissingSongsTest, AStandInFolderKeepsThePaidSongsUntilTheRealFolderIsBack)
{
    const QString share = music.filePath(QStringLiteral("Share"));
    ASSERT_TRUE(MakeStandIn(share));
    WriteSetting(QStringLiteral("MusicPath"), share);
    std::vector<QueueEntry> queued;
    for (int i = 0; i < 8; ++i) {
        QueueEntry entry = Paid(QStringLiteral("Share/Band %1/song%1").arg(i % 3));
        audio.MissingFile(entry.FileName);
        queued.push_back(entry);
    }
    List1 = SongCache{};
    for (const QueueEntry& entry : queued) {
        SongListRow row;
        row.FileName = entry.FileName;
        List1.Append(row);
    }
    SetQueue(queued);

    PlayQueueHead();
    for (int i = 0; i < 5; ++i)
        RunPending();
    MusicFolderWaitTick();
    EXPECT_EQ(QueueEntries(), queued) << "no paid song is dropped";
    EXPECT_EQ(gintCredits, 10) << "and none is given back";
    EXPECT_TRUE(WaitingForMusicFolder());
    EXPECT_FALSE(gblnPlaying);
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.back(), MusicFolderGoneText(share));

    // The real folder mounted again over the stand-in.
    ASSERT_TRUE(QDir(share).removeRecursively());
    for (const QueueEntry& entry : queued) {
        ASSERT_TRUE(WriteFile(entry.FileName));
        audio.FileBack(entry.FileName);
    }
    ExpectTheWaitEndsWith(queued[0].FileName);
    EXPECT_EQ(QueueCount(), 8);
    EXPECT_EQ(gintCredits, 10);
}

// An album folder taken away while the rest of the library is there: its
// songs are skipped and given back, as files gone, and the queue goes on.
TEST_F(MissingSongsTest, AnAlbumFolderGoneWithTheLibraryThereIsSkippedAndGivenBack)
{
    WriteSetting(QStringLiteral("MusicPath"), music.path());
    const QueueEntry first = Paid(QStringLiteral("Band/Gone/one"));
    const QueueEntry second = Paid(QStringLiteral("Band/Gone/two"));
    const QueueEntry after = Paid(QStringLiteral("Band/Kept/three"));
    ASSERT_TRUE(WriteFile(after.FileName));
    for (const QueueEntry& entry : {first, second})
        audio.MissingFile(entry.FileName);
    // The whole album was queued: only the library tells the folder is there.
    SongListRow kept;
    kept.FileName = after.FileName;
    List1 = SongCache{kept};
    SetQueue({first, second});
    gintCredits = 6;

    PlayQueueHead();
    for (int i = 0; i < 5; ++i)
        RunPending();
    EXPECT_TRUE(QueueFiles().isEmpty());
    EXPECT_EQ(gintCredits, 10) << "both songs' credits come back";
    EXPECT_FALSE(WaitingForMusicFolder());
    EXPECT_TRUE(statuses.contains(QStringLiteral("2 Songs Not Found, The Last: two.mp3 - 4 Credits Given Back")));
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
    ExpectTheWaitEndsWith(queued[0].FileName);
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
    ExpectTheWaitEndsWith(song.FileName);
    audio.FinishSong(0);
    EXPECT_EQ(audio.State(0).file, waiting.FileName) << "the song that waited plays next";
}
