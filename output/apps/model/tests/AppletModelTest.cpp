#include <gtest/gtest.h>

#include "AppModelTesting.h"

#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/GraphObject.h"
#include "output/codegen/AppGenerators.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

// The app model: naming, find-or-create, the sections with their comment lines, the canvas
// size, the controls' shared header; and the road a user's export takes, from a figure made
// through the facade to the app's draw call in node and Lua, and the applet's compile.

namespace file_AppletModelTest {

using namespace algebra_building;
using namespace app_model_testing;
using namespace outputtesting;

namespace
{
// An object that writes one line per section, so the section order shows.
class SectionObject : public AppletGeometryObject
{
public:
    void WriteJavaScriptDeclaration(IndentWriter& w, CodeGenerator&) override { w.AddLine(L"decl " + name); }
    void WriteJavaScriptCompute(IndentWriter& w) override { w.AddLine(L"compute " + name); }
    void WriteJavaScriptBounds(IndentWriter& w) override { w.AddLine(L"bounds " + name); }
    void WriteJavaScriptInfiniteLineBounds(IndentWriter& w) override { w.AddLine(L"iline " + name); }
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override
    {
        w.AddLine(L"draw " + name + L" " + context);
    }
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override { w.AddLine(L"draw " + name + L" " + context); }
    void WriteMathematicaGraphics(IndentWriter& w, bool last) override
    {
        w.AddLine(name + (last ? L" last" : L" more"));
    }
};

// Counts the deletions of its objects.
struct Counted : SectionObject
{
    explicit Counted(int& deleted) : deleted(deleted) {}
    ~Counted() override { ++deleted; }
    int& deleted;
};

s_region Region(double left, double right, double top, double bottom)
{
    s_region region;
    region.left = KRReal(left);
    region.right = KRReal(right);
    region.top = KRReal(top);
    region.bottom = KRReal(bottom);
    region.set = 1;
    return region;
}

std::string ReadsBounds(const std::string& output)
{
    for (const std::string& line : Lines(output))
        if (line.rfind("bounds ", 0) == 0)
            return line;
    return "";
}

// Generated names and numbers are ASCII.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// A region whose top is of the plus-infinity kind, as a file may hold it.
s_region InfiniteTop()
{
    s_region region = Region(0, 20, 0, -10);
    region.top.SetKind(KRReal::PlusInfinity);
    return region;
}

// A stand-in engine object: only its address is used as a key.
gobject* EngineKey(int i)
{
    return reinterpret_cast<gobject*>(static_cast<std::uintptr_t>(0x1000 + 16 * i));
}
} // namespace

TEST(AppletModelTest, ObjectsAreNamedByTheirPlaceInTheList)
{
    AppletGeometryObjectList list;
    EXPECT_EQ(list.FindByEngineObject(EngineKey(0)), nullptr);
    for (int i = 0; i < 12; ++i)
        NewPoint(&list);
    EXPECT_EQ(list.At(0)->name, L"JGOB0");
    AppletGeometryPoint* twelfth = NewPoint(&list);
    EXPECT_EQ(twelfth->name, L"JGOB12");
    EXPECT_EQ(twelfth->GetXName(), L"JGOB12X");
    EXPECT_EQ(twelfth->GetYName(), L"JGOB12Y");
}

TEST(AppletModelTest, TheIndexFindsTheFirstObjectInListOrder)
{
    AppletGeometryObjectList list;
    AppletGeometryPoint* first = NewPoint(&list);
    AppletGeometryPoint* second = NewPoint(&list);
    // The later object gets the engine object first; the earlier one still wins.
    list.SetEngineObject(*second, EngineKey(1));
    EXPECT_EQ(list.FindByEngineObject(EngineKey(1)), second);
    list.SetEngineObject(*first, EngineKey(1));
    EXPECT_EQ(list.FindByEngineObject(EngineKey(1)), first);
    // An engine object stored before the addition is indexed by the addition.
    auto* third = NewPoint();
    list.SetEngineObject(*third, EngineKey(2));
    EXPECT_EQ(list.FindByEngineObject(EngineKey(2)), nullptr);
    list.Add(third);
    EXPECT_EQ(list.FindByEngineObject(EngineKey(2)), third);
    EXPECT_EQ(list.FindByEngineObject(nullptr), nullptr);
}

TEST(AppletModelTest, TheSectionsWriteTheirCommentsInTheirOrder)
{
    AppletModel model;
    auto* point = new SectionObject;
    auto* line = new SectionObject;
    auto* hidden = new SectionObject;
    model.objects.Add(point);
    model.objects.Add(line);
    model.objects.Add(hidden);
    hidden->noRecompute = true;
    model.drawList = {line, point};
    JavaScriptAppletCodeGenerator generator;

    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteJavaScriptDeclarations(w, generator); })),
              (std::vector<std::wstring>{L"// Declare JGOB0", L"decl JGOB0", L"// Declare JGOB1", L"decl JGOB1",
                                         L"// Declare JGOB2", L"decl JGOB2"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteJavaScriptCompute(w); })),
              (std::vector<std::wstring>{L"// Compute JGOB0", L"compute JGOB0", L"// Compute JGOB1", L"compute JGOB1"}));
    // Every ordinary bounds before every infinite line's.
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteJavaScriptBounds(w); })),
              (std::vector<std::wstring>{L"// Bounds JGOB0", L"bounds JGOB0", L"// Bounds JGOB1", L"bounds JGOB1",
                                         L"// ILine Bounds JGOB0", L"iline JGOB0", L"// ILine Bounds JGOB1",
                                         L"iline JGOB1"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteJavaScriptDraw(w); })),
              (std::vector<std::wstring>{L"// Draw JGOB1", L"draw JGOB1 ctx", L"// Draw JGOB0", L"draw JGOB0 ctx"}));

    LuaAppletCodeGenerator lua;
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteLuaDeclarations(w, lua); })),
              (std::vector<std::wstring>{L"-- Declare JGOB0", L"-- Declare JGOB1", L"-- Declare JGOB2"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteLuaCompute(w); })),
              (std::vector<std::wstring>{L"-- Compute JGOB0", L"-- Compute JGOB1"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteLuaBounds(w); })),
              (std::vector<std::wstring>{L"-- Bounds JGOB0", L"-- Bounds JGOB1", L"-- ILine Bounds JGOB0",
                                         L"-- ILine Bounds JGOB1"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteLuaDraw(w); })),
              (std::vector<std::wstring>{L"-- Draw JGOB1", L"draw JGOB1 ctx", L"-- Draw JGOB0", L"draw JGOB0 ctx"}));
    // The last flag goes to the last object only.
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteMathematicaGraphics(w); })),
              (std::vector<std::wstring>{L"JGOB0 more", L"JGOB1 more", L"JGOB2 last"}));
    AppletModel single;
    single.objects.Add(new SectionObject);
    EXPECT_EQ(Written([&](IndentWriter& w) { single.WriteMathematicaGraphics(w); }), L"JGOB0 last\n");
}

TEST(AppletModelTest, TheCanvasFitsFixedBounds)
{
    struct Case
    {
        const char* name;
        bool fixed;
        s_region region;
        int width, height;
    };
    for (const Case& c : std::vector<Case>{
             {"automatic bounds keep the request", false, Region(0, 20, 10, 0), 400, 400},
             {"20 wide, 10 high", true, Region(0, 20, 10, 0), 400, 200},
             {"10 wide, 20 high", true, Region(0, 10, 20, 0), 200, 400},
             {"no height: ratio 1", true, Region(0, 20, 1e-9, 0), 400, 400},
             {"a file's infinite width: ratio 1", true, Region(0, HUGE_VAL, 10, 0), 400, 400},
             {"a file's undefined height: ratio 1", true, Region(0, 20, std::nan(""), 0), 400, 400},
             {"no width: ratio 1", true, Region(3, 3, 10, 0), 400, 400},
             {"an infinite kind: ratio 1", true, InfiniteTop(), 400, 400}})
    {
        SCOPED_TRACE(c.name);
        AppletModel model;
        model.canvasWidth = 400;
        model.canvasHeight = 400;
        if (c.fixed)
        {
            model.SetFirstBounds(c.region);
            model.SetSecondBounds(c.region);
            EXPECT_FALSE(model.automaticBounds);
        }
        EXPECT_EQ(model.GetCanvasWidth(), c.width);
        EXPECT_EQ(model.GetCanvasHeight(), c.height);
    }
    EXPECT_EQ(AppletModel::BoundsAspectRatio(Region(0, 20, 10, 0)), 2);
    EXPECT_EQ(AppletModel::BoundsAspectRatio(Region(0, 20, 0, 10)), 1);
}

TEST(AppletModelTest, ControlsAndTheirOutputExpressions)
{
    SymScalar d = Var(L"d", 1), x1 = Var(L"x1", 2), y1 = Var(L"y1", 3);
    auto* output = new OutputScalarUIElement(d);
    auto* vector = new VectorUIElement(SymVector(x1, y1));
    ScalarUIElement input(d);
    EXPECT_EQ(input.elementId, L"UId");
    EXPECT_EQ(input.label, L"d");
    EXPECT_EQ(input.kind, ElementKind::Scalar);
    EXPECT_EQ(input.numberFormat, 5);
    EXPECT_EQ(output->elementId, L"UIOUTd");
    EXPECT_EQ(output->GetHtmlId(), L"UIOUTd");
    EXPECT_EQ(vector->elementId, L"UIvecx1_y1");
    EXPECT_EQ(vector->label, L"x1, y1");
    EXPECT_EQ(vector->kind, ElementKind::Vector);
    // A name that is no identifier is made one, as the generated code makes it.
    EXPECT_EQ(ScalarUIElement(Var(L"a\"b</script>", 0)).elementId, L"UIa_u0022b_u003C_u002Fscript_u003E");

    AppletModel model;
    model.outputs.Append(output);
    model.outputs.Append(vector);
    SymScalarList expressions;
    model.CollectOutputExpressions(expressions);
    ASSERT_EQ(expressions.Count(), 3);
    std::vector<RValue*> nodes;
    for (const SymScalar& e : expressions)
        nodes.push_back(e.Node());
    EXPECT_EQ(nodes, (std::vector<RValue*>{d.Node(), x1.Node(), y1.Node()}));
    IndentWriter w;
    model.WriteJavaInputSteps(L"UICanvas", w);
    EXPECT_EQ(w.Text(), L"");
}

TEST(AppletModelTest, TheModelOwnsItsObjectsAndControls)
{
    int deleted = 0;
    {
        AppletModel model;
        for (int i = 0; i < 3; ++i)
            model.objects.Add(new Counted(deleted));
        model.drawList.push_back(model.objects.At(1));
        model.inputs.Append(new ScalarUIElement(Var(L"a", 1)));
        model.outputs.Append(new OutputScalarUIElement(Var(L"b", 1)));
        EXPECT_TRUE(model.automaticBounds);
        EXPECT_FALSE(model.simulation);
        EXPECT_EQ(model.backgroundRed + model.backgroundGreen + model.backgroundBlue, 3 * 255);
    }
    EXPECT_EQ(deleted, 3);
}

// The road of an export: a figure made through the facade (P on a circle of radius 2 at the
// angle θ), its app model, the recompute function the app's generator writes from the model's
// definitions, and the model's sections, run as the HTML app runs them in node and as the Lua
// app under Lua; after θ = 1 the runtime's drawPoint is called once, at the engine's point.
TEST(AppletModelTest, AFiguresPointIsDrawnWhereTheEngineHasIt)
{
    Corvane facade;
    const KRGObject centre = facade.AddPoint(Int(0), Int(0), true);
    const KRGObject rim = facade.AddPoint(Int(2), Int(0), true);
    const KRGObject circle = facade.AddCircle(centre, rim, false);
    ASSERT_TRUE(facade.AddRadius(circle, Int(2)));
    const KRGObject p = facade.AddPoint(Real(2 * std::cos(1.0)), Real(2 * std::sin(1.0)), true);
    bool added = false;
    facade.AddPointProportional(p, circle, Var(L"\u03b8", 1.0), added);
    ASSERT_TRUE(added);
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    const double engineX = p->point().x.value, engineY = p->point().y.value;
    ASSERT_NEAR(engineX, 2 * std::cos(1.0), 1e-9);
    ASSERT_NEAR(engineY, 2 * std::sin(1.0), 1e-9);

    std::unique_ptr<AppletModel> model = facade.NewAppletModel();
    ASSERT_TRUE(dynamic_cast<GeometryAppletModel*>(model.get()));
    AppletGeometryPoint* point = model->AddPoint(p.Get());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->name, L"JGOB0");
    EXPECT_EQ(model->AddPoint(p.Get()), point);
    EXPECT_EQ(model->objects.Count(), 1);
    point->size = KRReal(3.0);
    point->lineBlue = 200;
    model->drawList.push_back(point);
    model->MarkDraggablePoints({centre.Get(), p.Get()});
    EXPECT_TRUE(point->draggable);

    SymScalarList definitions;
    model->CollectDefinitions(definitions);
    ASSERT_EQ(definitions.Count(), 2);

    // The figure's free variables, as the app's inputs: θ and the centre's coordinates.
    auto inputs = [&](CodeGenerator& generator, const char* assign, const char* separator) {
        SymScalarList parameters, intermediates;
        generator.CollectVariables(definitions, parameters, intermediates);
        std::string text;
        for (const SymScalar& v : parameters)
        {
            const bool isTheta = RVVariable::From(v.Node())->Name().AsString() == L"\u03b8";
            char value[40];
            std::snprintf(value, sizeof value, "%.17g", isTheta ? 1.0 : SymScalar(v).CachedValue().value);
            text += std::string(assign) + Utf8(generator.CodeText(v)) + " = " + value + separator + "\n";
        }
        return text;
    };
    const auto drawn = [&](const std::string& output) {
        std::vector<std::string> calls;
        for (const std::string& line : Lines(output))
            if (line.rfind("drawPoint", 0) == 0 || line.rfind("drawString", 0) == 0)
                calls.push_back(line);
        return calls;
    };
    TemporaryFolder folder;

    {
        JavaScriptAppletCodeGenerator generator;
        IndentWriter recompute, declarations, compute, bounds, draw;
        generator.WriteOutputsProcedure(L"recalcGeometry", definitions, recompute);
        model->WriteJavaScriptDeclarations(declarations, generator);
        model->WriteJavaScriptCompute(compute);
        model->WriteJavaScriptBounds(bounds);
        model->WriteJavaScriptDraw(draw);
        const std::string prelude = inputs(generator, "var ", ";") + "// Declaration code\n" + Utf8(declarations.Text()) +
                                    Utf8(recompute.Text()) + "function computeGeometry( ) {\nrecalcGeometry();\n" +
                                    Utf8(compute.Text()) + "}\nfunction setMinBounds(wrld) {\n" + Utf8(bounds.Text()) +
                                    "}\ncomputeGeometry();\nvar box = new WorldBox();\nsetMinBounds(box);\n"
                                    "console.log('bounds ' + box.minX.toPrecision(17) + ' ' + box.maxY.toPrecision(17));\n";
        const std::string program = JavaScriptDrawProgram(prelude, draw.Text());
        WriteTextFile(folder.Path() / "app.js", program);
        ASSERT_TRUE(ToolAvailable("node"));
        const ToolResult run = RunTool({"node", "app.js"}, folder.Path());
        ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << program;
        const std::vector<std::string> calls = drawn(run.output);
        ASSERT_EQ(calls.size(), 1u) << run.output;
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(calls[0].c_str(), "drawPoint [%lf,%lf,", &x, &y), 2) << calls[0];
        EXPECT_NEAR(x, engineX, 1e-9);
        EXPECT_NEAR(y, engineY, 1e-9);
        EXPECT_NE(calls[0].find(",3.3,\"#0000c8\",true]"), std::string::npos) << calls[0];
        double minX = 0, maxY = 0;
        const std::string boundsLine = ReadsBounds(run.output);
        ASSERT_EQ(std::sscanf(boundsLine.c_str(), "bounds %lf %lf", &minX, &maxY), 2) << run.output;
        EXPECT_NEAR(minX, engineX, 1e-9);
        EXPECT_NEAR(maxY, engineY, 1e-9);
    }
    {
        LuaAppletCodeGenerator generator;
        IndentWriter recompute, declarations, compute, bounds, draw;
        generator.WriteOutputsProcedure(L"recalcGeometry", definitions, recompute);
        model->WriteLuaDeclarations(declarations, generator);
        model->WriteLuaCompute(compute);
        model->WriteLuaBounds(bounds);
        model->WriteLuaDraw(draw);
        const std::string prelude = inputs(generator, "", "") + "-- Declaration code\n" + Utf8(declarations.Text()) +
                                    Utf8(recompute.Text()) + "\nfunction computeGeometry( )\nrecalcGeometry();\n" +
                                    Utf8(compute.Text()) + "end\nfunction setMinBounds(wrld)\n" + Utf8(bounds.Text()) +
                                    "end\ncomputeGeometry()\n";
        const std::string program = LuaDrawProgram(prelude, draw.Text());
        WriteTextFile(folder.Path() / "app.lua", program);
        for (const char* interpreter : {"lua5.1", "lua5.4"})
        {
            SCOPED_TRACE(interpreter);
            ASSERT_TRUE(ToolAvailable(interpreter));
            const ToolResult run = RunTool({interpreter, "app.lua"}, folder.Path());
            ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << program;
            const std::vector<std::string> calls = drawn(run.output);
            ASSERT_EQ(calls.size(), 1u) << run.output;
            double x = 0, y = 0;
            ASSERT_EQ(std::sscanf(calls[0].c_str(), "drawPoint %lf|%lf|", &x, &y), 2) << calls[0];
            EXPECT_NEAR(x, engineX, 1e-9);
            EXPECT_NEAR(y, engineY, 1e-9);
            EXPECT_NE(calls[0].find("|1|{0,0,200}|true"), std::string::npos) << calls[0];
        }
    }
    {
        // The applet's lines: recompute, bounds and paint, compiled with the runtime.
        JavaAppletCodeGenerator generator;
        IndentWriter recompute, declarations, compute, bounds, draw;
        generator.WriteOutputsProcedure(L"GeometryRecalc", definitions, recompute);
        model->WriteJavaDeclarations(declarations);
        model->WriteJavaCompute(compute);
        model->WriteJavaBounds(L"world", bounds);
        model->WriteJavaDraw(L"TestAppletGraphics", draw);
        const std::wstring fields = L"double JGOB0X, JGOB0Y;\n" + Widen(inputs(generator, "double ", ";")) +
                                    L"static double safePow(double b, double e) { return Utility.safePow(b, e); }\n" +
                                    declarations.Text() + recompute.Text() + L"void ComputeGeometry()\n{\n" +
                                    compute.Text() + L"}\npublic void ResetBounds()\n{\n" + bounds.Text() + L"}\n";
        WriteTextFile(folder.Path() / "TestApplet.java", JavaAppletProgram(fields, draw.Text()));
        ASSERT_TRUE(ToolAvailable("javac"));
        const ToolResult compiled = RunTool({"javac", "-Xlint:-removal", "TestApplet.java"}, folder.Path());
        EXPECT_EQ(compiled.exitCode, 0) << compiled.output << "\n" << ReadTextFile(folder.Path() / "TestApplet.java");
    }
}

// A document's variable named like a runtime function cannot replace it: the app generators
// rename it, and the point is still drawn, at its value.
TEST(AppletModelTest, AVariableNamedLikeTheRuntimeIsRenamed)
{
    AppletModel model;
    auto* point = new SymScalarAppletGeometryPoint(Var(L"drawPoint", 0.5), Var(L"wrld", -1.5));
    model.objects.Add(point);
    model.drawList.push_back(point);
    SymScalarList definitions;
    model.CollectDefinitions(definitions);

    JavaScriptAppletCodeGenerator generator;
    IndentWriter recompute, draw;
    generator.WriteOutputsProcedure(L"recalcGeometry", definitions, recompute);
    model.WriteJavaScriptDraw(draw);
    SymScalarList parameters, intermediates;
    generator.CollectVariables(definitions, parameters, intermediates);
    std::string prelude;
    for (const SymScalar& v : parameters)
    {
        const std::wstring name = generator.CodeText(v);
        EXPECT_NE(name, L"drawPoint");
        EXPECT_NE(name, L"wrld");
        prelude += "var " + Utf8(name) + " = " + (RVVariable::From(v.Node())->Name().AsString() == L"wrld" ? "-1.5" : "0.5") + ";\n";
    }
    const std::string program = JavaScriptDrawProgram(prelude + Utf8(recompute.Text()) + "recalcGeometry();\n", draw.Text());
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.js", program);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult run = RunTool({"node", "app.js"}, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << program;
    EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"drawPoint [0.5,-1.5,0,\"#000000\",false]"})) << program;

    LuaAppletCodeGenerator lua;
    SymScalarList luaParameters;
    lua.CollectVariables(definitions, luaParameters, intermediates);
    for (const SymScalar& v : luaParameters)
        EXPECT_NE(lua.CodeText(v), L"drawPoint");
}

} // namespace file_AppletModelTest
