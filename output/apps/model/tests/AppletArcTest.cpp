#include <gtest/gtest.h>

#include "AppShapesTesting.h"

#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/symgeom/SymArcParameters.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymParametricCurves.h"
#include "output/apps/model/AppletGeometryArc.h"
#include "output/apps/model/AppletGeometryCurve.h"

#include <cmath>
#include <numbers>

// Arcs: the sampling code in JavaScript and Lua with its normalisation, the draws and path
// pieces, the constructor's reading of the engine arc, and arcs of a figure sampled by node
// and Lua on their circle, also when the figure has a variable named T.

namespace file_AppletArcTest {

using namespace algebra_building;
using namespace app_model_testing;
using namespace app_shapes_testing;
using namespace outputtesting;

namespace
{
using Write = std::function<void(IndentWriter&)>;

// JGOB3 sampled by the point JGOB4, as the constructor leaves them.
struct ArcFixture
{
    explicit ArcFixture(int count = 150)
    {
        for (int i = 0; i < 3; ++i)
            NewPoint(&list);
        arc = new AppletGeometryArc(count);
        list.Add(arc);
        arc->pointFunction = NewPoint(&list);
        arc->lineRed = 255;
        arc->lineWidth = 3;
    }
    AppletGeometryObjectList list;
    AppletGeometryArc* arc;
};

// A figure: a circle of radius T = 2 about (1, 1) and points at angles 1 and 2.5 on it.
struct CircleFigure
{
    CircleFigure()
    {
        centre = facade.AddPoint(Int(1), Int(1), true);
        const KRGObject rim = facade.AddPoint(Int(3), Int(1), true);
        circle = facade.AddCircle(centre, rim, false);
        facade.AddRadius(circle, Var(L"T", 2));
        for (double angle : {1.0, 2.5})
        {
            ends.push_back(facade.AddPoint(Real(1 + 2 * std::cos(angle)), Real(1 + 2 * std::sin(angle)), true));
            facade.AddIncidence(ends.back(), circle);
        }
    }
    // The arc from end `from` to end `to`, placed by the solver.
    KRGObject Arc(int from, int to)
    {
        bool added = false;
        KRGObject arc = facade.AddArc(circle, added);
        facade.AddCurveApproximationPoint(ends[from], arc, 0);
        facade.AddCurveApproximationPoint(ends[to], arc, 1);
        return arc;
    }
    Corvane facade;
    KRGObject centre, circle;
    std::vector<KRGObject> ends;
};

// An engine arc on a carrier with a range set by hand.
KRGObject HandArc(Corvane& facade, const KRGObject& carrier, double start, double end)
{
    auto* arc = new SymGCurveApproximation(facade.Algorithms(), carrier.Get(), SymScalar(2), false, true);
    KRGObject held(arc);
    arc->SetStartParameter(Real(start));
    arc->SetEndParameter(Real(end));
    return held;
}
} // namespace

TEST(AppletArcTest, TheNamesOfAnArc)
{
    ArcFixture f;
    ASSERT_EQ(f.arc->name, L"JGOB3");
    EXPECT_EQ(f.arc->pointFunction->name, L"JGOB4");
    EXPECT_EQ(f.arc->GetStartParameterName(), L"JGOB3T0");
    EXPECT_EQ(f.arc->GetEndParameterName(), L"JGOB3T1");
    EXPECT_EQ(f.arc->GetParameterName(), L"JGOB3T");
    EXPECT_EQ(f.arc->GetPointsName(), L"JGOB3_points");
}

TEST(AppletArcTest, TheSamplingCodeAndItsNormalisation)
{
    const std::vector<std::wstring> loop = {
        L"for (var JGOB3T_i = 0; JGOB3T_i < 150; ++JGOB3T_i)", L"{",
        L"var JGOB3T_local = lerp(0, 150-1, JGOB3T_0, JGOB3T_1, JGOB3T_i);",
        L"JGOB3_points[JGOB3T_i] = new Point(JGOB4X(JGOB3T_local), JGOB4Y(JGOB3T_local));", L"}"};
    const std::vector<std::wstring> luaLoop = {
        L"for JGOB3T_i = 1, 50 do", L"    local JGOB3T_local = lerp(1, 50, JGOB3T_0, JGOB3T_1, JGOB3T_i)",
        L"    JGOB3_points[JGOB3T_i] = Point(JGOB4X(JGOB3T_local), JGOB4Y(JGOB3T_local));", L"end"};
    struct Case
    {
        const char* name;
        bool closed, forward;
        std::vector<std::wstring> js, lua;
    };
    for (const Case& k : std::vector<Case>{
             {"forward: the end moves", true, true,
              {L"if (JGOB3T_1>JGOB3T_0+Math.PI*2.0) JGOB3T_1 -= Math.PI*2.0;",
               L"if (JGOB3T_0>JGOB3T_1) JGOB3T_1 += Math.PI*2.0;"},
              {L"if (JGOB3T_0>JGOB3T_1) then JGOB3T_1 = JGOB3T_1 + math.pi*2.0 end",
               L"if (JGOB3T_1>JGOB3T_0+math.pi*2.0) then JGOB3T_1 = JGOB3T_1 - math.pi*2.0 end"}},
             {"backward: the start moves", true, false,
              {L"if (JGOB3T_0>JGOB3T_1+Math.PI*2.0) JGOB3T_0 -= Math.PI*2.0;",
               L"if (JGOB3T_1>JGOB3T_0) JGOB3T_0 += Math.PI*2.0;"},
              {L"if (JGOB3T_1>JGOB3T_0) then JGOB3T_0 = JGOB3T_0 + math.pi*2.0 end",
               L"if (JGOB3T_0>JGOB3T_1+math.pi*2.0) then JGOB3T_0 = JGOB3T_0 - math.pi*2.0 end"}},
             {"open carrier: no normalisation", false, false, {}, {}}})
    {
        SCOPED_TRACE(k.name);
        ArcFixture f;
        f.arc->closed = k.closed;
        f.arc->forward = k.forward;
        std::vector<std::wstring> js = {L"var JGOB3T_0 = JGOB3T0;", L"var JGOB3T_1 = JGOB3T1;"};
        js.insert(js.end(), k.js.begin(), k.js.end());
        js.insert(js.end(), loop.begin(), loop.end());
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { f.arc->WriteJavaScriptCompute(w); })), js);
        std::vector<std::wstring> lua = {L"local JGOB3T_0 = JGOB3T0;", L"local JGOB3T_1 = JGOB3T1;"};
        lua.insert(lua.end(), k.lua.begin(), k.lua.end());
        lua.insert(lua.end(), luaLoop.begin(), luaLoop.end());
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { f.arc->WriteLuaCompute(w); })), lua);
    }
}

TEST(AppletArcTest, DeclarationsBoundsDrawsAndPathPieces)
{
    ArcFixture f;
    AppletGeometryArc* a = f.arc;
    struct Case
    {
        const char* name;
        Write write;
        std::vector<std::wstring> lines;
    };
    JavaScriptAppletCodeGenerator generator;
    for (const Case& k : std::vector<Case>{
             {"JavaScript declaration", [&](IndentWriter& w) { a->WriteJavaScriptDeclaration(w, generator); },
              {L"var JGOB3_points = new Array();"}},
             {"Lua declaration", [&](IndentWriter& w) { a->WriteLuaDeclaration(w, generator); },
              {L"local JGOB3_points = {}"}},
             {"JavaScript bounds", [&](IndentWriter& w) { a->WriteJavaScriptBounds(w); },
              {L"for (var JGOB3_i = 0; JGOB3_i < 150; ++JGOB3_i)", L"{",
               L"wrld.extend(JGOB3_points[JGOB3_i].x, JGOB3_points[JGOB3_i].y);", L"}"}},
             {"Lua bounds", [&](IndentWriter& w) { a->WriteLuaBounds(w); },
              {L"for JGOB3_i = 1, 50 do", L"    wrld:extend(JGOB3_points[JGOB3_i].x, JGOB3_points[JGOB3_i].y);",
               L"end"}},
             {"JavaScript draw", [&](IndentWriter& w) { a->WriteJavaScriptDraw(w, L"ctx"); },
              {L"submitBeginPath(ctx);", L"submitMoveTo(TranMat, ctx, JGOB3_points[0]);",
               L"submitPolyLine(TranMat, ctx, JGOB3_points);", L"submitStroke(ctx, \"#ff0000\", 3);"}},
             {"Lua draw: the stroke first", [&](IndentWriter& w) { a->WriteLuaDraw(w, L"ctx"); },
              {L"ctx:submitStroke({255, 0, 0}, 3, \"smooth\")", L"ctx:submitBeginPath()",
               L"ctx:submitMoveTo(TranMat, JGOB3_points[1])", L"ctx:submitPolyLine(TranMat,JGOB3_points)"}},
             {"pieces", [&](IndentWriter& w) {
                  a->WriteJavaScriptPathPiece(w, true, L"c");
                  a->WriteJavaScriptPathPiece(w, false, L"c");
                  a->WriteLuaPathPiece(w, true, L"c");
                  a->WriteLuaPathPiece(w, false, L"c");
              },
              {L"submitPolyLine(TranMat, c, JGOB3_points);", L"submitPolyLineReverse(TranMat, c, JGOB3_points);",
               L"c:submitPolyLine(TranMat,JGOB3_points)", L"c:submitPolyLineReverse(TranMat,JGOB3_points)"}},
             {"Java and Mathematica: nothing", [&](IndentWriter& w) {
                  a->WriteJavaDraw(L"G", w);
                  a->WriteJavaBounds(L"B", w);
                  a->WriteMathematicaGraphics(w, true);
              },
              {}}})
    {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(LinesOf(Written(k.write)), k.lines);
    }
    // The arc keeps its sections whatever the variables.
    a->MarkStatic(SymScalarList());
    EXPECT_FALSE(a->noRecompute);
}

// Two samples: lerp over 0 to 2-1 in JavaScript; Lua takes a third, none, and its loop is
// empty.
TEST(AppletArcTest, TwoSamples)
{
    ArcFixture f(2);
    const std::wstring js = Written([&](IndentWriter& w) { f.arc->WriteJavaScriptCompute(w); });
    EXPECT_NE(js.find(L"lerp(0, 2-1, JGOB3T_0, JGOB3T_1, JGOB3T_i);"), std::wstring::npos) << Utf8(js);
    const std::wstring lua = Written([&](IndentWriter& w) { f.arc->WriteLuaCompute(w); });
    EXPECT_NE(lua.find(L"for JGOB3T_i = 1, 0 do"), std::wstring::npos) << Utf8(lua);
    const std::string program = ReadTextFile(ResourceFolder() / "common.lua") +
                                "\nlocal JGOB3T0, JGOB3T1 = 0, 1\nlocal JGOB3_points = {}\n"
                                "local function JGOB4X(t) return t end\nlocal function JGOB4Y(t) return t end\n" +
                                Utf8(lua) + "print(#JGOB3_points)\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.lua", program);
    ASSERT_TRUE(ToolAvailable("lua5.1"));
    const ToolResult run = RunTool({"lua5.1", "app.lua"}, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << program;
    EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"0"}));
}

// The engine arc's range: the start, and the explicit end or the start plus the sweep.
TEST(AppletArcTest, TheEngineArcsRange)
{
    Corvane facade;
    const KRGObject circle = facade.AddCircle(facade.AddPoint(Int(0), Int(0), true),
                                              facade.AddPoint(Int(1), Int(0), true), false);
    auto* arc = new SymGCurveApproximation(facade.Algorithms(), circle.Get(), SymScalar(2), false, true);
    KRGObject held(arc);
    arc->SetStartParameter(Real(0.5));
    arc->SetParameterStep(Real(2));
    EXPECT_DOUBLE_EQ(GetVertexScalar(*arc).CachedValue().value, 0.5);
    EXPECT_DOUBLE_EQ(GetVertexScalarOrOverride(*arc).CachedValue().value, 2.5);
    arc->SetEndParameter(Real(4));
    EXPECT_DOUBLE_EQ(GetVertexScalarOrOverride(*arc).CachedValue().value, 4);
}

// What the constructor reads: closed for circles and ellipses, forward by the range's
// numbers, a parametric carrier's own parameter (and its curve made first by the builder).
TEST(AppletArcTest, TheConstructorReadsTheEngineArc)
{
    Corvane facade;
    const KRGObject a = facade.AddPoint(Int(0), Int(0), true), b = facade.AddPoint(Int(4), Int(0), true),
                    c = facade.AddPoint(Int(2), Int(1), true);
    const KRGObject circle = facade.AddCircle(a, b, false);
    const KRGObject ellipse = facade.AddCentralConic(a, b, c, 0, false);
    ASSERT_TRUE(ellipse);
    const SymScalar t = Var(L"t", 0);
    KRGObject curve(new SymGParametricCurve(facade.Algorithms(), t, t * t, t, KRReal(-1.0), KRReal(1.0)));
    struct Case
    {
        const char* name;
        KRGObject carrier;
        double start, end;
        bool closed, forward;
    };
    for (const Case& k : std::vector<Case>{{"circle, 1 to 5", circle, 1, 5, true, true},
                                           {"circle, 5 to 1", circle, 5, 1, true, false},
                                           {"circle, equal ends", circle, 2, 2, true, false},
                                           {"ellipse", ellipse, 0, 1, true, true},
                                           {"parametric curve", curve, 0, 1, false, false}})
    {
        SCOPED_TRACE(k.name);
        std::unique_ptr<AppletModel> model = facade.NewAppletModel();
        const KRGObject arc = HandArc(facade, k.carrier, k.start, k.end);
        AppletGeometryArc* object = model->AddArc(arc.Get());
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->closed, k.closed);
        EXPECT_EQ(object->forward, k.forward);
        ASSERT_NE(object->pointFunction, nullptr);
        // The applet and Mathematica define no point functions: it writes nothing there (a
        // dot and a bounds point at the origin before).
        AppletGeometryPoint* function = object->pointFunction;
        EXPECT_EQ(Written([&](IndentWriter& w) {
                      function->WriteJavaDraw(L"G", w);
                      function->WriteJavaBounds(L"B", w);
                      function->WriteMathematicaGraphics(w, true);
                  }),
                  L"");
        // The point function is named right after the arc.
        EXPECT_EQ(model->objects.At(model->objects.Count() - 1), object->pointFunction);
        EXPECT_EQ(model->objects.At(model->objects.Count() - 2), object);
        const bool parametric = k.carrier == curve;
        EXPECT_EQ(object->parameterName, parametric ? L"t" : object->name + L"T");
        // A parametric carrier's curve comes first: its point, then the curve.
        EXPECT_EQ(model->objects.Count(), parametric ? 4 : 2);
        if (parametric)
        {
            EXPECT_TRUE(dynamic_cast<AppletGeometryParametricCurve*>(model->objects.At(1)));
        }
        SymScalarList definitions;
        object->CollectDefinitions(definitions);
        ASSERT_EQ(definitions.Count(), 2);
        EXPECT_DOUBLE_EQ(RVIntermediateVariable::From(definitions.CopyAt(1).Node())->Definition().CachedValue().value,
                         k.end);
        // An arc without the symbolic object's draws writes no normalisation when open.
        const std::wstring js = Written([&](IndentWriter& w) { object->WriteJavaScriptCompute(w); });
        EXPECT_EQ(js.find(L"Math.PI") != std::wstring::npos, k.closed) << Utf8(js);
    }
    std::unique_ptr<AppletModel> model = facade.NewAppletModel();
    EXPECT_EQ(model->AddArc(circle.Get()), nullptr);
    EXPECT_EQ(model->AddArc(nullptr), nullptr);
}

// The road of an export: arcs of a circle of radius T = 2 about (1, 1), one each way, made by
// the figure's solver. Every sample node and Lua compute lies on the circle, the first at the
// arc's start and the last at its end. The figure's variable T is no arc parameter: the arc's
// parameter is named after the arc.
TEST(AppletArcTest, AFiguresArcsAreSampledOnTheirCircle)
{
    CircleFigure figure;
    const KRGObject forward = figure.Arc(0, 1), backward = figure.Arc(1, 0);
    ASSERT_EQ(figure.facade.ResolveConstraints(), 0);
    std::unique_ptr<AppletModel> model = figure.facade.NewAppletModel();
    AppletGeometryArc* first = model->AddArc(forward.Get());
    AppletGeometryArc* second = model->AddArc(backward.Get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->parameterName, L"JGOB0T");
    EXPECT_EQ(second->parameterName, L"JGOB2T");
    EXPECT_TRUE(first->closed && first->forward);
    // Arcs run counterclockwise from their start: the solver gave the second arc the end
    // 1 + 2π, so it too runs forward, the long way round.
    EXPECT_TRUE(second->closed && second->forward);    model->drawList = {first, second};

    const auto onCircle = [](const std::vector<double>& at, std::size_t i) {
        return std::hypot(at[i] - 1, at[i + 1] - 1);
    };
    const double a1 = 1, a2 = 2.5;
    const auto check = [&](const AppRun& run, const char* line, std::size_t samples) {
        ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << run.program;
        // The polylines' points: each arc's samples in turn.
        std::vector<std::vector<double>> points;
        for (const std::string& call : CallsOf(run, line))
        {
            const std::vector<double> at = Numbers(call);
            for (std::size_t i = 0; i + 1 < at.size(); i += 2)
            {
                EXPECT_NEAR(onCircle(at, i), 2, 1e-9) << call;
                points.push_back({at[i], at[i + 1]});
            }
        }
        ASSERT_EQ(points.size(), 2 * samples) << run.output;
        const auto near = [](const std::vector<double>& p, double angle) {
            return std::hypot(p[0] - 1 - 2 * std::cos(angle), p[1] - 1 - 2 * std::sin(angle)) < 1e-9;
        };
        EXPECT_TRUE(near(points.front(), a1));
        EXPECT_TRUE(near(points[samples - 1], a2));
        EXPECT_TRUE(near(points[samples], a2));
        EXPECT_TRUE(near(points.back(), a1));

        // Each arc turns counterclockwise by its sweep: 1.5 from 1 to 2.5, 2π - 1.5 from 2.5
        // round to 1.
        const double sweeps[] = {a2 - a1, 2 * std::numbers::pi - (a2 - a1)};
        for (std::size_t arc = 0; arc < 2; ++arc)
        {
            double turned = 0;
            for (std::size_t i = arc * samples + 1; i < (arc + 1) * samples; ++i)
            {
                const double step = std::remainder(std::atan2(points[i][1] - 1, points[i][0] - 1) -
                                                       std::atan2(points[i - 1][1] - 1, points[i - 1][0] - 1),
                                                   2 * std::numbers::pi);
                EXPECT_GT(step, 0);
                turned += step;
            }
            EXPECT_NEAR(turned, sweeps[arc], 1e-9);
        }
    };
    ASSERT_TRUE(ToolAvailable("node"));
    check(RunJavaScriptApp(*model), "lineTo", 150);
    for (const char* interpreter : {"lua5.1", "lua5.4"})
    {
        SCOPED_TRACE(interpreter);
        ASSERT_TRUE(ToolAvailable(interpreter));
        // The Lua host draws a line to each of the 50 samples per arc (the first from the move to
        // the first sample, of no length).
        const AppRun run = RunLuaApp(*model, interpreter);
        ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << run.program;
        const std::vector<std::string> lines = CallsOf(run, "drawLine");
        ASSERT_EQ(lines.size(), 2 * 50u) << run.output;
        for (const std::string& line : lines)
        {
            const std::vector<double> at = Numbers(line);
            ASSERT_EQ(at.size(), 4u);
            EXPECT_NEAR(onCircle(at, 0), 2, 1e-9) << line;
            EXPECT_NEAR(onCircle(at, 2), 2, 1e-9) << line;
        }
    }
}

// Arcs on the other carriers: a parametric curve (x = t, y = t²) from t = 0.5 to 1.5 samples
// on the parabola from (0.5, 0.25) to (1.5, 2.25) with the curve's own parameter; an arc of the
// ellipse with foci (0, 0), (4, 0) through (2, 1) samples on that ellipse (distances to the
// foci summing to 2√5).
TEST(AppletArcTest, ArcsOfCurvesAndConicsAreSampledOnTheirCarriers)
{
    Corvane facade;
    const SymScalar t = Var(L"t", 0);
    KRGObject curve(new SymGParametricCurve(facade.Algorithms(), t, t * t, t, KRReal(-2.0), KRReal(2.0)));
    const KRGObject f1 = facade.AddPoint(Int(0), Int(0), true), f2 = facade.AddPoint(Int(4), Int(0), true),
                    through = facade.AddPoint(Int(2), Int(1), true);
    const KRGObject ellipse = facade.AddCentralConic(f1, f2, through, 0, false);
    ASSERT_TRUE(ellipse);
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    const double a = std::sqrt(5.0);
    struct Case
    {
        const char* name;
        KRGObject carrier;
        double start, end;
        std::function<double(double, double)> error;
        std::vector<double> first, last;
    };
    for (const Case& k : std::vector<Case>{
             {"parabola of a curve", curve, 0.5, 1.5, [](double x, double y) { return y - x * x; }, {0.5, 0.25}, {1.5, 2.25}},
             {"ellipse", ellipse, 0.3, 2.0,
              [&](double x, double y) { return std::hypot(x, y) + std::hypot(x - 4, y) - 2 * a; }, {}, {}}})
    {
        SCOPED_TRACE(k.name);
        std::unique_ptr<AppletModel> model = facade.NewAppletModel();
        const KRGObject arc = HandArc(facade, k.carrier, k.start, k.end);
        AppletGeometryArc* object = model->AddArc(arc.Get());
        ASSERT_NE(object, nullptr);
        model->drawList.push_back(object);
        const AppRun run = RunJavaScriptApp(*model);
        ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << run.program;
        std::vector<std::vector<double>> samples;
        for (const std::string& call : CallsOf(run, "lineTo"))
            samples.push_back(Numbers(call));
        ASSERT_EQ(samples.size(), 150u) << run.output;
        for (const auto& p : samples)
            EXPECT_NEAR(k.error(p[0], p[1]), 0, 1e-9) << p[0] << " " << p[1];
        if (!k.first.empty())
        {
            EXPECT_NEAR(samples.front()[0], k.first[0], 1e-12);
            EXPECT_NEAR(samples.front()[1], k.first[1], 1e-12);
            EXPECT_NEAR(samples.back()[0], k.last[0], 1e-12);
            EXPECT_NEAR(samples.back()[1], k.last[1], 1e-12);
        }
    }
}

} // namespace file_AppletArcTest
