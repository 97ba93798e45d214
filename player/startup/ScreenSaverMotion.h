#pragma once
// The screen saver's drifting frame: 90 twips down or up and 120 twips
// right or left a tick, turning at the bottom and right edges once the far
// edge plus half a step passes the screen, and at the top and left edges
// once it stands out by 300 twips.
struct ScreenSaverFrame {
    int left = 3000;
    int top = 2400;
    int width = 7395;
    int height = 4095;
    bool movingDown = true;
    bool movingRight = true;
};

// One tick; the screen's size in twips (compared in single precision).
void StepScreenSaverFrame(ScreenSaverFrame& frame, float screenWidthTwips, float screenHeightTwips);
