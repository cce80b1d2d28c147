#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/HandleInputUIElements.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/model/AppletGeometryCircle.h"
#include "output/apps/model/AppletGeometryConic.h"
#include "output/apps/model/AppletGeometryCurve.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/testing/BracketBalance.h"
#include "output/testing/LuaHost.h"
#include "output/testing/ToolRunner.h"
#include "output/testing/WrittenText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The fragments of the two inputs the user drags (a point along a path, a point of two
// variables) against hand-worked texts; the Lua and Java ones compiled by luac5.1 and javac,
// and the runtime's projections run under node against the engine's parametrisations, written
// out here by hand.

namespace file_HandleControlsTest
{
using namespace algebra_building;
using namespace outputtesting;

const double kPi = 3.141592653589793;

// The app objects the paths are made of, named as the list of a model would name them.
struct Paths
{
    Paths()
    {
        handle.name = L"H";
        p.name = L"P";
        q.name = L"Q";
        circle.name = L"c";
        line.name = L"l";
        conic.name = L"k";
        curve.name = L"cu";
        graph.name = L"g";
    }

    SymScalarAppletGeometryPoint handle{Var(L"hx"), Var(L"hy")};
    SymScalarAppletGeometryPoint p{Var(L"px"), Var(L"py")};
    SymScalarAppletGeometryPoint q{Var(L"qx"), Var(L"qy")};
    SymScalarAppletGeometryLineSegment segment{&p, &q};
    SymScalarAppletGeometryCircle circle{Int(0), Int(0), Int(1)};
    SymScalarAppletGeometryInfiniteLine line{Int(1), Int(2), Int(3)};
    SymScalarAppletGeometryConic conic{Int(1), Int(2), Int(0), Int(0), Int(0), Int(-1)};
    SymScalarAppletGeometryParametricCurve curve{&p, Var(L"s"), -1.5, 2.0, 100};
    SymScalarAppletGeometryFunction graph{&p, Var(L"x"), 0.0, 1.0, 100};
};

std::unique_ptr<DraggablePointProportionalScalarUIElement> Handle(Paths& paths, AppletGeometryObject* path,
                                                                  AppletGeometryObject* second, double minimum,
                                                                  double maximum, double size = 3)
{
    return std::make_unique<DraggablePointProportionalScalarUIElement>(
        Var(L"t"), KRReal(minimum), KRReal(minimum), KRReal(maximum), &paths.handle, path, second, KRReal(size));
}

std::wstring MouseMove(const DraggablePointProportionalScalarUIElement& element, int index = 0)
{
    return Written([&](IndentWriter& w) { element.WriteJSUpdateOnMouseMove(w, index); });
}

TEST(HandleControlsTest, EachPathKindProjectsThroughItsOwnFunction)
{
    Paths paths;
    const std::wstring head = L"if ((commonGlobal.currentDraggable == 0) || updateAll ) {\n";
    const std::wstring clamp = L"if(t<0.000000) t=0.000000;\nif(t>1.000000) t=1.000000;\n}\n";
    const std::wstring quarter = L"if ((t>-2.356194) && (t<=0.000000)) t=0.000000;\n"
                                 L"else if ((t>0.000000) && (t<=1.570796)) ;\nelse t=1.570796;\n}\n";
    struct Case
    {
        const char* name;
        AppletGeometryObject* path;
        AppletGeometryObject* second;
        double maximum;
        std::wstring block;
    };
    const Case cases[] = {
        {"two points", &paths.p, &paths.q, 1,
         head + L"t = parameterOnSegment(dragHandlesList[0].x , dragHandlesList[0].y , PX , PY , QX , QY );\n" + clamp},
        {"a segment object", &paths.segment, nullptr, 1,
         head + L"t = parameterOnSegment(dragHandlesList[0].x , dragHandlesList[0].y , PX , PY , QX , QY );\n" + clamp},
        {"a function graph, never a curve", &paths.graph, nullptr, 1,
         head + L"t = parameterOnFunction(dragHandlesList[0].x , dragHandlesList[0].y );\n" + clamp},
        {"a parametric curve", &paths.curve, nullptr, 1,
         head + L"t = parameterOnCurve(dragHandlesList[0].x , dragHandlesList[0].y , cuX , cuY , -1.5 , 2 );\n" + clamp},
        {"a line", &paths.line, nullptr, 1,
         head + L"t = parameterOnLine(dragHandlesList[0].x , dragHandlesList[0].y , lA , lB , lC );\n" + clamp},
        {"a circle: no half-turn wrap", &paths.circle, nullptr, kPi / 2,
         head + L"t = parameterOnCircle(dragHandlesList[0].x , dragHandlesList[0].y , cX , cY );\n" + quarter},
        {"a conic: the half-turn wrap first", &paths.conic, nullptr, kPi / 2,
         head + L"t = parameterOnConic(dragHandlesList[0].x , dragHandlesList[0].y , kA , kB , kC , kD , kE , kF , kX , "
                L"kY );\nif (t>Math.PI) t-=2*Math.PI;\n" + quarter},
        {"a point without a second point", &paths.p, nullptr, 1, head + L"}\n"},
        {"a point whose second end is no point", &paths.p, &paths.circle, 1, head + L"}\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto element = Handle(paths, c.path, c.second, 0, c.maximum);
        int index = 0;
        EXPECT_EQ(Written([&](IndentWriter& w) { element->WriteJSUpdateOnMouseMove(w, index); }), c.block);
        EXPECT_EQ(index, 1);
    }
}

TEST(HandleControlsTest, AnAngleIsFoldedOntoItsRange)
{
    Paths paths;
    struct Case
    {
        const char* name;
        double minimum, maximum;
        std::vector<std::wstring> folding;
    };
    const Case cases[] = {
        {"a quarter turn", 0, kPi / 2,
         {L"if ((t>-2.356194) && (t<=0.000000)) t=0.000000;", L"else if ((t>0.000000) && (t<=1.570796)) ;",
          L"else t=1.570796;"}},
        {"a whole turn from 0", 0, 2 * kPi, {L"if (t< 0.000000) t += 2*Math.PI;"}},
        {"a whole turn round 0", -kPi, kPi, {}},
        {"the second turn", 2 * kPi, 4 * kPi, {L"if (t< -0.000000) t += 2*Math.PI;", L"t+=6.283185;"}},
        {"across the half-turn", -0.5, 2 * kPi - 1,
         {L"if ((t>-1.000000) && (t<=-0.750000)) t=-1.000000+2*Math.PI;",
          L"else if ((t>-0.750000) && (t<=-0.500000)) t=-0.500000;",
          L"else if (t< -0.500000) t += 2*Math.PI;;"}},
        // The end 3 pi/2 is the principal angle -pi/2: the third quadrant stays in the range.
        {"the left half", kPi / 2, 3 * kPi / 2,
         {L"if ((t>-1.570796) && (t<=-0.000000)) t=-1.570796+2*Math.PI;",
          L"else if ((t>-0.000000) && (t<=1.570796)) t=1.570796;", L"else if (t< 1.570796) t += 2*Math.PI;;"}},
        {"the upper half", 0, kPi,
         {L"if ((t>-1.570796) && (t<=0.000000)) t=0.000000;", L"else if ((t>0.000000) && (t<=3.141593)) ;",
          L"else t=3.141593;"}},
        {"an unbounded range", -HUGE_VAL, HUGE_VAL, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto element = Handle(paths, &paths.circle, nullptr, c.minimum, c.maximum);
        std::vector<std::wstring> lines = LinesOf(MouseMove(*element));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(std::vector<std::wstring>(lines.begin() + 2, lines.end() - 1), c.folding);
    }
    // The plain arc tangent: 3 pi/2 is -pi/2, never itself.
    EXPECT_NEAR(DraggablePointProportionalScalarUIElement::PrincipalAngle(KRReal(3 * kPi / 2)).value, -kPi / 2, 1e-12);
}

// The folded lines run under node, lua5.1 and lua5.4: for the ranges of the cases above, what
// an angle the runtime gives becomes, alike in both programs.
TEST(HandleControlsTest, TheFoldedAngleStaysInItsRange)
{
    Paths paths;
    struct Case
    {
        double minimum, maximum, angle;
        const char* expected;
    };
    const Case cases[] = {
        {0, kPi, -3.0, "3.141593"},                // nearer the upper end
        {0, kPi, -0.5, "0.000000"},                // nearer the lower end
        {kPi / 2, 3 * kPi / 2, -2.5, "3.783185"},  // 2 pi - 2.5, inside the range
        {kPi / 2, 3 * kPi / 2, -1.0, "4.712389"},  // the gap's half next to 3 pi/2
        {2 * kPi, 4 * kPi, -1.0, "11.566370"},     // 4 pi - 1, less the offset's rounding
        {-0.5, 2 * kPi - 1, -0.9, "5.283185"},     // in the gap, next to the upper end
        {-0.5, 2 * kPi - 1, -0.2, "-0.200000"},    // above the negative start: as it is
        {-0.5, 2 * kPi - 1, -2.0, "4.283185"},     // below it: a turn more
    };
    std::string script, lua;
    std::vector<std::string> expected;
    for (const Case& c : cases)
    {
        const auto element = Handle(paths, &paths.circle, nullptr, c.minimum, c.maximum);
        IndentWriter folding, luaFolding;
        element->WriteJSAngleFolding(folding);
        element->WriteLuaAngleFolding(luaFolding);
        script += "(function () { var t = " + std::to_string(c.angle) + ";\n" + Utf8(folding.Text()) +
                  "console.log(t.toFixed(6)); })();\n";
        lua += "do local t = " + std::to_string(c.angle) + "\n" + Utf8(luaFolding.Text()) +
               "print(string.format('%.6f', t)) end\n";
        expected.push_back(c.expected);
    }
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "fold.js", script);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult ran = RunTool({"node", "fold.js"}, folder.Path());
    EXPECT_EQ(Lines(ran.output), expected) << ran.output << script;
    for (const char* interpreter : kLuaInterpreters)
    {
        const ToolResult luaRan = RunLuaTool(interpreter, lua);
        EXPECT_EQ(Lines(luaRan.output), expected) << interpreter << luaRan.output << lua;
    }
}

TEST(HandleControlsTest, ThePointOnAPathWritesItsHandleAndPosition)
{
    Paths paths;
    const auto element = Handle(paths, &paths.segment, nullptr, 0, 1, 2.5);
    EXPECT_EQ(Written([&](IndentWriter& w) { EXPECT_TRUE(element->WriteJSDragHandleEntry(w)); }),
              L"new Circle(HX, HY, 5.000000)\n");
    int index = 3;
    EXPECT_EQ(Written([&](IndentWriter& w) { element->WriteJSSetHandlePosition(w, index); }),
              L"dragHandlesList[3].x = HX; dragHandlesList[3].y = HY; \n");
    EXPECT_EQ(index, 4);
    EXPECT_EQ(element->GetJavaControlClass(), L"DraggableHandle");
    // A handle that is no app point stands nowhere, in a script that still reads.
    const DraggablePointProportionalScalarUIElement nowhere(Var(L"t"), KRReal(0.0), KRReal(0.0), KRReal(1.0), nullptr,
                                                            &paths.segment, nullptr, KRReal(3.0));
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  nowhere.WriteJSDragHandleEntry(w);
                  int n = 0;
                  nowhere.WriteJSSetHandlePosition(w, n);
              }),
              L"new Circle(indeterminate, indeterminate, 6.000000)\n"
              L"dragHandlesList[0].x = indeterminate; dragHandlesList[0].y = indeterminate; \n");
    // The applet has no projection: nothing in Java, no panel row, nothing in Mathematica.
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  element->WriteJavaDeclaration(w);
                  element->WriteJavaConstruction(L"UICanvas", L"UIPanel", w);
                  element->WriteJavaReadInput(L"UICanvas", w);
                  element->WriteMathematicaControl(w, true);
                  element->WriteHTMLRow(w);
              }),
              L"");
    EXPECT_EQ(element->JavaPanelRowCount(), 0);
    // Sizes from a document: a negative or unreadable size draws a handle of no radius.
    for (const double size : {-1.0, std::nan(""), HUGE_VAL})
        EXPECT_EQ(Handle(paths, &paths.p, nullptr, 0, 1, size)->GetRadiusText(), L"0.000000");
    // A limit written whole, however large, and a non-finite one as the runtime's word.
    const auto wide = Handle(paths, &paths.segment, nullptr, -HUGE_VAL, 1e300);
    const std::wstring clamp = Written([&](IndentWriter& w) { wide->WriteJSClamp(w); });
    EXPECT_EQ(LinesOf(clamp)[0], L"if(t<-infinity) t=-infinity;");
    EXPECT_EQ(LinesOf(clamp)[1].size(), std::wstring(L"if(t>) t=;").size() + 2 * (301 + 7));
}

std::unique_ptr<DragHandleInputUIElement> DragHandle(double x, double y, double size = 3)
{
    return std::make_unique<DragHandleInputUIElement>(SymVector(Var(L"x", x), Var(L"y", y)), KRReal(size), nullptr);
}

TEST(HandleControlsTest, TheDragHandleWritesEveryTarget)
{
    const auto handle = DragHandle(2.5, 1e-13, 0);
    EXPECT_EQ(handle->GetRadiusText(), L"0.000000");
    EXPECT_EQ(DragHandle(0, 0, 3)->GetRadiusText(), L"6.000000");
    EXPECT_EQ(Written([&](IndentWriter& w) { handle->WriteJSDragHandleEntry(w); }), L"new Circle(x, y, 0.000000)\n");
    int index = 2;
    EXPECT_EQ(Written([&](IndentWriter& w) { handle->WriteJSUpdateOnMouseMove(w, index); }),
              L"if ((commonGlobal.currentDraggable == 2) || updateAll ) {\n"
              L"x = dragHandlesList[2].x; y = dragHandlesList[2].y; \n}\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { handle->WriteJSSetHandlePosition(w, index); }),
              L"dragHandlesList[3].x = x; dragHandlesList[3].y = y; \n");
    EXPECT_EQ(index, 4);
    // No page row, no page control.
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  handle->WriteHTMLRow(w);
                  handle->WriteJSDeclaration(w);
                  handle->WriteJSInitialization(w);
                  handle->WriteJSReadInput(w);
              }),
              L"");

    // Mathematica: the point variable starts at the values, the id joins the names with "$$".
    EXPECT_EQ(handle->GetMathematicaId(), L"UIvecx$$y");
    EXPECT_EQ(Written([&](IndentWriter& w) { EXPECT_TRUE(handle->WriteMathematicaModuleVariable(w, false)); }),
              L"UIvecx$$y={2.5,0.0}\n");
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  w.AddLine(L"a=1");
                  handle->WriteMathematicaModuleVariable(w, true);
              }),
              L"a=1\n,UIvecx$$y={2.5,0.0}\n");
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  handle->WriteMathematicaLocatorBindings(w);
                  handle->WriteMathematicaGraphicsLocator(w);
              }),
              L"x=Dynamic@First[UIvecx$$y];\ny=Dynamic@First[Rest[UIvecx$$y]];\n,Locator[Dynamic[UIvecx$$y]]\n");
    const auto subscripted = std::make_unique<DragHandleInputUIElement>(
        SymVector(Var(L"a_1", 1), Var(L"b", 2)), KRReal(1), nullptr);
    EXPECT_EQ(subscripted->GetMathematicaId(), L"UIvec" + subscripted->GetXMathematicaName() + L"$$b");
    EXPECT_EQ(subscripted->GetMathematicaId().find(L'_'), std::wstring::npos);
    EXPECT_EQ(subscripted->elementId, L"UIveca_1_b");
}

// Lua: the entry and its move callback, the first entry addressed 1, or 2 after the random
// input's button; the program compiles.
TEST(HandleControlsTest, TheDragHandleIsALuaControl)
{
    for (const bool random : {false, true})
    {
        SCOPED_TRACE(random);
        UIElementList inputs;
        if (random)
            inputs.Append(new RandomInputScalarUIElement(Var(L"r"), KRReal(0.0), KRReal(1.0), KRReal(0.0), 5,
                                                         KRReal(0.1)));
        inputs.Append(DragHandle(1, 2).release());
        inputs.Append(new TextInputScalarUIElement(Var(L"b", 1), KRReal(1.0), 5));
        const std::wstring read = Written([&](IndentWriter& w) { EXPECT_EQ(inputs.WriteLuaReadInput(w), random ? 3 : 2); });
        const std::wstring first = random ? L"controlArray[2]" : L"controlArray[1]";
        EXPECT_TRUE(read.starts_with(first + L".x = x\n" + first + L".y = y\n")) << read;
    }
    UIElementList inputs;
    inputs.Append(new TextInputScalarUIElement(Var(L"b", 1), KRReal(1.0), 5));
    inputs.Append(DragHandle(1, 2).release());
    IndentWriter lua;
    lua.AddLine(L"x, y, b = 1, 2, 1");
    lua.AddLine(L"controlArray = {");
    lua.Indent();
    bool preceded = false;
    inputs.WriteLuaControlEntry(lua, preceded);
    EXPECT_TRUE(preceded);
    lua.Outdent();
    lua.AddLine(L"}");
    EXPECT_NE(lua.Text().find(L"}\n,    { x = x, y = y, type = \"dragHandle\"\n    ,onMove = function(control,sx,sy)\n"
                              L"        control:setPos(sx,sy)\n"
                              L"        local p  = transformCoord(commonGlobal.screen2World, sx,sy)\n"
                              L"        x = p.x\n        y = p.y\n        onDragHandleMove()\n    end\n    }\n}\n"),
              std::wstring::npos)
        << lua.Text();
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "controls.lua", Utf8(lua.Text()));
    ASSERT_TRUE(ToolAvailable("luac5.1"));
    const ToolResult luac = RunTool({"luac5.1", "-p", "controls.lua"}, folder.Path());
    EXPECT_EQ(luac.exitCode, 0) << luac.output << Utf8(lua.Text());
}

// Java: two handles made on the canvas and read back; the panel counts no row for them; the
// applet's fragments and the runtime's handle classes compile, and a drag moves a handle to
// the world point under the pointer.
TEST(HandleControlsTest, TheDragHandleIsAnAppletHandle)
{
    UIElementList inputs;
    inputs.Append(DragHandle(1, 2).release());
    inputs.Append(
        new DragHandleInputUIElement(SymVector(Var(L"u", 0), Var(L"v", 0)), KRReal(3), nullptr));
    EXPECT_EQ(inputs.CountJavaPanelRows(), 0);
    const std::wstring construction =
        Written([&](IndentWriter& w) { inputs.WriteJavaConstruction(L"UICanvas", L"UIPanel", w); });
    EXPECT_EQ(LinesOf(construction)[0], L"UIvecx_y = new DraggableHandle( UICanvas,UICanvas.x,UICanvas.y );");
    EXPECT_EQ(LinesOf(construction)[1], L"UIhandles.AddHandle(UIvecx_y);");
    const std::wstring read = Written([&](IndentWriter& w) { inputs.WriteJavaReadInput(L"UICanvas", w); });
    EXPECT_EQ(LinesOf(read)[0], L"UICanvas.x = UIvecx_y.GetXValue();");
    EXPECT_EQ(LinesOf(read)[1], L"UICanvas.y = UIvecx_y.GetYValue();");

    IndentWriter java;
    java.AddLine(L"@SuppressWarnings(\"removal\")");
    java.AddLine(L"class Canvas extends RealCanvas {");
    java.AddLine(L"double x = 1, y = 2, u = 0, v = 0;");
    java.AddLine(L"void Fit() { world.Extend(-5, -5); world.Extend(5, 5); FitWorld(220, 220, 10); }");
    java.AddLine(L"}");
    java.AddLine(L"public class Stub {");
    inputs.WriteJavaDeclaration(java);
    java.AddLine(L"DraggableHandleList UIhandles = new DraggableHandleList();");
    java.AddLine(L"Canvas UICanvas = new Canvas();");
    java.AddLine(L"void UpdateInputs() {");
    inputs.WriteJavaReadInput(L"UICanvas", java);
    java.AddLine(L"}");
    java.AddLine(L"public static void main(String[] arguments) {");
    java.AddLine(L"Stub s = new Stub();");
    java.AddLine(L"s.UICanvas.Fit();");
    java.AddLine(L"s.Build();");
    // World (1, 2) is pixel (130, 70) at 20 pixels a unit; world (3, 4) pixel (170, 30).
    java.AddLine(L"boolean missed = s.UIhandles.OnMouseDown(20, 20);");
    java.AddLine(L"boolean took = s.UIhandles.OnMouseDown(131, 71);");
    java.AddLine(L"boolean moved = s.UIhandles.OnMouseDrag(170, 30);");
    java.AddLine(L"s.UIhandles.OnMouseUp(170, 30);");
    java.AddLine(L"boolean after = s.UIhandles.OnMouseDrag(10, 10);");
    java.AddLine(L"s.UpdateInputs();");
    java.AddLine(L"System.out.println(missed + \" \" + took + \" \" + moved + \" \" + after + \" \" + s.UICanvas.x + "
                 L"\" \" + s.UICanvas.y + \" \" + s.UICanvas.u);");
    java.AddLine(L"}");
    java.AddLine(L"void Build() {");
    inputs.WriteJavaConstruction(L"UICanvas", L"UIPanel", java);
    java.AddLine(L"}");
    java.AddLine(L"}");

    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "Stub.java", Utf8(java.Text()) + ReadTextFile(ResourceFolder() / "Utility.j") +
                                                   ReadTextFile(ResourceFolder() / "RealCanv.j"));
    ASSERT_TRUE(ToolAvailable("javac"));
    const ToolResult javac = RunTool({"javac", "-Xlint:-removal", "-d", "classes", "Stub.java"}, folder.Path(),
                                     std::chrono::seconds(120));
    ASSERT_EQ(javac.exitCode, 0) << javac.output << Utf8(java.Text());
    // The canvas is an applet, which refuses to be made in a headless run; made and never
    // shown, it needs no display.
    const ToolResult run = RunTool({"java", "-Djava.awt.headless=false", "-cp", "classes", "Stub"}, folder.Path(),
                                   std::chrono::seconds(120));
    EXPECT_EQ(run.output, "false true true false 3.0 4.0 0.0\n") << run.output;
}

// Three handle inputs in a list: the circles, the mouse-move blocks and the set-position lines
// number them 0, 1, 2 in list order; the first circle has no ", " before it.
TEST(HandleControlsTest, HandlesShareOneIndexInEveryWalk)
{
    Paths paths;
    UIElementList inputs;
    inputs.Append(DragHandle(1, 2).release());
    inputs.Append(new TextInputScalarUIElement(Var(L"b", 1), KRReal(1.0), 5));
    inputs.Append(Handle(paths, &paths.p, &paths.q, 0, 1).release());
    inputs.Append(new DragHandleInputUIElement(SymVector(Var(L"u", 0), Var(L"v", 0)), KRReal(3), nullptr));
    EXPECT_EQ(Written([&](IndentWriter& w) { inputs.WriteJSDragHandleEntry(w); }),
              L"new Circle(x, y, 6.000000)\n, new Circle(HX, HY, 6.000000)\n, new Circle(u, v, 6.000000)\n");
    const std::wstring moves = Written([&](IndentWriter& w) { inputs.WriteJSUpdateOnMouseMove(w); });
    for (const wchar_t* part : {L"== 0) || updateAll ) {\nx = dragHandlesList[0].x;",
                                L"== 1) || updateAll ) {\nt = parameterOnSegment(dragHandlesList[1].x",
                                L"== 2) || updateAll ) {\nu = dragHandlesList[2].x;"})
        EXPECT_NE(moves.find(part), std::wstring::npos) << part << "\n" << moves;
    const std::wstring outputs = Written([&](IndentWriter& w) { inputs.WriteJSWriteOutput(w); });
    EXPECT_EQ(outputs, L"dragHandlesList[0].x = x; dragHandlesList[0].y = y; \n"
                       L"dragHandlesList[1].x = HX; dragHandlesList[1].y = HY; \n"
                       L"dragHandlesList[2].x = u; dragHandlesList[2].y = v; \n");
}

// The runtime's projections: a point the figure's construction places at t0 projects back to
// t0. The parametrisations are the engine's, written out: a circle's angle, a line's foot plus
// t (b, -a), a segment's fraction, a graph's x, a curve's parameter, a conic's parameter of its
// axes (x along the first axis a cos t, b sin t; a / cos t, b tan t; a t^2, -2 a t) rotated and
// moved to the centre.
TEST(HandleControlsTest, EachProjectionFindsTheParameterOfItsPoint)
{
    const std::string script = ReadTextFile(ResourceFolder() / "common.js") + R"(
var failures = [];
function check(name, t0, t) { if (!(Math.abs(t - t0) <= 1e-9)) failures.push(name + ' ' + t0 + ' ' + t); }
var angles = [-3.1, -2, -1.2, -0.3, 0, 0.7, 1.6, 2.5, 3.14];
angles.forEach(function (t0) {
    check('circle', t0, parameterOnCircle(1.5 + 2 * Math.cos(t0), -1 + 2 * Math.sin(t0), 1.5, -1));
});
var a = 2, b = -3, c = 4, d = a * a + b * b;
[-5, -0.25, 0, 3].forEach(function (t0) {
    check('line', t0, parameterOnLine(-c * a / d + t0 * b, -c * b / d - t0 * a, a, b, c));
});
[-0.5, 0, 0.3, 1, 1.7].forEach(function (t0) {
    check('segment', t0, parameterOnSegment(1 + t0 * 3, 2 - t0 * 5, 1, 2, 4, -3));
});
[-2, 0, 3.5].forEach(function (t0) { check('function', t0, parameterOnFunction(t0, t0 * t0)); });
var fx = function (s) { return Math.cos(3 * s) + s; }, fy = function (s) { return s * s; };
[-2, -0.3, 0, 1.9, 2].forEach(function (t0) { check('curve', t0, parameterOnCurve(fx(t0), fy(t0), fx, fy, -2, 2)); });
var cs = Math.cos(0.4), sn = Math.sin(0.4);
function conic(kind) {
    var at = function (t) {
        if (kind == 'ellipse') return [3 * Math.cos(t), 1.5 * Math.sin(t)];
        if (kind == 'hyperbola') return [3 / Math.cos(t), 1.5 * Math.sin(t) / Math.cos(t)];
        return [3 * t * t, -6 * t];
    };
    return [function (t) { var p = at(t); return 1 + p[0] * cs - p[1] * sn; },
            function (t) { var p = at(t); return 2 + p[0] * sn + p[1] * cs; }];
}
// The coefficients' quadratic part decides the kind: A B - C^2 above, below or at zero.
[['ellipse', 2, 5, 1, angles], ['hyperbola', 2, -5, 1, [-3.1, -2, -1.2, -0.3, 0, 0.7, 2.5, 3.14]],
 ['parabola', 1, 1, 1, [-4, -1.2, 0, 0.7, 2.5, 6]]].forEach(function (k) {
    var f = conic(k[0]);
    k[4].forEach(function (t0) {
        check(k[0], t0, parameterOnConic(f[0](t0), f[1](t0), k[1], k[2], k[3], 0, 0, 0, f[0], f[1]));
    });
});
console.log(parameterOnSegment(5, 5, 0, 0, 10, 0), parameterOnCircle(0, 1, 0, 0) == Math.PI / 2,
            parameterOnCircle(-1, -0, 0, 0) == Math.PI, parameterOnSegment(1, 1, 2, 2, 2, 2),
            parameterOnLine(1, 1, 0, 0, 1), parameterOnCurve(1, 1, fx, fy, 0, infinity));
console.log(failures.join('; '));
)";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "project.js", script);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult ran = RunTool({"node", "project.js"}, folder.Path());
    // Degenerate paths answer a number: a segment of no length 0, a line of no direction 0, a
    // curve whose range has no end its start.
    EXPECT_EQ(ran.output, "0.5 true true 0 0 0\n\n") << ran.output;
}

// --- the Lua control of a point dragged along a path: its entry of the control table with the
// move callback, its places in the read and write passes, and the folded angle run under
// lua5.1 and lua5.4 ---

TEST(HandleControlsTest, TheLuaEntryFollowsAnotherWithItsMoveCallback)
{
    Paths paths;
    const auto element = Handle(paths, &paths.p, &paths.q, 0, 1);
    IndentWriter w;
    w.Indent();
    w.AddLine(L"{label = \"a\", value = 1, type = \"textInput\"}");
    const std::size_t before = w.Text().size();
    EXPECT_TRUE(element->WriteLuaControlEntry(w, true));
    EXPECT_EQ(w.Level(), 1);
    const std::wstring one = L"    ", two = L"        ";
    EXPECT_EQ(w.Text().substr(before),
              L"," + one + L"{ x = HX, y = HY, type = \"dragHandle\"\n" + one +
                  L",onMove = function(control,sx,sy)\n" + two + L"control:setPos(sx,sy)\n" + two +
                  L"local p  = transformCoord(commonGlobal.screen2World, sx,sy)\n" + two +
                  L"control.x,control.y = p.x,p.y\t\n" + two +
                  L"t = parameterOnSegment(control.x , control.y , PX , PY , QX , QY );\n" + two +
                  L"if t<0.000000 then t=0.000000 end\n" + two + L"if t>1.000000 then t=1.000000 end\n" + two +
                  L"onDragHandleMove()\n" + one + L"end\n" + one + L"}\n");

    // The first entry has no comma; a path of no known kind only places the control.
    const auto nowhere = Handle(paths, &paths.p, nullptr, 0, 1);
    EXPECT_EQ(Written([&](IndentWriter& out) { nowhere->WriteLuaControlEntry(out, false); }),
              L"{ x = HX, y = HY, type = \"dragHandle\"\n,onMove = function(control,sx,sy)\n"
              L"    control:setPos(sx,sy)\n    onDragHandleMove()\nend\n}\n");

    // The table with both entries compiles.
    const ToolResult luac = CheckLuaSyntax(L"controlArray = {\n" + w.Text() + L"}\n");
    EXPECT_EQ(luac.exitCode, 0) << luac.output;
}

TEST(HandleControlsTest, TheLuaControlTakesOnePlaceInEachPass)
{
    Paths paths;
    const auto element = Handle(paths, &paths.p, &paths.q, 0, 1);
    int index = 0;
    EXPECT_EQ(Written([&](IndentWriter& w) { element->WriteLuaReadInput(w, index); }), L"");
    EXPECT_EQ(index, 1);
    index = 0;
    EXPECT_EQ(Written([&](IndentWriter& w) { element->WriteLuaWriteOutput(w, index); }),
              L"controlArray[1].x = HX\ncontrolArray[1].y = HY\n");
    EXPECT_EQ(index, 1);
}

TEST(HandleControlsTest, AnglesAreFoldedInLuasWords)
{
    Paths paths;
    struct Case
    {
        const char* name;
        AppletGeometryObject* path;
        double minimum, maximum;
        std::wstring update;
    };
    const std::wstring position = L"local p  = transformCoord(commonGlobal.screen2World, sx,sy)\n"
                                  L"control.x,control.y = p.x,p.y\t\n";
    const Case cases[] = {
        {"a quarter turn on a circle", &paths.circle, 0, kPi / 2,
         position + L"t = parameterOnCircle(control.x , control.y , cX , cY );\n"
                    L"if (t>-2.356194) and (t<=0.000000) then t=0.000000 \n"
                    L"elseif (t>0.000000) and (t<=1.570796) then  \nelse t=1.570796 end\n"},
        {"a conic wraps its half turn first", &paths.conic, 0, kPi / 2,
         position + L"t = parameterOnConic(control.x , control.y , kA , kB , kC , kD , kE , kF , kX , kY );\n"
                    L"if (t>math.pi) then t=t-2*math.pi end\n"
                    L"if (t>-2.356194) and (t<=0.000000) then t=0.000000 \n"
                    L"elseif (t>0.000000) and (t<=1.570796) then  \nelse t=1.570796 end\n"},
        {"across the half turn: compared with the start", &paths.circle, -0.5, 2 * kPi - 1,
         position + L"t = parameterOnCircle(control.x , control.y , cX , cY );\n"
                    L"if (t>-1.000000) and (t<=-0.750000) then t=-1.000000+2*math.pi \n"
                    L"elseif (t>-0.750000) and (t<=-0.500000) then t=-0.500000 \n"
                    L"else if t<-0.500000 then t = t + 2*math.pi end end\n"},
        {"a full turn from 2 pi: the wrap and the shift", &paths.circle, 2 * kPi, 4 * kPi,
         position + L"t = parameterOnCircle(control.x , control.y , cX , cY );\n"
                    L"if t<-0.000000 then t = t + 2*math.pi end\nt=t+6.283185\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto element = Handle(paths, c.path, nullptr, c.minimum, c.maximum);
        EXPECT_EQ(Written([&](IndentWriter& w) { element->WriteLuaParameterUpdate(w); }), c.update);
    }
}

// The runtime's projections in Lua find the parameters the HTML app's find (the cases above),
// under both interpreters.
TEST(HandleControlsTest, EachLuaProjectionFindsTheParameterOfItsPoint)
{
    const std::string script = ReadTextFile(ResourceFolder() / "common.lua") + R"(
local failures = {}
local function check(name, t0, t)
    if not (math.abs(t - t0) <= 1e-9) then failures[#failures + 1] = name .. ' ' .. t0 .. ' ' .. t end
end
local angles = {-3.1, -2, -1.2, -0.3, 0, 0.7, 1.6, 2.5, 3.14}
for _, t0 in ipairs(angles) do
    check('circle', t0, parameterOnCircle(1.5 + 2 * math.cos(t0), -1 + 2 * math.sin(t0), 1.5, -1))
end
local a, b, c = 2, -3, 4
local d = a * a + b * b
for _, t0 in ipairs({-5, -0.25, 0, 3}) do
    check('line', t0, parameterOnLine(-c * a / d + t0 * b, -c * b / d - t0 * a, a, b, c))
end
for _, t0 in ipairs({-0.5, 0, 0.3, 1, 1.7}) do
    check('segment', t0, parameterOnSegment(1 + t0 * 3, 2 - t0 * 5, 1, 2, 4, -3))
end
for _, t0 in ipairs({-2, 0, 3.5}) do check('function', t0, parameterOnFunction(t0, t0 * t0)) end
local fx, fy = function(s) return math.cos(3 * s) + s end, function(s) return s * s end
for _, t0 in ipairs({-2, -0.3, 0, 1.9, 2}) do check('curve', t0, parameterOnCurve(fx(t0), fy(t0), fx, fy, -2, 2)) end
local cs, sn = math.cos(0.4), math.sin(0.4)
local function conic(kind)
    local function at(t)
        if kind == 'ellipse' then return 3 * math.cos(t), 1.5 * math.sin(t) end
        if kind == 'hyperbola' then return 3 / math.cos(t), 1.5 * math.sin(t) / math.cos(t) end
        return 3 * t * t, -6 * t
    end
    return function(t) local u, v = at(t) return 1 + u * cs - v * sn end,
           function(t) local u, v = at(t) return 2 + u * sn + v * cs end
end
for _, k in ipairs({{'ellipse', 2, 5, 1, angles}, {'hyperbola', 2, -5, 1, {-3.1, -2, -1.2, -0.3, 0, 0.7, 2.5, 3.14}},
                    {'parabola', 1, 1, 1, {-4, -1.2, 0, 0.7, 2.5, 6}}}) do
    local f, g = conic(k[1])
    for _, t0 in ipairs(k[5]) do
        check(k[1], t0, parameterOnConic(f(t0), g(t0), k[2], k[3], k[4], 0, 0, 0, f, g))
    end
end
print(parameterOnSegment(5, 5, 0, 0, 10, 0), parameterOnCircle(0, 1, 0, 0) == math.pi / 2,
      parameterOnCircle(-1, -0, 0, 0) == math.pi, parameterOnSegment(1, 1, 2, 2, 2, 2),
      parameterOnLine(1, 1, 0, 0, 1), parameterOnCurve(1, 1, fx, fy, 0, infinity))
print(table.concat(failures, '; '))
)";
    for (const char* interpreter : kLuaInterpreters)
    {
        const ToolResult ran = RunLuaTool(interpreter, script);
        EXPECT_EQ(ran.output, "0.5\ttrue\ttrue\t0\t0\t0\n\n") << interpreter << ": " << ran.output;
    }
}

} // namespace file_HandleControlsTest
