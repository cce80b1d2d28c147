// The runtime functions that a formula's drawing lines call, in both app languages: texts and
// lines at offsets from the anchor's screen point, brackets whose side the corner order gives,
// nothing for values that are not numbers, and text sizes measured by the page or the host.
// Anchor (1, 2), identity transform: a bracket box from (10, 20), 4 wide and 30 high, stands
// at pixels 11..15 by 22..52, its middle at 37.

#include <gtest/gtest.h>

#include "output/testing/LuaHost.h"
#include "output/testing/ToolRunner.h"

#include <string>
#include <vector>

namespace file_FormulaRuntimeTest {

using namespace outputtesting;

TEST(FormulaRuntimeTest, ThePageDrawsAtOffsetsAndTellsTheBracketsSideByItsCorners)
{
    const std::string steps = R"js(
var T = new TransformMatrix(1, 0, 0, 1, 0, 0);
var shown = ["moveTo", "lineTo", "quadraticCurveTo", "fillText", "measureText"];
function run(label, draw) {
    var c = RecordingCanvas();
    draw(c);
    console.log(label + ":" + c.calls.filter(function (k) { return shown.indexOf(k.name) >= 0; })
        .map(function (k) { return " " + k.name + " " + k.args.join(","); }).join(""));
}
run("text", function (c) { drawScreenStringOffset(T, c, 1, 2, 3, 4, "x", "k", "400 16px sans-serif"); });
run("not a number", function (c) { drawScreenStringOffset(T, c, 1, 2, NaN, 4, "x", "k", "f");
                                   drawScreenLineOffset(T, c, 1, 2, 0, 0, Infinity, 0, "k", 1);
                                   drawParenthesisOffset(T, c, NaN, 2, 14, 50, 10, 20, "k", 1); });
run("line", function (c) { drawScreenLineOffset(T, c, 1, 2, 0, 0, 5, 0, "k", 1); });
run("opening", function (c) { drawParenthesisOffset(T, c, 1, 2, 14, 50, 10, 20, "k", 1); });
run("closing", function (c) { drawParenthesisOffset(T, c, 1, 2, 10, 20, 14, 50, "k", 1); });
run("brace", function (c) { drawCurlyBracketOffset(T, c, 1, 2, 14, 50, 10, 20, "k", 1); });
run("widths", function (c) { console.log(screenTextWidth(c, "abc", "f"), screenTextWidth(c, "abc", "f"),
                                         screenTextWidth(c, "abc", "g")); });
)js";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "runtime.js", ReadTextFile(ResourceFolder() / "common.js") + "\n" +
                                                    ReadTextFile(TestingFolder() / "RecordingCanvas.js") + "\n" +
                                                    steps);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult run = RunTool({"node", "runtime.js"}, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 8u) << run.output;
    EXPECT_EQ(lines[0], "text: fillText x,4,6");
    EXPECT_EQ(lines[1], "not a number:");
    EXPECT_EQ(lines[2], "line: moveTo 1,2 lineTo 6,2");
    // An opening bracket bulges left, to the box's near side; a closing one right.
    EXPECT_EQ(lines[3], "opening: moveTo 15,22 quadraticCurveTo 11,37,15,52");
    EXPECT_EQ(lines[4], "closing: moveTo 11,22 quadraticCurveTo 15,37,11,52");
    // The brace starts at the far side and points its tip at the near side's middle.
    EXPECT_EQ(lines[5].rfind("brace: moveTo 15,22 ", 0), 0u) << lines[5];
    EXPECT_NE(lines[5].find("quadraticCurveTo 13,37,11,37"), std::string::npos) << lines[5];
    // 7 pixels a character on the recording canvas; one text in one font is measured once.
    EXPECT_EQ(lines[6], "21 21 21");
    EXPECT_EQ(lines[7], "widths: measureText abc measureText abc");
}

TEST(FormulaRuntimeTest, TheLuaRuntimeDrawsAtOffsetsAndMeasuresThroughTheHost)
{
    const std::string steps = R"lua(
local T = TransformMatrix(1, 0, 0, 1, 0, 0)
local function run(label, draw)
    hostCalls = {}
    draw(RecordingHost(hostCalls))
    local parts = { label .. ":" }
    for _, call in ipairs(hostCalls) do
        if call.name == "drawString" or call.name == "drawLine" or call.name == "setFont" then
            local args = {}
            for i = 1, call.n do args[i] = tostring(call[i]) end
            parts[#parts + 1] = call.name .. " " .. table.concat(args, ",")
            if call.name == "drawLine" then break end
        end
    end
    print(table.concat(parts, " "))
end
run("text", function (c) drawScreenStringOffset(T, c, 1, 2, 3, 4, "x", {1, 2, 3}, "serif", "b", 8) end)
run("nil family", function (c) drawScreenStringOffset(T, c, 1, 2, 3, 4, "x", {1, 2, 3}, nil, "r", 11) end)
run("not a number", function (c) drawScreenStringOffset(T, c, 1, 2, 0 / 0, 4, "x", {1, 2, 3}, "serif", "r", 8)
                                 drawParenthesisOffset(T, c, 1, math.huge, 14, 50, 10, 20, {0, 0, 0}, 1) end)
run("line", function (c) drawScreenLineOffset(T, c, 1, 2, 0, 0, 5, 0, {0, 0, 0}, 1, "smooth") end)
run("opening", function (c) drawParenthesisOffset(T, c, 1, 2, 14, 50, 10, 20, {0, 0, 0}, 1) end)
run("closing", function (c) drawParenthesisOffset(T, c, 1, 2, 10, 20, 14, 50, {0, 0, 0}, 1) end)
run("brace", function (c) drawCurlyBracketOffset(T, c, 1, 2, 14, 50, 10, 20, {0, 0, 0}, 1) end)
print(platform.withGC(screenTextWidth, "abc", "sansserif", "r", 11),
      platform.withGC(screenTextHeight, "abc", "sansserif", "r", 11))
)lua";
    for (const char* interpreter : kLuaInterpreters)
    {
        SCOPED_TRACE(interpreter);
        const ToolResult run = RunLuaTool(interpreter, LuaHostProgram(L"", steps));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Lines(run.output), (std::vector<std::string>{
                                         "text: setFont serif,b,8 drawString x,4,6,top",
                                         "nil family: setFont sansserif,r,11 drawString x,4,6,top",
                                         "not a number:",
                                         "line: drawLine 1,2,6,2",
                                         "opening: drawLine 15,22,14.125,25.75",
                                         "closing: drawLine 11,22,11.875,25.75",
                                         "brace: drawLine 15,22,14.53125,22.1171875",
                                         "21\t12",
                                     }))
            << run.output;
    }
}

} // namespace file_FormulaRuntimeTest
