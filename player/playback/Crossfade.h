#pragma once
// The crossfade: within CrossFadeSeconds of a song's end the next entry
// starts silent on the idle player and the volumes trade second by second.

// Volume units per remaining second: the slider value over the fade
// length, halves to even; 0 when there is no fade length.
int CrossfadeStep(double sliderValue, int crossFadeSeconds);

// The outgoing and incoming volumes for a number of seconds left, both
// within 0..100.
struct FadeVolumes {
    int outgoing = 0;
    int incoming = 0;
};
FadeVolumes CrossfadeVolumes(double secondsLeft, int step, double sliderValue);

// One 100 ms crossfade tick over the audio control gRor3ez1 and the queue.
void CrossfadeTick();
