/*
 * Checks the bouncing path of a frame, which moves 90 twips vertically and 120 horizontally per
 * step. The direction is settled before the move, from the position the previous step left.
 */
#include "player/startup/ScreenSaverMotion.h"

#include <gtest/gtest.h>

TEST(ScreenSaverMotion, TurnsAtTheBottomHalfAStepPastTheEdge)
{
    ScreenSaverFrame frame;
    frame.top = 7380;
    StepScreenSaverFrame(frame, 15360, 11520);
    EXPECT_EQ(frame.top, 7470);
    EXPECT_TRUE(frame.movingDown);
    StepScreenSaverFrame(frame, 15360, 11520);
    EXPECT_EQ(frame.top, 7380);
    EXPECT_FALSE(frame.movingDown);
}

TEST(ScreenSaverMotion, TurnsAtTheTopAndLeftAfterStandingOut300Twips)
{
    ScreenSaverFrame frame;
    frame.top = -300;
    frame.movingDown = false;
    frame.left = -250;
    frame.movingRight = false;
    // Top is already at the -300 limit and turns in this step; left at -250 is not, so it runs on
    // to -370 and turns in the next.
    StepScreenSaverFrame(frame, 15360, 11520);
    EXPECT_EQ(frame.top, -210);
    EXPECT_TRUE(frame.movingDown);
    EXPECT_EQ(frame.left, -370);
    EXPECT_FALSE(frame.movingRight);
    StepScreenSaverFrame(frame, 15360, 11520);
    EXPECT_EQ(frame.top, -120);
    EXPECT_EQ(frame.left, -250);
    EXPECT_TRUE(frame.movingRight);
}

TEST(ScreenSaverMotion, StaysOnScreenOverALongRun)
{
    ScreenSaverFrame frame;
    for (int i = 0; i < 5000; ++i) {
        StepScreenSaverFrame(frame, 15360, 11520);
        // A frame just short of -300 still takes one whole step outward, which gives the bounds
        // -300 - 90 = -390 here and -300 - 120 = -420 for left.
        ASSERT_GE(frame.top, -390);
        ASSERT_LE(frame.top + frame.height, 11520 + 90);
        ASSERT_GE(frame.left, -420);
        ASSERT_LE(frame.left + frame.width, 15360 + 120);
    }
}
