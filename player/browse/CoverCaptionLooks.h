#pragma once
// The caption look menus both cover browsers share. "Artist Label" and
// "Album Label" restyle that caption in every slot at once: the caption in
// the frame, its copy outside the frame and the shadow label of each. One
// set of keys serves both browsers, so they always show the same look.
#include "player/looks/LabelLookMenu.h"

class QWidget;

// The menu of a browser with `slotCount` slotCount: for the artist captions
// ("mnuArtistLabel") or the album captions ("mnuAlbumLabel"), with "Text
// Color", "Shadow Color" and "Font". The table lives as long as the program.
const looks::LabelMenuTable& CoverCaptionMenu(bool artist, int slotCount);

// Gives every slot the stored looks: the text colour to the captions, the
// shadow colour to the shadow labels and the font to all four. A key the
// skin lacks, or one that does not convert, leaves that part as it is.
void ApplyCoverCaptionLooks(QWidget* form, int slotCount);
