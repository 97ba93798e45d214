// The options test scope puts every option and skin value back, also when
// an assertion leaves the test early, and refuses a variable it would not
// put back.
#include "tests/support/ScopedOptions.h"
#include "common/SettingsCatalogue.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using testsupport::ScopedOptions;

namespace {

// Overrides one value of each saved struct, then fails fatally, leaving
// before anything could restore by hand.
void OverrideAndFail()
{
    // FAIL returns from the function, and only the destructor of this object runs after that, so
    // it alone can restore the values.
    ScopedOptions options;
    options.Set(gblnCrossFade, !gblnCrossFade);
    options.Set(gstrActiveSkin, QStringLiteral("Neon"));
    options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary9"));
    options.Set(gstrMainDBPath, QStringLiteral("/nowhere/Velmora81.mdb"));
    options.Set(gintCoversPerPage, 4);
    options.Set(gstrTextFont, QStringLiteral("Courier"));
    FAIL() << "leaves the scope early";
}

bool gblnNotAnOption = false;

void SetOutsideTheOptions()
{
    ScopedOptions options;
    options.Set(gblnNotAnOption, true);
}

} // namespace

TEST(ScopedOptions, AFailedAssertionLeavesNoOverrideBehind)
{
    // These are copies by value, so the overrides made later through the globals do not reach
    // them.
    const PlayerSettings settings = gPlayerSettings;
    const ProgramValues program = gProgramValues;
    const DatabasePaths paths = gDatabasePaths;
    const SkinValues skin = gSkinValues;

    // Catches the expected failure so that it does not count against this test; it passes only if
    // a fatal failure with this text occurs.
    EXPECT_FATAL_FAILURE(OverrideAndFail(), "leaves the scope early");

    EXPECT_EQ(gblnCrossFade, settings.gblnCrossFade);
    EXPECT_EQ(gstrActiveSkin, settings.gstrActiveSkin);
    EXPECT_EQ(gstrCurrentMusicLibrary, program.gstrCurrentMusicLibrary);
    EXPECT_EQ(gstrMainDBPath, paths.gstrMainDBPath);
    EXPECT_EQ(gintCoversPerPage, skin.gintCoversPerPage);
    EXPECT_EQ(gstrCmdArtistsTextFont, skin.gstrCmdArtistsTextFont);
}

TEST(ScopedOptions, PutsBackWhatTheCodeUnderTestChangedAndWhatAResetCleared)
{
    const QString library = gstrCurrentMusicLibrary;
    const int credits = gintCreditsPerSong;
    {
        ScopedOptions options;
        options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary3"));
        options.Set(gintShadowMode, 4);
        // Reset gives start-up values within the scope, but leaving it must still bring back the
        // values from before the scope.
        options.Reset();
        EXPECT_EQ(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
        EXPECT_EQ(gintShadowMode, 1);
        // This changes the variable without going through Set, so restoring only what Set was
        // given would leave 7 behind.
        ASSERT_TRUE(ApplySetting(*FindCatalogueEntry(QStringLiteral("CreditsPerSong")), QStringLiteral("7")));
        EXPECT_EQ(gintCreditsPerSong, 7);
        options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary5"));
    }
    EXPECT_EQ(gstrCurrentMusicLibrary, library);
    EXPECT_EQ(gintCreditsPerSong, credits);
}

TEST(ScopedOptions, RefusesAVariableItWouldNotPutBack)
{
    // The refusal is reported as a non-fatal failure and the variable is not written, as the next
    // line confirms.
    EXPECT_NONFATAL_FAILURE(SetOutsideTheOptions(), "not an option or skin value");
    EXPECT_FALSE(gblnNotAnOption);
}
