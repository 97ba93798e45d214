#pragma once
// Program-wide values of the skin code: the button counter, the shared
// button-look values the screens' skin steps load, and the setting globals
// the skin and cover code read.
#include "common/PlayerSettings.h"

#include <QString>

// --- Skin subsystem values ------------------------------------------------

// 0: no counting; 1 or more: SkinButton counts each button and shows
// "Setting Up Button #n of 267..." (start-up and full re-skin only).
inline int gintSkinButtonCount = 0;

// Shared button-look values: each screen's skin step reloads them from the
// active skin; whoever draws from them later reads what was loaded last.
inline QString gstrDefaultFont = QStringLiteral("ARIAL");
inline QString gstrScrollbarColor;
inline int gintRectBorderWidth = 0;
inline QString gstrCmdArtistsTextFont;
inline int gintCmdArtistsTextFontSize = 10;
inline bool gblnCmdArtistsTextFontBold = true;
inline bool gblnCmdArtistsTextFontItalic = false;
inline bool gblnCmdArtistsTextFontUnderline = false;
inline int gintShadowMode = 1;
// The same values under the names some screens use for them.
inline QString& gstrTextFont = gstrCmdArtistsTextFont;
inline int& gintTextFontSize = gintCmdArtistsTextFontSize;
inline bool& gblnTextFontBold = gblnCmdArtistsTextFontBold;
inline bool& gblnTextFontItalic = gblnCmdArtistsTextFontItalic;
inline bool& gblnTextFontUnderline = gblnCmdArtistsTextFontUnderline;

// The active skin before the last settings-configuration load, and the
// ActiveSkin that configuration held (set only by the configuration loader).
inline QString gstrPreviousSkin;
inline QString gstrLoadedConfigSkin;

// --- Values the skin and cover code read ------------------------------------
// The settings globals (gstrActiveSkin, gblnTouchscreen, gblnUseAllCaps,
// gblnMouseOverSound, gblnMouseClickSound, gstrAlbumCoverFileName,
// gblnDisplayNew, gintDisplayNewDays, gblnAnimateCovers) come from the
// settings catalogue; the three below are set at start-up and by the main
// window and have no other home yet.
inline QString gstrImagesPath;
// Order of the cover browsers: 1 by artist, 2 by CD title, 3 by year.
inline int gintCoverSortMode = 1;
inline int gintCoversPerPage = 12;
