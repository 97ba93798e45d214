/*
 * Prepares the options menu: the general settings are read into their globals, then the
 * background, the tiles and the lower buttons are skinned. The order counts, because the active
 * skin is itself one of those settings and the looks are read from it. SkinOptionsMenu does the
 * second half alone.
 */
#include "player/options/OptionsMenuSetup.h"

#include "common/ContactSettings.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsStore.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "player/options/OptionPage.h"
#include "player/options/frmOptionsNew.h"
#include "skins/SkinButton.h"
#include "skins/SkinPaths.h"

#include <QDir>
#include <QPixmap>

#include <variant>

namespace {

struct GeneralOption {
    const char* name;
    std::variant<bool*, int*, QString*> variable;
};

// The type of each pointer picks the conversion in LoadGeneralOptions, so adding a setting takes
// only a row here with its stored name and a global of the right type.
const GeneralOption kGeneralOptions[] = {
    {"ActiveSkin", &gstrActiveSkin},
    {"NowPlayingScreen", &gblnNowPlayingScreen},
    {"NowPlayingSeconds", &gintNowPlayingSeconds},
    {"ShowQueue", &gblnShowQueue},
    {"ShowToolTips", &gblnShowToolTips},
    {"UseAllCaps", &gblnUseAllCaps},
    {"ListByTrack", &gblnListByTrack},
    {"AlbumCovers12", &gblnAlbumCovers12},
    {"OneClickPlay", &gblnOneClickPlay},
    {"ReturnAfterPlay", &gblnReturnAfterPlay},
    {"AutoShuffle", &gblnAutoShuffle},
    {"FullScreen", &gblnFullScreen},
    {"MouseOverSound", &gblnMouseOverSound},
    {"MouseClickSound", &gblnMouseClickSound},
    {"AllowRepeats", &gblnAllowRepeats},
    {"CrossFade", &gblnCrossFade},
    {"CrossFadeSeconds", &gintCrossFadeSeconds},
    {"DisplayNew", &gblnDisplayNew},
    {"DisplayNewDays", &gintDisplayNewDays},
    {"AutoCheckNewVersion", &gblnAutoCheckNewVersion},
    {"SaveQueue", &gblnSaveQueue},
    {"PopupConfirmation", &gblnPopupConfirmation},
    {"TimeToggleDisable", &gblnTimeToggleDisable},
    {"ShowUpNext", &gblnShowUpNext},
};

ButtonSkinValues MenuLook(const QString& caption, int fontSize, int surface)
{
    ButtonSkinValues look;
    look.caption = caption;
    look.borderWidth = 2;
    // Read from the active skin's settings at each call, not from the skin globals that the option
    // pages use, so the menu follows gstrActiveSkin at once.
    look.font = ReadSkinSetting(gstrActiveSkin, QStringLiteral("CmdArtistsTextFont"));
    look.fontSize = fontSize;
    look.bold = true;
    // A shadow mode that is missing, unreadable or 0 becomes 1, and other values pass through: "3"
    // stays 3, "0" gives 1.
    const int shadow = SkinTextToInt16(ReadSkinSetting(gstrActiveSkin, QStringLiteral("ShadowMode"))).value_or(0);
    look.shadowMode = shadow == 0 ? 1 : shadow;
    look.shape = 0;
    look.style = surface;
    return look;
}

} // namespace

QString OptionsTilePicture(int tile)
{
    // Position is the tile number less one, so tile 15 takes entry 14. The blank entry for tile 14
    // must stay, or the credit picture would move to the wrong tile.
    static const char* const kPictures[] = {
        "OptionsGeneral.bmp",   "OptionsSkins.bmp",     "OptionsScreenElements.bmp", "OptionsKeyboard.bmp",
        "OptionsAutoDJ.bmp",    "OptionsRatings.bmp",   "OptionsPassword.bmp",       "OptionsAnimation.bmp",
        "OptionsScreensaver.bmp", "OptionsVideos.bmp",  "OptionsNowPlaying.bmp",     "OptionsMusicLibraries.bmp",
        "OptionsLoadSaveSettings.bmp", "",              "OptionsCredit.bmp"};
    // The range is tested before the array is read; 0 or 16 gives a null string.
    return tile >= 1 && tile <= 15 ? QString::fromLatin1(kPictures[tile - 1]) : QString();
}

QString WebsiteCaption()
{
    return QStringLiteral("Visit ") + WebSiteAddress();
}

void LoadGeneralOptions()
{
    for (const GeneralOption& option : kGeneralOptions) {
        const QString text = ReadSetting(QString::fromLatin1(option.name));
        // Text is assigned whatever was read, while a flag or number keeps its present value when
        // the conversion gives nothing. A variant holds one type at a time, so exactly one branch
        // runs for each row.
        if (auto* text_ = std::get_if<QString*>(&option.variable)) {
            **text_ = text;
        } else if (auto* flag = std::get_if<bool*>(&option.variable)) {
            if (const std::optional<bool> value = ConvertBooleanSetting(text))
                **flag = *value;
        } else if (auto* number = std::get_if<int*>(&option.variable)) {
            if (const std::optional<int> value = ConvertLeadingIntegerSetting(text))
                **number = *value;
        }
    }
}

void SetOptionsMenuBackground(frmOptionsNew& menu)
{
    menu.SetSkinBackground(QStringLiteral("Background2"));
}

void SetupOptionsMenuTiles(frmOptionsNew& menu, bool subclass)
{
    for (int tile = 1; tile <= 15; ++tile) {
        // cmdOptions is indexed by the tile number itself, unlike the picture table, which starts
        // at 0.
        SkinnedButton* button = menu.cmdOptions[size_t(tile)];
        SkinRectangleButton(&menu, button, MenuLook(button->property("Tag").toString(), 10, 1),
                            {.subclass = subclass, .buttonType = 0});
        // Tile 14 gets the same look as the others but no picture; its caption and disabled state
        // follow at the end.
        if (tile == 14)
            continue;
        const QString picture = ProgramFile(QStringLiteral("Images\\") + OptionsTilePicture(tile));
        // All three states share one picture, so a tile's image does not change under the mouse or
        // when pressed.
        for (const ButtonState state : {ButtonState::Normal, ButtonState::MouseOver, ButtonState::Pressed})
            button->setPictureFile(state, picture);
    }
    SkinRectangleButton(&menu, menu.cmdStats, MenuLook(QStringLiteral("Velmora Statistics (Home Page)"), 9, 5),
                        {.subclass = subclass, .buttonType = 0});
    SkinRectangleButton(&menu, menu.cmdWebsite, MenuLook(WebsiteCaption(), 9, 5),
                        {.subclass = subclass, .buttonType = 0});
    SkinRectangleButton(&menu, menu.cmdRefresh, MenuLook(QStringLiteral("Refresh Velmora"), 9, 5),
                        {.subclass = subclass, .buttonType = 0});
    ApplyFrameColor(menu.frmMain);
    // Stands after the loop because the look passed there carries the tile's Tag as caption.
    abmSetCaption(menu.cmdOptions[14], QStringLiteral("FOR FUTURE USE"));
    menu.cmdOptions[14]->setEnabled(false);
}

void ShowOptionsMenu(frmOptionsNew& menu, bool subclass)
{
    // This overwrites the globals with the stored values. Where only the look has to change,
    // SkinOptionsMenu leaves them alone.
    LoadGeneralOptions();
    SkinOptionsMenu(menu, subclass);
}

void SkinOptionsMenu(frmOptionsNew& menu, bool subclass)
{
    SetOptionsMenuBackground(menu);
    SetupOptionsMenuTiles(menu, subclass);
}
