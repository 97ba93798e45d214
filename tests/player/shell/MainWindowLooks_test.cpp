// The main window's look menus through the real window: a right press on a
// navigation, top-bar or now-playing button opens the button look menu with
// the button's caption key; edited captions live with the skin and come
// back when the window is skinned again.
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/SqlText.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/frmMain.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinScreens.h"
#include "tests/player/shell/ShellTestSupport.h"
#include "tests/support/LookMenuScope.h"

#include <QMenu>

namespace {

using testsupport::RightPress;
using testsupport::StoredLook;

class MainWindowLooksTest : public shelltest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        options.Set(gblnAnimateTop20Button, false);
        options.Set(gblnAnimateNowPlayingButton, false);
        window = &LoadMainWindow();
        options.Set(gblnShowMenus, true);
    }
    static QString Caption(QAbstractButton* button) { return StripControlChars(abmGetCaption(button)); }

    testsupport::LookMenuScope menus;
    frmMain* window = nullptr;
};

TEST_F(MainWindowLooksTest, CaptionsEditedOnEachKindOfButtonAreKeptWithTheSkin)
{
    struct Case {
        SkinnedButton* button;
        const char* key;
    };
    const Case cases[] = {{window->cmdNav[2], "cmdNav2Caption"},
                          {window->cmdLyrics, "cmdLyricsCaption"},
                          {window->cmdNowPlaying, "cmdNowPlayingCaption"}};
    menus.choose = QStringLiteral("mnuEditButtonText");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        menus.captionAnswer = QStringLiteral("NEW ") + QString::fromLatin1(c.key).left(8).toUpper();
        RightPress(c.button);
        EXPECT_EQ(menus.lastMenu->objectName(), QStringLiteral("mnuButtonLabels"));
        EXPECT_EQ(menus.shown.value(0), QStringLiteral("Edit Button Text"));
        EXPECT_EQ(StoredLook(QLatin1String(c.key)), *menus.captionAnswer);
        EXPECT_TRUE(ReadSetting(QLatin1String(c.key)).isEmpty()) << "not in Settings";
    }
    // Another look on screen; the re-skin reads the stored captions back.
    for (const Case& c : cases)
        abmSetCaption(c.button, QStringLiteral("X"));
    ApplySkinToAllScreens(true);
    EXPECT_EQ(Caption(window->cmdNav[2]), QStringLiteral("NEW CMDNAV2C"));
    EXPECT_EQ(Caption(window->cmdLyrics), QStringLiteral("NEW CMDLYRIC"));
    EXPECT_EQ(Caption(window->cmdNowPlaying), QStringLiteral("NEW CMDNOWPL"));
}

// A right press on the time label runs its menu to its end: the colour
// chosen shows at once and is kept with the skin; a switch is stored.
TEST_F(MainWindowLooksTest, TheTimeLabelMenuRunsThroughThePrompts)
{
    options.Set(gblnShowTimeRemaining, false);
    menus.colour = QColor(255, 0, 0);
    menus.Choose(QStringLiteral("mnuElapsedColor"), window->lblProgress);
    EXPECT_EQ(menus.lastMenu, window->mnuMainColors);
    EXPECT_EQ(StoredLook(QStringLiteral("ElapsedTimeTextColor")), QStringLiteral("255"));
    EXPECT_EQ(window->lblProgress->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    options.Set(gblnTimeToggleDisable, false);
    menus.Choose(QStringLiteral("mnuTimeToggleDisable"), window->lblProgress);
    EXPECT_TRUE(gblnTimeToggleDisable);
    EXPECT_EQ(ReadSetting(QStringLiteral("TimeToggleDisable")), QStringLiteral("True"));
}

TEST_F(MainWindowLooksTest, PictureButtonsShowTheShortMenuAndShowMenusOffOpensNone)
{
    RightPress(window->cmdRestart);
    EXPECT_EQ(menus.shown.value(0), QStringLiteral("Change Border Width"));
    RightPress(window->cmdBack);
    EXPECT_EQ(menus.shown.value(0), QStringLiteral("Change Border Width"));

    menus.choose = QStringLiteral("mnuStyle7");
    RightPress(window->cmdNext);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdNextStyle")), QStringLiteral("11"));

    options.Set(gblnShowMenus, false);
    const int opened = menus.menusOpened;
    for (QWidget* button : {static_cast<QWidget*>(window->cmdNav[1]), static_cast<QWidget*>(window->cmdTop20),
                            static_cast<QWidget*>(window->cmdNowPlaying), static_cast<QWidget*>(window->cmdMute)})
        RightPress(button);
    EXPECT_EQ(menus.menusOpened, opened);
}

} // namespace
