// Test entry point of the player's tests: the player is assembled as the
// program assembles it before any test runs.
#include "player/startup/PlayerAssembly.h"
#include "tests/support/TestProgram.h"

int main(int argc, char** argv)
{
    return RunTestProgram(argc, argv, AssemblePlayer);
}
