#pragma once
// The options menu's look: the general settings it re-reads, the active
// skin's background and the skinning of its tiles and buttons.
#include <QString>

#include <array>

class frmOptionsNew;

// The picture file of each tile (1 to 15) in the program's Images folder;
// empty for tile 14, which is reserved.
QString OptionsTilePicture(int tile);

// Re-reads the 24 general settings into their variables: ActiveSkin as
// read; Booleans in any letter case or as numbers (anything else leaves the
// variable); numbers from their leading digits, halves to even, a value
// outside 16 bits leaving the variable.
void LoadGeneralOptions();

// LoadGeneralOptions, the background, then the tiles and buttons (the
// re-skin step).
void ShowOptionsMenu(frmOptionsNew& menu, bool subclass);
// The background, then the tiles and buttons, from the settings in memory:
// building the menu reads them and changes none.
void SkinOptionsMenu(frmOptionsNew& menu, bool subclass);
void SetOptionsMenuBackground(frmOptionsNew& menu);
void SetupOptionsMenuTiles(frmOptionsNew& menu, bool subclass);

// "Visit " and the maker's web address (the WebSiteAddress setting).
QString WebsiteCaption();
