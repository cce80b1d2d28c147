// The main() of every output test program: the engine and the output layer are started as the
// program starts them, so the expression nodes find the registered code generators.

#include "engine/Engine.h"
#include "output/Output.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    StartEngine();
    StartOutput();
    return RUN_ALL_TESTS();
}
