#include "tests/support/TestProgram.h"

#include "platform/DesignFonts.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

int RunTestProgram(int argc, char** argv, const std::function<void()>& prepare)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("VELMORA_AUDIO_SINK"))
        setenv("VELMORA_AUDIO_SINK", "fakesink sync=false", 1);
    QApplication app(argc, argv);
    // The program's own faces, so that what tests measure is what it draws.
    LoadDesignFonts();
    ::testing::InitGoogleTest(&argc, argv);
    if (prepare)
        prepare();
    return RUN_ALL_TESTS();
}
