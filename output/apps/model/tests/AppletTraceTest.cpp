#include <gtest/gtest.h>

#include "AppShapesTesting.h"

#include "engine/core/Variables.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletGeometryTrace.h"

#include <cmath>
#include <limits>

// The trace loops of envelopes in the HTML and Lua apps: their text, the count's clamp, and
// what they draw when the apps run them: each traced object once per parameter value, into
// the auxiliary context, the figure recomputed once per value and once more after, and the
// variable back at its value for whatever is drawn next.

namespace file_AppletTraceTest {

using namespace algebra_building;
using namespace app_model_testing;
using namespace app_shapes_testing;

namespace
{
// Five points JGOB0 to JGOB4, then the trace JGOB5 over t, tracing the first point.
struct TraceFixture
{
    TraceFixture(double count, double start = 0, double end = 1)
    {
        for (int i = 0; i < 5; ++i)
            points.push_back(NewPoint(&list));
        trace = new SymScalarAppletGeometryTrace(Var(L"t", 0.5), KRReal(start), KRReal(end), KRReal(count));
        list.Add(trace);
        trace->AddTracedObject(points[0]);
    }

    std::vector<std::wstring> Traced(bool lua) const
    {
        return LinesOf(Written([&](IndentWriter& w) {
            if (lua)
                points[0]->WriteLuaTraceDraw(w, L"JGOB5_auxCtx");
            else
                points[0]->WriteJavaScriptTraceDraw(w, L"JGOB5_auxCtx");
        }));
    }

    AppletGeometryObjectList list;
    std::vector<AppletGeometryPoint*> points;
    SymScalarAppletGeometryTrace* trace;
};

std::vector<std::wstring> Joined(std::vector<std::wstring> head, const std::vector<std::wstring>& middle,
                                 const std::vector<std::wstring>& tail)
{
    head.insert(head.end(), middle.begin(), middle.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}
} // namespace

TEST(AppletTraceTest, TheLoopsOfBothApps)
{
    TraceFixture f(20);
    ASSERT_EQ(f.trace->name, L"JGOB5");
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { f.trace->WriteJavaScriptDraw(w, L"ctx"); })),
              Joined({L"var JGOB5_auxCtx = submitCreateAux(ctx, 1.000000);", L"var t_init = t;",
                      L"for (var t_i = 0; t_i < 20; ++t_i)", L"{", L"t = lerp(0, 20-1, 0.0, 1, t_i);",
                      L"computeGeometry();"},
                     f.Traced(false),
                     {L"}", L"t = t_init;", L"computeGeometry();", L"submitDrawAux(ctx, JGOB5_auxCtx, 1.000000);"}));
    std::vector<std::wstring> body = {L"    t = lerp(1, 20 , 0.0, 1, t_i)", L"    computeGeometry()"};
    for (const std::wstring& line : f.Traced(true))
        body.push_back(L"    " + line);
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { f.trace->WriteLuaDraw(w, L"ctx"); })),
              Joined({L"local JGOB5_auxCtx = ctx:createAuxiliaryContext()", L"local t_init = t;",
                      L"for t_i = 1, 20 do"},
                     body,
                     {L"end", L"t = t_init;", L"computeGeometry()", L"ctx:drawAuxiliaryContext(JGOB5_auxCtx, 1.000000)"}));
    // Nothing for the other sections or targets; no definitions without a condition.
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  f.trace->WriteJavaScriptBounds(w);
                  f.trace->WriteLuaBounds(w);
                  f.trace->WriteJavaDraw(L"G", w);
                  f.trace->WriteMathematicaGraphics(w, true);
              }),
              L"");
    EXPECT_TRUE(DefinitionNames(*f.trace).empty());
}

// The count as written (truncated, clamped to 0..10,000, 0 when it is no number), the opacity,
// the range ends, and a condition around the whole.
TEST(AppletTraceTest, CountOpacityRangeAndCondition)
{
    struct Case
    {
        const char* name;
        double count;
        int transparency;
        double start;
        std::wstring forLine, lerpLine, drawLine;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"20.9 truncated", 20.9, 0, 0, L"for (var t_i = 0; t_i < 20; ++t_i)", L"t = lerp(0, 20-1, 0.0, 1, t_i);",
         L"submitDrawAux(ctx, JGOB5_auxCtx, 1.000000);"},
        {"transparency 25", 3, 25, 0.25, L"for (var t_i = 0; t_i < 3; ++t_i)", L"t = lerp(0, 3-1, 0.25, 1, t_i);",
         L"submitDrawAux(ctx, JGOB5_auxCtx, 0.750000);"},
        {"transparency 100", 3, 100, -2, L"for (var t_i = 0; t_i < 3; ++t_i)", L"t = lerp(0, 3-1, -2, 1, t_i);",
         L"submitDrawAux(ctx, JGOB5_auxCtx, 0.000000);"},
        {"a huge count", 1e12, 0, 0, L"for (var t_i = 0; t_i < 10000; ++t_i)", L"t = lerp(0, 10000-1, 0.0, 1, t_i);",
         L"submitDrawAux(ctx, JGOB5_auxCtx, 1.000000);"},
        {"an undefined count", nan, 0, 0, L"for (var t_i = 0; t_i < 0; ++t_i)", L"t = lerp(0, 0-1, 0.0, 1, t_i);",
         L"submitDrawAux(ctx, JGOB5_auxCtx, 1.000000);"},
        {"an infinite count", inf, 0, 0, L"for (var t_i = 0; t_i < 0; ++t_i)", L"t = lerp(0, 0-1, 0.0, 1, t_i);",
         L"submitDrawAux(ctx, JGOB5_auxCtx, 1.000000);"},
        {"a negative count, an infinite start", -4, 0, -inf, L"for (var t_i = 0; t_i < 0; ++t_i)",
         L"t = lerp(0, 0-1, -infinity, 1, t_i);", L"submitDrawAux(ctx, JGOB5_auxCtx, 1.000000);"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TraceFixture f(c.count, c.start);
        f.trace->transparency = c.transparency;
        const std::vector<std::wstring> lines =
            LinesOf(Written([&](IndentWriter& w) { f.trace->WriteJavaScriptDraw(w, L"ctx"); }));
        ASSERT_GE(lines.size(), 11u);
        EXPECT_EQ(lines[2], c.forLine);
        EXPECT_EQ(lines[4], c.lerpLine);
        EXPECT_EQ(lines.back(), c.drawLine);
    }

    // Without traced objects the loop stays; its body is the step and the recompute.
    TraceFixture f(2);
    f.trace->tracedObjects.clear();
    f.trace->condition = Var(L"c", 1);
    f.trace->hasCondition = true;
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { f.trace->WriteJavaScriptDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{L"if (JGOB5Vis>0) ", L"{", L"    var JGOB5_auxCtx = submitCreateAux(ctx, 1.000000);",
                                         L"    var t_init = t;", L"    for (var t_i = 0; t_i < 2; ++t_i)", L"    {",
                                         L"    t = lerp(0, 2-1, 0.0, 1, t_i);", L"    computeGeometry();", L"    }",
                                         L"    t = t_init;", L"    computeGeometry();",
                                         L"    submitDrawAux(ctx, JGOB5_auxCtx, 1.000000);", L"}"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { f.trace->WriteLuaDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{L"if (JGOB5Vis>0) then", L"    local JGOB5_auxCtx = ctx:createAuxiliaryContext()",
                                         L"    local t_init = t;", L"    for t_i = 1, 2 do",
                                         L"        t = lerp(1, 2 , 0.0, 1, t_i)", L"        computeGeometry()",
                                         L"    end", L"    t = t_init;", L"    computeGeometry()",
                                         L"    ctx:drawAuxiliaryContext(JGOB5_auxCtx, 1.000000)", L"end"}));
    EXPECT_EQ(DefinitionNames(*f.trace), (std::vector<std::wstring>{L"JGOB5Vis"}));
}

namespace
{
// A segment from (s, 0) to (s, 1) traced while s runs from 1 to 3 in three steps, with a point
// at (s, 5) drawn after the trace; s is 7 in the app. Each computeGeometry is counted.
struct RunFixture
{
    RunFixture()
    {
        const SymScalar s = Var(L"s", 7);
        auto* a = new SymScalarAppletGeometryPoint(s, Int(0));
        auto* b = new SymScalarAppletGeometryPoint(s, Int(1));
        model.objects.Add(a);
        model.objects.Add(b);
        auto* segment = new SymScalarAppletGeometryLineSegment(a, b);
        segment->lineRed = 255;
        model.objects.Add(segment);
        trace = model.AddTrace(s, KRReal(1), KRReal(3), KRReal(3), nullptr);
        trace->AddTracedObject(segment);
        trace->transparency = 50;
        after = new SymScalarAppletGeometryPoint(s, Int(5));
        model.objects.Add(after);
        model.drawList = {trace, after};
    }

    AppletModel model;
    SymScalarAppletGeometryTrace* trace;
    SymScalarAppletGeometryPoint* after;
};
} // namespace

// Under node the canvas has no offscreen canvas, so the trace draws at the app's context with
// the opacity set between save and restore.
TEST(AppletTraceTest, NodeDrawsEveryStepAndPutsTheVariableBack)
{
    RunFixture f;
    const AppRun run = RunJavaScriptApp(
        f.model, {}, "var computed = 0; var computeOnce = computeGeometry;\n"
                     "computeGeometry = function () { computed++; computeOnce(); };",
        "console.log('computed ' + computed + ' s ' + s);");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.program;
    // Three steps, then once more: K + 1.
    EXPECT_EQ(CallsOf(run, "computed"), (std::vector<std::string>{"computed 4 s 7"}));
    const std::vector<std::string> moves = CallsOf(run, "moveTo");
    ASSERT_EQ(moves.size(), 3u) << run.output;
    // lerp(0, 2, 1, 3, i) = 1, 2, 3.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Numbers(moves[i]), (std::vector<double>{1.0 + i, 0})) << i;
    EXPECT_EQ(CallsOf(run, "set globalAlpha"), (std::vector<std::string>{"set globalAlpha 0.5"}));
    EXPECT_EQ(CallsOf(run, "save").size(), 1u);
    EXPECT_EQ(CallsOf(run, "restore").size(), 1u);
    // The point after the trace stands at the app's s.
    const std::vector<std::string> arcs = CallsOf(run, "arc");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(Numbers(arcs[0])[0], 7);
    EXPECT_EQ(Numbers(arcs[0])[1], 5);
}

// In a browser the trace draws into an offscreen canvas of the app canvas's size, painted over
// the canvas once with the opacity.
TEST(AppletTraceTest, NodeWithAnOffscreenCanvasPaintsItOnce)
{
    RunFixture f;
    const AppRun run = RunJavaScriptApp(
        f.model, {},
        "canvas.canvas = { width: 300, height: 200 };\nvar offscreen = [];\n"
        "var document = { createElement: function (kind) { var c = { kind: kind, width: 0, height: 0,\n"
        "  getContext: function () { var x = RecordingCanvas(); x.canvas = c; offscreen.push(x); return x; } };\n"
        "  return c; } };",
        "offscreen.forEach(function (x) { x.calls.forEach(function (c) {\n"
        "  console.log('aux ' + c.name + ' ' + (typeof c.args[0] === 'object' ? '' : c.args.join(' '))); }); });\n"
        "console.log('size ' + offscreen[0].canvas.width + ' ' + offscreen[0].canvas.height);");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.program;
    EXPECT_EQ(CallsOf(run, "moveTo").size(), 0u) << "nothing of the trace on the app's canvas";
    EXPECT_EQ(CallsOf(run, "aux moveTo").size(), 3u) << run.output;
    EXPECT_EQ(CallsOf(run, "size"), (std::vector<std::string>{"size 300 200"}));
    EXPECT_EQ(CallsOf(run, "drawImage").size(), 1u);
    EXPECT_EQ(CallsOf(run, "set globalAlpha"), (std::vector<std::string>{"set globalAlpha 0.5"}));
}

// The Lua apps keep the trace's calls and make them on the host afterwards, the colours faded
// toward white by the opacity: red at 0.5 is (255, 128, 128).
TEST(AppletTraceTest, LuaReplaysEveryStepFaded)
{
    for (const char* interpreter : {"lua5.1", "lua5.4"})
    {
        SCOPED_TRACE(interpreter);
        RunFixture f;
        const AppRun run = RunLuaApp(f.model, interpreter, {},
                                     "local computed = 0\nlocal computeOnce = computeGeometry\n"
                                     "computeGeometry = function() computed = computed + 1; computeOnce() end",
                                     "print('computed ' .. computed .. ' s ' .. s)");
        ASSERT_EQ(run.exitCode, 0) << run.output << run.program;
        EXPECT_EQ(CallsOf(run, "computed"), (std::vector<std::string>{"computed 4 s 7"}));
        const std::vector<std::string> lines = CallsOf(run, "drawLine");
        ASSERT_EQ(lines.size(), 3u) << run.output;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Numbers(lines[i]), (std::vector<double>{1.0 + i, 0, 1.0 + i, 1})) << i;
        const std::vector<std::string> colours = CallsOf(run, "setColorRGB");
        ASSERT_GE(colours.size(), 3u);
        EXPECT_EQ(Numbers(colours[0]), (std::vector<double>{255, 128, 128}));
        // The point after the trace, at the app's s, in its own colour.
        const std::vector<std::string> dots = CallsOf(run, "fillArc");
        ASSERT_EQ(dots.size(), 1u);
        EXPECT_EQ(Numbers(colours.back()), (std::vector<double>{0, 0, 0}));
    }
}

} // namespace file_AppletTraceTest
