#pragma once
// Moved to player/base/PlayerClock.h; include that. This forward stays
// until the branches in progress have merged.
#include "player/base/PlayerClock.h"
