// The music-folder watch at the Configurator's start: when it walks, what it
// stores, and when it asks.
#include "common/Globals.h"
#include "common/Mp3CountWalk.h"
#include "common/SettingsStore.h"
#include "configurator/library/MusicFolderWatch.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

class WatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        music = folder.FilePath(QStringLiteral("music"));
        QDir().mkpath(music + "/a");
        Write(music + "/a/one.mp3");
        Write(music + "/a/two.mp3");
        options.Set(gblnCancelBuild, false);
    }
    static void Write(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(500, 'x'));
    }
    // Stores the snapshot of the folder as it is now, as a build does.
    void StoreCurrentSnapshot() { ASSERT_TRUE(RecordMp3Snapshot(music)); }
    bool Watch()
    {
        return WatchForMP3s(music, [this] { ++builds; });
    }

    testsupport::ScopedOptions options;
    TempProgramFolder folder{VelmoraProgram::Configurator};
    QString music;
    int builds = 0;
};

TEST_F(WatchTest, WithoutASnapshotNothingIsWalkedStoredOrAsked)
{
    ReportCapture capture(kAnswerYes);
    EXPECT_FALSE(Watch());
    EXPECT_TRUE(capture.questions.empty());
    EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QString());
    EXPECT_EQ(builds, 0);
}

TEST_F(WatchTest, UnchangedFolderStaysSilentAndRenameIsNoChange)
{
    StoreCurrentSnapshot();
    QDir().rename(music + "/a/one.mp3", music + "/a/renamed.mp3");
    ReportCapture capture(kAnswerYes);
    EXPECT_TRUE(Watch());
    EXPECT_TRUE(capture.questions.empty());
    EXPECT_EQ(builds, 0);
}

TEST_F(WatchTest, AChangeAsksAndYesBuildsNoStoresTheNewSnapshot)
{
    StoreCurrentSnapshot();
    Write(music + "/a/three.mp3");
    {
        ReportCapture capture(kAnswerNo);
        EXPECT_TRUE(Watch());
        ASSERT_EQ(capture.questions.size(), 1u);
        EXPECT_EQ(builds, 0);
        EXPECT_FALSE(gblnWatchPromptOpen);
        EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("3"));
    }
    {
        // The same change is not reported again.
        ReportCapture capture(kAnswerYes);
        Watch();
        EXPECT_TRUE(capture.questions.empty());
    }
    const auto touched = std::filesystem::path((music + "/a/two.mp3").toStdString());
    std::filesystem::last_write_time(touched, std::filesystem::last_write_time(touched) + std::chrono::seconds(3));
    ReportCapture capture(kAnswerYes);
    Watch();
    EXPECT_EQ(capture.questions.size(), 1u);
    EXPECT_EQ(builds, 1);
}

TEST_F(WatchTest, ALibraryOfMoreThan32767SongsIsStillWatched)
{
    StoreCurrentSnapshot();
    // The stored count is read whole: 40000 stored, 2 found, a change.
    WriteSetting(QStringLiteral("SongsCount"), QStringLiteral("40000"));
    ReportCapture capture(kAnswerNo);
    EXPECT_TRUE(Watch());
    EXPECT_EQ(capture.questions.size(), 1u);
    EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("2"));
    // And a stored 40000 that matches the folder is no change.
    EXPECT_EQ(ReadStoredSnapshot().count, 2);
    WriteSetting(QStringLiteral("SongsCount"), QStringLiteral("40000"));
    EXPECT_EQ(ReadStoredSnapshot().count, 40000);
}

TEST_F(WatchTest, AnUnreadableMusicPathStoresNothingAndTheNextStartStillWatches)
{
    StoreCurrentSnapshot();
    const QString stored = ReadSetting(QStringLiteral("SongsCount"));
    // The music drive is not mounted at this start.
    const QString away = music + "-unmounted";
    ASSERT_TRUE(QDir().rename(music, away));
    {
        ReportCapture capture(kAnswerYes);
        EXPECT_FALSE(Watch());
        EXPECT_TRUE(capture.questions.empty());
        EXPECT_TRUE(capture.reports.empty());
        EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), stored);
    }
    // Mounted again, with a song added meanwhile: the change is seen.
    ASSERT_TRUE(QDir().rename(away, music));
    Write(music + "/a/three.mp3");
    ReportCapture capture(kAnswerNo);
    EXPECT_TRUE(Watch());
    EXPECT_EQ(capture.questions.size(), 1u);
    EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("3"));
}

TEST_F(WatchTest, AWalkThatCouldNotListAFolderStoresNothing)
{
    StoreCurrentSnapshot();
    const QString stored = ReadSetting(QStringLiteral("FileDateLowTotal"));
    // A folder whose path is longer than the system can open: the walk
    // cannot list it, whatever the rights of the user.
    const QByteArray part(200, 'd');
    std::vector<int> fds{::open(QFile::encodeName(music).constData(), O_RDONLY | O_DIRECTORY)};
    ASSERT_GE(fds.back(), 0);
    for (int level = 0; level < 24; ++level) {
        ASSERT_EQ(::mkdirat(fds.back(), part.constData(), 0755), 0);
        fds.push_back(::openat(fds.back(), part.constData(), O_RDONLY | O_DIRECTORY));
        ASSERT_GE(fds.back(), 0);
    }
    {
        ReportCapture capture(kAnswerYes);
        EXPECT_FALSE(Watch());
        EXPECT_TRUE(capture.questions.empty());
        EXPECT_TRUE(capture.reports.empty());
    }
    EXPECT_EQ(ReadSetting(QStringLiteral("FileDateLowTotal")), stored);
    EXPECT_EQ(builds, 0);
    // Removed level by level: no path can name the deepest folders.
    for (std::size_t i = fds.size() - 1; i > 0; --i) {
        ::close(fds[i]);
        ::unlinkat(fds[i - 1], part.constData(), AT_REMOVEDIR);
    }
    ::close(fds.front());
}

} // namespace
