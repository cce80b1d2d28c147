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

std::vector<std::string> ChromiumFlags(const std::filesystem::path& profile)
{
    return {"--headless",
            "--no-sandbox",
            "--disable-gpu",
            "--no-first-run",
            "--user-data-dir=" + profile.string(),
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-extensions",
            "--no-proxy-server",
            "--force-device-scale-factor=1",
            "--hide-scrollbars"};
}

ToolResult RunPageDriver(const std::filesystem::path& folder, const std::string& page, const std::string& steps)
{
    std::vector<std::string> arguments{"node", (TestingFolder() / "PageDriver.js").string(), page, steps, "--"};
    for (const std::string& flag : ChromiumFlags(folder / "profile"))
        arguments.push_back(flag);
    return RunTool(arguments, folder, std::chrono::seconds(120));
}
} // namespace outputtesting
