#pragma once
// The common start of every test binary: a QApplication (offscreen unless
// the environment says otherwise), a silent audio sink and the program's
// faces. `prepare` runs after the application exists and before the first
// test (the player's tests assemble the player there).
#include <functional>

int RunTestProgram(int argc, char** argv, const std::function<void()>& prepare = {});
