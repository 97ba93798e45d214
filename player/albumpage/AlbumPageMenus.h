#pragma once
// How the album page pops up its menus: at the pointer, modal, the chosen
// entry's handler running before the popup returns (player/base/Prompts.h).
class QMenu;

// Pops the menu up at the pointer and triggers the chosen entry.
void PopupPageMenu(QMenu* menu);
