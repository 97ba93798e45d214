#pragma once
// The look-menu tables of the main window and the queue screen, and their
// installation into those areas' hooks (done when the program loads; tests
// that replace a hook call InstallLookMenus() to put it back).
#include "player/looks/ButtonLookMenu.h"
#include "player/looks/LabelLookMenu.h"

namespace looks {

const ButtonMenuTable& MainWindowNavTable();
const ButtonMenuTable& MainWindowBarTable();
const ButtonMenuTable& QueueTable();
const LabelMenuTable& QueueSongsRemainingLabelTable();
const LabelMenuTable& QueueSongsRemainingCountTable();

void InstallLookMenus();

} // namespace looks
