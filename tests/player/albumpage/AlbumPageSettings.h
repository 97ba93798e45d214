#pragma once
// The plain set-up the album page's tests start from. Their songs come
// from the one fixture library (tests/support/FixtureLibrary.h), whose
// default song is "Song" by "Band" on "Album".
#include "common/Database.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

// Songs are written as designated initializers naming only what a test needs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace albumtest {

// Sets the settings the album page reads to a plain set-up until `options`
// ends.
inline void PlainSettings(testsupport::ScopedOptions& options)
{
    options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
    options.Set(gblnUseAllCaps, false);
    options.Set(gblnShowSongDurations, false);
    options.Set(gblnShowRatingsOnTitleButtons, false);
    options.Set(gblnListByTrack, false);
    options.Set(gblnReverseNames, false);
    options.Set(gblnOneClickPlay, false);
    options.Set(gblnCreditMode, false);
    options.Set(gblnShowComments, true);
    options.Set(gblnShowPlayNOWButton, true);
    options.Set(gblnShowAddToTopButton, true);
    options.Set(gblnShowToolTips, false);
    options.Set(gblnShowMenus, false);
    options.Set(gblnAutoShuffle, false);
    options.Set(gblnReturnAfterPlay, false);
    options.Set(gblnAllowRepeats, false);
    options.Set(gblnCrossFade, false);
    options.Set(gblnShowAlbumCoverFrames, false);
}

// A test over its own program folder and fixture library (its Music
// folder made), with the plain settings while it runs. A fixture
// that adds its own set-up calls SetUp() first and stops when it failed.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        options.Reset();
        PlainSettings(options);
        ASSERT_TRUE(library.IsValid()) << folder.Error().toStdString();
        QDir().mkpath(library.MusicFile(QString()));
    }

    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    testsupport::FixtureLibrary library{folder};
};

} // namespace albumtest
