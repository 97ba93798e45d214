/*
 * Moves the frame one step on each axis a tick; the axes are independent, so a turn on one leaves
 * the other's direction alone.
 */
#include "player/startup/ScreenSaverMotion.h"

void StepScreenSaverFrame(ScreenSaverFrame& frame, float screenWidthTwips, float screenHeightTwips)
{
    constexpr int kDown = 90;
    constexpr int kRight = 120;
    constexpr int kTurnOut = -300;
    if (frame.movingDown) {
        // With height 4095 and a screen of 11520, top grows from 2400 to 7440, then turns back to
        // 7350.
        if (float(frame.height + frame.top + kDown / 2) > screenHeightTwips) {
            frame.top -= kDown;
            frame.movingDown = false;
        } else {
            frame.top += kDown;
        }
    } else if (frame.top <= kTurnOut) {
        frame.top += kDown;
        frame.movingDown = true;
    } else {
        frame.top -= kDown;
    }
    if (frame.movingRight) {
        if (float(frame.width + frame.left + kRight / 2) > screenWidthTwips) {
            frame.left -= kRight;
            frame.movingRight = false;
        } else {
            frame.left += kRight;
        }
    } else if (frame.left <= kTurnOut) {
        // From 3000 in steps of 120, left skips -300 and turns at -360.
        frame.left += kRight;
        frame.movingRight = true;
    } else {
        frame.left -= kRight;
    }
}
