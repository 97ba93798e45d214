#pragma once
// Program-wide values of the look-editor menus. Their popups and the
// caption prompt ask through player/base/Prompts.h.

// How long a touch is held before it counts as a right click.
inline int gintLongPressMs = 700;

void ResetLooksState();
