#pragma once
// The active skin on the queue screen.

// Applies fonts, colours, background and button pictures; `subClass` is
// handed to the buttons' skinning.
void ApplyQueueSkin(bool subClass);
