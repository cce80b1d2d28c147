#include <gtest/gtest.h>

#include "AppShapesTesting.h"

#include "engine/algebra/Functions.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/symgeom/SymParametricCurves.h"
#include "output/apps/model/AppletGeometryCurve.h"

#include <cmath>
#include <numbers>

// Parametric curves and function graphs: their calls in each target, the bounds and the
// static test, the generated coordinate functions, and the road of an export from engine
// curves to the runtime's samples in node and Lua.

namespace file_AppletCurveTest {

using namespace algebra_building;
using namespace app_model_testing;
using namespace app_shapes_testing;
using namespace outputtesting;

namespace
{
const double kTwoPi = 2 * std::numbers::pi;

// JGOB0 the auxiliary point at (cos t, sin t), JGOB1 the curve.
struct CurveFixture
{
    explicit CurveFixture(bool function, double start = 0, double end = kTwoPi)
    {
        t = Var(function ? L"x" : L"t", 0.5);
        point = new SymScalarAppletGeometryPoint(cos(t), sin(t));
        point->noRecompute = true;
        list.Add(point);
        curve = function ? new SymScalarAppletGeometryFunction(point, t, start, end, 150)
                         : new SymScalarAppletGeometryParametricCurve(point, t, start, end, 150);
        list.Add(curve);
        curve->lineBlue = 255;
        curve->lineWidth = 2;
    }
    AppletGeometryObjectList list;
    SymScalar t;
    SymScalarAppletGeometryPoint* point;
    SymScalarAppletGeometryParametricCurve* curve;
};

using Write = std::function<void(IndentWriter&)>;
} // namespace

TEST(AppletCurveTest, AParametricCurvesCallsInEachTarget)
{
    CurveFixture f(false);
    AppletGeometryParametricCurve* c = f.curve;
    ASSERT_EQ(c->name, L"JGOB1");
    EXPECT_EQ(c->GetXName(), L"JGOB1X");
    EXPECT_EQ(c->GetYName(), L"JGOB1Y");
    std::wstring text;
    EXPECT_EQ(c->GetParameterText(text), L"t");
    EXPECT_EQ(text, L"t");
    EXPECT_EQ(c->GetParameterName(text), L"t");
    struct Case
    {
        const char* name;
        Write write;
        std::vector<std::wstring> lines;
    };
    for (const Case& k : std::vector<Case>{
             {"JavaScript draw", [&](IndentWriter& w) { c->WriteJavaScriptDraw(w, L"ctx"); },
              {L"drawCurve(TranMat, ctx, JGOB1X, JGOB1Y, 0.0, 6.28318530717959, \"#0000ff\", 2);"}},
             {"Lua draw", [&](IndentWriter& w) { c->WriteLuaDraw(w, L"ctx"); },
              {L"drawCurve(TranMat, ctx, JGOB1X, JGOB1Y, 0.0, 6.28318530717959, {0, 0, 255}, 2, \"smooth\")"}},
             {"JavaScript bounds", [&](IndentWriter& w) { c->WriteJavaScriptBounds(w); },
              {L"addCurveBounds(wrld, JGOB1X, JGOB1Y, 0.0, 6.28318530717959);"}},
             {"Lua bounds", [&](IndentWriter& w) { c->WriteLuaBounds(w); },
              {L"addCurveBounds(wrld, JGOB1X, JGOB1Y, 0.0, 6.28318530717959)"}},
             {"Mathematica: the colour alone", [&](IndentWriter& w) { c->WriteMathematicaGraphics(w, false); },
              {L"RGBColor[0/255,0/255,255/255],"}},
             {"Mathematica, last: still the comma", [&](IndentWriter& w) { c->WriteMathematicaGraphics(w, true); },
              {L"RGBColor[0/255,0/255,255/255],"}},
             {"Java: nothing", [&](IndentWriter& w) {
                  c->WriteJavaDraw(L"G", w);
                  c->WriteJavaBounds(L"B", w);
                  c->WriteJavaDeclaration(w);
                  c->WriteJavaCompute(w);
              },
              {}},
             {"no compute code", [&](IndentWriter& w) { c->WriteJavaScriptCompute(w); c->WriteLuaCompute(w); }, {}}})
    {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(LinesOf(Written(k.write)), k.lines);
    }
}

// A graph without a range of its own draws over the visible width (0, 0) but bounds with its
// stored ends; the JavaScript graph line has no semicolon and the Lua one has.
TEST(AppletCurveTest, AFunctionGraphsRangeInItsCalls)
{
    struct Case
    {
        double start, end;
        bool hasRange;
        std::wstring js, lua, jsBounds, luaBounds;
    };
    for (const Case& k : std::vector<Case>{
             {0, 0, false, L"drawFunction(wrld, TranMat, ctx, JGOB1Y, 0, 0, \"#0000ff\", 2)",
              L"drawFunction(wrld, TranMat, ctx, JGOB1Y, 0, 0, {0, 0, 255}, 2, \"smooth\");",
              L"addFunctionBounds(wrld, JGOB1Y, 0.0, 0.0);", L"addFunctionBounds(wrld, JGOB1Y, 0.0, 0.0)"},
             {2, 2, false, L"drawFunction(wrld, TranMat, ctx, JGOB1Y, 0, 0, \"#0000ff\", 2)",
              L"drawFunction(wrld, TranMat, ctx, JGOB1Y, 0, 0, {0, 0, 255}, 2, \"smooth\");",
              L"addFunctionBounds(wrld, JGOB1Y, 2, 2);", L"addFunctionBounds(wrld, JGOB1Y, 2, 2)"},
             {0, 1, true, L"drawFunction(wrld, TranMat, ctx, JGOB1Y, 0.0, 1, \"#0000ff\", 2)",
              L"drawFunction(wrld, TranMat, ctx, JGOB1Y, 0.0, 1, {0, 0, 255}, 2, \"smooth\");",
              L"addFunctionBounds(wrld, JGOB1Y, 0.0, 1);", L"addFunctionBounds(wrld, JGOB1Y, 0.0, 1)"},
             {-2.5, 1e-13, true, L"drawFunction(wrld, TranMat, ctx, JGOB1Y, -2.5, 0.0, \"#0000ff\", 2)",
              L"drawFunction(wrld, TranMat, ctx, JGOB1Y, -2.5, 0.0, {0, 0, 255}, 2, \"smooth\");",
              L"addFunctionBounds(wrld, JGOB1Y, -2.5, 0.0);", L"addFunctionBounds(wrld, JGOB1Y, -2.5, 0.0)"},
             // A NaN end compares unequal: a range, written as the runtime's word.
             {0, std::nan(""), true, L"drawFunction(wrld, TranMat, ctx, JGOB1Y, 0.0, indeterminate, \"#0000ff\", 2)",
              L"drawFunction(wrld, TranMat, ctx, JGOB1Y, 0.0, indeterminate, {0, 0, 255}, 2, \"smooth\");",
              L"addFunctionBounds(wrld, JGOB1Y, 0.0, indeterminate);",
              L"addFunctionBounds(wrld, JGOB1Y, 0.0, indeterminate)"}})
    {
        SCOPED_TRACE(testing::Message() << k.start << " to " << k.end);
        CurveFixture f(true, k.start, k.end);
        auto* graph = static_cast<SymScalarAppletGeometryFunction*>(f.curve);
        EXPECT_EQ(graph->hasRange, k.hasRange);
        EXPECT_EQ(Written([&](IndentWriter& w) { graph->WriteJavaScriptDraw(w, L"ctx"); }), k.js + L"\n");
        EXPECT_EQ(Written([&](IndentWriter& w) { graph->WriteLuaDraw(w, L"ctx"); }), k.lua + L"\n");
        EXPECT_EQ(Written([&](IndentWriter& w) { graph->WriteJavaScriptBounds(w); }), k.jsBounds + L"\n");
        EXPECT_EQ(Written([&](IndentWriter& w) { graph->WriteLuaBounds(w); }), k.luaBounds + L"\n");
        // The graph's bounds do not heed the bounds exclusion.
        graph->boundsExclusion = true;
        EXPECT_EQ(Written([&](IndentWriter& w) { graph->WriteJavaScriptBounds(w); }), k.jsBounds + L"\n");
    }
}

// Range ends that are not finite are the runtime's words, never "inf" or "nan".
TEST(AppletCurveTest, NonFiniteRangeEndsAreTheRuntimesWords)
{
    CurveFixture f(false, -HUGE_VAL, HUGE_VAL);
    EXPECT_EQ(Written([&](IndentWriter& w) { f.curve->WriteJavaScriptBounds(w); }),
              L"addCurveBounds(wrld, JGOB1X, JGOB1Y, -infinity, infinity);\n");
    f.curve->parameterEnd.SetKind(KRReal::Indeterminate);
    EXPECT_EQ(f.curve->EndText(), L"indeterminate");
    f.curve->parameterEnd.SetKind(KRReal::PlusInfinity);
    EXPECT_EQ(f.curve->EndText(), L"infinity");
}

TEST(AppletCurveTest, TheStaticTestAndTheSectionsItLeavesOut)
{
    struct Case
    {
        const char* name;
        bool listed;
        bool excluded;
        std::vector<std::wstring> compute, bounds;
    };
    for (const Case& k : std::vector<Case>{
             {"listed", true, false, {L"// Compute JGOB1"},
              {L"// Bounds JGOB1", L"addCurveBounds(wrld, JGOB1X, JGOB1Y, 0.0, 6.28318530717959);",
               L"// ILine Bounds JGOB1"}},
             {"listed, bounds excluded: the comment stays", true, true, {L"// Compute JGOB1"},
              {L"// Bounds JGOB1", L"// ILine Bounds JGOB1"}},
             {"not listed", false, false, {}, {}}})
    {
        SCOPED_TRACE(k.name);
        AppletModel model;
        CurveFixture f(false);
        // The fixture's objects move into the model, keeping their names.
        while (!f.list.IsEmpty())
            model.objects.Append(f.list.RemoveFirst());
        f.curve->boundsExclusion = k.excluded;
        model.drawList.push_back(f.curve);
        SymScalarList variables;
        variables.Append(Var(L"a", 1));
        // Found by name: the canonical order compares variables by name.
        if (k.listed)
            variables.Append(Var(L"t", 3));
        model.objects.MarkStatic(variables);
        EXPECT_EQ(f.curve->noRecompute, !k.listed);
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteJavaScriptCompute(w); })), k.compute);
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteJavaScriptBounds(w); })), k.bounds);
        // The draw is unaffected.
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteJavaScriptDraw(w); })).size(), 2u);
    }
}

TEST(AppletCurveTest, AConditionBracketsTheDrawAndIsTheOnlyDefinition)
{
    CurveFixture f(false);
    SymScalarList none;
    f.curve->CollectDefinitions(none);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(f.curve->HasVisibilityCondition());
    f.curve->condition = Var(L"c", 1);
    f.curve->hasCondition = true;
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { f.curve->WriteJavaScriptDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{
                  L"if (JGOB1Vis>0) ", L"{",
                  L"    drawCurve(TranMat, ctx, JGOB1X, JGOB1Y, 0.0, 6.28318530717959, \"#0000ff\", 2);", L"}"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { f.curve->WriteLuaDraw(w, L"ctx"); })).front(),
              L"if (JGOB1Vis>0) then");
    SymScalarList definitions;
    f.curve->CollectDefinitions(definitions);
    ASSERT_EQ(definitions.Count(), 1);
    RVIntermediateVariable* value = RVIntermediateVariable::From(definitions.CopyAt(0).Node());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(RVVariable::From(value->Variable().Node())->Name().AsString(), L"JGOB1Vis");
}

// The declarations define the coordinate functions through the generator's user functions,
// each put in front of its auxiliary text: Y stands before X. A second curve declared with
// the same generator appends the whole auxiliary text again, the first curve's functions too.
TEST(AppletCurveTest, TheDeclarationsDefineTheCoordinateFunctions)
{
    AppletGeometryObjectList list;
    SymScalar t = Var(L"t", 0.5);
    auto* point = new SymScalarAppletGeometryPoint(cos(t), sin(t));
    list.Add(point);
    auto* first = new SymScalarAppletGeometryParametricCurve(point, t, 0, 1, 150);
    list.Add(first);
    auto* graph = new SymScalarAppletGeometryFunction(point, t, 0, 1, 150);
    list.Add(graph);
    JavaScriptAppletCodeGenerator generator;
    const std::wstring firstText = Written([&](IndentWriter& w) { first->WriteJavaScriptDeclaration(w, generator); });
    const std::size_t y1 = firstText.find(L"JGOB1Y"), x1 = firstText.find(L"JGOB1X");
    ASSERT_NE(y1, std::wstring::npos) << Utf8(firstText);
    ASSERT_NE(x1, std::wstring::npos) << Utf8(firstText);
    EXPECT_LT(y1, x1);
    const std::wstring graphText = Written([&](IndentWriter& w) { graph->WriteJavaScriptDeclaration(w, generator); });
    // The graph's own Y function, then the first curve's text again.
    EXPECT_EQ(graphText.find(L"JGOB2X"), std::wstring::npos);
    ASSERT_NE(graphText.find(L"JGOB2Y"), std::wstring::npos);
    EXPECT_EQ(graphText.substr(graphText.size() - firstText.size()), firstText);

    // The functions run: node evaluates the declarations.
    const std::string program = Utf8(firstText) + "console.log(JGOB1X(0.25), JGOB1Y(0.25));\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.js", program);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult run = RunTool({"node", "app.js"}, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << program;
    const std::vector<double> values = Numbers("v " + run.output);
    ASSERT_EQ(values.size(), 2u) << run.output;
    EXPECT_NEAR(values[0], std::cos(0.25), 1e-12);
    EXPECT_NEAR(values[1], std::sin(0.25), 1e-12);

    // Lua declares through the same operation; a point that is no symbolic point declares
    // nothing, and the lines still name the functions.
    LuaAppletCodeGenerator lua;
    EXPECT_NE(Written([&](IndentWriter& w) { first->WriteLuaDeclaration(w, lua); }).find(L"function JGOB1X"),
              std::wstring::npos);
    SymScalarAppletGeometryParametricCurve orphan(nullptr, t, 0, 1, 150);
    EXPECT_EQ(Written([&](IndentWriter& w) { orphan.WriteJavaScriptDeclaration(w, generator); }), L"");
}

// The road of an export: engine curves through the builder into an app, whose runtime samples
// them. A unit circle from 0 to 2π and the graph of x² over [-1, 2] bound the world to
// [-1, 2] × [-1, 4]; every drawn sample lies on its curve.
TEST(AppletCurveTest, EngineCurvesAreSampledOnTheirCurves)
{
    Corvane facade;
    const SymScalar t = Var(L"t", 0.0), x = Var(L"x", 0.0), a = Var(L"a", 1.0);
    KRGObject circle(new SymGParametricCurve(facade.Algorithms(), a * cos(t), a * sin(t), t, KRReal(0.0),
                                             KRReal(kTwoPi)));
    KRGObject parabola(new SymGFunction(facade.Algorithms(), x * x, x, KRReal(-1.0), KRReal(2.0)));
    KRGObject whole(new SymGFunction(facade.Algorithms(), x + Int(1), x));
    std::unique_ptr<AppletModel> model = facade.NewAppletModel();
    AppletGeometryParametricCurve* c = model->AddCurve(circle.Get(), false);
    AppletGeometryParametricCurve* p = model->AddCurve(parabola.Get(), false);
    AppletGeometryParametricCurve* w = model->AddCurve(whole.Get(), true);
    ASSERT_TRUE(c && p && w);
    EXPECT_EQ(model->AddCurve(circle.Get(), false), c);
    EXPECT_EQ(model->AddCurve(nullptr, false), nullptr);
    EXPECT_EQ(model->objects.Count(), 6);
    EXPECT_EQ(c->name, L"JGOB1");
    EXPECT_EQ(p->name, L"JGOB3");
    EXPECT_TRUE(model->objects.At(0)->noRecompute);
    EXPECT_TRUE(dynamic_cast<SymScalarAppletGeometryFunction*>(p));
    EXPECT_FALSE(dynamic_cast<SymScalarAppletGeometryFunction*>(c));
    EXPECT_FALSE(static_cast<SymScalarAppletGeometryFunction*>(w)->hasRange);
    EXPECT_TRUE(w->boundsExclusion);
    for (AppletGeometryParametricCurve* curve : {c, p, w})
        model->drawList.push_back(curve);

    const auto check = [&](const AppRun& run, const std::string& line, const std::string& stroke) {
        ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << run.program;
        const std::vector<std::string> bounds = CallsOf(run, "bounds");
        ASSERT_EQ(bounds.size(), 1u) << run.output;
        const std::vector<double> box = Numbers(bounds[0]);
        ASSERT_EQ(box.size(), 4u);
        // The graph of x + 1 has no range: it bounds only its point at 0, (0, 1).
        EXPECT_NEAR(box[0], -1, 1e-9);
        EXPECT_NEAR(box[1], -1, 1e-9);
        EXPECT_NEAR(box[2], 2, 1e-9);
        EXPECT_NEAR(box[3], 4, 1e-9);
        // Samples: the circle's, the parabola's and the line's over the world box's width.
        int onCircle = 0, onParabola = 0, onLine = 0;
        for (const std::string& call : CallsOf(run, line))
        {
            const std::vector<double> at = Numbers(call);
            ASSERT_GE(at.size(), 2u) << call;
            for (std::size_t i = 0; i + 1 < at.size(); i += 2)
            {
                const double px = at[i], py = at[i + 1];
                if (std::fabs(std::hypot(px, py) - 1) < 1e-9)
                    ++onCircle;
                else if (std::fabs(py - px * px) < 1e-9 && px >= -1 - 1e-12 && px <= 2 + 1e-12)
                    ++onParabola;
                else if (std::fabs(py - px - 1) < 1e-9 && px >= -1 - 1e-12 && px <= 2 + 1e-12)
                    ++onLine;
                else
                    ADD_FAILURE() << "a sample on no curve: " << call;
            }
        }
        EXPECT_GT(onCircle, 50);
        EXPECT_GT(onParabola, 50);
        EXPECT_GT(onLine, 50);
        EXPECT_EQ(CallsOf(run, stroke).size(), 3u) << run.output;
    };
    ASSERT_TRUE(ToolAvailable("node"));
    check(RunJavaScriptApp(*model), "lineTo", "stroke");
    for (const char* interpreter : {"lua5.1", "lua5.4"})
    {
        SCOPED_TRACE(interpreter);
        ASSERT_TRUE(ToolAvailable(interpreter));
        // The Lua host draws line pieces: each gives its two ends.
        check(RunLuaApp(*model, interpreter), "drawLine", "setColorRGB");
    }
}

// The runtime never loops on a range it cannot sample: infinite or undefined ends draw and
// bound nothing, and undefined samples break the line.
TEST(AppletCurveTest, TheRuntimeStopsOnValuesThatAreNotFinite)
{
    const std::string js = ReadTextFile(ResourceFolder() / "common.js") + "\n" +
                           ReadTextFile(TestingFolder() / "RecordingCanvas.js") + "\n" +
                           "var T = new TransformMatrix(1, 0, 0, 1, 0, 0);\n"
                           "function id(t) { return t; }\nfunction root(t) { return Math.sqrt(t); }\n"
                           "var box = new WorldBox();\n"
                           "addCurveBounds(box, id, id, 0, infinity);\naddFunctionBounds(box, id, -infinity, 1);\n"
                           "addCurveBounds(box, id, id, indeterminate, 1);\n"
                           "console.log('empty ' + box.isEmpty());\n"
                           "var c = RecordingCanvas();\n"
                           "drawCurve(T, c, id, id, 0, infinity, '#000000', 1);\n"
                           "drawFunction(box, T, c, id, 0, 0, '#000000', 1);\n"
                           "console.log('lines ' + c.calls.filter(function (k) { return k.name === 'lineTo'; }).length);\n"
                           "var d = RecordingCanvas();\n"
                           "drawFunction(box, T, d, root, -1, 1, '#000000', 1);\n"
                           "var moves = d.calls.filter(function (k) { return k.name === 'moveTo'; });\n"
                           "console.log('moves ' + moves.length + ' ' + moves[0].args.join(' '));\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.js", js);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult run = RunTool({"node", "app.js"}, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The graph of √x over [-1, 1] starts where it is defined, at x = 0.
    EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"empty true", "lines 0", "moves 1 0 0"}));

    const std::string lua = ReadTextFile(ResourceFolder() / "common.lua") + "\n" +
                            "local T = TransformMatrix(1, 0, 0, 1, 0, 0)\n"
                            "local function id(t) return t end\n"
                            "local lines = 0\n"
                            "local host = {setColorRGB = function() end, drawLine = function() lines = lines + 1 end}\n"
                            "local box = WorldBox()\n"
                            "addCurveBounds(box, id, id, 0, infinity)\naddFunctionBounds(box, id, indeterminate, 1)\n"
                            "drawCurve(T, host, id, id, -infinity, 0, {0, 0, 0}, 1, 'smooth')\n"
                            "drawFunction(box, T, host, id, 0, 0, {0, 0, 0}, 1, 'smooth')\n"
                            "print(tostring(box:isEmpty()) .. ' ' .. lines)\n";
    WriteTextFile(folder.Path() / "app.lua", lua);
    for (const char* interpreter : {"lua5.1", "lua5.4"})
    {
        SCOPED_TRACE(interpreter);
        const ToolResult r = RunTool({interpreter, "app.lua"}, folder.Path());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(Lines(r.output), (std::vector<std::string>{"true 0"}));
    }
}

} // namespace file_AppletCurveTest
