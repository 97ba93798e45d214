/*
 * Resets the shared program values, registers a host widget and builds the options menu in it, so
 * that a test can start from a known state. Open clicks one of the menu's tiles and returns the
 * resulting page as its own type, while RecordingServices counts or lists the calls it receives.
 * TearDown drops the global references while the host still exists.
 */
#pragma once
// What the option-page tests share: a recording stand-in for the program's
// background services, the options menu built in a screen host over a
// private program folder, and the review picture of a page.
#include "platform/Twips.h"
#include "common/PlayerSettings.h"
#include "player/options/OptionsState.h"
#include "player/options/frmOptionsNew.h"
#include "player/shell/Navigation.h"
#include "player/shell/ProgramServices.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "skins/SkinGlobals.h"
#include "tests/support/ReadableText.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

struct RecordingServices : ProgramServices {
    int refreshes = 0, checks = 0, frames = 0, autoDJ = 0;
    // Arguments are kept in call order, so on followed by off reads {true, false}.
    std::vector<bool> creditTimer, screenSaverTimer;
    void RefreshLibraryScreens() override { ++refreshes; }
    void CheckForNewVersion() override { ++checks; }
    void DisplayWindowFrame() override { ++frames; }
    void LoadAutoDJSongs() override { ++autoDJ; }
    void SetCreditTimerEnabled(bool on) override { creditTimer.push_back(on); }
    void SetScreenSaverTimerEnabled(bool on) override { screenSaverTimer.push_back(on); }
    QStringList GenreList() const override { return {QStringLiteral("Rock"), QStringLiteral("1980's")}; }
    QStringList ArtistList() const override { return {QStringLiteral("ABBA")}; }
};

// The page as it stands in the screen host, at 1024 x 768; every caption
// on it reads whole.
inline void SaveOptionPicture(QWidget& form, const QString& name)
{
    EXPECT_EQ(CutCaptions(form), QStringList()) << name.toStdString();
    SaveScreenPicture(form, name);
}

class OptionPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test body, but TearDown still runs.
        ASSERT_TRUE(folder.IsValid());
        ResetOptionsState();
        options.Reset();
        // Must follow Reset, which would undo both values.
        options.Set(gstrActiveSkin, QStringLiteral("Classic"));
        options.Set(gblnAnimateScreens, false);
        host.resize(TwipsToPixels(kScreenHostWidthTwips), TwipsToPixels(kScreenHostHeightTwips));
        SetScreenHost(&host);
        host.show();
        menu = static_cast<frmOptionsNew*>(BuildScreen(QStringLiteral("frmOptionsNew"), &host));
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override
    {
        SetSlideObserver({});
        ForgetBuiltScreens();
        // The host is a member and outlives TearDown, so the global pointer is cleared before it
        // can dangle.
        SetScreenHost(nullptr);
    }
    template <class Page>
    Page* Open(int tile)
    {
        // A page of another type casts to null; EXPECT reports that but still returns, so the
        // caller can receive null.
        auto* page = qobject_cast<Page*>(menu->cmdOptions_Click(tile));
        EXPECT_NE(page, nullptr);
        return page;
    }
    // Declared first and so destroyed last: the saved values return after the host, services and
    // folder are gone.
    ScopedOptions options;
    TempProgramFolder folder;
    RecordingServices services;
    // Holds the address of `services`, so it must stay declared below it.
    ScopedScreenInterface<ProgramServices> servicesScope{&services};
    QWidget host;
    frmOptionsNew* menu = nullptr;
};

} // namespace testsupport
