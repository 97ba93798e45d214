#include "player/playback/Crossfade.h"

int CrossfadeStep(double, int) { return 0; }
FadeVolumes CrossfadeVolumes(double, int, double) { return {}; }
void CrossfadeTick() {}
