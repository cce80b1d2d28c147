#include <gtest/gtest.h>

#include "AppModelTesting.h"

#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphObject.h"
#include "output/apps/model/AppletGeometryCircle.h"
#include "output/apps/model/AppletGeometryConic.h"
#include "output/codegen/AppGenerators.h"

#include <cmath>
#include <cstdio>
#include <memory>

// Conics in the apps: the draw calls, and the parametrisation a marked conic declares through
// the target's generator, run in node and Lua: its points satisfy the conic's own equation,
// whose coefficients the app computes from the model's definitions.

namespace file_AppletConicTest {

using namespace algebra_building;
using namespace app_model_testing;
using namespace outputtesting;

namespace
{
// The app's free variables at their values in the figure, as the program's globals.
std::string Globals(CodeGenerator& generator, const SymScalarList& definitions, const char* assign, const char* end)
{
    SymScalarList parameters, intermediates;
    generator.CollectVariables(definitions, parameters, intermediates);
    std::string text;
    for (const SymScalar& v : parameters)
    {
        char value[40];
        std::snprintf(value, sizeof value, "%.17g", SymScalar(v).CachedValue().value);
        text += std::string(assign) + Utf8(generator.CodeText(v)) + " = " + value + end + "\n";
    }
    return text;
}

struct ConicFigure
{
    Corvane facade;
    KRGObject conic;
    KRGObject circle;

    KRGObject Pinned(double x, double y)
    {
        const KRGObject p = facade.AddPoint(Real(x), Real(y), true);
        EXPECT_TRUE(facade.AddCoordinates(p, Real(x), Real(y)));
        return p;
    }

    // Kind 0: the ellipse of foci (-3, 0), (3, 0) through (2, 2); kind 1 the hyperbola of the
    // same foci through (4, 1); 2 the parabola x^2 = 4 y (vertex (0, 0), focus (0, 1)).
    explicit ConicFigure(int kind)
    {
        if (kind == 2)
            conic = facade.AddParabola(Pinned(0, 1), Pinned(0, 0), true);
        else
            conic = facade.AddCentralConic(Pinned(-3, 0), Pinned(3, 0), kind == 0 ? Pinned(2, 2) : Pinned(4, 1), kind,
                                           true);
        circle = facade.AddCircle(Pinned(5, 5), Pinned(6, 5), true);
        EXPECT_EQ(facade.ResolveConstraints(), 0);
    }
};
} // namespace

TEST(AppletConicTest, TheDrawCallsInEachTarget)
{
    AppletGeometryObjectList list;
    for (int i = 0; i < 5; ++i)
        NewPoint(&list);
    auto* conic = new SymScalarAppletGeometryConic(Var(L"a", 1), Var(L"b", 1), Int(0), Int(0), Int(0), Int(-1));
    list.Add(conic);
    ASSERT_EQ(conic->name, L"JGOB5");
    conic->lineRed = 10, conic->lineGreen = 20, conic->lineBlue = 30, conic->lineWidth = 3;
    conic->fillRed = 255, conic->fillGreen = 255, conic->transparency = 40;
    conic->lineStyle = AppletStyle::DottedLine;
    const std::wstring outline =
        L"drawConic(wrld, TranMat, ctx, JGOB5A, JGOB5B, JGOB5C, JGOB5D, JGOB5E, JGOB5F, false, 10, 20, 30, 1.00, 3);";
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { conic->WriteJavaScriptDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{outline}));
    EXPECT_EQ(Written([&](IndentWriter& w) { conic->WriteLuaDraw(w, L"ctx"); }),
              L"drawConic(wrld, TranMat, ctx, JGOB5A, JGOB5B, JGOB5C, JGOB5D, JGOB5E, JGOB5F, {10, 20, 30}, 3, "
              L"\"dotted\")\n");
    conic->fillStyle = AppletStyle::SolidFill;
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { conic->WriteJavaScriptDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{L"drawConic(wrld, TranMat, ctx, JGOB5A, JGOB5B, JGOB5C, JGOB5D, JGOB5E, "
                                         L"JGOB5F, true, 255, 255, 0, 0.60, 3);",
                                         outline}));
    // The trace draws repeat the draws; Lua draws no fill.
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { conic->WriteJavaScriptTraceDraw(w, L"aux"); })).size(), 2u);
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { conic->WriteLuaTraceDraw(w, L"ctx"); })).size(), 1u);
    // Nothing for Java and Mathematica, and no bounds anywhere.
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  conic->WriteJavaDraw(L"G", w);
                  conic->WriteJavaBounds(L"App1BB", w);
                  conic->WriteMathematicaGraphics(w, true);
                  conic->WriteJavaScriptBounds(w);
                  conic->WriteJavaScriptInfiniteLineBounds(w);
                  conic->WriteLuaBounds(w);
                  conic->WriteLuaInfiniteLineBounds(w);
              }),
              L"");
    EXPECT_EQ(conic->GetParameterName(), L"JGOB5T");
    EXPECT_EQ(conic->GetXFunctionName(), L"JGOB5X");
    EXPECT_EQ(conic->GetYFunctionName(), L"JGOB5Y");
    EXPECT_EQ(conic->GetDName(), L"JGOB5D");

    // Definitions A to F, then the condition; with a condition the draw is guarded.
    SymScalarList definitions;
    conic->CollectDefinitions(definitions);
    EXPECT_EQ(definitions.Count(), 6);
    conic->visibilityCondition = Var(L"c", 1);
    conic->hasVisibilityCondition = true;
    SymScalarList guarded;
    conic->CollectDefinitions(guarded);
    const wchar_t* names[] = {L"JGOB5A", L"JGOB5B", L"JGOB5C", L"JGOB5D", L"JGOB5E", L"JGOB5F", L"JGOB5Vis"};
    ASSERT_EQ(guarded.Count(), 7);
    int i = 0;
    for (const SymScalar& definition : guarded)
        EXPECT_EQ(RVVariable::From(RVIntermediateVariable::From(definition.Node())->Variable().Node())->Name().AsString(),
                  names[i++]);
    const std::vector<std::wstring> lua = LinesOf(Written([&](IndentWriter& w) { conic->WriteLuaDraw(w, L"ctx"); }));
    ASSERT_EQ(lua.size(), 3u);
    EXPECT_EQ(lua[0], L"if (JGOB5Vis>0) then");
    EXPECT_EQ(lua[2], L"end");
}

// Unmarked, or standing for no central conic: the declaration writes nothing.
TEST(AppletConicTest, OnlyAMarkedCentralConicDeclaresItsParametrisation)
{
    ConicFigure figure(0);
    AppletModel model;
    SymScalarAppletGeometryConic* conic = model.AddConic(figure.conic.Get(), false);
    ASSERT_NE(conic, nullptr);
    // A circle's engine object is no conic of the engine: the builder makes nothing of it, and a
    // conic object standing for it declares nothing.
    EXPECT_EQ(model.AddConic(figure.circle.Get(), false), nullptr);
    auto* stray = new SymScalarAppletGeometryConic(Int(1), Int(1), Int(0), Int(0), Int(0), Int(-1));
    model.objects.Add(stray);
    model.objects.SetEngineObject(*stray, figure.circle.Get());
    stray->declareParametricForm = true;

    JavaScriptAppletCodeGenerator js;
    LuaAppletCodeGenerator lua;
    EXPECT_EQ(Written([&](IndentWriter& w) { conic->WriteJavaScriptDeclaration(w, js); }), L"");
    EXPECT_EQ(Written([&](IndentWriter& w) { conic->WriteLuaDeclaration(w, lua); }), L"");
    EXPECT_EQ(Written([&](IndentWriter& w) { stray->WriteJavaScriptDeclaration(w, js); }), L"");
    EXPECT_EQ(Written([&](IndentWriter& w) { model.WriteJavaScriptDeclarations(w, js); }),
              L"// Declare JGOB0\n// Declare JGOB1\n");

    conic->declareParametricForm = true;
    const std::wstring declared = Written([&](IndentWriter& w) { conic->WriteJavaScriptDeclaration(w, js); });
    // Y first, then X (each definition is put in front of the generator's text), both of JGOB0T.
    const std::size_t y = declared.find(L"function JGOB0Y(\n     JGOB0T )");
    const std::size_t x = declared.find(L"function JGOB0X(\n     JGOB0T )");
    ASSERT_NE(y, std::wstring::npos) << Utf8(declared);
    ASSERT_NE(x, std::wstring::npos) << Utf8(declared);
    EXPECT_LT(y, x);
    // A second declaration with the same generator appends its text again, definitions and all.
    const std::wstring again = Written([&](IndentWriter& w) { conic->WriteJavaScriptDeclaration(w, js); });
    EXPECT_EQ(again, declared);
}

// The road of a draggable point's path: the conic marked, the app's declarations, recompute and
// parametrisation run in node and Lua; at five parameters the point (JGOBnX(t), JGOBnY(t))
// satisfies A x^2 + B y^2 + 2 C x y + 2 D x + 2 E y + F = 0 with the coefficients the app
// computed, to 1e-9 of the coefficients' size; and it lies on the conic of the figure itself
// (its foci's distances, or the parabola's focus and directrix).
TEST(AppletConicTest, APointRidesOnTheConicThroughTheGeneratedParametrisation)
{
    const double ts[] = {-2.5, -0.7, 0.3, 1.1, 2.9};
    for (int kind : {0, 1, 2})
    {
        SCOPED_TRACE(kind == 0 ? "ellipse" : kind == 1 ? "hyperbola" : "parabola");
        ConicFigure figure(kind);
        AppletModel model;
        SymScalarAppletGeometryConic* conic = model.AddConic(figure.conic.Get(), false);
        ASSERT_NE(conic, nullptr);
        conic->declareParametricForm = true;
        SymScalarList definitions;
        model.CollectDefinitions(definitions);
        ASSERT_EQ(definitions.Count(), 6);
        std::string probe = "";
        for (double t : ts)
        {
            char call[160];
            std::snprintf(call, sizeof call, "%.17g", t);
            probe += std::string("probe(") + call + ")";
            probe += "\n";
        }
        const auto check = [&](const std::string& output) {
            std::vector<std::string> lines = Lines(output);
            int seen = 0;
            for (const std::string& line : lines)
            {
                double t = 0, x = 0, y = 0, residual = 0, size = 0;
                if (std::sscanf(line.c_str(), "point %lf %lf %lf %lf %lf", &t, &x, &y, &residual, &size) != 5)
                    continue;
                ++seen;
                EXPECT_LE(std::fabs(residual), 1e-9 * size) << line;
                if (kind == 0)
                    EXPECT_NEAR(std::hypot(x + 3, y) + std::hypot(x - 3, y), std::hypot(5, 2) + std::hypot(1, 2), 1e-9);
                else if (kind == 1)
                    EXPECT_NEAR(std::fabs(std::hypot(x + 3, y) - std::hypot(x - 3, y)), std::hypot(7, 1) - std::hypot(1, 1),
                                1e-9);
                else
                    EXPECT_NEAR(std::hypot(x, y - 1), y + 1, 1e-9);
            }
            EXPECT_EQ(seen, 5) << output;
        };
        TemporaryFolder folder;
        {
            JavaScriptAppletCodeGenerator generator;
            IndentWriter recompute, declarations;
            generator.WriteOutputsProcedure(L"recalcGeometry", definitions, recompute);
            model.WriteJavaScriptDeclarations(declarations, generator);
            const std::string program =
                Globals(generator, definitions, "var ", ";") + ReadTextFile(ResourceFolder() / "common.js") +
                "\n// Declaration code\n" + Utf8(declarations.Text()) + Utf8(recompute.Text()) + "recalcGeometry();\n" +
                "function probe(t) {\n  var x = JGOB0X(t), y = JGOB0Y(t);\n"
                "  var r = JGOB0A*x*x + JGOB0B*y*y + 2*JGOB0C*x*y + 2*JGOB0D*x + 2*JGOB0E*y + JGOB0F;\n"
                "  var s = Math.max(Math.abs(JGOB0A), Math.abs(JGOB0B), Math.abs(JGOB0C), Math.abs(JGOB0D), "
                "Math.abs(JGOB0E), Math.abs(JGOB0F)) * Math.max(1, x*x + y*y);\n"
                "  console.log('point ' + t + ' ' + x.toPrecision(17) + ' ' + y.toPrecision(17) + ' ' + r + ' ' + s);\n}\n" +
                probe;
            WriteTextFile(folder.Path() / "app.js", program);
            ASSERT_TRUE(ToolAvailable("node"));
            const ToolResult run = RunTool({"node", "app.js"}, folder.Path());
            ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << program;
            check(run.output);
        }
        {
            LuaAppletCodeGenerator generator;
            IndentWriter recompute, declarations;
            generator.WriteOutputsProcedure(L"recalcGeometry", definitions, recompute);
            model.WriteLuaDeclarations(declarations, generator);
            const std::string program =
                Globals(generator, definitions, "", "") + ReadTextFile(ResourceFolder() / "common.lua") +
                "\n-- Declaration code\n" + Utf8(declarations.Text()) + Utf8(recompute.Text()) + "\nrecalcGeometry()\n" +
                "function probe(t)\n  local x, y = JGOB0X(t), JGOB0Y(t)\n"
                "  local r = JGOB0A*x*x + JGOB0B*y*y + 2*JGOB0C*x*y + 2*JGOB0D*x + 2*JGOB0E*y + JGOB0F\n"
                "  local s = math.max(math.abs(JGOB0A), math.abs(JGOB0B), math.abs(JGOB0C), math.abs(JGOB0D), "
                "math.abs(JGOB0E), math.abs(JGOB0F)) * math.max(1, x*x + y*y)\n"
                "  print(string.format('point %.17g %.17g %.17g %.17g %.17g', t, x, y, r, s))\nend\n" +
                probe;
            WriteTextFile(folder.Path() / "app.lua", program);
            for (const char* interpreter : {"lua5.1", "lua5.4"})
            {
                SCOPED_TRACE(interpreter);
                const ToolResult run = RunTool({interpreter, "app.lua"}, folder.Path());
                ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << program;
                check(run.output);
            }
        }
    }
}

} // namespace file_AppletConicTest
