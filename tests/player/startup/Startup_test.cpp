// The splash's checks, the worker form's start-up order and shut-down.
#include "common/DamagedDatabase.h"
#include "common/Database.h"
#include "common/Globals.h"
#include "common/ProgramContext.h"
#include "common/Schema.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/WriteFailures.h"
#include "platform/AudioControl.h"
#include "player/browse/BrowseState.h"
#include "player/playback/PlaybackState.h"
#include "player/shell/ShellState.h"
#include "platform/SkinnedButton.h"
#include "player/base/ScreenRegistry.h"
#include "player/playback/PlaybackController.h"
#include "player/queue/QueueState.h"
#include "player/queue/QueueStore.h"
#include "player/queue/QueueTable.h"
#include "player/shell/Navigation.h"
#include "player/shell/frmMain.h"
#include "player/startup/ShutDown.h"
#include "player/startup/StartupChecks.h"
#include "player/startup/StartupRules.h"
#include "player/startup/StartupState.h"
#include "player/startup/frmSplash.h"
#include "player/startup/TerminationRequest.h"
#include "player/startup/frmVelmora.h"
#include "skins/ClassicSkinArt.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/DialogFit.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/FileSystemFaults.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/HeldDatabase.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TempProgramFolder.h"
#include "player/library/LibraryState.h"
#include "tests/support/ScopedOptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A start on a small library, whatever holds or lacks the settings file:
// its own steps take a second or two; waits for a held file must not add
// more than a few.
constexpr qint64 kStartBoundMs = 8000;

// Consecutive repeats folded, so the order reads as the patron sees it.
QStringList Folded(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts)
        if (out.isEmpty() || out.last() != t)
            out << t;
    return out;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gblnConfiguratorStartedInstead = false;
        ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
        previousLauncher = SetProgramLauncher([this](const QString& program, const QStringList& args) {
            launched << program + QLatin1Char('|') + args.join(QLatin1Char(' '));
            return launcherWorks;
        });
        previousObserver = SetSplashStatusObserver([this](const QString& text) { statusTexts << text; });
    }

    void TearDown() override
    {
        if (WorkerForm())
            UnloadWorkerForm();
        UnloadMainWindow();
        SetProgramLauncher(std::move(previousLauncher));
        SetSplashStatusObserver(std::move(previousObserver));
        ResetQueueState();
        gblnRandomMode = false;
    }

    // Opens the splash and runs its start tick.
    bool RunSplash()
    {
        auto* splash = new frmSplash();
        splash->Form_Load();
        EXPECT_TRUE(splash->Timer1->isActive());
        splash->Timer1_Timer();
        EXPECT_EQ(SplashWindow(), nullptr); // closed in every case
        exitCode = splash->ExitCode();
        return splash->StartedPlayer();
    }

    // The start-up applies the saved settings and the skin: they go back.
    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    ReportCapture reports{kAnswerYes};
    // The sound card is outside the program: the worker form takes this
    // control in place of its own.
    FakeAudioControl audio;
    playertest::ScopedAudioControl audioScope{&audio};
    ProgramLauncher previousLauncher;
    SplashStatusObserver previousObserver;
    QStringList launched, statusTexts;
    bool launcherWorks = true;
    int exitCode = -1;
};

} // namespace

TEST_F(StartupTest, MissingMainDatabaseEndsQuietly)
{
    CloseAllConnections();
    ASSERT_TRUE(QFile::remove(folder.FilePath(QString::fromLatin1(kMainDBFile))));
    EXPECT_FALSE(RunSplash());
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(reports.reports.size(), 1u); // the data layer's own message
    EXPECT_TRUE(reports.questions.empty());
    EXPECT_TRUE(launched.isEmpty());
    EXPECT_EQ(WorkerForm(), nullptr);
}

TEST_F(StartupTest, EmptyLibraryOffersTheConfigurator)
{
    WriteSetting(QStringLiteral("CurrentMusicLibrary"), QString());
    EXPECT_FALSE(RunSplash());
    ASSERT_EQ(reports.questions.size(), 1u);
    EXPECT_EQ(reports.questions[0],
              "There are no songs in your Music Library.  You must build your Music Library before attempting to "
              "start Velmora.\n\nTo build your Music Library, you must start 'Velmora Configurator' and click the "
              "'Build Music Library' button.\n\nWould you like to start Velmora Configurator now?");
    EXPECT_EQ(launched, QStringList{CompanionProgram("velmora-configurator") + "|"});
    EXPECT_EQ(exitCode, 0); // handed over: a supervisor must not restart the player
    EXPECT_EQ(gstrCurrentMusicLibrary, "MusicLibrary1");
    EXPECT_EQ(WorkerForm(), nullptr);

    // Declined: asked again, nothing started, still no player.
    ReportCapture no(kAnswerNo);
    launched.clear();
    EXPECT_FALSE(CheckLibrary());
    EXPECT_TRUE(launched.isEmpty());
}

// The Configurator could not be started (not beside the player, nor in
// the program folder): the player ended with status 1 and said nothing.
// The start that failed is told, naming the program it tried.
TEST_F(StartupTest, AConfiguratorThatDoesNotStartIsTold)
{
    WriteSetting(QStringLiteral("CurrentMusicLibrary"), QString());
    launcherWorks = false;
    EXPECT_FALSE(RunSplash());
    ASSERT_EQ(reports.questions.size(), 1u);
    const QString program = CompanionProgram(QStringLiteral("velmora-configurator"));
    EXPECT_EQ(launched, QStringList{program + "|"});
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].message, QStringLiteral("Velmora could not start Velmora Configurator:\n\n") + program);
    EXPECT_FALSE(reports.reports[0].fatal);
    EXPECT_EQ(exitCode, 1);
}

TEST_F(StartupTest, AMissingCurrentLibraryOffersTheConfiguratorLikeAnEmptyOne)
{
    // The library the player used was deleted: no "Music Library Error", no
    // fatal end, the same offer as for an empty library.
    WriteSetting(QStringLiteral("CurrentMusicLibrary"), QStringLiteral("Dropped_Library"));
    EXPECT_FALSE(RunSplash());
    EXPECT_TRUE(reports.reports.empty());
    ASSERT_EQ(reports.questions.size(), 1u);
    EXPECT_TRUE(reports.questions[0].startsWith("The Music Library 'Dropped_Library' does not exist."));
    EXPECT_TRUE(reports.questions[0].endsWith("Would you like to start Velmora Configurator now?"));
    EXPECT_EQ(launched, QStringList{CompanionProgram("velmora-configurator") + "|"});
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(WorkerForm(), nullptr);
}

// A damaged main database: the start asks, and on Yes keeps the damaged
// file under a name that says so, makes a new one with the delivered skin
// and goes on; on No the player ends and the file stays as it was.
TEST_F(StartupTest, ADamagedMainDatabaseIsSetAsideOnAYesAndTheStartGoesOn)
{
    FixtureLibrary library(folder);
    ASSERT_TRUE(library.AddGenerated(3));
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("Operator's Own"));
    WriteRandomBytes(gstrMainDBPath, 8192);
    const QByteArray damaged = FileBytes(gstrMainDBPath);
    const QStringList keptPattern{QStringLiteral("Velmora81-damaged-*.mdb")};
    {
        ReportCapture no(kAnswerNo);
        EXPECT_FALSE(RunSplash());
        ASSERT_EQ(no.questions.size(), 1u);
        EXPECT_TRUE(no.questions[0].startsWith(QStringLiteral("The main database is damaged and cannot be read:\n\n")
                                               + gstrMainDBPath + QStringLiteral("\n\n")))
            << no.questions[0].toStdString();
        EXPECT_TRUE(no.reports.empty());
        EXPECT_EQ(no.exits, 0);
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(FileBytes(gstrMainDBPath), damaged);
        EXPECT_TRUE(QDir(folder.Path()).entryList(keptPattern).isEmpty());
        EXPECT_EQ(WorkerForm(), nullptr);
    }

    EXPECT_TRUE(RunSplash()); // answered Yes
    ASSERT_EQ(reports.questions.size(), 1u);
    const QStringList kept = QDir(folder.Path()).entryList(keptPattern);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(reports.questions[0].contains(QStringLiteral("keeping it as:\n\n") + folder.FilePath(kept[0])))
        << reports.questions[0].toStdString();
    EXPECT_EQ(FileBytes(folder.FilePath(kept[0])), damaged);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].title, QStringLiteral("Main Database Replaced"));
    EXPECT_TRUE(reports.reports[0].message.contains(folder.FilePath(kept[0])));
    EXPECT_TRUE(reports.reports[0].message.endsWith(QStringLiteral("No song of the saved queue could be read.")))
        << reports.reports[0].message.toStdString();
    EXPECT_EQ(reports.exits, 0);
    EXPECT_NE(WorkerForm(), nullptr);
    EXPECT_EQ(gstrActiveSkin, QStringLiteral("Classic"));
    EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("Classic"));
    const auto skinRows = GetRecordset(QStringLiteral("SELECT Count(*) FROM Skins WHERE SkinName = 'Classic'"), Db::Main);
    ASSERT_TRUE(skinRows && !skinRows->Eof());
    EXPECT_GE(skinRows->Field(0).toInt(), int(ClassicSkinRows().size())); // and what the start-up adds
}

// A damaged library database (cut short, or no database at all) is named
// with the way out, the Configurator, as an empty library is; no fatal
// report, and the file stays as it was for the Configurator to set aside.
TEST_F(StartupTest, ADamagedLibraryDatabaseOffersTheConfigurator)
{
    const struct {
        const char* what;
        std::function<void(const QString&)> damage;
    } cases[] = {
        {"cut to half", [](const QString& path) { CutToHalf(path); }},
        {"8 KB of random bytes", [](const QString& path) { WriteRandomBytes(path, 8192); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAllConnections();
        QFile::remove(gstrLibrariesDBPath);
        ASSERT_TRUE(EnsureDatabaseFile(gstrLibrariesDBPath));
        FixtureLibrary library(folder);
        ASSERT_TRUE(library.AddGenerated(300));
        c.damage(gstrLibrariesDBPath);
        const QByteArray damaged = FileBytes(gstrLibrariesDBPath);
        ReportCapture capture(kAnswerYes);
        launched.clear();
        EXPECT_FALSE(RunSplash());
        EXPECT_TRUE(capture.reports.empty()) << capture.reports[0].message.toStdString();
        EXPECT_EQ(capture.exits, 0);
        ASSERT_EQ(capture.questions.size(), 1u);
        EXPECT_TRUE(capture.questions[0].startsWith(QStringLiteral("The library database is damaged and cannot be read:\n\n")
                                                    + gstrLibrariesDBPath + QStringLiteral("\n\n")))
            << capture.questions[0].toStdString();
        EXPECT_TRUE(capture.questions[0].endsWith(QStringLiteral("Would you like to start Velmora Configurator now?")));
        EXPECT_EQ(launched, QStringList{CompanionProgram("velmora-configurator") + "|"});
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(FileBytes(gstrLibrariesDBPath), damaged);
        EXPECT_EQ(WorkerForm(), nullptr);
    }
}

// The saved queue of a damaged main database comes back at the set-aside,
// as far as it can still be read, with what each song was paid: the songs
// before and after a zeroed page of the Queue table, in their order.
TEST_F(StartupTest, TheReadableSavedQueueOfADamagedMainDatabaseComesBackWhenItIsSetAside)
{
    FixtureLibrary library(folder);
    const std::vector<FixtureSong> songs = GenerateSongs(300);
    ASSERT_TRUE(library.Add(songs));
    WriteSetting(QStringLiteral("SaveQueue"), QStringLiteral("True"));
    WriteSetting(QStringLiteral("MusicPath"), QStringLiteral("/nonexistent-music")); // the queue waits whole
    std::vector<QueueEntry> saved;
    for (int i = 0; i < 300; ++i) {
        QueueEntry entry;
        entry.FileName = songs[size_t(i)].FileName;
        entry.ArtistTitle = songs[size_t(i)].Artist + QStringLiteral(" - ") + songs[size_t(i)].Title;
        entry.Title = songs[size_t(i)].Title;
        entry.Credits = 1 + i % 3;
        saved.push_back(entry);
    }
    SetQueue(saved);
    ASSERT_TRUE(SaveQueueTable());
    ClearQueue();
    ASSERT_TRUE(ZeroTablePage(gstrMainDBPath, QStringLiteral("Queue")));

    EXPECT_TRUE(RunSplash()); // answered Yes
    ASSERT_EQ(reports.questions.size(), 1u);
    EXPECT_TRUE(reports.questions[0].contains(QStringLiteral("the songs of the saved queue that can still be read come back")))
        << reports.questions[0].toStdString();
    ASSERT_EQ(reports.reports.size(), 1u);
    const QString& said = reports.reports[0].message;
    ASSERT_NE(WorkerForm(), nullptr);
    const std::vector<QueueEntry>& back = QueueEntries();
    ASSERT_GT(back.size(), 150u);
    ASSERT_LT(back.size(), 300u) << "the songs of the zeroed page are lost";
    EXPECT_TRUE(said.endsWith(QStringLiteral("%1 songs of the saved queue could still be read and are back in the queue.")
                                  .arg(back.size())))
        << said.toStdString();
    // In their order, each with what it was paid.
    size_t next = 0;
    for (const QueueEntry& entry : back) {
        while (next < saved.size() && saved[next].FileName != entry.FileName)
            ++next;
        ASSERT_LT(next, saved.size()) << entry.FileName.toStdString() << " out of order";
        EXPECT_EQ(entry.Credits, saved[next].Credits);
    }
    EXPECT_EQ(back.front().FileName, saved.front().FileName);
    EXPECT_EQ(back.back().FileName, saved.back().FileName);
}

// A zeroed page of the current library passes the look at the file's header
// and its list of tables: the start looks at every page, and offers the
// Configurator as for any damaged library database, with no fatal report.
TEST_F(StartupTest, AZeroedPageOfTheLibraryIsFoundAtTheStartAndOffersTheConfigurator)
{
    FixtureLibrary library(folder);
    ASSERT_TRUE(library.AddGenerated(600));
    CloseAllConnections();
    ASSERT_TRUE(ZeroTablePage(gstrLibrariesDBPath, QStringLiteral("MusicLibrary1")));
    ASSERT_FALSE(IsDamagedDatabase(Db::Libraries, DamageCheck::Quick)) << "the quick look passes it";
    const QByteArray damaged = FileBytes(gstrLibrariesDBPath);
    EXPECT_FALSE(RunSplash());
    EXPECT_TRUE(reports.reports.empty()) << reports.reports[0].message.toStdString();
    EXPECT_EQ(reports.exits, 0);
    ASSERT_EQ(reports.questions.size(), 1u);
    EXPECT_TRUE(reports.questions[0].startsWith(QStringLiteral("The library database is damaged and cannot be read:\n\n")
                                                + gstrLibrariesDBPath))
        << reports.questions[0].toStdString();
    EXPECT_EQ(launched, QStringList{CompanionProgram("velmora-configurator") + "|"});
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(FileBytes(gstrLibrariesDBPath), damaged);
}

// A folder where a database should be, or another program's database under
// its name (or read through a log another file left beside it), is named
// with what stands there and the way out: the main database is offered to
// be set aside and made anew, the library database sends the operator to
// the Configurator. No "Music Library Error", no fatal end.
TEST_F(StartupTest, AFolderOrAnotherProgramsDatabaseInADatabasesPlaceIsNamedWithTheWayOut)
{
    FixtureLibrary library(folder);
    ASSERT_TRUE(library.AddGenerated(3));
    CloseAllConnections();
    const QString mainDb = gstrMainDBPath, librariesDb = gstrLibrariesDBPath;
    const QString mainSound = folder.FilePath(QStringLiteral("main.sound")),
                  librariesSound = folder.FilePath(QStringLiteral("libraries.sound"));
    ASSERT_TRUE(QFile::copy(mainDb, mainSound) && QFile::copy(librariesDb, librariesSound));
    const auto putBack = [&] {
        CloseAllConnections();
        for (const QString& path : {mainDb, librariesDb}) {
            QDir(path).removeRecursively();
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::remove(path + QLatin1String(suffix));
        }
        QFile::copy(mainSound, mainDb);
        QFile::copy(librariesSound, librariesDb);
    };
    const struct {
        const char* what;
        void (*make)(const QString&);
        const char* cause;
    } cases[] = {
        {"a folder", PutFolderInPlace, "A folder stands where %1 should be:\n\n"},
        {"another program's database", WriteOtherProgramsDatabase,
         "%1 holds none of Velmora's tables: it is another program's database:\n\n"},
        {"another file's log", PutOtherFilesLog, "%1 holds none of Velmora's tables: it is another program's "
                                                 "database, or the log beside it, %2-wal, was left there by another "
                                                 "file:\n\n"},
    };
    for (const auto& c : cases) {
        for (const Db db : {Db::Main, Db::Libraries}) {
            const QString path = DatabasePath(db);
            SCOPED_TRACE(std::string(c.what) + " at " + path.toStdString());
            putBack();
            c.make(path);
            const QString noun = db == Db::Main ? QStringLiteral("the main database") : QStringLiteral("the library database");
            const QString cause = QString::fromLatin1(c.cause)
                                      .arg(c.cause[0] == '%' ? noun.left(1).toUpper() + noun.mid(1) : noun,
                                           QFileInfo(path).fileName())
                                  + path;
            launched.clear();
            ReportCapture no(kAnswerNo);
            EXPECT_FALSE(RunSplash());
            ASSERT_EQ(no.questions.size(), 1u);
            EXPECT_TRUE(no.questions[0].startsWith(cause)) << no.questions[0].toStdString();
            EXPECT_TRUE(no.reports.empty()) << no.reports[0].message.toStdString();
            EXPECT_EQ(no.exits, 0);
            EXPECT_EQ(exitCode, 1);
            EXPECT_TRUE(launched.isEmpty());
            EXPECT_EQ(WorkerForm(), nullptr);
        }
    }

    // Yes: what stood in the main database's place is kept under a name that
    // says it was set aside, and the start goes on with a new one.
    putBack();
    WriteOtherProgramsDatabase(mainDb);
    const QByteArray other = FileBytes(mainDb);
    EXPECT_TRUE(RunSplash());
    const QStringList kept = QDir(folder.Path()).entryList({QStringLiteral("Velmora81-set-aside-*.mdb")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(FileBytes(folder.FilePath(kept[0])), other);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_TRUE(reports.reports[0].message.startsWith(QStringLiteral("What stood in the main database's place is kept as:\n\n")
                                                      + folder.FilePath(kept[0])))
        << reports.reports[0].message.toStdString();
    EXPECT_EQ(ExamineDatabaseFile(Db::Main, DamageCheck::Thorough), DatabaseFileState::InOrder);
}

TEST(StartupQuestions, TheQuestionsAboutDamagedDatabasesShowWhole)
{
    const QString folder = QStringLiteral("/srv/jukebox/the-bar-on-the-corner/Velmora/");
    EXPECT_TRUE(ShowsWhole(DamagedMainDatabaseQuestion(folder + QStringLiteral("Velmora81.mdb"),
                                                       folder + QStringLiteral("Velmora81-damaged-2026-01-05-143005.mdb")),
                           QStringLiteral("Database Damaged"), true, QStringLiteral("player-main-damaged-question")));
    EXPECT_TRUE(ShowsWhole(DamagedLibrariesQuestion(folder + QStringLiteral("VLMRLibraries81.mdb")),
                           QStringLiteral("Database Damaged"), true, QStringLiteral("player-library-damaged-question")));
    // A folder, or another program's database, in the file's place.
    for (const DatabaseFileState state : {DatabaseFileState::Folder, DatabaseFileState::Foreign}) {
        EXPECT_TRUE(ShowsWhole(DamagedMainDatabaseQuestion(folder + QStringLiteral("Velmora81.mdb"),
                                                           folder + QStringLiteral("Velmora81-set-aside-2026-01-05-143005.mdb"),
                                                           state),
                               UnusableFileTitle(state), true,
                               QStringLiteral("player-main-question-%1").arg(int(state))));
        EXPECT_TRUE(ShowsWhole(DamagedLibrariesQuestion(folder + QStringLiteral("VLMRLibraries81.mdb"), state),
                               UnusableFileTitle(state), true, QStringLiteral("player-library-question-%1").arg(int(state))));
    }
}

TEST_F(StartupTest, StartUpOrderOnABuiltLibrary)
{
    FixtureLibrary library(folder);
    const std::vector<FixtureSong> songs = GenerateSongs(20);
    ASSERT_TRUE(library.Add(songs));
    // The queue the last session saved.
    QueueEntry saved;
    saved.ArtistTitle = songs[3].Artist + QStringLiteral(" - ") + songs[3].Title;
    saved.FileName = songs[3].FileName;
    SetQueue({saved});
    ASSERT_TRUE(SaveQueueTable());
    ClearQueue();
    ASSERT_TRUE(ExecuteSQLCommand(
        QStringLiteral("INSERT INTO History (Artist, Title, FileName) VALUES ('A', 'B', '/c.mp3')"), Db::Libraries));
    for (const auto& [name, value] : std::vector<std::pair<QString, QString>>{{"WatchFolders", "True"},
                                                                              {"MusicPath", "/nonexistent-music"},
                                                                              {"EraseHistory", "True"},
                                                                              {"SaveQueue", "True"},
                                                                              {"CrossFade", "True"},
                                                                              {"AutoRandomOnStartup", "True"},
                                                                              {"AutoDJ", "True"},
                                                                              {"AutoDJMode", "1"},
                                                                              {"CreditMode", "True"},
                                                                              {"ScreenSaverMode", "False"},
                                                                              {"AlbumCoverViewOnStartup", "True"},
                                                                              {"AlbumCovers12", "False"}})
        WriteSetting(name, value);

    EXPECT_TRUE(RunSplash());
    frmVelmora* worker = WorkerForm();
    ASSERT_NE(worker, nullptr);
    EXPECT_FALSE(worker->isVisible());

    const QStringList texts = Folded(statusTexts);
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"Examining Music Path For Changes...", "Retrieving Saved Settings...",
                                            "Reading Saved Settings..."}));
    EXPECT_EQ(texts.last(), "Almost There...");

    // The main window is built with its screens and shown.
    frmMain* main = MainWindowIfExists();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isLoaded());
    EXPECT_TRUE(main->isVisible());
    // The saved queue is back and its head started at once, without a
    // crossfade: both players stopped before the load. Random mode, switched
    // on behind it, queues nothing until the queue runs dry or the next song
    // starts.
    ASSERT_EQ(QueueCount(), 1);
    EXPECT_EQ(QueueEntries()[0].FileName, saved.FileName);
    const QStringList sound = audio.Calls();
    const qsizetype load = sound.indexOf("LoadSoundFast(0," + saved.FileName + ")");
    ASSERT_GE(load, 2) << sound.join(' ').toStdString();
    EXPECT_EQ(sound.mid(load - 2, 4).join(' ').toStdString(),
              "StopSound(0) StopSound(1) " + sound[load].toStdString() + " PlaySound(0)");
    EXPECT_TRUE(gblnCrossFade); // restored after the queue
    EXPECT_TRUE(ThePlaybackController().Timer1.isActive());
    // Random mode on: its button says so.
    EXPECT_TRUE(gblnRandomMode);
    EXPECT_EQ(main->togRandom->property("Tag").toString().toStdString(), "ON");
    // The four-cover browser is the first screen; the home page is hidden.
    ASSERT_NE(Screen("frmAlbums3"), nullptr);
    EXPECT_TRUE(Screen("frmAlbums3")->isVisible());
    EXPECT_TRUE(Screen("frmHome")->isHidden());
    EXPECT_TRUE(main->lblCredits->isVisible());
    EXPECT_EQ(main->lblCredits->text(), "0");
    EXPECT_FALSE(gblnSettingUpMainWindow);
    EXPECT_EQ(gintArtistsPerPage, 13);

    // Lists, pool, history, start time and timers.
    EXPECT_TRUE(gblnSongsLoaded);
    EXPECT_EQ(List1.size(), 20u);
    EXPECT_EQ(lstAutoDJ.size(), 20u);
    // The history was erased before the restored song's play was written.
    const auto history = GetRecordset(QStringLiteral("SELECT FileName FROM History"), Db::Libraries);
    ASSERT_TRUE(history);
    ASSERT_EQ(history->Rows().size(), 1u);
    EXPECT_EQ(history->Field(0).toString(), saved.FileName);
    EXPECT_FALSE(gstrStartTime.isEmpty());
    EXPECT_TRUE(worker->tmrAutoDJ->isActive());
    EXPECT_TRUE(worker->tmrCredit->isActive());
    EXPECT_FALSE(worker->tmsScreensaver->isActive());
    EXPECT_EQ(worker->Ror3ez1, &audio);
    EXPECT_TRUE(sound.contains("InitDJSystem(2)"));
    EXPECT_EQ(audio.ScaleUnits(), 1);
    EXPECT_TRUE(reports.reports.empty());

    // Power Off with no song waiting behind the one playing asks nothing.
    ReportCapture yes(kAnswerYes);
    ShutDown();
    EXPECT_EQ(WorkerForm(), nullptr);
    EXPECT_TRUE(yes.questions.empty());
}

// With random mode switched on at start-up and no queue to restore, the
// start-up draws a song of the library and plays it.
TEST_F(StartupTest, RandomModeAtStartUpPlaysALibrarySong)
{
    FixtureLibrary library(folder);
    ASSERT_TRUE(library.AddGenerated(10));
    WriteSetting(QStringLiteral("AutoRandomOnStartup"), QStringLiteral("True"));
    EXPECT_TRUE(RunSplash());
    EXPECT_TRUE(gblnRandomMode);
    ASSERT_GE(QueueCount(), 1);
    EXPECT_TRUE(QueueEntries()[0].FileName.startsWith("/music/")) << QueueEntries()[0].FileName.toStdString();
    EXPECT_EQ(audio.CallsOf("LoadSoundFast"), QStringList{"LoadSoundFast(0," + QueueEntries()[0].FileName + ")"});
    EXPECT_EQ(audio.GetPlayerStatus(0), AudioControl::StatusPlaying);
}

TEST_F(StartupTest, ATerminationDuringTheLoadWaitsForTheLoadToReturn)
{
    FixtureLibrary library(folder);
    ASSERT_TRUE(library.AddGenerated(5));
    struct Reset {
        ~Reset() { ResetTerminationRequest(); }
    } reset;
    // The request comes from inside the load's own event pumping, as the
    // signal's notifier does.
    SetSplashStatusObserver([](const QString& text) {
        if (text == QStringLiteral("Retrieving Saved Settings..."))
            RequestTermination();
    });
    EXPECT_FALSE(RunSplash());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(TerminationRequested());
    EXPECT_EQ(WorkerForm(), nullptr);
    EXPECT_TRUE(GetRecordset(QStringLiteral("SELECT Count(*) FROM History"), Db::Libraries));

    // Before the load starts, the splash does not load the player at all.
    UnloadMainWindow();
    EXPECT_FALSE(RunSplash());
    EXPECT_EQ(MainWindowIfExists(), nullptr);
}

// A settings file that another program holds, that lost its table, that is
// damaged, or a folder that cannot be written: the player starts, at its
// usual pace (a held file once cost a start of 37 s), with one message that
// names the cause, and nothing ends it.
TEST_F(StartupTest, ASettingsFileHeldLostOrReadOnlyStillStartsThePlayerWithOneMessage)
{
    struct Case {
        const char* what;
        const char* title;
        std::function<void(OtherProgram&)> damage;
    };
    const Case cases[] = {
        {"held against writers", "In Use By Another Program", [](OtherProgram& other) { other.HoldAgainstWriters(); }},
        {"held against readers", "In Use By Another Program", [](OtherProgram& other) { other.HoldAgainstReaders(); }},
        {"a zero-byte file", "Settings Restored", [](OtherProgram&) { QFile(gstrSettingsDBPath).resize(0); }},
        {"16 KB of random bytes", "Settings Restored",
         [](OtherProgram&) { WriteRandomBytes(gstrSettingsDBPath, 16384); }},
        {"a read-only folder", "Folder Cannot Be Written", {}},
    };
    FixtureLibrary library(folder);
    ASSERT_TRUE(library.AddGenerated(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            const ScopedFileSystemFault fault(c.damage ? FileSystemFault::None : FileSystemFault::ReadOnly);
            OtherProgram other(gstrSettingsDBPath);
            if (c.damage)
                c.damage(other);
            ReportCapture capture;
            QElapsedTimer start;
            start.start();
            EXPECT_TRUE(RunSplash());
            EXPECT_LT(start.elapsed(), kStartBoundMs);
            EXPECT_EQ(capture.exits, 0);
            ASSERT_EQ(capture.reports.size(), 1u);
            EXPECT_EQ(capture.reports[0].title, QLatin1String(c.title));
            EXPECT_NE(MainWindowIfExists(), nullptr);
            other.LetGo();
            UnloadWorkerForm();
            UnloadMainWindow();
        }
        ForgetPendingSettings();
        ResetWriteFailures();
        ForgetHeldDatabases();
    }
}

TEST_F(StartupTest, ShutDownAsksWhileSongsWait)
{
    struct Case {
        int entries;
        QString question; // empty: no question
    };
    const std::vector<Case> cases = {
        {0, {}},
        {1, {}},
        {2, "There is still 1 unplayed song in the queue.\n\nAre you sure you want to turn Velmora off?"},
        {5, "There are still 4 unplayed songs in the queue.\n\nAre you sure you want to turn Velmora off?"},
    };
    for (const Case& c : cases) {
        for (int answer : {kAnswerNo, kAnswerYes}) {
            ReportCapture capture(answer);
            new frmVelmora();
            SetQueue(std::vector<QueueEntry>(size_t(c.entries)));
            ShutDown();
            if (c.question.isEmpty()) {
                EXPECT_TRUE(capture.questions.empty());
                EXPECT_EQ(WorkerForm(), nullptr);
                continue;
            }
            ASSERT_EQ(capture.questions.size(), 1u);
            EXPECT_EQ(capture.questions[0], c.question);
            EXPECT_EQ(WorkerForm() == nullptr, answer == kAnswerYes) << c.entries;
            if (WorkerForm())
                delete WorkerForm();
        }
    }
}

TEST(StartupRules, FullScreenRuleFirstScreenAndTexts)
{
    EXPECT_TRUE(MustStartWindowed(1024, 1024));  // 1280 x 1024
    EXPECT_FALSE(MustStartWindowed(1024, 768));  // 1024 x 768 keeps the setting
    EXPECT_FALSE(MustStartWindowed(800, 1024));
    EXPECT_FALSE(MustStartWindowed(640, 900));

    EXPECT_EQ(StartupFirstScreen(true, true, false, 768), ScreenId::Albums);
    EXPECT_EQ(StartupFirstScreen(true, false, true, 1024), ScreenId::Albums3);
    EXPECT_EQ(StartupFirstScreen(false, true, true, 768), ScreenId::Home);
    EXPECT_EQ(StartupFirstScreen(false, true, true, 1024), ScreenId::None);
    EXPECT_EQ(StartupFirstScreen(false, true, false, 768), ScreenId::None);

    EXPECT_EQ(SplashVersionText(8, 1, 0), "8.1");
    EXPECT_EQ(SplashVersionText(8, 1, 9), "8.1.9");
    EXPECT_EQ(StartTimeText(QDateTime(QDate(2026, 12, 7), QTime(15, 4, 5))), "December 7, 2026 @ 3:04:05 pm");
    EXPECT_EQ(StartTimeText(QDateTime(QDate(2026, 1, 17), QTime(0, 0, 9))), "January 17, 2026 @ 12:00:09 am");
}

TEST_F(StartupTest, SplashPicture)
{
    GenerateClassicSkinArt(folder.Path());
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("Classic"));
    frmSplash splash;
    splash.Form_Load();
    splash.Timer1->stop();
    EXPECT_FALSE(splash.IsExpanded());
    EXPECT_EQ(splash.lblVersion->text(), "Version 8.1");
    EXPECT_EQ(splash.lblVersion2->text(), splash.lblVersion->text());
    EXPECT_FALSE(splash.imgBG->pixmap().isNull());
    EXPECT_FALSE(splash.imgLogo->pixmap().isNull());
    const int collapsed = splash.height();
    splash.Expand();
    splash.lblInitializing->show();
    ShowSplashStatus(QStringLiteral("Please Wait... Setting Up Button #12 of 267..."));
    EXPECT_GT(splash.height(), collapsed);
    EXPECT_EQ(splash.lblInitializing->text(), "Please Wait... Setting Up Button #12 of 267...");

    QImage canvas(1024, 768, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawPixmap((1024 - splash.width()) / 2, (768 - splash.height()) / 2, splash.grab());
    painter.end();
    EXPECT_TRUE(canvas.save(QDir(OutputFolder(QStringLiteral("player"))).filePath(QStringLiteral("frmSplash.png"))));
}

// Going home closes pop-ups but keeps the main window's canvas: the canvas
// sits in the window's scaling scene, where Qt counts it as a top-level.
TEST(HomeScreen, GoingHomeHidesPopUpsButNotTheSceneCanvas)
{
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    auto* canvas = new QWidget;
    canvas->resize(200, 100);
    scene.addWidget(canvas);
    view.show();
    QWidget popUp;
    popUp.show();
    ASSERT_TRUE(canvas->isWindow());

    HideWindowsButHome();
    EXPECT_TRUE(canvas->isVisible());
    EXPECT_FALSE(popUp.isVisible());
}
