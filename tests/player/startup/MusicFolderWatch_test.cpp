/*
 * Checks when a music folder counts as changed and what follows: a question, a start of the
 * configurator, or just a newly stored snapshot. The fixture provides temporary folders and a fake
 * launcher that records arguments instead of starting a program. A test lays out files with fixed
 * times, sets the answer through ReportCapture, calls WatchForMP3sVLMR, then looks at the result,
 * the questions, the launches or SongsCount. Calls within one test build on each other, because a
 * later one is compared with the snapshot stored earlier.
 */
#include "player/startup/MusicFolderWatch.h"

#include "common/SettingsStore.h"
#include "player/startup/StartupChecks.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

class MusicFolderWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.IsValid());
        root = music.filePath(QStringLiteral("music"));
        // The lambda holds this and would stay installed after the fixture is gone, so TearDown
        // has to put the previous launcher back.
        previous = SetProgramLauncher([this](const QString&, const QStringList& args) {
            launches.push_back(args);
            return launcherWorks;
        });
    }
    void TearDown() override { SetProgramLauncher(previous); }

    void Make(const QString& relative, qint64 seconds)
    {
        const QString path = root + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // Access and modification time both become the base plus the offset, so two files differ
        // by the seconds passed in and not by when the test runs.
        const timespec t{1577836800 + seconds, 0};
        const timespec times[2] = {t, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }

    TempProgramFolder program;
    QTemporaryDir music;
    QString root;
    ProgramLauncher previous;
    std::vector<QStringList> launches;
    bool launcherWorks = true;
};

} // namespace

TEST_F(MusicFolderWatchTest, FirstRunAsksAndYesStartsTheConfiguratorToBuild)
{
    Make(QStringLiteral("a/one.mp3"), 10);
    Make(QStringLiteral("a/two.MP3"), 20);
    // Only the two songs count: the .MP3 in capitals is matched and the .jpg is not, hence
    // SongsCount 2.
    Make(QStringLiteral("a/cover.jpg"), 30);
    ReportCapture capture(kAnswerYes);
    EXPECT_TRUE(WatchForMP3sVLMR(root, true));
    ASSERT_EQ(capture.questions.size(), 1u);
    EXPECT_EQ(capture.questions[0], MusicPathChangedQuestion());
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], QStringList{QStringLiteral("Y")});
    EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("2"));
}

TEST_F(MusicFolderWatchTest, NoStoresTheSnapshotSoOnlyARealChangeAsksAgain)
{
    Make(QStringLiteral("one.mp3"), 10);
    ReportCapture capture(kAnswerNo);
    EXPECT_FALSE(WatchForMP3sVLMR(root, true));
    EXPECT_FALSE(WatchForMP3sVLMR(root, true));
    EXPECT_EQ(capture.questions.size(), 1u);

    // A move keeps the numbers; a hidden folder is never walked.
    QDir().mkpath(root + QStringLiteral("/moved"));
    QFile::rename(root + QStringLiteral("/one.mp3"), root + QStringLiteral("/moved/one.mp3"));
    Make(QStringLiteral(".cache/skip.mp3"), 99);
    EXPECT_FALSE(WatchForMP3sVLMR(root, true));
    EXPECT_EQ(capture.questions.size(), 1u);

    // Path and count stay the same; only the time moves from 10 to 11 seconds past the base, and
    // that alone brings the second question.
    Make(QStringLiteral("moved/one.mp3"), 11);
    EXPECT_FALSE(WatchForMP3sVLMR(root, true));
    EXPECT_EQ(capture.questions.size(), 2u);
    EXPECT_TRUE(launches.empty());
}

TEST_F(MusicFolderWatchTest, SilentCasesStillStoreTheSnapshot)
{
    ReportCapture capture(kAnswerYes);
    // Nothing under the path: 0, 0, 0 stored, no question.
    QDir().mkpath(root);
    EXPECT_FALSE(WatchForMP3sVLMR(root, true));
    EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("0"));
    // The editor's call stores the new snapshot and never asks.
    Make(QStringLiteral("x.mp3"), 5);
    EXPECT_FALSE(WatchForMP3sVLMR(root, false));
    EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("1"));
    EXPECT_TRUE(capture.questions.empty());
    // An empty music path walks nothing at all.
    EXPECT_FALSE(WatchForMP3sVLMR(QString(), true));
    EXPECT_TRUE(capture.questions.empty());
}

TEST_F(MusicFolderWatchTest, AFailedStartDoesNotEndThePlayer)
{
    Make(QStringLiteral("one.mp3"), 10);
    // The fake records the call before it returns false, so one launch is still seen.
    launcherWorks = false;
    ReportCapture capture(kAnswerYes);
    EXPECT_FALSE(WatchForMP3sVLMR(root, true));
    EXPECT_EQ(launches.size(), 1u);
}

TEST_F(MusicFolderWatchTest, ALinkLoopIsNotFollowed)
{
    Make(QStringLiteral("a/one.mp3"), 10);
    // The link points back to root, so a walk that followed it would meet one.mp3 again under
    // a/loop/a and count more than 1.
    ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/a/loop")));
    ReportCapture capture(kAnswerNo);
    EXPECT_FALSE(WatchForMP3sVLMR(root, true));
    EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("1"));
}
