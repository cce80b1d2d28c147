#pragma once

// The output tests' names for the runner of outside programs (engine/testing/ToolRunner.h),
// the folders of this layer's test files, and headless Chromium for the pages of HTML apps.

#include "engine/testing/ToolRunner.h"

#include <filesystem>
#include <string>
#include <vector>

namespace outputtesting
{
using namespace tooltesting;

// The runtime library's folder (res/) and this folder's own files (the recording canvas).
std::filesystem::path ResourceFolder();
std::filesystem::path TestingFolder();

// The one set of flags of every headless Chromium the tests start, with a fresh profile folder:
// no sandbox, no GPU, no first run, no network of its own, one pixel per CSS pixel.
std::vector<std::string> ChromiumFlags(const std::filesystem::path& profile);
// Opens the page file of the folder in Chromium through PageDriver.js and runs the steps file
// on it (the steps and the lines printed: PageDriver.js).
ToolResult RunPageDriver(const std::filesystem::path& folder, const std::string& page, const std::string& steps);
} // namespace outputtesting
