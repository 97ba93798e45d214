#pragma once
// A private program folder with the Classic skin laid out and seeded, the
// settings applied and every screen element shown, for the main window's
// tests; MainWindowFixture puts it all in place for one test.
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/SettingsCatalogue.h"
#include "player/shell/ShellState.h"
#include "player/shell/frmMain.h"
#include "skins/ClassicSkinArt.h"
#include "skins/SkinTable.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace shelltest {

inline void ShowEveryElement(testsupport::ScopedOptions& options)
{
    for (bool* flag : {&gblnShowArtistsButton, &gblnShowAlbumsByArtistButton, &gblnShowGenresButton,
                       &gblnShowSearchButton, &gblnShowQueueButton, &gblnShowEQButton, &gblnShowHistoryButton,
                       &gblnShowOptionsButton, &gblnShowRandomButton, &gblnShowTop20Button, &gblnShowNewButton,
                       &gblnShowMinimizeButton, &gblnShowCloseButton, &gblnShowQueueIndicator,
                       &gblnShowProgressBar})
        options.Set(*flag, true);
}

// The Classic skin's pictures, generated once for every test process that
// needs them (drawing them takes seconds): made in a temporary folder and
// renamed into place, so parallel processes never see half a folder.
inline QString ClassicSkinArtCache()
{
    const QString root = testsupport::OutputFolder(QStringLiteral("shell-skin-cache"));
    QDir().mkpath(root);
    const QString done = QDir(root).filePath(QStringLiteral("program"));
    if (QFileInfo::exists(QDir(done).filePath(QStringLiteral("Skins/Classic"))))
        return done;
    QTemporaryDir scratch(QDir(root).filePath(QStringLiteral("making-XXXXXX")));
    scratch.setAutoRemove(false);
    GenerateClassicSkinArt(scratch.path());
    if (!QDir().rename(scratch.path(), done))
        QDir(scratch.path()).removeRecursively(); // another process won
    return done;
}

inline void CopyClassicSkinArt(const QString& programFolder)
{
    const QString source = QDir(ClassicSkinArtCache()).filePath(QStringLiteral("Skins/Classic"));
    const QString target = QDir(programFolder).filePath(QStringLiteral("Skins/Classic"));
    QDir().mkpath(target);
    QDirIterator files(source, QDir::Files);
    while (files.hasNext()) {
        files.next();
        QFile::copy(files.filePath(), QDir(target).filePath(files.fileName()));
    }
}

// The Classic skin in the folder, active, with the settings applied; the
// options go back when `options` ends.
inline void UseClassicSkin(const testsupport::TempProgramFolder& folder, testsupport::ScopedOptions& options)
{
    CopyClassicSkinArt(folder.Path());
    SeedClassicSkinRows();
    ApplySavedSettings();
    options.Set(gstrActiveSkin, QString::fromLatin1(kClassicSkinName));
    InvalidateSkinTable();
}

inline void ResetNavigationState()
{
    ResetShellState();
}

// A test on the real main window: its own program folder on the Classic
// skin, every element shown, the navigation reset and an empty fixture
// library as the current one; the window is unloaded after the test and
// the options go back. A
// fixture that adds its own set-up calls SetUp() first and stops when it
// failed (HasFatalFailure()).
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        options.Reset();
        UseClassicSkin(folder, options);
        ShowEveryElement(options);
        ResetNavigationState();
        options.Set(gstrCurrentMusicLibrary, library.Table());
    }
    void TearDown() override { UnloadMainWindow(); }

    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    testsupport::FixtureLibrary library{folder};
};

inline void SavePng(const QImage& image, const QString& name)
{
    const QByteArray root = qgetenv("VELMORA_TEST_OUTPUT");
    const QString folder = QDir(root.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(root)).filePath("player");
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(QDir(folder).filePath(name)));
}

} // namespace shelltest
