#pragma once
// The look-menu tables of the main window and the menus the main window
// opens through its LookMenus interface (registered when the program is
// assembled).
#include "player/looks/ButtonLookMenu.h"
#include "player/looks/LabelLookMenu.h"

class LookMenus;

namespace looks {

const ButtonMenuTable& MainWindowNavTable();
const ButtonMenuTable& MainWindowBarTable();

LookMenus& MainWindowLookMenus();

} // namespace looks
