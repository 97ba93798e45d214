#pragma once
// Program-wide values of the skin code, one struct: the button counter, the
// shared button-look values the screens' skin steps load, and the values
// the skin and cover code read. Each keeps its program-wide name
// (gstrDefaultFont, ...), a reference to its member of gSkinValues, so the
// whole set can be reset, saved and put back as one value.
//
// ResetOptions puts every option and skin value back at once: these, the
// player's settings (common/PlayerSettings.h) and the program's shared
// values (common/Globals.h).
#include "common/Globals.h"
#include "common/PlayerSettings.h"

#include <QString>

struct SkinValues {
    // 0: no counting; 1 or more: SkinButton counts each button and shows
    // "Setting Up Button #n of 267..." (start-up and full re-skin only).
    int gintSkinButtonCount = 0;

    // Shared button-look values: each screen's skin step reloads them from
    // the active skin; whoever draws from them later reads what was loaded
    // last.
    QString gstrDefaultFont = QStringLiteral("ARIAL");
    QString gstrScrollbarColor;
    int gintRectBorderWidth = 0;
    QString gstrCmdArtistsTextFont;
    int gintCmdArtistsTextFontSize = 10;
    bool gblnCmdArtistsTextFontBold = true;
    bool gblnCmdArtistsTextFontItalic = false;
    bool gblnCmdArtistsTextFontUnderline = false;
    int gintShadowMode = 1;

    // The active skin before the last settings-configuration load, and the
    // ActiveSkin that configuration held (set only by the configuration
    // loader).
    QString gstrPreviousSkin;
    QString gstrLoadedConfigSkin;

    // The settings values (gstrActiveSkin, gblnTouchscreen, gblnUseAllCaps,
    // gblnMouseOverSound, gblnMouseClickSound, gstrAlbumCoverFileName,
    // gblnDisplayNew, gintDisplayNewDays, gblnAnimateCovers) come from the
    // settings catalogue; the three below are set at start-up and by the
    // main window and have no other home yet.
    QString gstrImagesPath;
    // Order of the cover browsers: 1 by artist, 2 by CD title, 3 by year.
    int gintCoverSortMode = 1;
    int gintCoversPerPage = 12;
};

inline SkinValues gSkinValues;

inline void ResetSkinValues()
{
    gSkinValues = SkinValues{};
}

// Every option and skin value back to its value at program start (the
// database paths stay).
inline void ResetOptions()
{
    ResetPlayerSettings();
    ResetProgramValues();
    ResetSkinValues();
}

// The values under their program-wide names.
inline int& gintSkinButtonCount = gSkinValues.gintSkinButtonCount;
inline QString& gstrDefaultFont = gSkinValues.gstrDefaultFont;
inline QString& gstrScrollbarColor = gSkinValues.gstrScrollbarColor;
inline int& gintRectBorderWidth = gSkinValues.gintRectBorderWidth;
inline QString& gstrCmdArtistsTextFont = gSkinValues.gstrCmdArtistsTextFont;
inline int& gintCmdArtistsTextFontSize = gSkinValues.gintCmdArtistsTextFontSize;
inline bool& gblnCmdArtistsTextFontBold = gSkinValues.gblnCmdArtistsTextFontBold;
inline bool& gblnCmdArtistsTextFontItalic = gSkinValues.gblnCmdArtistsTextFontItalic;
inline bool& gblnCmdArtistsTextFontUnderline = gSkinValues.gblnCmdArtistsTextFontUnderline;
inline int& gintShadowMode = gSkinValues.gintShadowMode;
// The same values under the names some screens use for them.
inline QString& gstrTextFont = gSkinValues.gstrCmdArtistsTextFont;
inline int& gintTextFontSize = gSkinValues.gintCmdArtistsTextFontSize;
inline bool& gblnTextFontBold = gSkinValues.gblnCmdArtistsTextFontBold;
inline bool& gblnTextFontItalic = gSkinValues.gblnCmdArtistsTextFontItalic;
inline bool& gblnTextFontUnderline = gSkinValues.gblnCmdArtistsTextFontUnderline;
inline QString& gstrPreviousSkin = gSkinValues.gstrPreviousSkin;
inline QString& gstrLoadedConfigSkin = gSkinValues.gstrLoadedConfigSkin;
inline QString& gstrImagesPath = gSkinValues.gstrImagesPath;
inline int& gintCoverSortMode = gSkinValues.gintCoverSortMode;
inline int& gintCoversPerPage = gSkinValues.gintCoversPerPage;
