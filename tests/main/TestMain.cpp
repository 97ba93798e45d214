// Test entry point of the libraries' and tools' tests.
#include "tests/support/TestProgram.h"

int main(int argc, char** argv)
{
    return RunTestProgram(argc, argv);
}
