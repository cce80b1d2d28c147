#include <gtest/gtest.h>

#include "AppModelTesting.h"

#include "output/codegen/AppGenerators.h"

#include <cstdio>
#include <cstdlib>

// The runtime's pictures, glyphs and trace contexts under node: where they draw for ordinary
// values (worked by hand under the transform x' = 20 x + 200, y' = -20 y + 200), and that
// values an app may compute (undefined, infinite, zero) draw nothing and never stop the app.
// A document's variable named like one of these functions is renamed in every app.

namespace file_AppletGlyphRuntimeTest {

using namespace algebra_building;
using namespace app_model_testing;
using namespace outputtesting;

namespace
{
struct Case
{
    const char* name;
    std::string call;
    // The drawing calls it must make, in order, each as "name arg arg ..."; empty: none at all.
    std::vector<std::string> expected;
};

const char* const kImage = "{ toString: function () { return 'img'; } }";

std::vector<Case> Cases()
{
    const std::string red = "'rgba(255, 0, 0, 1.00)'", blue = "'rgba(0, 0, 255, 1.00)'";
    return {
        {"a picture", "drawPicture(T, ctx, " + std::string(kImage) + ", 1, 4, 3, 2, 0.5, 90)",
         {"save", "set globalAlpha 0.5", "translate 240 140", "rotate -1.5707963267948966", "drawImage img -20 -20 40 40",
          "restore"}},
        {"a picture without its element", "drawPicture(T, ctx, null, 1, 4, 3, 2, 1, 0)", {}},
        {"a picture of no size", "drawPicture(T, ctx, " + std::string(kImage) + ", 1, 4, 1, 2, 1, 0)", {}},
        {"a picture at infinity", "drawPicture(T, ctx, " + std::string(kImage) + ", 1, Infinity, 3, 2, 1, 0)", {}},
        {"a force", "drawForceArrow(T, ctx, 1, 2, 3, -1, 2, " + red + ", " + blue + ")",
         {"beginPath", "moveTo 220 160", "lineTo 280 180", "set strokeStyle rgba(255, 0, 0, 1.00)", "set lineWidth 2",
          "stroke", "beginPath", "moveTo 280 180"}},
        {"no force", "drawForceArrow(T, ctx, 1, 2, 0, 0, 1, " + red + ", " + blue + ")", {}},
        {"an undefined force", "drawForceArrow(T, ctx, 1, 2, NaN, 1, 1, " + red + ", " + blue + ")", {}},
        {"a torque on a segment", "drawAppliedTorque(T, ctx, 0, 0, 2, 2, 1, " + red + ", " + blue + ")",
         {"beginPath", "arc 220 180 14 0 -4.71238898038469 true"}},
        {"a torque on a segment at infinity", "drawAppliedTorque(T, ctx, 0, 0, Infinity, 2, 1, " + red + ", " + blue + ")",
         {}},
        {"a torque on the line y = 1", "drawInfiniteLineAppliedTorque(W, T, ctx, 0, 1, -1, 1, " + red + ", " + blue + ")",
         {"beginPath", "arc 200 180 14 0 -4.71238898038469 true"}},
        {"a torque on no line", "drawInfiniteLineAppliedTorque(W, T, ctx, 0, 0, 1, 1, " + red + ", " + blue + ")", {}},
        {"a mass", "drawMass(T, ctx, 1, 1, 1, " + red + ", " + blue + ")",
         {"beginPath", "arc 220 180 7 0 6.283185307179586", "set fillStyle rgba(0, 0, 255, 1.00)", "fill"}},
        {"an undefined mass", "drawMass(T, ctx, NaN, 1, 1, " + red + ", " + blue + ")", {}},
        {"a link", "drawSDA(T, ctx, 0, 0, 2, 0, " + red + ", 1, false)",
         {"beginPath", "moveTo 200 200", "lineTo 240 200", "set strokeStyle rgba(255, 0, 0, 1.00)"}},
        {"a link at infinity", "drawSDA(T, ctx, 0, 0, -Infinity, 0, " + red + ", 1, true)", {}},
        {"an offscreen-less trace context", "var aux = submitCreateAux(ctx, 0.25); submitDrawAux(ctx, aux, 0.25)",
         {"save", "set globalAlpha 0.25", "restore"}},
        {"an opacity that is no number", "var aux = submitCreateAux(ctx, NaN); submitDrawAux(ctx, aux, NaN)",
         {"save", "set globalAlpha 1", "restore"}},
    };
}
} // namespace

TEST(AppletGlyphRuntimeTest, NodeDrawsWhereWorkedOutAndNothingForBadValues)
{
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult run =
        RunRuntimeCases("  console.log('case ' + name + '|' + calls.length + '|' + bad);\n"
                        "  calls.forEach(function (c) { console.log('call ' + c.name + "
                        "(c.args.length ? ' ' + c.args.join(' ') : '')); });",
                        Cases(), &Case::call);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The output per case: its summary, then its calls.
    std::vector<std::vector<std::string>> calls;
    std::vector<std::string> names;
    std::vector<int> bad;
    for (const std::string& line : Lines(run.output))
    {
        if (line.rfind("case ", 0) == 0)
        {
            char name[200] = {};
            int count = 0, badCount = 0;
            ASSERT_EQ(std::sscanf(line.c_str() + 5, "%[^|]|%d|%d", name, &count, &badCount), 3) << line;
            names.push_back(name);
            bad.push_back(badCount);
            calls.emplace_back();
        }
        else if (line.rfind("call ", 0) == 0 && !calls.empty())
            calls.back().push_back(line.substr(5));
    }
    const std::vector<Case> expected = Cases();
    ASSERT_EQ(names.size(), expected.size()) << run.output;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(names[i], expected[i].name);
        EXPECT_EQ(bad[i], 0);
        if (expected[i].expected.empty())
        {
            EXPECT_TRUE(calls[i].empty()) << calls[i].size();
            continue;
        }
        // The leading calls the case names, as worked out.
        ASSERT_GE(calls[i].size(), expected[i].expected.size());
        EXPECT_EQ(std::vector<std::string>(calls[i].begin(), calls[i].begin() + expected[i].expected.size()),
                  expected[i].expected);
    }
}

// A spring is a zigzag of sixteen lines between two straight ends: 18 lines in all.
TEST(AppletGlyphRuntimeTest, NodeDrawsASpringAsAZigzag)
{
    const std::string program = ReadTextFile(ResourceFolder() / "common.js") + "\n" +
                                ReadTextFile(TestingFolder() / "RecordingCanvas.js") +
                                "\nvar ctx = RecordingCanvas();\n"
                                "drawSDA(new TransformMatrix(1, 0, 0, 1, 0, 0), ctx, 0, 0, 100, 0, 'black', 1, true);\n"
                                "ctx.calls.forEach(function (c) { if (c.name === 'lineTo') "
                                "console.log(c.args.join(' ')); });\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "spring.js", program);
    const ToolResult run = RunTool({"node", "spring.js"}, folder.Path(), std::chrono::seconds(30));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 18u);
    // From x = 20 to 80, 3.75 apart, 7 to either side; ending at the second point.
    EXPECT_EQ(lines[0], "20 0");
    EXPECT_EQ(lines[1], "23.75 7");
    EXPECT_NEAR(std::strtod(lines[2].c_str(), nullptr), 27.5, 1e-12);
    EXPECT_EQ(lines[2].substr(lines[2].find(' ')), " -7");
    EXPECT_EQ(lines[16], "80 0");
    EXPECT_EQ(lines[17], "100 0");
}

// A document's variable named like one of these runtime functions is renamed in every app, so
// it cannot replace the function ("drawMass = 3" would stop every mass from drawing).
TEST(AppletGlyphRuntimeTest, AVariableNamedLikeAGlyphFunctionIsRenamed)
{
    JavaScriptAppletCodeGenerator js;
    LuaAppletCodeGenerator lua;
    JavaAppletCodeGenerator java;
    for (const wchar_t* name :
         {L"submitCreateAux", L"submitDrawAux", L"drawPicture", L"document", L"drawForceArrow", L"drawAppliedTorque",
          L"drawInfiniteLineAppliedTorque", L"drawMass", L"drawSDA", L"clampOpacity", L"glyphRadius",
          L"drawTurningArrow", L"mirrors", L"createAuxiliaryContext", L"drawAuxiliaryContext"})
    {
        SCOPED_TRACE(Utf8(name));
        const SymScalar variable = Var(name, 1);
        EXPECT_NE(js.CodeText(variable), name);
        EXPECT_NE(lua.CodeText(variable), name);
        EXPECT_NE(java.CodeText(variable), name);
    }
}

} // namespace file_AppletGlyphRuntimeTest
