#include "player/startup/Inactivity.h"

void ResetInactivity(bool parkPointer) { (void)parkPointer; }

void ShowMouseCursor(bool show) { (void)show; }

void ParkMouseCursor() {}
