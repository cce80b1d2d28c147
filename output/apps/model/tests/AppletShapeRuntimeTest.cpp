#include <gtest/gtest.h>

#include "AppModelTesting.h"

#include "engine/core/Variables.h"
#include "output/apps/model/AppletGeometryCircle.h"
#include "output/apps/model/AppletGeometryConic.h"
#include "output/codegen/AppGenerators.h"
#include "output/apps/model/AppletGeometryLine.h"

#include <cmath>
#include <cstdio>

// The runtime's lines, circles and conics under node and Lua: what they draw for ordinary
// values, checked against the geometry computed here, and that values an app may compute
// (undefined, infinite, a zero radius, a conic without squared terms, a line pair, an empty
// conic) draw nothing or what can be drawn, always finite, and return. The applet's canvas
// compiles with the calls the objects write.

namespace file_AppletShapeRuntimeTest {

using namespace algebra_building;
using namespace app_model_testing;
using namespace outputtesting;

namespace
{
struct Case
{
    const char* name;
    // One call, the same in both languages but for the colours.
    std::string js;
    std::string lua;
    // Whether the call draws anything.
    bool draws;
};

// The cases every runtime must survive; the world box holds (-5, -5) to (5, 5).
std::vector<Case> Cases()
{
    const std::string c = "\"#000000\"";
    return {
        {"a segment", "drawLine(T, ctx, 0, 0, 1, 1, " + c + ", 1, 0)", "drawLine(T, ctx, 0, 0, 1, 1, K, 1, 0, 'smooth')", true},
        {"a vector", "drawLine(T, ctx, 0, 0, 1, 1, " + c + ", 1, 2)", "drawLine(T, ctx, 0, 0, 1, 1, K, 1, 2, 'dashed')", true},
        {"a segment to nowhere", "drawLine(T, ctx, 0, 0, NaN, 1, " + c + ", 1, 2)",
         "drawLine(T, ctx, 0, 0, 0/0, 1, K, 1, 2, 'smooth')", false},
        {"a segment to infinity", "drawLine(T, ctx, 0, 0, Infinity, 1, " + c + ", 1, 0)",
         "drawLine(T, ctx, 0, 0, math.huge, 1, K, 1, 0, 'smooth')", false},
        {"a line", "drawInfiniteLine(W, T, ctx, 1, 1, -2, " + c + ", 1)",
         "drawInfiniteLine(W, T, ctx, 1, 1, -2, K, 1, 'smooth')", true},
        {"a line without a direction", "drawInfiniteLine(W, T, ctx, 0, 0, 1, " + c + ", 1)",
         "drawInfiniteLine(W, T, ctx, 0, 0, 1, K, 1, 'smooth')", false},
        {"an undefined line", "drawInfiniteLine(W, T, ctx, NaN, 1, 1, " + c + ", 1)",
         "drawInfiniteLine(W, T, ctx, 0/0, 1, 1, K, 1, 'smooth')", false},
        {"an axis with labels", "drawAxis(W, T, null, ctx, 0, 1, 0, " + c + ", 1, 0, 2, 1, " + c + ")",
         "drawAxis(W, T, nil, ctx, 0, 1, 0, K, 1, 0, 2, 1, K)", true},
        {"an axis in an empty world", "drawAxis(new WorldBox(), T, null, ctx, 1, 0, 0, " + c + ", 1, 1, 0, 1, " + c + ")",
         "drawAxis(WorldBox(), T, nil, ctx, 1, 0, 0, K, 1, 1, 0, 1, K)", false},
        {"a circle", "drawCircle(T, ctx, 1, 2, 3, false, 0, 0, 0, 1, 1)",
         "drawCircle(T, ctx, 1, 2, 3, false, K, {0,0,0}, 1, 'smooth')", true},
        {"a circle of radius 0", "drawCircle(T, ctx, 1, 2, 0, true, 0, 0, 0, 1, 1)",
         "drawCircle(T, ctx, 1, 2, 0, true, K, K, 1, 'smooth')", false},
        {"a circle of infinite radius", "drawCircle(T, ctx, 1, 2, Infinity, false, 0, 0, 0, 1, 1)",
         "drawCircle(T, ctx, 1, 2, math.huge, false, K, K, 1, 'smooth')", false},
        {"an undefined circle", "drawCircle(T, ctx, NaN, 2, 1, false, 0, 0, 0, 1, 1)",
         "drawCircle(T, ctx, 0/0, 2, 1, false, K, K, 1, 'smooth')", false},
        {"an ellipse", "drawConic(W, T, ctx, 1, 4, 0, 0, 0, -4, false, 0, 0, 0, 1, 1)",
         "drawConic(W, T, ctx, 1, 4, 0, 0, 0, -4, K, 1, 'smooth')", true},
        {"a hyperbola", "drawConic(W, T, ctx, 0, 0, 1, 0, 0, -1, true, 0, 0, 0, 0.5, 1)",
         "drawConic(W, T, ctx, 0, 0, 1, 0, 0, -1, K, 1, 'smooth')", true},
        {"a parabola", "drawConic(W, T, ctx, 1, 0, 0, 0, -2, 0, false, 0, 0, 0, 1, 1)",
         "drawConic(W, T, ctx, 1, 0, 0, 0, -2, 0, K, 1, 'smooth')", true},
        {"a line pair", "drawConic(W, T, ctx, 1, -1, 0, 0, 0, 0, false, 0, 0, 0, 1, 1)",
         "drawConic(W, T, ctx, 1, -1, 0, 0, 0, 0, K, 1, 'smooth')", true},
        {"a = b = c = 0: a line", "drawConic(W, T, ctx, 0, 0, 0, 1, 1, 1, false, 0, 0, 0, 1, 1)",
         "drawConic(W, T, ctx, 0, 0, 0, 1, 1, 1, K, 1, 'smooth')", true},
        {"no coefficient at all", "drawConic(W, T, ctx, 0, 0, 0, 0, 0, 0, false, 0, 0, 0, 1, 1)",
         "drawConic(W, T, ctx, 0, 0, 0, 0, 0, 0, K, 1, 'smooth')", false},
        {"an empty conic", "drawConic(W, T, ctx, 1, 1, 0, 0, 0, 1, true, 0, 0, 0, 1, 1)",
         "drawConic(W, T, ctx, 1, 1, 0, 0, 0, 1, K, 1, 'smooth')", false},
        {"an undefined conic", "drawConic(W, T, ctx, NaN, 1, 0, 0, 0, -1, false, 0, 0, 0, 1, 1)",
         "drawConic(W, T, ctx, 0/0, 1, 0, 0, 0, -1, K, 1, 'smooth')", false},
        {"an infinite conic", "drawConic(W, T, ctx, 1, Infinity, 0, 0, 0, -1, false, 0, 0, 0, 1, 1)",
         "drawConic(W, T, ctx, 1, math.huge, 0, 0, 0, -1, K, 1, 'smooth')", false},
        {"a conic in an empty world", "drawConic(new WorldBox(), T, ctx, 0, 0, 1, 0, 0, -1, false, 0, 0, 0, 1, 1)",
         "drawConic(WorldBox(), T, ctx, 0, 0, 1, 0, 0, -1, K, 1, 'smooth')", true},
    };
}

// A line of the output per case: its name, how many drawing calls it made, and how many of
// their arguments were numbers that are not finite.
const char* const kSummary = "%[^|]|%d|%d";

void ExpectSummaries(const std::string& output, const std::vector<Case>& cases)
{
    std::size_t seen = 0;
    for (const std::string& line : Lines(output))
    {
        char name[200] = {};
        int calls = 0, bad = 0;
        if (std::sscanf(line.c_str(), kSummary, name, &calls, &bad) != 3)
            continue;
        SCOPED_TRACE(name);
        ASSERT_LT(seen, cases.size());
        EXPECT_EQ(std::string(name), cases[seen].name);
        EXPECT_EQ(calls > 0, cases[seen].draws) << calls;
        EXPECT_EQ(bad, 0);
        ++seen;
    }
    EXPECT_EQ(seen, cases.size()) << output;
}
} // namespace

TEST(AppletShapeRuntimeTest, NodeDrawsWhatCanBeDrawnAndNeverStops)
{
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult run =
        RunRuntimeCases("  var drawing = calls.filter(function (c) { return c.name.indexOf('set ') !== 0 && "
                        "c.name !== 'beginPath' && c.name !== 'closePath'; });\n"
                        "  console.log(name + '|' + drawing.length + '|' + bad);",
                        Cases(), &Case::js);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectSummaries(run.output, Cases());
}

TEST(AppletShapeRuntimeTest, LuaDrawsWhatCanBeDrawnAndNeverStops)
{
    std::string program = ReadTextFile(ResourceFolder() / "common.lua") +
                          "\nT = TransformMatrix(20, 0, 0, -20, 200, 200)\n"
                          "W = WorldBox(); W:extend(-5, -5); W:extend(5, 5)\nK = {0, 0, 0}\n"
                          "local function recording()\n"
                          "  local state = {calls = 0, bad = 0}\n"
                          "  return setmetatable(state, {__index = function(t, name)\n"
                          "    return function(self, ...)\n"
                          "      local args = {...}\n"
                          "      for i = 1, select('#', ...) do\n"
                          "        local a = args[i]\n"
                          "        if type(a) == 'table' then for _, v in ipairs(a) do args[#args + 1] = v end end\n"
                          "      end\n"
                          "      for _, a in ipairs(args) do\n"
                          "        if type(a) == 'number' and (a ~= a or a == math.huge or a == -math.huge) then\n"
                          "          t.bad = t.bad + 1 end\n"
                          "      end\n"
                          "      if name ~= 'setColorRGB' and name ~= 'setLineWidth' and name ~= 'setLineStyle' then\n"
                          "        t.calls = t.calls + 1 end\n"
                          "    end end})\nend\n"
                          "local function run(name, f)\n  local ctx = recording()\n  f(ctx)\n"
                          "  print(name .. '|' .. ctx.calls .. '|' .. ctx.bad)\nend\n";
    for (const Case& c : Cases())
        program += "run('" + std::string(c.name) + "', function(ctx) " + c.lua + " end)\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "shapes.lua", program);
    for (const char* interpreter : {"lua5.1", "lua5.4"})
    {
        SCOPED_TRACE(interpreter);
        ASSERT_TRUE(ToolAvailable(interpreter));
        const ToolResult run = RunTool({interpreter, "shapes.lua"}, folder.Path(), std::chrono::seconds(30));
        ASSERT_FALSE(run.timedOut);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ExpectSummaries(run.output, Cases());
    }
}

// What is drawn lies where the geometry says: under the identity transform the circle's arc
// is at its centre with its radius, every conic point satisfies the equation, the line's ends
// lie on it beyond the world, and iLineExtend takes in the line's point nearest the box.
TEST(AppletShapeRuntimeTest, TheShapesLieWhereTheGeometrySays)
{
    const std::string program =
        ReadTextFile(ResourceFolder() / "common.js") + "\n" + ReadTextFile(TestingFolder() / "RecordingCanvas.js") +
        "\nvar T = new TransformMatrix(1, 0, 0, 1, 0, 0);\n"
        "var W = new WorldBox(); W.extend(-5, -5); W.extend(5, 5);\n"
        "function points(ctx) { return ctx.calls.filter(function (c) { return c.name === 'moveTo' || c.name === "
        "'lineTo'; }); }\n"
        "var ctx = RecordingCanvas();\ndrawCircle(T, ctx, 1, 2, -3, false, 0, 0, 0, 1, 1);\n"
        "var arc = ctx.calls.filter(function (c) { return c.name === 'arc'; })[0];\n"
        "console.log('arc ' + arc.args.slice(0, 3).join(' '));\n"
        // x^2/9 + y^2/4 = 1 turned by 30 degrees about (1, -2), as six coefficients.
        "var a = Math.PI / 6, cs = Math.cos(a), sn = Math.sin(a);\n"
        "var P = cs * cs / 9 + sn * sn / 4, Q = sn * sn / 9 + cs * cs / 4, R = cs * sn * (1 / 9 - 1 / 4);\n"
        "var D = -(P * 1 + R * -2), E = -(R * 1 + Q * -2), F = P + Q * 4 + 2 * R * -2 - 1;\n"
        "var worst = 0, count = 0;\n"
        "[[P, Q, R, D, E, F], [1, -1, 0, 0, 0, -1], [0, 0, 0.5, 0, 0, -2], [1, 0, 0, 0, -2, 0], [1, -4, 0, 0, 0, 0]]"
        ".forEach(function (k) {\n"
        "  var c = RecordingCanvas();\n  drawConic(W, T, c, k[0], k[1], k[2], k[3], k[4], k[5], false, 0, 0, 0, 1, 1);\n"
        "  points(c).forEach(function (p) { var x = p.args[0], y = p.args[1];\n"
        "    var r = k[0]*x*x + k[1]*y*y + 2*k[2]*x*y + 2*k[3]*x + 2*k[4]*y + k[5];\n"
        "    worst = Math.max(worst, Math.abs(r) / Math.max(1, x*x + y*y)); count++; });\n});\n"
        "console.log('conics ' + count + ' ' + worst);\n"
        "var l = RecordingCanvas();\ndrawInfiniteLine(W, T, l, 3, 4, -10, '#000000', 1);\n"
        "points(l).forEach(function (p) { console.log('line ' + (3 * p.args[0] + 4 * p.args[1] - 10) + ' ' + "
        "Math.max(Math.abs(p.args[0]), Math.abs(p.args[1]))); });\n"
        "var empty = new WorldBox();\niLineExtend(empty, 3, 4, -10);\n"
        "console.log('foot ' + empty.minX + ' ' + empty.minY);\n"
        "iLineExtend(W, 1, 0, -20);\nconsole.log('grown ' + W.maxX + ' ' + W.minX);\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "geometry.js", program);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult run = RunTool({"node", "geometry.js"}, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int lines = 0;
    bool arc = false, conics = false, foot = false, grown = false;
    for (const std::string& line : Lines(run.output))
    {
        double a = 0, b = 0, c = 0;
        if (std::sscanf(line.c_str(), "arc %lf %lf %lf", &a, &b, &c) == 3)
        {
            arc = true;
            EXPECT_EQ(a, 1);
            EXPECT_EQ(b, 2);
            EXPECT_EQ(c, 3);
        }
        else if (std::sscanf(line.c_str(), "conics %lf %lf", &a, &b) == 2)
        {
            conics = true;
            EXPECT_GT(a, 1000);
            EXPECT_LT(b, 1e-12);
        }
        else if (std::sscanf(line.c_str(), "line %lf %lf", &a, &b) == 2)
        {
            ++lines;
            EXPECT_NEAR(a, 0, 1e-9);
            EXPECT_GT(b, 5);
        }
        else if (std::sscanf(line.c_str(), "foot %lf %lf", &a, &b) == 2)
        {
            foot = true;
            // The point of 3x + 4y = 10 nearest the origin: (6/5, 8/5).
            EXPECT_NEAR(a, 1.2, 1e-12);
            EXPECT_NEAR(b, 1.6, 1e-12);
        }
        else if (std::sscanf(line.c_str(), "grown %lf %lf", &a, &b) == 2)
        {
            grown = true;
            EXPECT_EQ(a, 20);
            EXPECT_EQ(b, -5);
        }
    }
    EXPECT_TRUE(arc && conics && foot && grown) << run.output;
    EXPECT_EQ(lines, 2) << run.output;
}

// The applet's calls of the segments, lines and circles, and the bounds of the circle, compile
// with the canvas class; a class of the test's own uses the canvas's new overloads.
TEST(AppletShapeRuntimeTest, TheAppletsCallsCompile)
{
    AppletGeometryObjectList list;
    AppletGeometryPoint* a = NewPoint(&list);
    AppletGeometryPoint* b = NewPoint(&list);
    a->size = KRReal(3.0);
    auto* segment = new SymScalarAppletGeometryLineSegment(a, b);
    auto* line = new SymScalarAppletGeometryInfiniteLine(Int(1), Int(2), Int(3));
    auto* circle = new SymScalarAppletGeometryCircle(Int(0), Int(0), Int(1));
    auto* filled = new SymScalarAppletGeometryCircle(Int(0), Int(0), Int(1));
    filled->fillStyle = AppletStyle::SolidFill;
    for (AppletGeometryObject* o : std::vector<AppletGeometryObject*>{segment, line, circle, filled})
        list.Add(o);
    std::wstring paint, bounds, fields = L"DoubleBoundingBox TestAppletBB = new DoubleBoundingBox();\ndouble ";
    AppletGeometryObjectListIterator it(list);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
    {
        paint += Written([&](IndentWriter& w) { o->WriteJavaDraw(L"TestAppletGraphics", w); });
        bounds += Written([&](IndentWriter& w) { o->WriteJavaBounds(L"TestAppletBB", w); });
    }
    fields += L"JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, JGOB3A, JGOB3B, JGOB3C, JGOB4X, JGOB4Y, JGOB4R, JGOB5X, JGOB5Y, JGOB5R;\n"
              L"void ResetBounds()\n{\n" + bounds + L"}\n";
    EXPECT_NE(paint.find(L"DrawCircle(TestAppletGraphics , JGOB5X , JGOB5Y , JGOB5R , 1,1, true);"), std::wstring::npos)
        << Utf8(paint);
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "TestApplet.java", JavaAppletProgram(fields, paint));
    WriteTextFile(folder.Path() / "CanvasUse.java",
                  "import java.awt.*;\n@SuppressWarnings(\"removal\")\nclass CanvasUse extends RealCanvas\n{\n"
                  "    void Use(Graphics g)\n    {\n"
                  "        DrawLine(g, 0, 0, Double.NaN, 1, 3);\n        DrawInfiniteLine(g, 0, 0, 1);\n"
                  "        DrawCircle(g, 0, 0, 0, 1, 2, true);\n        DrawCircle(g, 0, 0, 4.0, 1, 1);\n"
                  "        DoublePoint p = ToWorld(1, 2);\n    }\n}\n");
    ASSERT_TRUE(ToolAvailable("javac"));
    const ToolResult compiled =
        RunTool({"javac", "-Xlint:-removal", "TestApplet.java", "CanvasUse.java"}, folder.Path());
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output << Utf8(paint);
}

// Coefficients that are not finite reach the app as the runtimes' words ("infinity",
// "-infinity", "indeterminate"), never as "inf" or "nan", and the app runs and draws nothing of
// the line and the conic they belong to.
TEST(AppletShapeRuntimeTest, NonFiniteCoefficientsAreTheRuntimesWords)
{
    KRReal indeterminate;
    indeterminate.SetKind(KRReal::Indeterminate);
    KRReal minusInfinity;
    minusInfinity.SetKind(KRReal::MinusInfinity);
    AppletModel model;
    auto* line = new SymScalarAppletGeometryInfiniteLine(Real(HUGE_VAL), Real(1), Real(std::nan("")));
    auto* conic = new SymScalarAppletGeometryConic(SymScalar(indeterminate), Int(1), Int(0), SymScalar(minusInfinity),
                                                   Int(0), Real(-HUGE_VAL));
    for (AppletGeometryObject* o : std::vector<AppletGeometryObject*>{line, conic})
    {
        model.objects.Add(o);
        model.drawList.push_back(o);
    }
    SymScalarList definitions;
    model.CollectDefinitions(definitions);
    const auto expectWords = [](const std::wstring& text) {
        for (const wchar_t* wrong : {L"inf;", L"inf)", L"nan", L"NaN", L"Infinity", L"INFINITY", L"math.huge"})
            EXPECT_EQ(text.find(wrong), std::wstring::npos) << Utf8(wrong) << " in\n" << Utf8(text);
        EXPECT_NE(text.find(L"infinity"), std::wstring::npos) << Utf8(text);
        EXPECT_NE(text.find(L"indeterminate"), std::wstring::npos) << Utf8(text);
    };
    TemporaryFolder folder;
    {
        JavaScriptAppletCodeGenerator generator;
        IndentWriter recompute, bounds, draw;
        generator.WriteOutputsProcedure(L"recalcGeometry", definitions, recompute);
        model.WriteJavaScriptBounds(bounds);
        model.WriteJavaScriptDraw(draw);
        expectWords(recompute.Text());
        const std::string program = JavaScriptDrawProgram(
            Utf8(recompute.Text()) + "recalcGeometry();\nfunction setMinBounds(wrld) {\n" + Utf8(bounds.Text()) +
                "}\nvar box = new WorldBox(); setMinBounds(box); console.log('empty ' + box.isEmpty());\n",
            draw.Text() + L"console.log('calls ' + ctx.calls.filter(function (c) { return c.name.indexOf('set ') !== 0; }).length);\n");
        WriteTextFile(folder.Path() / "app.js", program);
        ASSERT_TRUE(ToolAvailable("node"));
        const ToolResult run = RunTool({"node", "app.js"}, folder.Path());
        ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << program;
        EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"empty true", "calls 0"})) << program;
    }
    {
        LuaAppletCodeGenerator generator;
        IndentWriter recompute, bounds, draw;
        generator.WriteOutputsProcedure(L"recalcGeometry", definitions, recompute);
        model.WriteLuaBounds(bounds);
        model.WriteLuaDraw(draw);
        expectWords(recompute.Text());
        const std::string program = LuaDrawProgram(
            Utf8(recompute.Text()) + "\nrecalcGeometry()\nfunction setMinBounds(wrld)\n" + Utf8(bounds.Text()) +
                "end\nlocal box = WorldBox() setMinBounds(box) print('empty ' .. tostring(box:isEmpty()))\n",
            draw.Text() + L"print('calls ' .. #ctx.calls)\n");
        WriteTextFile(folder.Path() / "app.lua", program);
        for (const char* interpreter : {"lua5.1", "lua5.4"})
        {
            SCOPED_TRACE(interpreter);
            const ToolResult run = RunTool({interpreter, "app.lua"}, folder.Path());
            ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << program;
            EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"empty true", "calls 0"})) << program;
        }
    }
    {
        // The applet's recompute method reads the canvas's own words.
        JavaAppletCodeGenerator generator;
        IndentWriter recompute, draw;
        generator.WriteOutputsProcedure(L"GeometryRecalc", definitions, recompute);
        model.WriteJavaDraw(L"TestAppletGraphics", draw);
        expectWords(recompute.Text());
        const std::wstring fields = L"double JGOB0A, JGOB0B, JGOB0C, JGOB1A, JGOB1B, JGOB1C, JGOB1D, JGOB1E, JGOB1F;\n"
                                    L"static double safePow(double b, double e) { return Utility.safePow(b, e); }\n" +
                                    recompute.Text();
        WriteTextFile(folder.Path() / "TestApplet.java", JavaAppletProgram(fields, draw.Text()));
        ASSERT_TRUE(ToolAvailable("javac"));
        const ToolResult compiled = RunTool({"javac", "-Xlint:-removal", "TestApplet.java"}, folder.Path());
        EXPECT_EQ(compiled.exitCode, 0) << compiled.output << Utf8(recompute.Text());
    }
}

// A document's variable named like one of these runtime functions is renamed in every app, so
// it cannot replace the function ("drawCircle = 3" would stop every circle from drawing).
TEST(AppletShapeRuntimeTest, AVariableNamedLikeAShapeFunctionIsRenamed)
{
    JavaScriptAppletCodeGenerator js;
    LuaAppletCodeGenerator lua;
    JavaAppletCodeGenerator java;
    for (const wchar_t* name : {L"drawLine", L"drawInfiniteLine", L"iLineExtend", L"drawAxis", L"drawCircle",
                                L"drawConic", L"conicPieces", L"finiteValues", L"DrawInfiniteLine"})
    {
        SCOPED_TRACE(Utf8(name));
        const SymScalar variable = Var(name, 1);
        EXPECT_NE(js.CodeText(variable), name);
        EXPECT_NE(lua.CodeText(variable), name);
        EXPECT_NE(java.CodeText(variable), name);
    }
}

} // namespace file_AppletShapeRuntimeTest
