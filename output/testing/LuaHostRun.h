#pragma once

// A whole Lua app run in a test as its users' host runs it: checked by luac5.1, then run under
// each interpreter an app must run under with the host shim and the test's steps (LuaHost.h).
// The lines the first interpreter printed, which every other must print alike.

#include "output/testing/LuaHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace outputtesting
{
inline std::vector<std::string> RunUnderShim(const std::wstring& program, const std::string& steps)
{
    EXPECT_TRUE(ToolAvailable("luac5.1") && ToolAvailable("lua5.1") && ToolAvailable("lua5.4"));
    const ToolResult luac = CheckLuaSyntax(program);
    EXPECT_EQ(luac.exitCode, 0) << luac.output << Utf8(program);
    std::vector<std::string> first;
    for (const char* interpreter : kLuaInterpreters)
    {
        const ToolResult run = RunLuaTool(interpreter, LuaHostProgram(program, steps));
        EXPECT_EQ(run.exitCode, 0) << interpreter << ": " << run.output << Utf8(program);
        if (first.empty())
            first = Lines(run.output);
        else
            EXPECT_EQ(Lines(run.output), first) << interpreter;
    }
    return first;
}
} // namespace outputtesting
