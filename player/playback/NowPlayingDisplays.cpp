#include "player/playback/NowPlayingDisplays.h"

#include "common/TextHelpers.h"

void FillNowPlayingDisplays() {}
void ApplyCoverLayout(NowPlayingScreen) {}
void ApplyVideoLayout(NowPlayingScreen) {}
void SetFullScreenButton(NowPlayingScreen) {}
void WriteNowPlayingLabels() {}
