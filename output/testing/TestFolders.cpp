#include "output/testing/ToolRunner.h"

namespace outputtesting
{
std::filesystem::path ResourceFolder()
{
    return PLIMSY_RESOURCE_DIR;
}

std::filesystem::path TestingFolder()
{
    return PLIMSY_OUTPUT_TESTING_DIR;
}
} // namespace outputtesting
