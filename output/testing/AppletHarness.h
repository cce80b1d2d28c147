#pragma once

// The Java applet's stand-in browser for tests: compiles exported applets with the runtime
// files and AppletHarness.java in one javac run (each applet's source without the runtime
// appended, so that several applets share one set of runtime classes), then runs one applet in
// the harness (the steps and the lines printed: AppletHarness.java). The harness opens a
// window: run it under a virtual X server (a GUI test program).

#include "output/testing/ToolRunner.h"

#include <map>
#include <string>
#include <vector>

namespace outputtesting
{
// The class name of each applet to its source; writes them, the runtime files as .java files
// and the harness into the folder and compiles them there.
inline ToolResult CompileApplets(const std::filesystem::path& folder, const std::map<std::string, std::string>& applets)
{
    std::vector<std::string> arguments{"javac", "-encoding", "UTF-8", "-Xlint:-removal", "-nowarn", "-d", "."};
    for (const auto& [className, source] : applets)
    {
        WriteTextFile(folder / (className + ".java"), source);
        arguments.push_back(className + ".java");
    }
    WriteTextFile(folder / "RuntimeUtility.java", ReadTextFile(ResourceFolder() / "Utility.j"));
    WriteTextFile(folder / "RuntimeCanvas.java", ReadTextFile(ResourceFolder() / "RealCanv.j"));
    WriteTextFile(folder / "AppletHarness.java", ReadTextFile(TestingFolder() / "AppletHarness.java"));
    for (const char* file : {"RuntimeUtility.java", "RuntimeCanvas.java", "AppletHarness.java"})
        arguments.push_back(file);
    return RunTool(arguments, folder, std::chrono::seconds(120));
}

inline ToolResult RunAppletHarness(const std::filesystem::path& folder, const std::string& className,
                                   const std::vector<std::string>& steps)
{
    std::vector<std::string> arguments{"java", "-Djava.awt.headless=false", "-cp", ".", "AppletHarness", className};
    arguments.insert(arguments.end(), steps.begin(), steps.end());
    return RunTool(arguments, folder, std::chrono::seconds(60));
}
} // namespace outputtesting
