#pragma once
// Moved to player/base/ShellWidgets.h (areas below the shell use it); include that.
// This forward stays until the branches in progress have merged.
#include "player/base/ShellWidgets.h"
