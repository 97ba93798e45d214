#pragma once
// The key-release handler every screen shares: credit keys, mapped
// transport keys and F2 (full screen), then ResetInactivity.
#include <QString>

void HandleKeyUp(int keyCode, int shift = 0);
