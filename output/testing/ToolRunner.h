#pragma once

// The output tests' names for the runner of outside programs (engine/testing/ToolRunner.h),
// and the folders of this layer's test files.

#include "engine/testing/ToolRunner.h"

#include <filesystem>

namespace outputtesting
{
using namespace tooltesting;

// The runtime library's folder (res/) and this folder's own files (the recording canvas).
std::filesystem::path ResourceFolder();
std::filesystem::path TestingFolder();
} // namespace outputtesting
