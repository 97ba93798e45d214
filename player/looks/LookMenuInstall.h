#pragma once
// The look-menu tables of the main window and their installation into its
// hook (done when the program loads; tests that replace the hook call
// InstallLookMenus() to put it back).
#include "player/looks/ButtonLookMenu.h"
#include "player/looks/LabelLookMenu.h"

namespace looks {

const ButtonMenuTable& MainWindowNavTable();
const ButtonMenuTable& MainWindowBarTable();

void InstallLookMenus();

} // namespace looks
