// Test entry point: every test binary gets a QApplication (offscreen unless
// the environment says otherwise) so widget and media tests can run headless.
#include "platform/DesignFonts.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("VELMORA_AUDIO_SINK"))
        setenv("VELMORA_AUDIO_SINK", "fakesink sync=false", 1);
    QApplication app(argc, argv);
    // The program's own faces, so that what tests measure is what it draws.
    LoadDesignFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
