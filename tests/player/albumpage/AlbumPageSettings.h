#pragma once
// The plain set-up the album page's tests start from. Their songs come
// from the one fixture library (tests/support/FixtureLibrary.h), whose
// default song is "Song" by "Band" on "Album".
#include "common/Database.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

// Songs are written as designated initializers naming only what a test needs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace albumtest {

// Resets the settings the album page reads to a plain set-up.
inline void PlainSettings()
{
    gstrCurrentMusicLibrary = QStringLiteral("MusicLibrary1");
    gblnUseAllCaps = false;
    gblnShowSongDurations = false;
    gblnShowRatingsOnTitleButtons = false;
    gblnListByTrack = false;
    gblnReverseNames = false;
    gblnOneClickPlay = false;
    gblnCreditMode = false;
    gblnShowComments = true;
    gblnShowPlayNOWButton = true;
    gblnShowAddToTopButton = true;
    gblnShowToolTips = false;
    gblnShowMenus = false;
    gblnAutoShuffle = false;
    gblnReturnAfterPlay = false;
    gblnAllowRepeats = false;
    gblnCrossFade = false;
    gblnShowAlbumCoverFrames = false;
}

// A test over its own program folder and fixture library (its Music
// folder made), with the plain settings before and after it. A fixture
// that adds its own set-up calls SetUp() first and stops when it failed.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlainSettings();
        ASSERT_TRUE(library.IsValid()) << folder.Error().toStdString();
        QDir().mkpath(library.MusicFile(QString()));
    }
    void TearDown() override { PlainSettings(); }

    testsupport::TempProgramFolder folder;
    testsupport::FixtureLibrary library{folder};
};

} // namespace albumtest
