#include <gtest/gtest.h>

#include "CodegenTesting.h"

#include "output/testing/ToolRunner.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// The runtime library the generated apps call, run by the apps' own interpreters: node for the
// HTML apps' common.js, javac and java for the applets' Utility.j and RealCanv.j. Expected
// numbers are written here from plain arithmetic.

namespace file_RuntimeLibraryTest {

using codegen_testing::Numbers;
using namespace outputtesting;

namespace
{
struct Check
{
    const char* name;
    std::string expression;
    double expected;
};

void ExpectAll(const std::vector<Check>& checks, const std::string& output)
{
    const std::vector<double> printed = Numbers(output);
    ASSERT_EQ(printed.size(), checks.size()) << output;
    for (std::size_t i = 0; i < checks.size(); ++i)
    {
        SCOPED_TRACE(checks[i].name);
        if (std::isnan(checks[i].expected))
            EXPECT_TRUE(std::isnan(printed[i])) << printed[i];
        else if (std::isinf(checks[i].expected))
            EXPECT_EQ(printed[i], checks[i].expected);
        else
            EXPECT_NEAR(printed[i], checks[i].expected, 1e-12 * std::max(1.0, std::fabs(checks[i].expected)));
    }
}
} // namespace

TEST(RuntimeLibraryTest, CommonJsComputesWhatTheAppsCall)
{
    ASSERT_TRUE(ToolAvailable("node"));
    const std::vector<Check> checks = {
        {"safePow of a positive base", "safePow(2, 0.5)", std::sqrt(2.0)},
        {"safePow with a whole exponent", "safePow(-2, 3)", -8},
        {"safePow: cube root of a negative base", "safePow(-8, 1/3)", -2},
        {"safePow: an even numerator gives a positive power", "safePow(-8, 2/3)", 4},
        {"safePow: no real root", "safePow(-8, 0.5)", std::nan("")},
        {"infinity", "infinity", HUGE_VAL},
        {"indeterminate", "indeterminate", std::nan("")},
        {"lerp of numbers", "lerp(2, 6, 0.25)", 3},
        {"lerp of points", "lerp(new Point(0, 2), new Point(4, 6), 0.5).y", 4},
        {"the transform helper", "new TransformMatrix(2, 0, 0, -2, 10, 20).apply(3, 4).y", 12},
        {"its inverse", "new TransformMatrix(2, 0, 0, -2, 10, 20).inverse().apply(16, 12).y", 4},
        {"the world box grows", "(function () { var b = new WorldBox(); b.extend(1, 2); b.extend(-3, 5); return b.maxY - b.minX; })()", 8},
        {"non-finite points are left out", "(function () { var b = new WorldBox(); b.extend(NaN, 2); return b.isEmpty() ? 1 : 0; })()", 1},
        {"the world box on a canvas", "worldToCanvas({minX: 0, maxX: 10, minY: 0, maxY: 5}, 120, 70, 10).apply(10, 0).x", 110},
    };
    std::string program = ReadTextFile(ResourceFolder() / "common.js") + "\n";
    for (const Check& check : checks)
        program += "console.log(String(" + check.expression + "));\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "common-check.js", program);
    const ToolResult result = RunTool({"node", "common-check.js"}, folder.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ExpectAll(checks, result.output);
}

TEST(RuntimeLibraryTest, TheRecordingCanvasRecordsWhatIsDrawn)
{
    ASSERT_TRUE(ToolAvailable("node"));
    const std::string program = ReadTextFile(TestingFolder() / "RecordingCanvas.js") + "\n" +
                                ReadTextFile(ResourceFolder() / "common.js") + "\n" +
                                "var ctx = RecordingCanvas();\n"
                                "var p = new TransformMatrix(2, 0, 0, -2, 10, 20).apply(1, 1);\n"
                                "ctx.strokeStyle = '#ff0000';\n"
                                "ctx.beginPath(); ctx.moveTo(p.x, p.y); ctx.lineTo(0, 0); ctx.stroke();\n"
                                "console.log(ctx.calls.map(function (c) { return c.name + '(' + c.args.join(',') + ')'; }).join(' '));\n"
                                "console.log(ctx.strokeStyle);\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "canvas.js", program);
    const ToolResult result = RunTool({"node", "canvas.js"}, folder.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(Lines(result.output),
              (std::vector<std::string>{"set strokeStyle(#ff0000) beginPath() moveTo(12,18) lineTo(0,0) stroke()", "#ff0000"}));
}

TEST(RuntimeLibraryTest, TheAppletRuntimeCompilesAndComputes)
{
    ASSERT_TRUE(ToolAvailable("javac"));
    ASSERT_TRUE(ToolAvailable("java"));
    const std::vector<Check> checks = {
        {"safePow: cube root of a negative base", "Utility.safePow(-8, 1.0/3.0)", -2},
        {"safePow: no real root", "Utility.safePow(-8, 0.5)", std::nan("")},
        {"safePow of a positive base", "Utility.safePow(9, 0.5)", 3},
        {"lerp", "Utility.lerp(2, 6, 0.25)", 3},
        {"lerp of points", "Utility.lerp(new DoublePoint(0, 2), new DoublePoint(4, 6), 0.5).y", 4},
        {"the transform helper", "new DoubleTransform(2, 0, 0, -2, 10, 20).Apply(3, 4).y", 12},
        {"the world box", "box.ymax - box.xmin", 8},
    };
    // As the export does: the runtime files appended to the applet's own source.
    std::string program = "public class RuntimeCheck\n{\npublic static void main(String[] args)\n{\n"
                          "DoubleBoundingBox box = new DoubleBoundingBox();\nbox.Extend(1, 2);\nbox.Extend(-3, 5);\n"
                          "box.Extend(Double.NaN, 100);\n";
    for (const Check& check : checks)
        program += "System.out.println(" + check.expression + ");\n";
    program += "}\n}\n\nclass Figure extends RealCanvas\n{\npublic void paint(java.awt.Graphics g)\n{\ngraphics = g;\n"
               "FitWorld(200, 100, 5);\nDrawLine(0, 0, 1, 1);\nDrawCircle(0, 0, 1);\nDrawString(\"A\", 0, 0);\n}\n}\n\n";
    program += ReadTextFile(ResourceFolder() / "Utility.j") + "\n" + ReadTextFile(ResourceFolder() / "RealCanv.j");
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "RuntimeCheck.java", program);
    const ToolResult compiled = RunTool({"javac", "-Xlint:-removal", "RuntimeCheck.java"}, folder.Path());
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output;
    const ToolResult result = RunTool({"java", "-Djava.awt.headless=true", "-cp", ".", "RuntimeCheck"}, folder.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ExpectAll(checks, result.output);
}

TEST(RuntimeLibraryTest, TheToolRunnerPassesArgumentsWithoutAShellAndStopsAtItsLimit)
{
    ASSERT_TRUE(ToolAvailable("node"));
    TemporaryFolder folder;
    // A text a shell would expand is one argument, unchanged.
    const std::string tricky = "$(echo no); `echo no` && echo no > file";
    const ToolResult echoed = RunTool({"node", "-e", "console.log(process.argv[1])", tricky}, folder.Path());
    ASSERT_EQ(echoed.exitCode, 0) << echoed.output;
    EXPECT_EQ(Lines(echoed.output), std::vector<std::string>{tricky});
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "file"));

    const ToolResult endless = RunTool({"node", "-e", "for (;;) {}"}, folder.Path(), std::chrono::seconds(1));
    EXPECT_TRUE(endless.started);
    EXPECT_TRUE(endless.timedOut);
    EXPECT_NE(endless.exitCode, 0);

    const ToolResult failing = RunTool({"node", "-e", "process.exit(3)"}, folder.Path());
    EXPECT_EQ(failing.exitCode, 3);

    const ToolResult missing = RunTool({"plimsy-no-such-tool"}, folder.Path());
    EXPECT_FALSE(missing.started);
}

} // namespace file_RuntimeLibraryTest
