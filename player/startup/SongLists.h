#pragma once
// Moved to player/library/SongLists.h; include that. This forward stays
// until the branches in progress have merged.
#include "player/library/SongLists.h"
