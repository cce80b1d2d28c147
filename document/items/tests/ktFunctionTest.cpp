// The function items: the graphs they give the line cache over their domain or the view's,
// the extremum search with its end check, the location kept on the graph, and the label
// placement of the function-equation measure on a function.

#include "PlacementBuilding.h"
#include "document/items/ktFunctionEquationMeasureAttachment.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/numeric/Graph.h"
#include "engine/numeric/SymScalarFunction.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/testing/AlgebraBuilding.h"

#include <cmath>
#include <tuple>

namespace file_ktFunctionTest {

using namespace algebra_building;

struct Functions : ::testing::Test
{
    Corvane facade;
    SymScalar x = Var(L"x");

    KRGObject Curve(const SymScalar& f) { return KRGObject(new SymGFunction(facade.Algorithms(), f, x)); }
    std::shared_ptr<ktCartesianFunction> Function(const SymScalar& f, double start = 0.0, double end = 0.0)
    {
        return std::make_shared<ktCartesianFunction>(Curve(f), KRReal(start), KRReal(end));
    }
    static void SetView(double from, double to, s_point reference = s_point(0.0, 0.0))
    {
        ktCurveViewValues values;
        values.defaultDomain = KRRealRange(KRReal(from), KRReal(to));
        values.referencePoint = reference;
        ktFunction::SetViewValues(values);
    }
    void TearDown() override { ktFunction::SetViewValues(ktCurveViewValues()); }
};

TEST_F(Functions, TheViewValuesAreZeroUntilTheViewSetsThem)
{
    const ktCurveViewValues& values = ktFunction::GetViewValues();
    EXPECT_EQ(values.defaultDomain.lower.value, 0.0);
    EXPECT_EQ(values.defaultDomain.upper.value, 0.0);
    EXPECT_EQ(values.secondRange.upper.value, 0.0);
    ExpectNear(values.referencePoint, 0, 0);
}

TEST_F(Functions, AGraphRunsOverTheDomainOrTheVisibleRange)
{
    SetView(-5, 3);
    struct Case
    {
        const char* what;
        double start, end;
        double from, to;
        bool parametric;
    };
    const Case cases[] = {
        {"the domain [-1, 2]", -1, 2, -1, 2, true},
        {"no domain: the view's visible range", 0, 0, -5, 3, false},
        {"equal ends other than 0 mean no domain", 4, 4, -5, 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto function = Function(x * x, c.start, c.end);
        EXPECT_EQ(function->HasRestrictedDomain(), c.parametric);
        const std::unique_ptr<Graph> graph = function->CreateGraph();
        ASSERT_TRUE(graph);
        EXPECT_EQ(graph->IsFunctionGraph(), c.parametric ? 0 : 1);
        const KRRealRange range = c.parametric ? graph->GetParameterRange() : graph->GetXRange();
        EXPECT_DOUBLE_EQ(range.lower.value, c.from);
        EXPECT_DOUBLE_EQ(range.upper.value, c.to);
        EXPECT_DOUBLE_EQ(graph->XAt(range.lower).value, c.from);
        EXPECT_DOUBLE_EQ(graph->YAt(range.upper).value, c.to * c.to);
    }
    // The visible range follows the view as it scrolls.
    SetView(10, 12);
    EXPECT_DOUBLE_EQ(Function(x * x)->CreateGraph()->GetXRange().lower.value, 10.0);
}

TEST_F(Functions, ADraggableGraphsOwnRangeBecomesTheDomain)
{
    auto function = std::make_shared<ktCartesianFunction>(
        KRGObject(new SymGFunction(facade.Algorithms(), x * x, x, KRReal(-2.0), KRReal(5.0))), KRReal(-1.0), KRReal(2.0));
    const std::unique_ptr<Graph> graph = function->CreateGraph();
    EXPECT_DOUBLE_EQ(graph->GetParameterRange().lower.value, -2.0);
    EXPECT_DOUBLE_EQ(graph->GetParameterRange().upper.value, 5.0);
    EXPECT_DOUBLE_EQ(function->domainStart.value, -2.0);
    EXPECT_DOUBLE_EQ(function->domainEnd.value, 5.0);
}

TEST_F(Functions, AGraphForAnotherValueChangesOnlyThatVariable)
{
    SetView(-5, 5);
    const SymScalar a = Var(L"a", 1.0);
    for (const auto& [what, start, end] : {std::tuple{"no domain", 0.0, 0.0}, std::tuple{"domain", -3.0, 3.0}})
    {
        SCOPED_TRACE(what);
        auto function = Function(a * x, start, end);
        const std::unique_ptr<Graph> changed = function->CreateGraphForValue(a, KRReal(3.0));
        ASSERT_TRUE(changed);
        EXPECT_DOUBLE_EQ(changed->YAt(KRReal(2.0)).value, 6.0);
        EXPECT_DOUBLE_EQ(function->CreateGraph()->YAt(KRReal(2.0)).value, 2.0);
        EXPECT_FALSE(function->CreateGraphForValue(Int(2), KRReal(3.0)));
        EXPECT_FALSE(function->CreateGraphForValue(a + Int(1), KRReal(3.0)));
    }
}

TEST_F(Functions, AnItemWithoutCurveHasNoExpressionsAndAnEmptyGraph)
{
    SetView(-1, 1);
    ktCartesianFunction bare(KRGObject(), KRReal(0.0), KRReal(0.0));
    SymScalar expression = Int(7);
    EXPECT_FALSE(bare.GetXExpression(expression));
    EXPECT_FALSE(bare.GetYExpression(expression));
    EXPECT_FALSE(bare.GetParameterVariable(expression));
    EXPECT_EQ(Text(expression), L"7");
    EXPECT_FALSE(bare.UsesUserFunction());
    const std::unique_ptr<Graph> graph = bare.CreateGraph();
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->YAt(KRReal(0.5)).IsIndeterminate());
    s_point point(9.0, 9.0);
    EXPECT_FALSE(bare.FindExtremum(point, KRReal(-1.0), KRReal(1.0), true));
    EXPECT_FALSE(bare.GetLocation(point));
    ExpectNear(point, 9, 9);
    // A point is no curve either.
    ktCartesianFunction onPoint(MakePoint(1, 1), KRReal(0.0), KRReal(0.0));
    EXPECT_FALSE(onPoint.GetYExpression(expression));
}

TEST_F(Functions, TheExpressionsComeFromTheEngineCurve)
{
    auto function = Function(x * x + Int(1));
    SymScalar xe, ye, v;
    ASSERT_TRUE(function->GetXExpression(xe));
    ASSERT_TRUE(function->GetYExpression(ye));
    ASSERT_TRUE(function->GetParameterVariable(v));
    EXPECT_EQ(Text(xe), L"x");
    EXPECT_EQ(Text(v), L"x");
    EXPECT_DOUBLE_EQ(ye.ValueAt(v, KRReal(2.0)).value, 5.0);
    EXPECT_EQ(function->GetFunctionKind(), 0);
    EXPECT_EQ(function->GetEngineObject()->type_code(), graph_type::SymGFunction);
}

TEST_F(Functions, UsesUserFunctionFindsAnApplicationOfAFunction)
{
    const SymScalar s = Var(L"s");
    SymFunction g(new SymGenericFunction(KRName(L"g"), SymFunction(new SymFunctionBody(s * s, s)), 1));
    const SymScalar applied(new FunctionApplication(g, x));
    EXPECT_TRUE(Function(applied + Int(1))->UsesUserFunction());
    EXPECT_FALSE(Function(x * x + Int(1))->UsesUserFunction());
}

TEST_F(Functions, FindExtremumSearchesOrAnswersAtTheDefinedEnd)
{
    const double lo = SymScalarFunction(sqrt(x), x).DefinedRange(KRReal(-1.0), KRReal(1.0), KRReal(0.001)).lower.value;
    struct Case
    {
        const char* what;
        SymScalar f;
        double from, to;
        bool minimum;
        bool found;
        double x, y, tolerance;
    };
    const Case cases[] = {
        {"the minimum of x^2 on [-1, 2]", x * x, -1, 2, true, true, 0, 0, 0.0015},
        {"sqrt x on [-1, 1]: where it starts to be defined", sqrt(x), -1, 1, true, true, lo,
         std::sqrt(lo + 0.001), 1e-12},
        // The local maximum of x^3 - x lies below the value at the upper end.
        {"the maximum of x^3 - x on [-2, 2] is at the end", x * x * x - x, -2, 2, false, true, 2, 6, 1e-9},
        {"the minimum of x^3 - x on [-2, 2] is at the other end", x * x * x - x, -2, 2, true, true, -2, -6, 1e-9},
        {"the maximum of -x^2 on [-1, 2]", -(x * x), -1, 2, false, true, 0, 0, 0.0015},
        {"x on [0, 1] has no extremum inside", x, 0, 1, true, false, 0, 0, 0},
        {"an interval without width", x * x, 1, 1, true, false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        s_point point(99.0, 99.0);
        EXPECT_EQ(Function(c.f)->FindExtremum(point, KRReal(c.from), KRReal(c.to), c.minimum), c.found);
        if (!c.found)
        {
            ExpectNear(point, 99, 99);
            continue;
        }
        EXPECT_NEAR(point.x.value, c.x, c.tolerance);
        EXPECT_NEAR(point.y.value, c.y, c.tolerance);
    }
    EXPECT_GT(lo, -1e-3);
    EXPECT_LT(lo, 1e-3);
}

TEST_F(Functions, TheLocationIsTheGraphPointNearestTheMiddleOfTheView)
{
    SetView(-3, 3, s_point(0.0, 5.0));
    auto function = Function(x * x);
    s_point location;
    ASSERT_TRUE(function->GetLocation(location));
    // The distance to (0, 5) is least where x^2 = 4.5.
    EXPECT_NEAR(std::fabs(location.x.value), std::sqrt(4.5), 0.003);
    EXPECT_NEAR(location.y.value, location.x.value * location.x.value, 1e-12);
}

TEST_F(Functions, TheLocationFollowsTheGraphVerticallyUnlessFixed)
{
    SetView(-3, 3, s_point(1.0, 1.0));
    SymScalar a = Var(L"a", 1.0);
    auto function = Function(a * x * x);
    s_point first;
    ASSERT_TRUE(function->GetLocation(first));
    a.SetValue(KRReal(2.0));
    s_point moved;
    ASSERT_TRUE(function->GetLocation(moved));
    EXPECT_DOUBLE_EQ(moved.x.value, first.x.value);
    EXPECT_NEAR(moved.y.value, 2 * first.x.value * first.x.value, 1e-12);

    function->anchorFixed = true;
    a.SetValue(KRReal(3.0));
    s_point fixed;
    ASSERT_TRUE(function->GetLocation(fixed));
    ExpectNear(fixed, moved.x.value, moved.y.value, 0);
}

TEST_F(Functions, ALocationWhereTheGraphIsUndefinedIsSearchedAgain)
{
    // The graph shifts right past the location's x, where it is no longer defined.
    SetView(-4, 4, s_point(3.0, 0.0));
    SymScalar shift = Var(L"c", 0.0);
    auto function = Function(sqrt(x - shift));
    s_point first;
    ASSERT_TRUE(function->GetLocation(first));
    shift.SetValue(KRReal(first.x.value + 1.0));
    s_point again;
    ASSERT_TRUE(function->GetLocation(again));
    EXPECT_GE(again.x.value, first.x.value + 1.0 - 1e-3);
    EXPECT_TRUE(IsFinitePoint(again));
}

TEST_F(Functions, ALocationInADomainIsTheGraphPointAtTheAnchorOrTheStart)
{
    SetView(-10, 10, s_point(2.0, 4.0));
    auto function = Function(x * x, 1, 3);
    s_point location;
    ASSERT_TRUE(function->GetLocation(location));
    ExpectNear(location, 1, 1);
    // A search puts the anchor inside the domain; the location then stays at its x.
    ASSERT_TRUE(function->FindDefaultLocation(location));
    ExpectNear(location, 2, 4, 0.01);
    s_point inside;
    ASSERT_TRUE(function->GetLocation(inside));
    EXPECT_NEAR(inside.x.value, location.x.value, 1e-12);
    EXPECT_NEAR(inside.y.value, inside.x.value * inside.x.value, 1e-12);

    // sqrt x is undefined at the domain's start: the location is where it becomes defined.
    auto root = Function(sqrt(x), -1, 1);
    ASSERT_TRUE(root->GetLocation(location));
    EXPECT_TRUE(IsFinitePoint(location));
    EXPECT_NEAR(location.x.value, 0.001, 0.0011);
    EXPECT_NEAR(location.y.value, std::sqrt(location.x.value), 1e-12);
}

TEST_F(Functions, AFunctionWithAnEmptyPolylineIsHidden)
{
    auto function = Function(sqrt(x - Int(100)));
    MapLookup lookup;
    const bool before = function->IsVisible(lookup, true);
    function->SetSamples({});
    EXPECT_TRUE(function->IsCacheValid());
    EXPECT_FALSE(function->IsVisible(lookup, true));
    function->SetSamples({ktCurveSample{s_point(0.0, 0.0), s_point(1.0, 1.0), KRReal(0.0), KRReal(1.0)}});
    EXPECT_EQ(function->IsVisible(lookup, true), before);
    EXPECT_EQ(function->GetSamples().size(), 1u);
    function->InvalidateCache();
    EXPECT_FALSE(function->IsCacheValid());
    EXPECT_EQ(function->GetSamples().size(), 1u);

    // An empty polyline that has gone stale (sampled before the view had its range) must not
    // keep the graph from the next paint, which samples it again.
    function->SetSamples({});
    EXPECT_FALSE(function->IsVisible(lookup, true));
    function->InvalidateCache();
    EXPECT_EQ(function->IsVisible(lookup, true), before);
}

TEST_F(Functions, TheLabelAnchorIsTheStoredPositionOnly)
{
    auto function = Function(x * x);
    s_point anchor(5.0, 5.0);
    EXPECT_FALSE(function->GetLabelAnchor(anchor));
    ExpectNear(anchor, 5, 5);
    function->storedPosition = s_point(1.0, 2.0);
    function->hasStoredPosition = true;
    ASSERT_TRUE(function->GetLabelAnchor(anchor));
    ExpectNear(anchor, 1, 2);
}

// ---------------------------------------------------------------------------------------
// The function-equation measure's placement

struct EquationLabel : Functions
{
    std::shared_ptr<ktFunctionEquationMeasureAttachment> placement =
        std::make_shared<ktFunctionEquationMeasureAttachment>();
    ktLabel label;

    void On(const std::weak_ptr<ktItem>& parent)
    {
        label.SetParent(parent, 0);
        label.SetBehavior(placement);
    }
};

TEST_F(EquationLabel, TheLabelSitsBesideTheCurvePointAtItsParameter)
{
    auto function = Function(x * x);
    On(function);
    placement->SetParameter(KRReal(2.0));
    placement->SetOffset(s_vector(1.0, -1.0));
    ExpectNear(placement->GetPosition(label, 0), 3, 3);
    ExpectNear(placement->lastCurvePoint, 2, 4);

    // A drag keeps the parameter and stores the rest as offset.
    placement->SetPosition(label, s_point(0.0, 0.0), 0);
    EXPECT_DOUBLE_EQ(placement->parameter.value, 2.0);
    ExpectNear(placement->GetPosition(label, 0), 0, 0);
    ExpectNear(s_point(placement->offset), -2, -4);

    const auto clone = std::dynamic_pointer_cast<ktFunctionEquationMeasureAttachment>(placement->Clone());
    ASSERT_TRUE(clone);
    EXPECT_DOUBLE_EQ(clone->parameter.value, 2.0);
    placement->ScaleBy(KRReal(2.0));
    ExpectNear(s_point(placement->offset), -4, -8);
}

TEST_F(EquationLabel, WhereTheFunctionIsUndefinedTheLabelKeepsToTheCurve)
{
    SetView(0, 20, s_point(12.0, 0.0));
    auto root = Function(sqrt(x));
    On(root);
    placement->SetParameter(KRReal(4.0));
    ExpectNear(placement->GetPosition(label, 0), 4, 2);
    // Undefined at -1: the curve point nearest where the label last was.
    placement->SetParameter(KRReal(-1.0));
    ExpectNear(placement->GetPosition(label, 0), 4, 2);

    // Undefined at 0 and nowhere near the last point: the function's location.
    auto shifted = Function(sqrt(x - Int(10)));
    EquationLabel::On(shifted);
    placement->lastCurvePoint = s_point(0.0, 0.0);
    placement->SetParameter(KRReal(0.0));
    // The first search answers with the end of the defined part; asked again, the location
    // has settled on the graph.
    shifted->GetPosition();
    const s_point location = shifted->GetPosition();
    const s_point position = placement->GetPosition(label, 0);
    EXPECT_TRUE(IsFinitePoint(position));
    EXPECT_NEAR(location.x.value, 10.0, 0.011);
    ExpectNear(position, location.x.value, location.y.value);
}

TEST_F(EquationLabel, AParentThatIsNoFunctionPlacesNothing)
{
    auto point = PointItem(3, 4);
    auto gone = Function(x * x);
    auto bareHeld = std::make_shared<ktCartesianFunction>();
    for (const auto& [what, parent] : {std::pair<const char*, std::weak_ptr<ktItem>>{"a point", point},
                                       {"a function without curve", bareHeld},
                                       {"a function that is gone", gone}})
    {
        SCOPED_TRACE(what);
        gone.reset();
        On(parent);
        placement->SetOffset(s_vector(1.0, 1.0));
        ExpectNear(placement->GetPosition(label, 0), 0, 0);
        placement->SetPosition(label, s_point(5.0, 5.0), 0);
        ExpectNear(s_point(placement->offset), 1, 1);
    }
}

}  // namespace file_ktFunctionTest
