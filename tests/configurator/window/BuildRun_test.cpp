// The Configurator's window driving a whole library build over a small
// music tree: rows, log, update, cancel, library management, headless "Y".
#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/Mp3CountWalk.h"
#include "common/PlayerInstance.h"
#include "common/SettingsStore.h"
#include "common/WriteFailures.h"
#include "configurator/library/BuildLog.h"
#include "configurator/library/BuildState.h"
#include "configurator/window/BuildRun.h"
#include "configurator/window/ConfiguratorState.h"
#include "configurator/window/frmStartUp.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/TagFile.h"
#include "tests/support/FileSystemFaults.h"
#include "tests/support/KilledWrite.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <map>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

// One encoded MP3 per test process, copied for every fixture file
// (encoding is the slow part). It lives in the process's own folder: test
// processes run in parallel and must never see another's half-written file.
QString SourceMp3()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString p = folder.filePath(QStringLiteral("source.mp3"));
        testsupport::MakeMp3(p, 1.0);
        return p;
    }();
    return path;
}

void CopyMp3(const QString& target)
{
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(SourceMp3(), target)) << target.toStdString();
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

void TagV2(const QString& path, const std::map<QString, QString>& frames)
{
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    for (const auto& [id, text] : frames)
        tag.SetFrameText(id, text);
    ASSERT_TRUE(tag.SaveTagV2(path));
}

void TagV1(const QString& path, const QString& artist, const QString& title, const QString& album)
{
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    tag.SetV1Artist(artist);
    tag.SetV1Title(title);
    tag.SetV1Album(album);
    tag.SetV1Year(QStringLiteral("1994"));
    tag.SetV1Track(4);
    tag.SetV1Genre(17);
    ASSERT_TRUE(tag.SaveTagV1(path));
}

void WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

std::map<QString, std::map<QString, QString>> Rows(const QString& library = QStringLiteral("MusicLibrary1"))
{
    std::map<QString, std::map<QString, QString>> rows;
    const auto rs = GetRecordset(QStringLiteral("SELECT * FROM \"%1\"").arg(library), kLibrariesDB);
    if (!rs)
        return rows;
    for (const QVariantList& row : rs->Rows()) {
        std::map<QString, QString> fields;
        for (int i = 0; i < rs->FieldCount(); ++i)
            fields[rs->FieldName(i)] = row[i].toString();
        rows[fields[QStringLiteral("Filename")]] = fields;
    }
    return rows;
}

// Removes a chain of folders too deep for a path to name, level by level
// through folder handles (the temporary folder's own clean-up cannot).
void RemoveDeepFolder(const QString& top, int partLength)
{
    const QByteArray part(partLength, 'd');
    std::vector<int> fds{::open(QFile::encodeName(top).constData(), O_RDONLY | O_DIRECTORY)};
    while (fds.back() >= 0) {
        const int next = ::openat(fds.back(), part.constData(), O_RDONLY | O_DIRECTORY);
        if (next < 0)
            break;
        fds.push_back(next);
    }
    for (std::size_t i = fds.size() - 1; i > 0; --i) {
        ::close(fds[i]);
        ::unlinkat(fds[i - 1], part.constData(), AT_REMOVEDIR);
    }
    if (fds.front() >= 0)
        ::close(fds.front());
}

class BuildRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
        music = folder.FilePath(QStringLiteral("music"));
        CopyMp3(music + "/Artist A/Album X/01 - First.mp3");
        TagV2(music + "/Artist A/Album X/01 - First.mp3",
              {{"TPE1", "Artist A"}, {"TIT2", "First Song"}, {"TALB", "Album X"}, {"TPE2", "Band A"},
               {"TRCK", "1/10"}, {"TYER", "1987"}, {"TCON", "(17)"}});
        CopyMp3(music + "/Artist B/old.mp3");
        TagV1(music + "/Artist B/old.mp3", QStringLiteral("Artist B"), QStringLiteral("Old Song"),
              QStringLiteral("Old Album"));
        CopyMp3(music + "/UPPER/SONG.MP3");
        WriteText(music + "/tiny.mp3", QByteArray(80, 'x'));
        CopyMp3(music + "/.hidden/hidden.mp3");
        WriteText(music + "/Clips/clip.wma", QByteArray(4096, '\0'));
        WriteText(music + "/Clips/clip.wma.tag",
                  "<NonMP3Tag>\r\n   <Artist>Clip Artist</Artist>\r\n   <Title>Clip &amp; Song</Title>\r\n"
                  "   <Album>Clips</Album>\r\n   <Track>2</Track>\r\n   <Year>2003</Year>\r\n"
                  "   <Seconds>75</Seconds>\r\n   <Duration>1:15</Duration>\r\n</NonMP3Tag>\r\n");
        WriteText(music + "/Clips/noside.wma", QByteArray(4096, '\0'));

        // A row whose file has vanished.
        AddRow(QStringLiteral("Gone"), music + "/gone.mp3");
        WriteSetting(QStringLiteral("MusicPath"), music);
        WriteSetting(QStringLiteral("CreateLog"), true);
        WriteSetting(QStringLiteral("AutoLaunch"), false);
        WriteSetting(QStringLiteral("DownloadCoverArt"), false);
        WriteSetting(QStringLiteral("WatchFolders"), false);
        WriteSetting(QStringLiteral("UpdateBlankTags"), false);
    }

    std::unique_ptr<frmStartUp> OpenWindow()
    {
        auto window = std::make_unique<frmStartUp>();
        window->SetLauncher([this](const QString&) {
            ++launches;
            return true;
        });
        return window;
    }

    // A library row of an earlier build, for `file`.
    void AddRow(const QString& name, const QString& file)
    {
        testsupport::FixtureSong song = testsupport::Song(name, name);
        song.FileName = file;
        ASSERT_TRUE(testsupport::FixtureLibrary(folder).Add(song));
    }

    TempProgramFolder folder{VelmoraProgram::Configurator};
    ReportCapture capture{kAnswerYes};
    QString music;
    int launches = 0;
};

TEST_F(BuildRunTest, FirstBuildAddsEveryMediaFileAndDropsVanishedRows)
{
    auto window = OpenWindow();
    EXPECT_EQ(abmGetCaption(window->cmdDatabase), QStringLiteral("Update Music Library")); // the vanished row
    window->cmdDatabase_Click();

    const auto rows = Rows();
    EXPECT_EQ(rows.size(), 4u);
    ASSERT_TRUE(rows.count(music + "/Artist A/Album X/01 - First.mp3"));
    const auto& first = rows.at(music + "/Artist A/Album X/01 - First.mp3");
    EXPECT_EQ(first.at("Artist"), "Artist A");
    EXPECT_EQ(first.at("Title"), "First Song");
    EXPECT_EQ(first.at("Album"), "Album X");
    EXPECT_EQ(first.at("BandName"), "Band A");
    EXPECT_EQ(first.at("Track"), "1");
    EXPECT_EQ(first.at("SongDecade"), "1980's");
    EXPECT_EQ(first.at("Genre"), "Rock");
    EXPECT_TRUE(rows.count(music + "/Artist B/old.mp3"));
    EXPECT_EQ(rows.at(music + "/Artist B/old.mp3").at("Artist"), "Artist B");
    EXPECT_TRUE(rows.count(music + "/UPPER/SONG.MP3"));
    EXPECT_EQ(rows.at(music + "/UPPER/SONG.MP3").at("Artist"), "Unknown Artist");
    ASSERT_TRUE(rows.count(music + "/Clips/clip.wma"));
    EXPECT_EQ(rows.at(music + "/Clips/clip.wma").at("Title"), "Clip & Song");
    EXPECT_FALSE(rows.count(music + "/gone.mp3"));

    EXPECT_EQ(glngAddedFiles, 4);
    EXPECT_EQ(glngOrphanedRecords, 1);
    EXPECT_EQ(window->lblSongCount->text(), QStringLiteral("Currently 4 Songs In Selected Music Library"));
    // tiny.mp3 is too small to hold a song.
    EXPECT_EQ(window->lblDownloadStatus->text(),
              QStringLiteral("Music Library Build/Update Complete - 1 file or folder left out (see the list)"));
    EXPECT_EQ(abmGetCaption(window->cmdCancel), QStringLiteral("Close"));
    EXPECT_FALSE(gblnBuildInProgress);
    EXPECT_TRUE(QFileInfo::exists(gstrLogFileName));
    EXPECT_FALSE(window->cmdViewLogFile->isHidden());
    // The AutoLaunch choice stays in reach after a run that wrote a log.
    EXPECT_FALSE(window->chkAutoLaunch->isHidden());
    EXPECT_FALSE(window->lblAutoLaunch->isHidden());
    EXPECT_EQ(window->lstFrames->findItems(QStringLiteral("Log File"), Qt::MatchExactly).size(), 1);
    // For review: the window after a build, on its log frame.
    window->grab().save(QDir(testsupport::OutputFolder(QStringLiteral("configurator"))).filePath(QStringLiteral("frmStartUp-after-build.png")));
    EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("4")); // tiny.mp3 counts too
    // The snapshot the build stores is the one the watch's walk finds.
    const auto walked = TakeMp3Snapshot(music);
    ASSERT_TRUE(walked);
    EXPECT_EQ(ReadSetting(QStringLiteral("FileDateLowTotal")), SnapshotSumText(walked->lowTotal));
    EXPECT_EQ(ReadSetting(QStringLiteral("FileDateHighTotal")), SnapshotSumText(walked->highTotal));
    EXPECT_EQ(launches, 0);

    // An unchanged second run writes nothing; a touched file is updated.
    const auto before = Rows();
    window->cmdDatabase_Click();
    for (const auto& [file, fields] : Rows())
        EXPECT_EQ(fields.at("FileDateTimeLow"), before.at(file).at("FileDateTimeLow")) << file.toStdString();
    EXPECT_EQ(glngAddedFiles, 0);
    EXPECT_EQ(glngUpdatedFiles, 0);
    EXPECT_EQ(window->lstFrames->findItems(QStringLiteral("Log File"), Qt::MatchExactly).size(), 1);

    const auto touched = std::filesystem::path((music + "/UPPER/SONG.MP3").toStdString());
    std::filesystem::last_write_time(touched, std::filesystem::last_write_time(touched) + std::chrono::seconds(5));
    window->cmdDatabase_Click();
    EXPECT_EQ(glngAddedFiles, 0);
    EXPECT_EQ(glngUpdatedFiles, 1);
    EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(BuildRunTest, CancelDuringTheScanKeepsRowsAndSkipsTheEnd)
{
    for (int i = 0; i < 12; ++i)
        CopyMp3(music + QStringLiteral("/Many/song%1.mp3").arg(i, 2, 10, QLatin1Char('0')));
    WriteSetting(QStringLiteral("AutoLaunch"), true);
    WriteSetting(QStringLiteral("SongsCount"), QStringLiteral("77"));
    auto window = OpenWindow();

    bool nestedRefused = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (glngAddedFiles >= 2 && !gblnCancelBuild) {
            window->cmdCancel_Click();
            window->cmdDatabase_Click(); // must not start a nested run
            nestedRefused = BuildRunActive();
        }
    });
    poll.start();
    window->cmdDatabase_Click();
    poll.stop();

    const qint64 kept = static_cast<qint64>(Rows().size());
    EXPECT_GE(kept, 3); // the vanished row stays: no verification
    EXPECT_LT(kept, 17);
    EXPECT_TRUE(Rows().count(music + "/gone.mp3"));
    EXPECT_TRUE(nestedRefused);
    EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("77"));
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(abmGetCaption(window->cmdCancel), QStringLiteral("Close"));
    EXPECT_TRUE(window->cmdDatabase->isEnabled());
    EXPECT_FALSE(BuildRunActive());
}

// Posts a click on `button` (press and release) when `label` paints the
// caption `text`: a click the user makes while the run lets no events run.
class ClickWhenPainted : public QObject {
public:
    ClickWhenPainted(QLabel* label, QString text, QWidget* button)
        : m_label(label), m_text(std::move(text)), m_button(button)
    {
        label->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint && !posted && m_label->text() == m_text) {
            posted = true;
            const QPointF centre = QRectF(m_button->rect()).center();
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    m_button, new QMouseEvent(type, centre, m_button->mapToGlobal(centre), Qt::LeftButton,
                                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                              Qt::NoModifier));
        }
        return false;
    }
    bool posted = false;

private:
    QLabel* m_label;
    QString m_text;
    QWidget* m_button;
};

TEST_F(BuildRunTest, CancelClickedDuringTheVerificationResetsTheWindowAndFinishesTheRun)
{
    WriteSetting(QStringLiteral("SongsCount"), QStringLiteral("77"));
    auto window = OpenWindow();
    window->show();
    ClickWhenPainted click(window->lblDownloadStatus, QStringLiteral("Verifying All Songs In Music Library..."),
                           window->cmdCancel);
    window->cmdDatabase_Click();
    QCoreApplication::processEvents();

    ASSERT_TRUE(click.posted);
    EXPECT_TRUE(window->isVisible()); // the click did not close the Configurator
    EXPECT_TRUE(gblnCancelBuild);     // it was handled as the run's Cancel
    EXPECT_FALSE(gblnBuildInProgress);
    EXPECT_FALSE(BuildRunActive());
    EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("4")); // the snapshot was written
    EXPECT_FALSE(Rows().count(music + "/gone.mp3"));                          // the verification ran
    EXPECT_EQ(abmGetCaption(window->cmdCancel), QStringLiteral("Close"));
    EXPECT_TRUE(window->cmdDatabase->isEnabled());
}

// A hostile music folder builds to the end: a tag that would inflate to
// gigabytes and a name that is not UTF-8 are logged as skipped, a row whose
// folder cannot be examined stays, and nothing outside the folder changes.
TEST_F(BuildRunTest, AHostileFolderBuildsAndLogsWhatItSkips)
{
    ASSERT_TRUE(QFile::remove(music + "/tiny.mp3")); // only the hostile folder's files are left out
    const QString bomb = music + "/Hostile/bomb.mp3";
    CopyMp3(bomb);
    const QByteArray packed = qCompress(testsupport::TextPayload(QByteArray(64 << 20, 'a')), 9);
    ASSERT_TRUE(testsupport::WriteRawId3v2(bomb, {{"TIT2", packed, QByteArray("\0\x80", 2)}}, 3));
    const QByteArray bombBytes = [&] {
        QFile f(bomb);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    CopyMp3(music + "/Hostile/named.mp3");
    ASSERT_EQ(::rename(QFile::encodeName(music + "/Hostile/named.mp3").constData(),
                       (QFile::encodeName(music) + "/Hostile/caf\xe9.mp3").constData()),
              0);
    ASSERT_TRUE(QFile::link(music + "/Hostile/loop", music + "/Hostile/loop"));
    const QString behindLoop = music + "/Hostile/loop/kept.mp3";
    AddRow(QStringLiteral("Kept"), behindLoop);
    // A line break in a name must not split the log's line (nor forge one).
    CopyMp3(music + "/Hostile/two\nADDED FILE.mp3");

    auto window = OpenWindow();
    window->cmdDatabase_Click();

    const auto rows = Rows();
    EXPECT_FALSE(rows.count(bomb));
    EXPECT_TRUE(rows.count(behindLoop));
    EXPECT_EQ(rows.size(), 6u); // the four of the fixture, the kept row, the name with a line break
    QFile log(gstrLogFileName);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("compressed or encrypted frame"))) << text.toStdString();
    // The name that is not UTF-8 is listed with its byte, in the log and in
    // the notice the operator sees at the end of the build.
    EXPECT_TRUE(text.contains(QStringLiteral("/Hostile/caf\\xE9.mp3\r\n    REASON: The file name is not valid UTF-8")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("    FILENAME: ") + music + QStringLiteral("/Hostile/two\\nADDED FILE.mp3\r\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("\nADDED FILE.mp3")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL SKIPPED FILES AND FOLDERS: ")));
    ASSERT_FALSE(capture.reports.empty());
    EXPECT_EQ(capture.reports.back().title, QStringLiteral("Not Everything Could Be Read"));
    EXPECT_TRUE(capture.reports.back().message.contains(QStringLiteral("/Hostile/caf\\xE9.mp3")));
    EXPECT_TRUE(capture.reports.back().message.contains(bomb + QStringLiteral("\n    ")));
    EXPECT_TRUE(window->lblDownloadStatus->text().contains(QStringLiteral("2 files or folders left out")))
        << window->lblDownloadStatus->text().toStdString();
    QFile after(bomb);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bombBytes); // never written back
    EXPECT_FALSE(gblnBuildInProgress);
    // A name the temporary folder's clean-up cannot spell.
    ::unlink((QFile::encodeName(music) + "/Hostile/caf\xe9.mp3").constData());
}

// A song whose lyrics frame is over the size a frame is read up to was
// once skipped by the build and never listed. It is listed with the rest
// of its tag, the file is left as it was, and the operator is told once
// (in the log and the build's notice) which frame was too large; the next
// build finds the song unchanged and says nothing more.
TEST_F(BuildRunTest, ASongWithAnOversizedLyricsFrameIsListedAndTheFrameNamedOnce)
{
    ASSERT_TRUE(QFile::remove(music + "/tiny.mp3")); // left out at every build, and named
    const QString song = music + "/Long/long.mp3";
    CopyMp3(song);
    ASSERT_TRUE(testsupport::WriteRawId3v2(song, {{"TPE1", testsupport::TextPayload("Long Artist")},
                                                  {"TIT2", testsupport::TextPayload("Long Song")},
                                                  {"TALB", testsupport::TextPayload("Long Album")},
                                                  testsupport::OversizedLyricsFrame()}));
    const QByteArray before = [&] {
        QFile f(song);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                           : QByteArray();
    }();
    auto window = OpenWindow();
    window->cmdDatabase_Click();

    const auto rows = Rows();
    ASSERT_TRUE(rows.count(song));
    EXPECT_EQ(rows.at(song).at(QStringLiteral("Title")), QStringLiteral("Long Song"));
    QFile log(gstrLogFileName);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_EQ(text.count(QStringLiteral("USLT is larger than 4194304 bytes")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TAG FRAMES NOT READ\r\n    FILENAME: ") + song)) << text.toStdString();
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_TRUE(capture.reports[0].message.contains(QStringLiteral("These songs were listed")));
    EXPECT_TRUE(capture.reports[0].message.contains(song + QStringLiteral("\n    The ID3v2 frame USLT")))
        << capture.reports[0].message.toStdString();
    EXPECT_FALSE(capture.reports[0].message.contains(QStringLiteral("left out")));
    EXPECT_TRUE(window->lblDownloadStatus->text().contains(QStringLiteral("1 song with part of its tag unread")))
        << window->lblDownloadStatus->text().toStdString();
    QFile after(song);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(after.readAll(), QCryptographicHash::Sha1), before);

    window->cmdDatabase_Click();
    EXPECT_EQ(capture.reports.size(), 1u);
}

// Empty and junk MP3 files were left out without a word. They are still
// left out, and named with the reason where the other files left out are:
// the log's skipped files and the build's notice, counted in its status.
// A song that became empty keeps its row and is named too.
TEST_F(BuildRunTest, EmptyAndJunkMp3FilesAreNamedWithTheOtherFilesLeftOut)
{
    WriteText(music + "/Junk/empty.mp3", {});
    WriteText(music + "/Junk/text.mp3", QByteArray(4096, 'x'));
    ASSERT_EQ(::mkfifo(QFile::encodeName(music + "/Junk/pipe.mp3").constData(), 0644), 0);
    const QString emptied = music + "/Artist B/old.mp3";
    const struct {
        int build; // 1: the first build, 2: the one after the song was emptied
        QString file;
        const char* reason;
    } cases[] = {
        {1, music + "/tiny.mp3", "The file is too small to hold a song (80 bytes)."},
        {1, music + "/Junk/empty.mp3", "The file is empty."},
        {1, music + "/Junk/text.mp3", "The file holds no MP3 audio (it may be damaged, or a file of another kind)."},
        {1, music + "/Junk/pipe.mp3", "The name is that of an MP3 file, but it is no file (a pipe or a device)."},
        {2, emptied, "The file is empty."},
    };
    auto window = OpenWindow();
    for (const int build : {1, 2}) {
        SCOPED_TRACE(build);
        if (build == 2) {
            WriteText(emptied, {});
            const auto path = std::filesystem::path(emptied.toStdString());
            std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
        }
        capture.reports.clear();
        window->cmdDatabase_Click();
        QFile log(gstrLogFileName);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        ASSERT_EQ(capture.reports.size(), 1u);
        const QString notice = capture.reports[0].message;
        int named = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file.toStdString());
            const bool now = c.build <= build;
            named += now ? 1 : 0;
            EXPECT_EQ(text.contains(QStringLiteral("SKIPPED FILE\r\n    FILENAME: ") + c.file
                                    + QStringLiteral("\r\n    REASON: ") + QLatin1String(c.reason)),
                      now)
                << text.toStdString();
            EXPECT_EQ(notice.contains(c.file + QStringLiteral("\n    ") + QLatin1String(c.reason)), now)
                << notice.toStdString();
            if (c.file != emptied) {
                EXPECT_FALSE(Rows().count(c.file));
            }
        }
        EXPECT_TRUE(text.contains(QStringLiteral("TOTAL SKIPPED FILES AND FOLDERS: %1\r\n").arg(named)))
            << text.toStdString();
        EXPECT_TRUE(window->lblDownloadStatus->text().contains(QStringLiteral("%1 files or folders left out").arg(named)))
            << window->lblDownloadStatus->text().toStdString();
    }
    ASSERT_TRUE(Rows().count(emptied)); // the row of the song as it was
    EXPECT_EQ(Rows().at(emptied).at("Title"), "Old Song");
}

TEST_F(BuildRunTest, AMusicPathThatCannotBeReadKeepsEveryRow)
{
    // An unplugged drive must not look like a library whose songs were all deleted.
    auto window = OpenWindow();
    window->txtMusic->setText(folder.FilePath(QStringLiteral("unplugged-drive")));
    window->cmdDatabase_Click();
    EXPECT_TRUE(Rows().count(music + "/gone.mp3"));
    EXPECT_EQ(glngOrphanedRecords, 0);
    EXPECT_FALSE(gblnBuildInProgress);
}

// A music path or folder the build cannot read is named with the reason; it
// is never called an unexpected fatal error, and no snapshot is stored.
TEST_F(BuildRunTest, WhatCannotBeReadIsNamedWithItsReason)
{
    WriteSetting(QStringLiteral("SongsCount"), QStringLiteral("77"));
    // A folder whose path is longer than the system can open.
    {
        const QByteArray part(200, 'd');
        int fd = ::open(QFile::encodeName(music).constData(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        for (int level = 0; level < 24; ++level) {
            ASSERT_EQ(::mkdirat(fd, part.constData(), 0755), 0);
            const int next = ::openat(fd, part.constData(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            ASSERT_GE(next, 0);
            fd = next;
        }
        ::close(fd);
    }
    const QString loop = folder.FilePath(QStringLiteral("loop"));
    ASSERT_TRUE(QFile::link(loop, loop));
    const struct {
        QString musicPath;
        bool read;
        const char* says;
    } cases[] = {
        {music, true, "too long"},
        {loop, false, "loop of symbolic links"},
        {folder.FilePath(QStringLiteral("unplugged-drive")), false, "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        ReportCapture reports(kAnswerYes);
        auto window = OpenWindow();
        window->txtMusic->setText(c.musicPath);
        window->cmdDatabase_Click();
        EXPECT_EQ(LastBuildReadMusicPath(), c.read);
        ASSERT_EQ(reports.reports.size(), 1u);
        EXPECT_EQ(reports.reports[0].title, QStringLiteral("Not Everything Could Be Read"));
        EXPECT_TRUE(reports.reports[0].message.contains(QLatin1String(c.says))) << reports.reports[0].message.toStdString();
        EXPECT_FALSE(reports.reports[0].message.contains(QStringLiteral("fatal")));
        EXPECT_EQ(ReadSetting(QStringLiteral("SongsCount")), QStringLiteral("77"));
        if (c.read)
            EXPECT_TRUE(Rows().count(music + "/Artist B/old.mp3")); // the rest of the tree is built
        else
            EXPECT_EQ(glngAddedFiles + glngUpdatedFiles + glngOrphanedRecords, 0);
    }
    RemoveDeepFolder(music, 200);
}

TEST_F(BuildRunTest, AutoLaunchStartsThePlayerAfterACompleteRun)
{
    WriteSetting(QStringLiteral("AutoLaunch"), true);
    auto window = OpenWindow();
    window->show();
    window->cmdDatabase_Click();
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(ReadSetting(QStringLiteral("InitialUse")), QStringLiteral("False"));
    EXPECT_FALSE(window->isVisible()); // closed once the run returned
}

TEST(ConfiguratorLaunch, LaunchStartsThePlayerInTheProgramFolderAndCloses)
{
    TempProgramFolder folder{VelmoraProgram::Configurator};
    ASSERT_TRUE(folder.IsValid());
    ReportCapture capture;
    // A stand-in player that notes the folder it was started in.
    const QString player = folder.FilePath(QStringLiteral("velmora"));
    const QString started = folder.FilePath(QStringLiteral("started.txt"));
    WriteText(player, "#!/bin/sh\npwd -P > started.tmp && mv started.tmp started.txt\n");
    ASSERT_TRUE(QFile::setPermissions(player, QFile::permissions(player) | QFileDevice::ExeOwner));

    frmStartUp window;
    window.show();
    window.cmdLaunch_Click();
    EXPECT_TRUE(capture.reports.empty()) << capture.reports.front().message.toStdString();
    for (int i = 0; i < 100 && !QFileInfo::exists(started); ++i)
        QThread::msleep(50);
    QFile note(started);
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(note.readAll()).trimmed(), QFileInfo(folder.Path()).canonicalFilePath());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(BuildRunTest, DeletingThePlayersLibraryMovesThePlayerOrIsRefusedWhileItPlays)
{
    WriteSetting(QStringLiteral("CurrentMusicLibrary"), QStringLiteral("MusicLibrary1"));
    auto window = OpenWindow();
    for (const char* name : {"Party Mix", "Empty One"}) {
        window->SetInputBox([name](const QString&, const QString&) { return QString::fromLatin1(name); });
        window->cmdNewLibrary_Click();
    }
    // The player moves to a library it can play from, not the first empty one.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Party_Mix (Filename) VALUES ('/m/a.mp3')"), Db::Libraries));
    ASSERT_TRUE(window->SelectMusicLibrary(QStringLiteral("MusicLibrary1")));

    {
        // A player of this program folder runs: its library stays.
        const PlayerInstanceLock runningPlayer(folder.Path());
        ASSERT_EQ(runningPlayer.state(), PlayerInstanceLock::State::Owned);
        const auto asked = capture.questions.size();
        window->cmdDeleteLibrary_Click();
        EXPECT_EQ(capture.questions.size(), asked);
        EXPECT_EQ(capture.reports.back().title, QStringLiteral("Cannot Delete Music Library"));
        EXPECT_TRUE(capture.reports.back().message.contains(QStringLiteral("Velmora is playing from it")));
        EXPECT_TRUE(LibraryTableExists(QStringLiteral("MusicLibrary1")));
    }

    // No player runs: the operator is told, and the player moves to the
    // library that is left, so its next start finds a library.
    window->cmdDeleteLibrary_Click();
    ASSERT_FALSE(capture.questions.empty());
    EXPECT_TRUE(capture.questions.back().startsWith(
        QStringLiteral("Velmora plays from the Music Library 'MusicLibrary1'.  Once it is deleted, Velmora will play "
                       "from the Music Library 'Party_Mix'.")));
    EXPECT_FALSE(LibraryTableExists(QStringLiteral("MusicLibrary1")));
    EXPECT_EQ(ReadSetting(QStringLiteral("CurrentMusicLibrary")), QStringLiteral("Party_Mix"));
    EXPECT_EQ(window->cboMusicLibrary->currentText(), QStringLiteral("Party_Mix"));
    EXPECT_EQ(capture.reports.back().title, QStringLiteral("Music Library Deleted"));
}

// Whether the player ran was asked before the delete question only: a
// player started while the question was open lost its library on Yes. The
// plan is made again after the answer: a player that started meanwhile
// keeps its library, and a library the player was moved onto meanwhile is
// asked about again, naming where the player goes.
TEST_F(BuildRunTest, WhatChangedWhileTheDeleteQuestionWasOpenIsCheckedAfterTheAnswer)
{
    WriteSetting(QStringLiteral("CurrentMusicLibrary"), QStringLiteral("MusicLibrary1"));
    auto window = OpenWindow();
    window->SetInputBox([](const QString&, const QString&) { return QStringLiteral("Party Mix"); });
    window->cmdNewLibrary_Click();
    ASSERT_TRUE(window->SelectMusicLibrary(QStringLiteral("MusicLibrary1")));

    std::function<void()> duringQuestion;
    QStringList asked;
    const QuestionPresenter before = SetQuestionPresenter([&](const QString& message, const QString&, const QuestionStillAsked&) {
        asked << message;
        if (duringQuestion)
            std::exchange(duringQuestion, {})();
        return kAnswerYes;
    });
    struct Restore {
        QuestionPresenter presenter;
        ~Restore() { SetQuestionPresenter(std::move(presenter)); }
    } restore{before};

    {
        std::optional<PlayerInstanceLock> player;
        duringQuestion = [&] { player.emplace(folder.Path()); };
        window->cmdDeleteLibrary_Click();
        ASSERT_TRUE(player && player->state() == PlayerInstanceLock::State::Owned);
        EXPECT_EQ(asked.size(), 1);
        EXPECT_TRUE(LibraryTableExists(QStringLiteral("MusicLibrary1")));
        EXPECT_EQ(ReadSetting(QStringLiteral("CurrentMusicLibrary")), QStringLiteral("MusicLibrary1"));
        EXPECT_EQ(capture.reports.back().title, QStringLiteral("Cannot Delete Music Library"));
        EXPECT_TRUE(capture.reports.back().message.contains(QStringLiteral("Velmora is playing from it")));
    }

    // Party_Mix is no player's library when asked; meanwhile the player
    // (not running) is given it.
    asked.clear();
    ASSERT_TRUE(window->SelectMusicLibrary(QStringLiteral("Party_Mix")));
    duringQuestion = [] { WriteSetting(QStringLiteral("CurrentMusicLibrary"), QStringLiteral("Party_Mix")); };
    window->cmdDeleteLibrary_Click();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_FALSE(asked[0].startsWith(QStringLiteral("Velmora plays from"))) << asked[0].toStdString();
    EXPECT_TRUE(asked[1].startsWith(QStringLiteral("Velmora plays from the Music Library 'Party_Mix'.  Once it is "
                                                   "deleted, Velmora will play from the Music Library "
                                                   "'MusicLibrary1'.")))
        << asked[1].toStdString();
    EXPECT_FALSE(LibraryTableExists(QStringLiteral("Party_Mix")));
    EXPECT_EQ(ReadSetting(QStringLiteral("CurrentMusicLibrary")), QStringLiteral("MusicLibrary1"));
}

TEST_F(BuildRunTest, TheOptionsButtonHiddenInThePlayerCanBeShownAgain)
{
    WriteSetting(QStringLiteral("ShowOptionsButton"), false);
    auto window = OpenWindow();
    ASSERT_NE(window->chkShowOptionsButton, nullptr);
    EXPECT_FALSE(window->chkShowOptionsButton->isChecked());
    window->chkShowOptionsButton->setChecked(true);
    window->cmdOK_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("ShowOptionsButton")), QStringLiteral("True"));

    // Never stored: the player shows the button, and so does the box.
    ExecuteSQLCommand(QStringLiteral("DELETE FROM Settings WHERE SettingName = 'ShowOptionsButton'"), Db::Settings);
    EXPECT_TRUE(OpenWindow()->chkShowOptionsButton->isChecked());
}

// OK and Launch stored the window's options row by row and closed the
// window whatever was stored. A save the disk refuses now says so, stores
// nothing, starts no player and leaves the window open with the choices
// for another try.
TEST_F(BuildRunTest, OptionsTheDiskRefusesChangeNothingAndKeepTheWindowOpen)
{
    WriteSetting(QStringLiteral("ShowOptionsButton"), false);
    auto window = OpenWindow();
    window->show();
    window->chkShowOptionsButton->setChecked(true);
    window->txtBlankTagFormat->setText(QStringLiteral("<Artist> - <Title>"));
    const QString format = ReadSetting(QStringLiteral("BlankTagFormat"));
    {
        ReportCapture capture;
        const testsupport::ScopedFileSystemFault disk(testsupport::FileSystemFault::DiskFull);
        window->cmdOK_Click();
        window->cmdLaunch_Click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(launches, 0);
        EXPECT_EQ(ReadSetting(QStringLiteral("ShowOptionsButton")), QStringLiteral("False"));
        EXPECT_EQ(ReadSetting(QStringLiteral("BlankTagFormat")), format);
        ASSERT_EQ(capture.reports.size(), 2u); // one for each press
        for (const auto& report : capture.reports)
            EXPECT_TRUE(report.message.startsWith(QStringLiteral("The settings were not saved: the disk is full.")))
                << report.message.toStdString();
        EXPECT_EQ(capture.exits, 0);
    }
    ResetWriteFailures();
    window->cmdOK_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("ShowOptionsButton")), QStringLiteral("True"));
    EXPECT_EQ(ReadSetting(QStringLiteral("BlankTagFormat")), QStringLiteral("<Artist> - <Title>"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BuildRunTest, LibraryCreateSelectAndDeleteFlows)
{
    auto window = OpenWindow();
    window->SetInputBox([](const QString&, const QString&) { return QStringLiteral("Party Mix"); });
    window->cmdNewLibrary_Click();
    ASSERT_FALSE(capture.reports.empty());
    EXPECT_EQ(capture.reports.back().title, QStringLiteral("Music Library Created"));
    EXPECT_TRUE(capture.reports.back().message.startsWith(
        QStringLiteral("The Music Library - 'Party_Mix' has been successfully created.")));
    EXPECT_EQ(window->cboMusicLibrary->currentText(), QStringLiteral("Party_Mix"));
    EXPECT_EQ(gstrCurrentMusicLibrary, QStringLiteral("Party_Mix"));
    EXPECT_EQ(abmGetCaption(window->cmdDatabase), QStringLiteral("Build Music Library"));
    EXPECT_FALSE(window->cmdLaunch->isEnabled());

    window->SetInputBox([](const QString&, const QString&) { return QStringLiteral("History"); });
    window->cmdNewLibrary_Click();
    EXPECT_EQ(capture.reports.back().title, QStringLiteral("Music Library NOT Created"));

    window->cmdDeleteLibrary_Click();
    EXPECT_EQ(capture.reports.back().title, QStringLiteral("Music Library Deleted"));
    EXPECT_EQ(capture.reports.back().message, QStringLiteral("Party_Mix was deleted successfully."));
    EXPECT_EQ(window->cboMusicLibrary->count(), 1);

    window->cmdDeleteLibrary_Click();
    EXPECT_EQ(capture.reports.back().title, QStringLiteral("Cannot Delete Music Library"));

    // Clear empties the selected library after the question, keeping the table.
    const auto asked = capture.questions.size();
    window->cmdClear_Click();
    EXPECT_EQ(capture.questions.size(), asked + 1);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(window->lblSongCount->text(), QStringLiteral("Currently 0 Songs In Selected Music Library"));
    EXPECT_EQ(abmGetCaption(window->cmdDatabase), QStringLiteral("Build Music Library"));
}

// Runs "velmora-configurator Y" headless on the program folder, building
// `music` without a log.
void BuildHeadless(const TempProgramFolder& folder, const QString& music)
{
    WriteSetting(QStringLiteral("MusicPath"), music);
    WriteSetting(QStringLiteral("CreateLog"), false);
    WriteSetting(QStringLiteral("AutoLaunch"), false);
    CloseAllConnections();

    const QString exe = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../Velmora/velmora-configurator"));
    ASSERT_TRUE(QFileInfo::exists(exe));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_HOME"), folder.Path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(exe, {QStringLiteral("Y")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

TEST(ConfiguratorProgram, BuildsHeadlessWithY)
{
    TempProgramFolder folder{VelmoraProgram::Configurator};
    const QString music = folder.FilePath(QStringLiteral("music"));
    CopyMp3(music + "/a/one.mp3");
    CopyMp3(music + "/b/two.mp3");
    BuildHeadless(folder, music);
    EXPECT_EQ(Rows().size(), 2u);
}

// Parts that killed writes left stayed through restarts and builds. The
// start removes those its notes name (here in a folder the build never
// walks), and the build those it meets in the music folders.
TEST(ConfiguratorProgram, TheStartAndTheBuildRemoveWhatKilledWritesLeft)
{
    TempProgramFolder folder{VelmoraProgram::Configurator};
    const QString music = folder.FilePath(QStringLiteral("music"));
    CopyMp3(music + "/a/one.mp3");
    const QString playlists = folder.FilePath(QStringLiteral("Playlists"));
    QDir().mkpath(playlists);
    WriteText(playlists + "/Party.m3u", "one.mp3\n");
    ASSERT_TRUE(testsupport::KillWriteHalfway(playlists + "/Party.m3u", folder.FilePath(".velmora-writes")));
    ASSERT_TRUE(testsupport::KillWriteHalfway(music + "/a/one.mp3", QString())); // no note
    const auto parts = [](const QString& in) {
        return QDir(in).entryList({QStringLiteral(".velmora-*.part")}, QDir::Files | QDir::Hidden).size();
    };
    ASSERT_EQ(parts(playlists), 1);
    ASSERT_EQ(parts(music + "/a"), 1);
    BuildHeadless(folder, music);
    EXPECT_EQ(parts(playlists), 0);
    EXPECT_EQ(parts(music + "/a"), 0);
    EXPECT_TRUE(QDir(folder.FilePath(".velmora-writes")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Rows().size(), 1u);
}

} // namespace

