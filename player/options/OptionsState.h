#pragma once
// Program-wide state of the option screens: what outlasts a page between
// visits (pages themselves are made afresh on every visit).
#include <QString>

// Set by every click on the general page's Full Screen toggle; the next
// save from that page re-lays out the main window and clears it.
inline bool gblnFullScreenChanged = false;

// The skins page's detail mode: true while a new skin is being set up.
inline bool gblnNewSkin = false;
// What changed in modify mode since the last update (decides the writes).
inline bool gblnSkinFontChanged = false;
inline bool gblnSkinColorChanged = false;
inline bool gblnSkinFolderChanged = false;
// The name of the new skin taken from the keyboard is the keyboard's own
// gstrNewSkinName (player/search/SearchState.h).

// The Auto DJ page's own day count (AutoDJNewDays).
inline int gintAutoDJNewDays = 0;

inline void ResetOptionsState()
{
    gblnFullScreenChanged = false;
    gblnNewSkin = false;
    gblnSkinFontChanged = gblnSkinColorChanged = gblnSkinFolderChanged = false;
    gintAutoDJNewDays = 0;
}
