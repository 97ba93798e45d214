// Test entry point of the player's tests: the player is assembled as the
// program assembles it before any test runs.
#include "player/base/Prompts.h"
#include "player/startup/PlayerAssembly.h"
#include "tests/support/TestProgram.h"

#include <QMenu>
#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv)
{
    // A menu no test answers would wait for a click that never comes and
    // hold the run until its time-out: it fails the test instead.
    std::unique_ptr<ScopedPrompts> unanswered;
    return RunTestProgram(argc, argv, [&unanswered] {
        AssemblePlayer();
        PromptAnswers answers;
        answers.menu = [](QMenu* menu) { ADD_FAILURE() << "menu left unanswered: " << menu->objectName().toStdString(); };
        unanswered = std::make_unique<ScopedPrompts>(answers);
    });
}
