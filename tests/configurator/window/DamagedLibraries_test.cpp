// The Configurator's start meets a damaged library database: it asks, and
// on Yes keeps the damaged file under a name that says so and makes a new
// one to build in; on No nothing changes, and a build asks again.
#include "common/DamagedDatabase.h"
#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/SettingsStore.h"
#include "common/WriteFailures.h"
#include "configurator/window/DamagedLibraries.h"
#include "configurator/window/frmStartUp.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/DialogFit.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testsupport;

TEST(DamagedLibraries, TheConfiguratorSetsADamagedLibraryDatabaseAsideOnAYes)
{
    TempProgramFolder folder(VelmoraProgram::Configurator);
    ASSERT_TRUE(folder.IsValid());
    WriteSetting(QStringLiteral("CurrentMusicLibrary"), QStringLiteral("Rock"));
    CutToHalf(gstrLibrariesDBPath);
    const QByteArray damaged = FileBytes(gstrLibrariesDBPath);
    const QStringList keptPattern{QStringLiteral("VLMRLibraries81-damaged-*.mdb")};
    {
        ReportCapture no(kAnswerNo);
        EXPECT_FALSE(OfferToReplaceDamagedLibraries());
        ASSERT_EQ(no.questions.size(), 1u);
        EXPECT_TRUE(no.questions[0].startsWith(QStringLiteral("The library database is damaged and cannot be read:\n\n")
                                               + gstrLibrariesDBPath))
            << no.questions[0].toStdString();
        EXPECT_EQ(FileBytes(gstrLibrariesDBPath), damaged);
        EXPECT_TRUE(QDir(folder.Path()).entryList(keptPattern).isEmpty());
    }

    ReportCapture yes(kAnswerYes);
    EXPECT_TRUE(OfferToReplaceDamagedLibraries());
    ASSERT_EQ(yes.questions.size(), 1u);
    const QStringList kept = QDir(folder.Path()).entryList(keptPattern);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(yes.questions[0].contains(QStringLiteral("keeping it as:\n\n") + folder.FilePath(kept[0])))
        << yes.questions[0].toStdString();
    EXPECT_EQ(FileBytes(folder.FilePath(kept[0])), damaged);
    EXPECT_TRUE(yes.reports.empty());

    // The new file holds the first library, empty, and it is the current one.
    EXPECT_FALSE(IsDamagedDatabase(Db::Libraries, DamageCheck::Thorough));
    EXPECT_EQ(ListLibraryTables(), QStringList{QStringLiteral("MusicLibrary1")});
    const auto count = GetRecordset(QStringLiteral("SELECT Count(*) FROM MusicLibrary1"), Db::Libraries);
    ASSERT_TRUE(count && !count->Eof());
    EXPECT_EQ(count->Field(0).toInt(), 0);
    EXPECT_EQ(ReadSetting(QStringLiteral("CurrentMusicLibrary")), QStringLiteral("MusicLibrary1"));
    EXPECT_EQ(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));

    // A sound file is not asked about.
    EXPECT_FALSE(OfferToReplaceDamagedLibraries());
    EXPECT_EQ(yes.questions.size(), 1u);
}

// A folder, or another program's database, where the library database
// should be is offered to be set aside the same way, named for what it is.
TEST(DamagedLibraries, AFolderOrAnotherProgramsDatabaseInItsPlaceIsOfferedToBeSetAside)
{
    const struct {
        const char* what;
        void (*make)(const QString&);
        const char* opening;
    } cases[] = {
        {"a folder", PutFolderInPlace, "A folder stands where the library database should be:\n\n"},
        {"another program's database", WriteOtherProgramsDatabase,
         "The library database holds none of Velmora's tables: it is another program's database:\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder(VelmoraProgram::Configurator);
        ASSERT_TRUE(folder.IsValid());
        c.make(gstrLibrariesDBPath);
        ReportCapture yes(kAnswerYes);
        EXPECT_TRUE(OfferToReplaceDamagedLibraries());
        ASSERT_EQ(yes.questions.size(), 1u);
        EXPECT_TRUE(yes.questions[0].startsWith(QLatin1String(c.opening) + gstrLibrariesDBPath))
            << yes.questions[0].toStdString();
        EXPECT_EQ(QDir(folder.Path()).entryList({QStringLiteral("VLMRLibraries81-set-aside-*.mdb")},
                                                QDir::Files | QDir::Dirs)
                      .size(),
                  1);
        EXPECT_EQ(ListLibraryTables(), QStringList{QStringLiteral("MusicLibrary1")});
        EXPECT_TRUE(yes.reports.empty());
    }
}

TEST(DamagedLibraries, TheQuestionShowsWhole)
{
    const QString folder = QStringLiteral("/srv/jukebox/the-bar-on-the-corner/Velmora/");
    for (const DatabaseFileState state : {DatabaseFileState::Damaged, DatabaseFileState::Folder, DatabaseFileState::Foreign})
        EXPECT_TRUE(ShowsWhole(ReplaceDamagedLibrariesQuestion(folder + QStringLiteral("VLMRLibraries81.mdb"),
                                                               folder + QStringLiteral("VLMRLibraries81-damaged-2026-01-05-143005.mdb"),
                                                               state),
                               UnusableFileTitle(state), true,
                               QStringLiteral("configurator-library-question-%1").arg(int(state))));
}

// After a No at the start, Build said "An unexpected problem occurred while
// trying to access the Music Library" with a report for technical support
// ("no such table: MusicLibrary1"). It names the damaged file and offers
// to set it aside again: a No builds nothing and keeps the file, a Yes
// sets it aside and builds into the new one.
TEST(DamagedLibraries, BuildOnADamagedLibraryDatabaseOffersToSetItAsideAgain)
{
    TempProgramFolder folder(VelmoraProgram::Configurator);
    ASSERT_TRUE(folder.IsValid());
    QTemporaryDir music;
    ASSERT_TRUE(music.isValid());
    WriteSetting(QStringLiteral("MusicPath"), music.path());
    CutToHalf(gstrLibrariesDBPath);
    const QByteArray damaged = FileBytes(gstrLibrariesDBPath);
    const QStringList keptPattern{QStringLiteral("VLMRLibraries81-damaged-*.mdb")};
    ReportCapture opening; // what the window says of the file as it opens
    frmStartUp window;
    window.SetLauncher([](const QString&) { return true; });
    {
        ReportCapture no(kAnswerNo);
        window.cmdDatabase_Click();
        ASSERT_EQ(no.questions.size(), 1u);
        EXPECT_TRUE(no.questions[0].startsWith(QStringLiteral("The library database is damaged and cannot be read:\n\n")
                                               + gstrLibrariesDBPath))
            << no.questions[0].toStdString();
        EXPECT_TRUE(no.reports.empty()) << no.reports[0].message.toStdString();
        EXPECT_EQ(FileBytes(gstrLibrariesDBPath), damaged);
        EXPECT_TRUE(QDir(folder.Path()).entryList(keptPattern).isEmpty());
    }
    ReportCapture yes(kAnswerYes);
    window.cmdDatabase_Click();
    EXPECT_EQ(yes.questions.size(), 1u);
    EXPECT_TRUE(yes.reports.empty()) << yes.reports[0].message.toStdString();
    const QStringList kept = QDir(folder.Path()).entryList(keptPattern);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(FileBytes(folder.FilePath(kept[0])), damaged);
    EXPECT_EQ(window.cboMusicLibrary->currentText(), QStringLiteral("MusicLibrary1"));
    EXPECT_EQ(window.lblDownloadStatus->text(), QStringLiteral("Music Library Build/Update Complete"));
}
