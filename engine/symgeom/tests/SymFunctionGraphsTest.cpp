#include "engine/symgeom/SymFunctionGraphs.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymCurveEquations.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymTransformations.h"
#include "engine/symgeom/tests/ContextFigure.h"
#include "engine/symgeom/tests/CurveChecks.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace file_SymFunctionGraphsTest {

using namespace context_figure;
using namespace curve_checks;

namespace {

// Graphs over the figure's context, owned by the figure.
struct GraphFigure
{
    Figure figure;
    SymGeometryAlgorithms algorithms{&figure.context};
    SymScalar x = Var(L"x", 0.0);

    SymGFunction* Graph(const SymScalar& f, double start = 0, double end = 0)
    {
        return static_cast<SymGFunction*>(figure.Add(new SymGFunction(&algorithms, f, x, KRReal(start), KRReal(end))));
    }
};

// The value of a graph's expression at x.
double GraphAt(SymGFunction& graph, double x)
{
    return graph.point_at_parameter(KRReal(x)).y.value;
}

std::vector<std::wstring> ParameterNames(const SymDraggableCurve& curve)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < curve.GetParameterCount(); ++i)
        names.push_back(NameOf(curve.GetParameterAt(i)));
    return names;
}

double ExpressionAt(SymScalar e, const SymScalar& variable, double value)
{
    return e.ValueAt(variable, KRReal(value)).value;
}

} // namespace

TEST(SymFunctionGraphsTest, CubicPointsTangentsAndNearestPoints)
{
    GraphFigure f;
    SymGFunction& cubic = *f.Graph(f.x * f.x * f.x);
    EXPECT_EQ(cubic.type_code(), graph_type::SymGFunction);
    ExpectPoint(cubic.PointAtParameter(SymScalar(2)), 2, 8);

    struct Case
    {
        const char* name;
        double t, slope;
    };
    for (const Case& c : {Case{"at 1", 1, 3}, Case{"at -2", -2, 12}, Case{"at 0", 0, 0}})
    {
        SCOPED_TRACE(c.name);
        const SymLine tangent = cubic.TangentAtParameter(SymScalar(c.t));
        EXPECT_NEAR(Number(tangent.GetA()), c.slope, kTolerance);
        EXPECT_NEAR(Number(tangent.GetB()), -1, kTolerance);
        // Through (t, t³).
        EXPECT_NEAR(c.slope * c.t - c.t * c.t * c.t + Number(tangent.GetC()), 0, kTolerance);
        // The numeric chord has nearly the same direction.
        const s_line chord = cubic.tangent_at_parameter(KRReal(c.t));
        EXPECT_NEAR(chord.normal.x.value * -1 - chord.normal.y.value * c.slope, 0, 1e-3 * (1 + c.slope));
    }

    // The vertical projection, not the Euclidean nearest point.
    KRReal parameter(0.0);
    int status = 0;
    const s_point nearest = cubic.project_point(s_point(2.0, 0.0), parameter, status);
    EXPECT_EQ(status, 2);
    EXPECT_DOUBLE_EQ(parameter.value, 2.0);
    EXPECT_DOUBLE_EQ(nearest.x.value, 2.0);
    EXPECT_DOUBLE_EQ(nearest.y.value, 8.0);
}

TEST(SymFunctionGraphsTest, NearestPointWhereTheFunctionIsUndefinedMinimisesTheDistance)
{
    GraphFigure f;
    SymGFunction& hyperbola = *f.Graph(SymScalar(1) / (f.x - SymScalar(1)), -5, 5);
    KRReal parameter(0.0);
    int status = 0;
    const s_point nearest = hyperbola.project_point(s_point(1.0, 3.0), parameter, status);
    // u = x - 1 minimises u² + (1/u - 3)²: u⁴ + 3u - 1 = 0 at u = 0.3276, within the
    // search's step of 1/2000 of the range.
    const double u = nearest.x.value - 1;
    EXPECT_NEAR(u, 0.3276, 0.005);
    EXPECT_NEAR(nearest.y.value, 1 / u, 1e-9);
    EXPECT_NEAR(parameter.value, nearest.x.value, 1e-9);
}

TEST(SymFunctionGraphsTest, TranslatedAndDilatedExpressions)
{
    GraphFigure f;
    SymGFunction& parabola = *f.Graph(f.x * f.x);
    struct Case
    {
        const char* name;
        SymScalar image;
        double (*expected)(double);
    };
    const Case cases[] = {
        {"translated by (-2, 1)", parabola.Translated(SymVector(SymScalar(-2), SymScalar(1))),
         [](double x) { return (x + 2) * (x + 2) + 1; }},
        {"translated by (1, 2)", parabola.Translated(SymVector(SymScalar(1), SymScalar(2))),
         [](double x) { return (x - 1) * (x - 1) + 2; }},
        {"dilated about the origin by 3", parabola.Dilated(SymVector(SymScalar(0), SymScalar(0)), SymScalar(3)),
         [](double x) { return 3 * (x / 3) * (x / 3); }},
        {"dilated about (1, 2) by 2", parabola.Dilated(SymVector(SymScalar(1), SymScalar(2)), SymScalar(2)),
         [](double x) { return 2 * ((x + 1) / 2) * ((x + 1) / 2) - 2; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (double x : {-3.0, 0.5, 4.0})
            EXPECT_NEAR(ExpressionAt(c.image, f.x, x), c.expected(x), kTolerance);
    }
    // The dilatation about the origin stays 3 (x/3)², without a zero term.
    EXPECT_EQ(algebra_building::Text(cases[2].image).find(L"+"), std::wstring::npos)
        << algebra_building::Text(cases[2].image);
}

TEST(SymFunctionGraphsTest, TranslateAndDilateMapTheRange)
{
    GraphFigure f;
    SymGFunction& graph = *f.Graph(f.x * f.x, -1, 2);
    EXPECT_TRUE(graph.HasRange());
    graph.Translate(SymVector(SymScalar(3), SymScalar(1)));
    EXPECT_EQ(graph.RangeStart(), KRReal(2.0));
    EXPECT_EQ(graph.RangeEnd(), KRReal(5.0));
    EXPECT_NEAR(GraphAt(graph, 4), 2, kTolerance);
    // About (1, 0) by -2: x' = 1 - 2 (x - 1), the ends in increasing order.
    graph.Dilate(SymVector(SymScalar(1), SymScalar(0)), SymScalar(-2));
    EXPECT_EQ(graph.RangeStart(), KRReal(-7.0));
    EXPECT_EQ(graph.RangeEnd(), KRReal(-1.0));

    SymGFunction& bare = *f.Graph(f.x);
    EXPECT_FALSE(bare.HasRange());
    SymGFunction& reversed = *f.Graph(f.x, 3, 1);
    EXPECT_FALSE(reversed.HasRange());
}

TEST(SymFunctionGraphsTest, ImageWritersOfTheTransformationStep)
{
    GraphFigure f;
    SymGFunction& source = *f.Graph(f.x * f.x, -1, 2);
    SymGFunction& target = *f.Graph(f.x);
    const SymVector d(SymScalar(1), SymScalar(2));
    SymGFunctionBase& writer = source;
    writer.Translate(target, d, false);
    EXPECT_NEAR(GraphAt(target, 3), 6, kTolerance);
    EXPECT_EQ(target.RangeStart(), KRReal(0.0));
    EXPECT_EQ(target.RangeEnd(), KRReal(3.0));
    writer.Translate(target, d, true);
    EXPECT_NEAR(GraphAt(target, 3), 14, kTolerance);
    writer.Dilate(target, SymVector(SymScalar(0), SymScalar(0)), SymScalar(2), true);
    // By 1/2: y = (2x)² / 2.
    EXPECT_NEAR(GraphAt(target, 1), 2, kTolerance);
    EXPECT_EQ(target.RangeEnd(), KRReal(1.0));

    // A rotation by 90 degrees: (T, T²) turned to (-T², T), over the graph's range.
    const SymTransform quarter = MakeOriginRotationTransform(Pi() / SymScalar(2));
    SymGParametricCurve curve(&f.algorithms, Var(L"s", 0), KRReal(-10.0), KRReal(10.0));
    writer.Transform(curve, quarter, false);
    const SymScalar T = curve.GetParameter();
    EXPECT_EQ(NameOf(T), L"T");
    EXPECT_NEAR(ExpressionAt(curve.GetXExpression(), T, 2), -4, kTolerance);
    EXPECT_NEAR(ExpressionAt(curve.GetYExpression(), T, 2), 2, kTolerance);
    EXPECT_EQ(curve.RangeStart(), KRReal(-1.0));
    EXPECT_EQ(curve.RangeEnd(), KRReal(2.0));
    writer.Transform(curve, quarter, true);
    EXPECT_NEAR(ExpressionAt(curve.GetXExpression(), curve.GetParameter(), 2), 4, kTolerance);

    // A graph without a range leaves the target's.
    SymGParametricCurve kept(&f.algorithms, Var(L"s", 0), KRReal(-10.0), KRReal(10.0));
    static_cast<SymGFunctionBase&>(*f.Graph(f.x)).Transform(kept, quarter, false);
    EXPECT_EQ(kept.RangeStart(), KRReal(-10.0));
    EXPECT_EQ(kept.RangeEnd(), KRReal(10.0));
}

TEST(SymFunctionGraphsTest, ImagesStayGraphsUnderTranslationsAndDilatationsOnly)
{
    GraphFigure f;
    SymGFunction& bare = *f.Graph(f.x * f.x);
    SymGFunction& ranged = *f.Graph(f.x * f.x, -1, 2);
    auto* shift = new SymGTranslation(&f.algorithms, SymVector(SymScalar(-2), SymScalar(1)));
    auto* scale = new SymGDilatation(&f.algorithms, At(0, 0), SymScalar(3));
    auto* turn = new SymGRotation(&f.algorithms, At(0, 0), Pi() / SymScalar(2));
    for (gobject* t : std::initializer_list<gobject*>{shift, scale, turn})
        f.figure.Add(t);

    auto* moved = dynamic_cast<SymGFunction*>(ranged.make_image(&f.figure.engine, shift, nullptr));
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(GraphAt(*moved, 0), 5, kTolerance);
    EXPECT_EQ(moved->RangeStart(), KRReal(-3.0));
    EXPECT_EQ(moved->RangeEnd(), KRReal(0.0));
    EXPECT_NE(moved->edge_of_type_to(shift, graph_type::gimage), nullptr);

    auto* scaled = dynamic_cast<SymGFunction*>(bare.make_image(&f.figure.engine, scale, nullptr));
    ASSERT_NE(scaled, nullptr);
    EXPECT_NEAR(GraphAt(*scaled, 3), 3, kTolerance);

    for (SymGFunction* graph : {&bare, &ranged})
    {
        SCOPED_TRACE(graph->HasRange() ? "with a range" : "without a range");
        auto* turned = dynamic_cast<SymGDraggableParametricCurve*>(graph->make_image(&f.figure.engine, turn, nullptr));
        ASSERT_NE(turned, nullptr);
        EXPECT_EQ(NameOf(turned->GetParameter()), L"T");
        EXPECT_NEAR(ExpressionAt(turned->GetXExpression(), turned->GetParameter(), 2), -4, kTolerance);
        EXPECT_EQ(turned->RangeStart(), KRReal(graph->HasRange() ? -1.0 : -10.0));
        EXPECT_EQ(turned->RangeEnd(), KRReal(graph->HasRange() ? 2.0 : 10.0));
        EXPECT_NE(ToSymDraggableCurve(turned), nullptr);
    }
}

TEST(SymFunctionGraphsTest, FindsItsStepFromAnEquationOrAnImageEdge)
{
    GraphFigure f;
    SymGFunction& graph = *f.Graph(f.x * f.x);
    construction* step = nullptr;
    graph.recount_constraints();
    // Nothing else to place it: the graph stays as its expression gives it.
    EXPECT_TRUE(graph.find_construction(step, true)) << "a lone graph is placed by itself";
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->target().Get(), &graph);
    delete step;
    step = nullptr;

    auto* turn = new SymGRotation(&f.algorithms, At(0, 0), Pi() / SymScalar(2));
    auto* shift = new SymGTranslation(&f.algorithms, SymVector(SymScalar(1), SymScalar(0)));
    f.figure.Add(turn);
    f.figure.Add(shift);
    SymGFunction& source = *f.Graph(f.x * f.x);
    gobject* image = source.make_image(&f.figure.engine, shift, nullptr);
    ASSERT_NE(image, nullptr);
    image->recount_constraints();
    EXPECT_TRUE(image->find_construction(step, true));
    ASSERT_NE(step, nullptr);
    delete step;
    step = nullptr;
    // From its image through a translation a graph can be placed, through a rotation not.
    source.recount_constraints();
    EXPECT_TRUE(source.find_construction(step, false));
    SymGFunction& turned = *f.Graph(f.x * f.x);
    ASSERT_NE(turned.make_image(&f.figure.engine, turn, nullptr), nullptr);
    turned.recount_constraints();
    EXPECT_FALSE(turned.find_construction(step, false));
}

TEST(SymFunctionGraphsTest, ImplicitEquationFreezesOtherVariablesWhenNotSymbolic)
{
    GraphFigure f;
    const SymScalar a = Var(L"a", 2.0);
    SymGFunction& graph = *f.Graph(a * f.x * f.x);
    SymScalar symbolic, numeric;
    ASSERT_TRUE(graph.GetImplicitEquation(symbolic, true));
    ASSERT_TRUE(graph.GetImplicitEquation(numeric, false));
    const std::wstring kept = algebra_building::Text(symbolic);
    const std::wstring frozen = algebra_building::Text(numeric);
    EXPECT_NE(kept.find(L"Y"), std::wstring::npos) << kept;
    EXPECT_NE(kept.find(L"a"), std::wstring::npos) << kept;
    EXPECT_EQ(frozen.find(L"a"), std::wstring::npos) << frozen;
    EXPECT_NE(frozen.find(L"2"), std::wstring::npos) << frozen;
    // The graph's own expression is not touched.
    EXPECT_TRUE(graph.GetYExpression().Contains(a, false));
}

TEST(SymFunctionGraphsTest, ParametersDragConditionAndDrag)
{
    GraphFigure f;
    const SymScalar a = Var(L"a", 1.0);
    const SymScalar b = Var(L"b", 0.0);
    SymGFunction& line = *f.Graph(b + a * f.x);
    EXPECT_EQ(ParameterNames(line), (std::vector<std::wstring>{L"a", L"b"}));
    // a u + b - v at (2, 5): 2 - 5.
    EXPECT_NEAR(Number(line.DragCondition(KRReal(2.0), KRReal(5.0))), -3, kTolerance);

    // From (2, 2) to (2, 6): a moves the line across most there.
    const s_point target(2.0, 6.0);
    SymScalarList none;
    const int i = line.ChooseParameter(target, none);
    EXPECT_EQ(NameOf(line.GetParameterAt(i)), L"a");
    int status = 0;
    const KRReal value = line.Drag(i, line.GetParameterValue(i), s_point(2.0, 2.0), target, status);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(value.value, 3, 1e-3);
}

TEST(SymFunctionGraphsTest, FollowsARedefinedUserFunctionOnceRebuilt)
{
    GraphFigure f;
    const SymScalar s = Var(L"s", 0.0);
    const SymScalar c = Var(L"c", 2.0);
    SymFunction g(new SymGenericFunction(KRName(L"g"), SymFunction(new SymFunctionBody(c * s, s)), 1));
    const SymScalar applied(new FunctionApplication(g, f.x));
    SymGFunction& graph = *f.Graph(applied);
    EXPECT_NEAR(Number(graph.DragCondition(KRReal(3.0), KRReal(0.0))), 6, kTolerance);

    const SymScalar d = Var(L"d", 5.0);
    g->Define(SymFunction(new SymFunctionBody(d * s * s, s)));
    EXPECT_NEAR(Number(graph.DragCondition(KRReal(3.0), KRReal(0.0))), 6, kTolerance) << "bound when last rebuilt";
    graph.SetExpression(applied);
    EXPECT_NEAR(Number(graph.DragCondition(KRReal(3.0), KRReal(0.0))), 45, kTolerance);
}

TEST(SymFunctionGraphsTest, PolarGraphIsTheParametricCurveOfItsRadius)
{
    GraphFigure f;
    const SymScalar theta = Var(L"θ", 0.0);
    struct Case
    {
        const char* name;
        bool degrees;
        double angle;
    };
    for (const Case& c : {Case{"radians", false, kPi / 3}, Case{"degrees", true, 60}})
    {
        SCOPED_TRACE(c.name);
        auto* polar = new SymGPolarFunction(&f.algorithms, SymScalar(3), theta, KRReal(0.0), KRReal(360.0), c.degrees);
        f.figure.Add(polar);
        EXPECT_EQ(polar->type_code(), graph_type::SymGPolarFunction);
        EXPECT_NEAR(ExpressionAt(polar->GetXExpression(), theta, c.angle), 1.5, kTolerance);
        EXPECT_NEAR(ExpressionAt(polar->GetYExpression(), theta, c.angle), 3 * std::sqrt(3.0) / 2, kTolerance);
        EXPECT_EQ(polar->GetParameterCount(), 0);
    }
}

TEST(SymFunctionGraphsTest, PolarGraphDragsItsRadiusTowardsTheTargetsDistance)
{
    GraphFigure f;
    const SymScalar theta = Var(L"θ", 0.0);
    const SymScalar r = Var(L"r", 1.0);
    auto* polar = new SymGPolarFunction(&f.algorithms, r, theta, KRReal(0.0), KRReal(2 * kPi), false);
    f.figure.Add(polar);
    ASSERT_EQ(ParameterNames(*polar), (std::vector<std::wstring>{L"r"}));
    // r(u) - v, with u the angle of the nearest point and v the target's distance.
    EXPECT_NEAR(Number(polar->DragCondition(KRReal(1.0), KRReal(4.0))), -3, kTolerance);
    int status = 0;
    const KRReal value = polar->SolveParameterFrom(0, KRReal(1.0), s_point(0.0, 2.0), status);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(value.value, 2, 1e-3);

    polar->SetFunction(theta, r * theta);
    EXPECT_NEAR(ExpressionAt(polar->GetXExpression(), theta, kPi), -kPi, kTolerance);
    construction* step = nullptr;
    polar->recount_constraints();
    // Alone, the polar graph stays as its expression gives it.
    EXPECT_TRUE(polar->find_construction(step, false));
}

TEST(SymFunctionGraphsTest, TheContextFindsAPointsParameterOnAnyCurve)
{
    GraphFigure f;
    gobject* centre = f.figure.Add(new SymGPoint(&f.algorithms, At(1, 1)));
    gobject* rim = f.figure.Add(new SymGPoint(&f.algorithms, At(2, 1)));
    gobject* circle = f.figure.Add(new SymGCircle(&f.algorithms, centre, rim));
    gobject* below = f.figure.Point(1, 0);
    // Below the centre the direction angle is -π/2: the parameter continues to 3π/2.
    EXPECT_NEAR(Number(f.figure.context.CurveParameterOfPoint(KRGObject(below), KRGObject(circle))), 3 * kPi / 2,
                kTolerance);

    // Any other curve: a new free angle at the numeric parameter, for a graph the abscissa.
    SymGFunction& graph = *f.Graph(f.x * f.x);
    gobject* near = f.figure.Point(1.5, 7);
    const SymScalar u = f.figure.context.CurveParameterOfPoint(KRGObject(near), KRGObject(&graph));
    EXPECT_EQ(u.CachedValue(), KRReal(1.5));
    EXPECT_FALSE(NameOf(u).empty());
    EXPECT_FALSE(u.Contains(f.x, true));

    // The numeric tangent at a point is the chord at its vertical projection.
    const s_line tangent = graph.tangent_line(s_point(1.0, -3.0));
    EXPECT_NEAR(-tangent.normal.x.value / tangent.normal.y.value, 2, 1e-4);
}

TEST(SymFunctionGraphsTest, PlanStepsWriteTheGraphs)
{
    GraphFigure f;
    const SymScalar a = Var(L"a", 2.0);
    const SymScalar theta = Var(L"θ", 0.0);
    SymGFunction& graph = *f.Graph(f.x);
    auto* polar = new SymGPolarFunction(&f.algorithms, SymScalar(1), theta, KRReal(0.0), KRReal(6.0), false);
    f.figure.Add(polar);
    f.figure.Add(new SymFunctionEquation(&graph, a * f.x * f.x, f.x));
    f.figure.Add(new SymFunctionEquation(polar, a * theta, theta));
    for (gobject* curve : std::initializer_list<gobject*>{&graph, polar})
    {
        SCOPED_TRACE(curve->type_code());
        curve->recount_constraints();
        construction* step = nullptr;
        ASSERT_TRUE(curve->find_construction(step, true));
        ASSERT_NE(step, nullptr);
        std::unique_ptr<construction> held(step);
        held->compute();
        EXPECT_EQ(ParameterNames(*ToSymDraggableCurve(curve)), (std::vector<std::wstring>{L"a"}));
    }
    EXPECT_NEAR(GraphAt(graph, 3), 18, kTolerance);
    EXPECT_NEAR(ExpressionAt(polar->GetXExpression(), theta, kPi), -2 * kPi, kTolerance);

    // The image step follows a changed source through a translation.
    auto* shift = new SymGTranslation(&f.algorithms, SymVector(SymScalar(1), SymScalar(0)));
    f.figure.Add(shift);
    SymGFunction& source = *f.Graph(f.x * f.x);
    auto* image = dynamic_cast<SymGFunction*>(source.make_image(&f.figure.engine, shift, nullptr));
    ASSERT_NE(image, nullptr);
    image->recount_constraints();
    construction* step = nullptr;
    ASSERT_TRUE(image->find_construction(step, true));
    std::unique_ptr<construction> held(step);
    source.SetExpression(f.x * f.x * f.x);
    held->compute();
    EXPECT_NEAR(GraphAt(*image, 3), 8, kTolerance);
}

}  // namespace file_SymFunctionGraphsTest
