#pragma once
// A private program folder with the Classic skin laid out and seeded, the
// settings applied and every screen element shown, for the main window's
// tests.
#include "common/PlayerSettings.h"
#include "common/SettingsCatalogue.h"
#include "player/shell/ShellState.h"
#include "skins/ClassicSkinArt.h"
#include "skins/SkinTable.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace shelltest {

inline void ShowEveryElement()
{
    for (bool* flag : {&gblnShowArtistsButton, &gblnShowAlbumsByArtistButton, &gblnShowGenresButton,
                       &gblnShowSearchButton, &gblnShowQueueButton, &gblnShowEQButton, &gblnShowHistoryButton,
                       &gblnShowOptionsButton, &gblnShowRandomButton, &gblnShowTop20Button, &gblnShowNewButton,
                       &gblnShowMinimizeButton, &gblnShowCloseButton, &gblnShowQueueIndicator,
                       &gblnShowProgressBar})
        *flag = true;
}

// The Classic skin in the folder, active, with the settings applied.
inline void UseClassicSkin(const testsupport::TempProgramFolder& folder)
{
    GenerateClassicSkinArt(folder.Path());
    SeedClassicSkinRows();
    ApplySavedSettings();
    gstrActiveSkin = QString::fromLatin1(kClassicSkinName);
    InvalidateSkinTable();
}

inline void ResetNavigationState()
{
    lstScreens.clear();
    gfrmCurrentScreen.clear();
    gblnGoingBack = false;
    gblnSettingUpMainWindow = false;
    gintNewTracksMode = 0;
}

inline void SavePng(const QImage& image, const QString& name)
{
    const QByteArray root = qgetenv("VELMORA_TEST_OUTPUT");
    const QString folder = QDir(root.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(root)).filePath("player");
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(QDir(folder).filePath(name)));
}

} // namespace shelltest
