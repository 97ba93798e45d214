#pragma once
// Moved to player/base/ScreenInterface.h (areas below the shell use it); include that.
// This forward stays until the branches in progress have merged.
#include "player/base/ScreenInterface.h"
