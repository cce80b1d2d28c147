// The main() of every engine test program: the engine is started as the program starts it,
// so the kernel's readers find the node classes and the vector holders.

#include "engine/Engine.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    StartEngine();
    return RUN_ALL_TESTS();
}
