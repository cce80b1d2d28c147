#include <gtest/gtest.h>

#include "AppShapesTesting.h"

#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymVertices.h"
#include "output/apps/model/AppletGeometryArc.h"
#include "output/apps/model/AppletGeometryPolygon.h"

#include <cmath>

// Polygons: the path in JavaScript and Lua, the arrays of the Java applet and the primitive
// of Mathematica; curved sides, which only the path draws, polygons without vertices and
// n-gons with missing corners; and the road of an export from engine polygons with arc sides
// to node, Lua and the applet's compiler.

namespace file_AppletPolygonTest {

using namespace algebra_building;
using namespace app_model_testing;
using namespace app_shapes_testing;
using namespace outputtesting;

namespace
{
using Write = std::function<void(IndentWriter&)>;

// The triangle JGOB3 on JGOB0, JGOB1, JGOB2, red, width 1.
struct Triangle
{
    Triangle()
    {
        for (int i = 0; i < 3; ++i)
            points.push_back(NewPoint(&list));
        polygon = new SymScalarAppletGeometryPolygon;
        for (AppletGeometryPoint* p : points)
            polygon->AddVertex(p);
        list.Add(polygon);
        polygon->lineRed = 255;
    }
    void Fill()
    {
        polygon->fillStyle = AppletStyle::SolidFill;
        polygon->fillGreen = 255;
        polygon->transparency = 50;
    }
    AppletGeometryObjectList list;
    std::vector<AppletGeometryPoint*> points;
    SymScalarAppletGeometryPolygon* polygon;
};

// A sector: the centre JGOB0, then an arc side on a unit circle, whose arc is JGOB1 with its
// point function JGOB2; the polygon JGOB3.
struct Sector
{
    explicit Sector(bool forward)
    {
        const KRGObject circle = facade.AddCircle(facade.AddPoint(Int(0), Int(0), true),
                                                  facade.AddPoint(Int(1), Int(0), true), false);
        auto* engineArc = new SymGCurveApproximation(facade.Algorithms(), circle.Get(), SymScalar(2), false, true);
        held = KRGObject(engineArc);
        centre = NewPoint(&list);
        polygon = new SymScalarAppletGeometryPolygon;
        polygon->AddVertex(centre);
        polygon->AddArcSide(list, engineArc, forward);
        list.Add(polygon);
        arc = polygon->Entries().back().arc;
    }
    Corvane facade;
    KRGObject held;
    AppletGeometryObjectList list;
    AppletGeometryPoint* centre;
    AppletGeometryArc* arc;
    SymScalarAppletGeometryPolygon* polygon;
};

const std::wstring kJsPathOfTriangle[] = {
    L"submitBeginPath(ctx);",
    L"submitMoveTo(TranMat, ctx, new Point(JGOB0X, JGOB0Y));",
    L"submitLineTo(TranMat, ctx, new Point(JGOB0X, JGOB0Y));",
    L"submitLineTo(TranMat, ctx, new Point(JGOB1X, JGOB1Y));",
    L"submitLineTo(TranMat, ctx, new Point(JGOB2X, JGOB2Y));",
    L"submitLineTo(TranMat, ctx, new Point(JGOB0X, JGOB0Y));"};

std::vector<std::wstring> JsTriangle(bool filled)
{
    std::vector<std::wstring> lines(std::begin(kJsPathOfTriangle), std::end(kJsPathOfTriangle));
    if (filled)
        lines.push_back(L"submitFill(ctx, 0, 255, 0, 0.50);");
    lines.push_back(L"submitStroke(ctx, \"#ff0000\", 1);");
    return lines;
}

std::vector<std::wstring> LuaTriangle(bool filled)
{
    std::vector<std::wstring> lines;
    if (filled)
        lines.push_back(L"ctx:submitFill( {0, 255, 0})");
    for (const wchar_t* line : {L"ctx:submitStroke( {255, 0, 0}, 1, \"smooth\")", L"ctx:submitBeginPath()",
                                L"ctx:submitMoveTo(TranMat, Point(JGOB0X, JGOB0Y))",
                                L"ctx:submitLineTo(TranMat, Point(JGOB0X, JGOB0Y))",
                                L"ctx:submitLineTo(TranMat, Point(JGOB1X, JGOB1Y))",
                                L"ctx:submitLineTo(TranMat, Point(JGOB2X, JGOB2Y))",
                                L"ctx:submitLineTo(TranMat, Point(JGOB0X, JGOB0Y))", L"ctx:clearFill()"})
        lines.push_back(line);
    return lines;
}

std::vector<std::wstring> JavaTriangle(bool filled)
{
    return {L"G.setColor(new Color(255,0,0));",
            L"double[] JGOB3X = new double[3];",
            L"double[] JGOB3Y = new double[3];",
            L"JGOB3X[0] = JGOB0X;",
            L"JGOB3Y[0] = JGOB0Y;",
            L"JGOB3X[1] = JGOB1X;",
            L"JGOB3Y[1] = JGOB1Y;",
            L"JGOB3X[2] = JGOB2X;",
            L"JGOB3Y[2] = JGOB2Y;",
            filled ? L"DrawPolygon(G , JGOB3X , JGOB3Y , 3 , 1 );" : L"DrawPolygon(G , JGOB3X , JGOB3Y , 3 , 0 );"};
}
} // namespace

TEST(AppletPolygonTest, ATrianglesCallsInEachTarget)
{
    for (const bool filled : {false, true})
    {
        SCOPED_TRACE(filled ? "filled" : "outline");
        Triangle t;
        if (filled)
            t.Fill();
        SymScalarAppletGeometryPolygon* p = t.polygon;
        ASSERT_EQ(p->name, L"JGOB3");
        EXPECT_EQ(p->GetXName(), L"JGOB3X");
        EXPECT_EQ(p->GetYName(), L"JGOB3Y");
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { p->WriteJavaScriptDraw(w, L"ctx"); })), JsTriangle(filled));
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { p->WriteLuaDraw(w, L"ctx"); })), LuaTriangle(filled));
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { p->WriteJavaDraw(L"G", w); })), JavaTriangle(filled));
        const std::wstring primitive = L"Polygon[{{JGOB0X,JGOB0Y},{JGOB1X,JGOB1Y},{JGOB2X,JGOB2Y}}]";
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { p->WriteMathematicaGraphics(w, true); })),
                  (std::vector<std::wstring>{L"RGBColor[255/255,0/255,0/255],", primitive}));
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { p->WriteMathematicaGraphics(w, false); })).back(),
                  primitive + L",");
        // No declaration, compute or bounds of its own.
        JavaScriptAppletCodeGenerator generator;
        EXPECT_EQ(Written([&](IndentWriter& w) {
                      p->WriteJavaScriptDeclaration(w, generator);
                      p->WriteJavaScriptCompute(w);
                      p->WriteJavaScriptBounds(w);
                      p->WriteLuaBounds(w);
                      p->WriteJavaBounds(L"B", w);
                  }),
                  L"");
    }
}

// A condition brackets the path in JavaScript and Lua only, and is the only definition.
TEST(AppletPolygonTest, AConditionBracketsThePathsOnly)
{
    Triangle t;
    t.polygon->condition = Var(L"c", 1);
    t.polygon->hasCondition = true;
    const std::vector<std::wstring> js = LinesOf(Written([&](IndentWriter& w) { t.polygon->WriteJavaScriptDraw(w, L"ctx"); }));
    ASSERT_EQ(js.size(), JsTriangle(false).size() + 3);
    EXPECT_EQ(js.front(), L"if (JGOB3Vis>0) ");
    EXPECT_EQ(js[2], L"    submitBeginPath(ctx);");
    EXPECT_EQ(js.back(), L"}");
    const std::vector<std::wstring> lua = LinesOf(Written([&](IndentWriter& w) { t.polygon->WriteLuaDraw(w, L"ctx"); }));
    EXPECT_EQ(lua.front(), L"if (JGOB3Vis>0) then");
    EXPECT_EQ(lua.back(), L"end");
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { t.polygon->WriteJavaDraw(L"G", w); })), JavaTriangle(false));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { t.polygon->WriteMathematicaGraphics(w, true); })).size(), 2u);
    SymScalarList definitions;
    t.polygon->CollectDefinitions(definitions);
    ASSERT_EQ(definitions.Count(), 1);
    EXPECT_EQ(RVVariable::From(RVIntermediateVariable::From(definitions.CopyAt(0).Node())->Variable().Node())
                  ->Name()
                  .AsString(),
              L"JGOB3Vis");
}

// A curved side continues the path with its arc's polyline, forwards or reversed; a polygon
// that starts with one has no move and no closing line. The Java applet and Mathematica
// leave the side out (an arc side has no point: reading one was a crash) and count what
// they write.
TEST(AppletPolygonTest, CurvedSidesInEachTarget)
{
    Sector s(false);
    AppletGeometryPolygon* p = s.polygon;
    ASSERT_EQ(p->name, L"JGOB3");
    ASSERT_EQ(s.arc->name, L"JGOB1");
    ASSERT_EQ(p->Entries().size(), 2u);
    EXPECT_EQ(p->Entries()[1].kind, AppletGeometryPolygon::Entry::ArcSide);
    EXPECT_EQ(p->Entries()[1].point, nullptr);
    EXPECT_FALSE(p->Entries()[1].forward);
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { p->WriteJavaScriptDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{L"submitBeginPath(ctx);", L"submitMoveTo(TranMat, ctx, new Point(JGOB0X, JGOB0Y));",
                                         L"submitLineTo(TranMat, ctx, new Point(JGOB0X, JGOB0Y));",
                                         L"submitPolyLineReverse(TranMat, ctx, JGOB1_points);",
                                         L"submitLineTo(TranMat, ctx, new Point(JGOB0X, JGOB0Y));",
                                         L"submitStroke(ctx, \"#000000\", 1);"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { p->WriteJavaDraw(L"G", w); })),
              (std::vector<std::wstring>{L"G.setColor(new Color(0,0,0));", L"double[] JGOB3X = new double[1];",
                                         L"double[] JGOB3Y = new double[1];", L"JGOB3X[0] = JGOB0X;", L"JGOB3Y[0] = JGOB0Y;",
                                         L"DrawPolygon(G , JGOB3X , JGOB3Y , 1 , 0 );"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { p->WriteMathematicaGraphics(w, false); })).back(),
              L"Polygon[{{JGOB0X,JGOB0Y}}],");

    // Starting with the side: neither move nor closing line.
    Sector first(true);
    AppletGeometryObjectList list;
    auto* arcFirst = new SymScalarAppletGeometryPolygon;
    arcFirst->AddArcSide(list, dynamic_cast<SymGCurveApproximation*>(first.held.Get()), true);
    arcFirst->AddVertex(first.centre);
    list.Add(arcFirst);
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { arcFirst->WriteJavaScriptDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{L"submitBeginPath(ctx);", L"submitPolyLine(TranMat, ctx, JGOB0_points);",
                                         L"submitLineTo(TranMat, ctx, new Point(JGOB0X, JGOB0Y));",
                                         L"submitStroke(ctx, \"#000000\", 1);"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { arcFirst->WriteLuaDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{L"ctx:submitStroke( {0, 0, 0}, 1, \"smooth\")", L"ctx:submitBeginPath()",
                                         L"ctx:submitPolyLine(TranMat,JGOB0_points)",
                                         L"ctx:submitLineTo(TranMat, Point(JGOB0X, JGOB0Y))", L"ctx:clearFill()"}));

    // Only curved sides: nothing for the applet and Mathematica.
    AppletGeometryObjectList arcsOnly;
    auto* onlyArcs = new SymScalarAppletGeometryPolygon;
    onlyArcs->AddArcSide(arcsOnly, dynamic_cast<SymGCurveApproximation*>(first.held.Get()), true);
    arcsOnly.Add(onlyArcs);
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  onlyArcs->WriteJavaDraw(L"G", w);
                  onlyArcs->WriteMathematicaGraphics(w, true);
              }),
              L"");
    // A missing engine arc is no side.
    onlyArcs->AddArcSide(arcsOnly, nullptr, true);
    EXPECT_EQ(onlyArcs->Entries().size(), 1u);
}

// A polygon without entries writes nothing in any target; a missing vertex is no entry.
TEST(AppletPolygonTest, APolygonWithoutVerticesWritesNothing)
{
    AppletGeometryObjectList list;
    auto* empty = new SymScalarAppletGeometryPolygon;
    list.Add(empty);
    empty->AddVertex(nullptr);
    EXPECT_TRUE(empty->Entries().empty());
    empty->fillStyle = AppletStyle::SolidFill;
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  empty->WriteJavaScriptDraw(w, L"ctx");
                  empty->WriteLuaDraw(w, L"ctx");
                  empty->WriteJavaDraw(L"G", w);
                  empty->WriteMathematicaGraphics(w, false);
              }),
              L"");
}

// The regular polygon's corners: those the n-gon has, in index order; a count below one half
// gives none, and the polygon writes nothing.
TEST(AppletPolygonTest, RegularPolygonsTakeTheCornersThatExist)
{
    Corvane facade;
    const KRGObject centre = facade.AddPoint(Int(0), Int(0), true);
    const KRGObject first = facade.AddPoint(Int(1), Int(0), true);
    bool added = false;
    const KRGObject square = facade.AddNgon(centre, first, SymScalar(4), added);
    ASSERT_TRUE(added);
    // Read from a file with its first corner only: the other corners do not exist.
    const KRGObject sparse = facade.LoadNgon(centre, first, SymScalar(6), 0, 0, 0, added);
    ASSERT_TRUE(sparse);
    KRGObject tiny(new SymGNgon(facade.Algorithms(), centre.Get(), first.Get(), Real(0.3)));
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    std::unique_ptr<AppletModel> model = facade.NewAppletModel();
    AppletGeometryPolygon* p = model->AddRegularPolygon(square.Get());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Entries().size(), 4u);
    // The corners lie on the unit circle, a quarter turn apart, the first at (1, 0).
    for (int i = 0; i < 4; ++i)
    {
        auto* corner = dynamic_cast<SymScalarAppletGeometryPoint*>(p->Entries()[i].point);
        auto* next = dynamic_cast<SymScalarAppletGeometryPoint*>(p->Entries()[(i + 1) % 4].point);
        ASSERT_TRUE(corner && next);
        const double x = corner->x.CachedValue().value, y = corner->y.CachedValue().value;
        EXPECT_NEAR(std::hypot(x, y), 1, 1e-9) << i;
        EXPECT_NEAR(x * next->x.CachedValue().value + y * next->y.CachedValue().value, 0, 1e-9) << i;
        if (i == 0)
        {
            EXPECT_TRUE(std::fabs(x - 1) < 1e-9 && std::fabs(y) < 1e-9);
        }
    }
    AppletGeometryPolygon* fewer = model->AddRegularPolygon(sparse.Get());
    ASSERT_NE(fewer, nullptr);
    auto* ngon = dynamic_cast<gngon*>(sparse.Get());
    int existing = 0;
    for (int i = 0; i < 6; ++i)
        existing += ngon->find_point(i) ? 1 : 0;
    EXPECT_LT(existing, 6);
    EXPECT_EQ(static_cast<int>(fewer->Entries().size()), existing);

    AppletGeometryPolygon* none = model->AddRegularPolygon(tiny.Get());
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Entries().empty());
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  none->WriteJavaScriptDraw(w, L"ctx");
                  none->WriteJavaDraw(L"G", w);
                  none->WriteMathematicaGraphics(w, true);
              }),
              L"");
    EXPECT_EQ(model->AddRegularPolygon(centre.Get()), nullptr);
    EXPECT_EQ(model->AddPolygon(centre.Get()), nullptr);
}

// The road of an export: two sectors of the circle of radius 2 about (1, 1) between the
// angles 1 and 2.5, one with its arc side forwards, the other backwards and filled. In node
// and Lua every point of the paths is the centre or on the circle, and each path runs from
// the centre to the arc's near end; the applet's recompute method, which takes every
// object's definitions, compiles, as does its paint code.
TEST(AppletPolygonTest, AFiguresSectorsAreDrawnAlongTheirArcs)
{
    Corvane facade;
    const KRGObject centre = facade.AddPoint(Int(1), Int(1), true);
    const KRGObject rim = facade.AddPoint(Int(3), Int(1), true);
    const KRGObject circle = facade.AddCircle(centre, rim, false);
    facade.AddRadius(circle, Int(2));
    std::vector<KRGObject> ends;
    for (double angle : {1.0, 2.5})
    {
        ends.push_back(facade.AddPoint(Real(1 + 2 * std::cos(angle)), Real(1 + 2 * std::sin(angle)), true));
        facade.AddIncidence(ends.back(), circle);
    }
    bool added = false;
    const KRGObject arc = facade.AddArc(circle, added);
    ASSERT_TRUE(added);
    facade.AddCurveApproximationPoint(ends[0], arc, 0);
    facade.AddCurveApproximationPoint(ends[1], arc, 1);
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    // Centre, A, along the arc to B, back to the centre; and centre, B, back along the arc to A.
    const auto sector = [&](const KRGObject& from, const KRGObject& to) {
        const KRGObject object = facade.AddEmptyPolygon();
        auto* polygon = dynamic_cast<gcurvilinear_polygon*>(object.Get());
        for (const KRGObject& side : {KRGObject(polygon->make_plain_side(centre.Get(), from.Get())),
                                      KRGObject(polygon->make_curve_side(from.Get(), to.Get(), arc.Get())),
                                      KRGObject(polygon->make_plain_side(to.Get(), centre.Get()))})
            polygon->sides.append(side.Get());
        return object;
    };
    const KRGObject forwards = sector(ends[0], ends[1]), backwards = sector(ends[1], ends[0]);
    std::unique_ptr<AppletModel> model = facade.NewAppletModel();
    AppletGeometryPolygon* first = model->AddPolygon(forwards.Get());
    AppletGeometryPolygon* second = model->AddPolygon(backwards.Get());
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->Entries().size(), 3u);
    EXPECT_EQ(first->Entries()[1].kind, AppletGeometryPolygon::Entry::ArcSide);
    EXPECT_TRUE(first->Entries()[1].forward);
    EXPECT_FALSE(second->Entries()[1].forward);
    second->fillStyle = AppletStyle::SolidFill;
    second->fillBlue = 200;
    model->drawList = {first, second};

    const double a1 = 1, a2 = 2.5;
    const auto at = [](double angle) { return std::vector<double>{1 + 2 * std::cos(angle), 1 + 2 * std::sin(angle)}; };
    const auto near = [](const std::vector<double>& p, const std::vector<double>& q) {
        return std::hypot(p[0] - q[0], p[1] - q[1]) < 1e-9;
    };
    const std::vector<double> c = {1, 1};
    {
        const AppRun run = RunJavaScriptApp(*model);
        ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << run.program;
        // Both paths, in order: move, then lines; a new path at each beginPath.
        std::vector<std::vector<std::vector<double>>> paths;
        for (const std::string& line : run.lines)
        {
            if (line == "beginPath ")
                paths.emplace_back();
            else if ((line.rfind("moveTo ", 0) == 0 || line.rfind("lineTo ", 0) == 0) && !paths.empty())
                paths.back().push_back(Numbers(line));
        }
        ASSERT_EQ(paths.size(), 2u) << run.output;
        for (const auto& path : paths)
        {
            // Move, the centre again, 150 samples, the far end again, the closing centre.
            ASSERT_EQ(path.size(), 154u);
            for (const auto& p : path)
                EXPECT_TRUE(near(p, c) || std::fabs(std::hypot(p[0] - 1, p[1] - 1) - 2) < 1e-9);
            EXPECT_TRUE(near(path.front(), c));
            EXPECT_TRUE(near(path.back(), c));
        }
        EXPECT_TRUE(near(paths[0][2], at(a1)));
        EXPECT_TRUE(near(paths[0][151], at(a2)));
        EXPECT_TRUE(near(paths[1][2], at(a2)));
        EXPECT_TRUE(near(paths[1][151], at(a1)));
        const std::vector<std::string> fills = CallsOf(run, "set fillStyle");
        EXPECT_EQ(fills, (std::vector<std::string>{"set fillStyle rgba(0, 0, 200, 1)"}));
        EXPECT_EQ(CallsOf(run, "fill").size(), 1u);
        EXPECT_EQ(CallsOf(run, "stroke").size(), 2u);
    }
    for (const char* interpreter : {"lua5.1", "lua5.4"})
    {
        SCOPED_TRACE(interpreter);
        const AppRun run = RunLuaApp(*model, interpreter);
        ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << run.program;
        const std::vector<std::string> fills = CallsOf(run, "fillPolygon");
        ASSERT_EQ(fills.size(), 1u) << run.output;
        // The filled outline: the centre, the arc's 50 samples (the far end twice), the centre.
        const std::vector<double> outline = Numbers(fills[0]);
        ASSERT_GE(outline.size(), 1u);
        EXPECT_EQ(outline.back(), 54);
        for (const std::string& line : CallsOf(run, "drawLine"))
        {
            const std::vector<double> p = Numbers(line);
            for (std::size_t i = 0; i + 1 < p.size(); i += 2)
                EXPECT_TRUE(near({p[i], p[i + 1]}, c) || std::fabs(std::hypot(p[i] - 1, p[i + 1] - 1) - 2) < 1e-9)
                    << line;
        }
    }
    {
        // The applet: recompute method, fields and paint code compile with the runtime.
        SymScalarList definitions;
        model->CollectDefinitions(definitions);
        JavaAppletCodeGenerator generator;
        IndentWriter recompute, draw;
        generator.WriteOutputsProcedure(L"GeometryRecalc", definitions, recompute);
        model->WriteJavaDraw(L"TestAppletGraphics", draw);
        EXPECT_NE(draw.Text().find(L"DrawPolygon(TestAppletGraphics , JGOB4X , JGOB4Y , 2 , 0 );"), std::wstring::npos)
            << Utf8(draw.Text());
        // No dot for the arcs' point functions, whose coordinates the applet does not define.
        EXPECT_EQ(draw.Text().find(L"JGOB2X"), std::wstring::npos) << Utf8(draw.Text());
        std::wstring fields = L"static double safePow(double b, double e) { return Utility.safePow(b, e); }\n";
        SymScalarList parameters, intermediates;
        generator.CollectVariables(definitions, parameters, intermediates);
        for (const SymScalar& v : parameters)
            fields += L"double " + generator.CodeText(v) + L" = 0;\n";
        for (const SymScalar& d : definitions)
            fields += L"double " + generator.CodeText(RVIntermediateVariable::From(d.Node())->Variable()) + L";\n";
        for (int i = 0; i < model->objects.Count(); ++i)
            if (auto* point = dynamic_cast<AppletGeometryPoint*>(model->objects.At(i)))
                if (fields.find(L" " + point->GetXName() + L";") == std::wstring::npos)
                    fields += L"double " + point->GetXName() + L", " + point->GetYName() + L";\n";
        fields += recompute.Text();
        TemporaryFolder folder;
        WriteTextFile(folder.Path() / "TestApplet.java", JavaAppletProgram(fields, draw.Text()));
        ASSERT_TRUE(ToolAvailable("javac"));
        const ToolResult compiled = RunTool({"javac", "-Xlint:-removal", "TestApplet.java"}, folder.Path());
        EXPECT_EQ(compiled.exitCode, 0) << compiled.output << "\n" << ReadTextFile(folder.Path() / "TestApplet.java");
    }
}

} // namespace file_AppletPolygonTest
