#pragma once

// Running a whole Lua app in the tests: the program as the export writes it (the program, then
// the runtime library res/common.lua), then the host shim (LuaHostShim.lua) standing in for
// the apps' host, then the test's steps, which start the app, type, press and drag through the
// shim and print what they observe.

#include "output/testing/ToolRunner.h"

#include <string>

namespace outputtesting
{
// The interpreters an app must run under; luac5.1 checks the syntax.
inline const char* const kLuaInterpreters[] = {"lua5.1", "lua5.4"};

inline std::string LuaHostProgram(const std::wstring& program, const std::string& steps)
{
    return Utf8(program) + "\n" + ReadTextFile(ResourceFolder() / "common.lua") + "\n" +
           ReadTextFile(TestingFolder() / "LuaHostShim.lua") + "\n" + steps + "\n";
}

// Writes the text into a fresh folder and runs the tool on it.
inline ToolResult RunLuaTool(const std::string& tool, const std::string& text, const std::string& option = {})
{
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.lua", text);
    std::vector<std::string> arguments{tool};
    if (!option.empty())
        arguments.push_back(option);
    arguments.push_back("app.lua");
    return RunTool(arguments, folder.Path(), std::chrono::seconds(30));
}

// The syntax check of a generated program alone.
inline ToolResult CheckLuaSyntax(const std::wstring& program)
{
    return RunLuaTool("luac5.1", Utf8(program), "-p");
}
} // namespace outputtesting
