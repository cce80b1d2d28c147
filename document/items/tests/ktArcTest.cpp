// The arc and its arc-length items: the graph an arc gives the line cache (its parameter
// range never backwards), the placement of the length label on an arc, and the length
// measured from the engine curve, exactly through the worker or as a number.

#include "engine/testing/FacadeFigure.h"
#include "ValuedItemTesting.h"
#include "document/items/ktPointAttachment.h"
#include "document/items/ktTwoPointAttachment.h"
#include "engine/core/Builders.h"
#include "engine/numeric/Graph.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/testing/AlgebraBuilding.h"

#include <cmath>
#include <numbers>

namespace file_ktArcTest {

using namespace algebra_building;

constexpr double kPi = std::numbers::pi;
constexpr double kThird = 2 * kPi / 3;

struct Arcs : ValuedItems, FacadeFigure
{
    // The arc of the circle about (0, 0) through (3, 0) from the angle `from` to `to`, with
    // the engine's parametrisation of that piece.
    std::shared_ptr<ktArc> CircleArc(double from, double to)
    {
        circle = std::make_shared<ktCircle>(Add(new SymGCircle(facade.Algorithms(), Point(0, 0).Get(), Point(3, 0).Get())));
        return ArcOn(circle, s_point(3 * std::cos(from), 3 * std::sin(from)), s_point(3 * std::cos(to), 3 * std::sin(to)),
                     from, to);
    }
    // The arc of the graph y = a x^2 from x = from to x = to.
    std::shared_ptr<ktArc> GraphArc(double from, double to)
    {
        graph = std::make_shared<ktCartesianFunction>(Add(new SymGFunction(facade.Algorithms(), a * x * x, x)),
                                                      KRReal(0.0), KRReal(0.0));
        return ArcOn(graph, s_point(from, from * from), s_point(to, to * to), from, to);
    }
    std::shared_ptr<ktArc> ArcOn(const std::shared_ptr<ktItem>& base, const s_point& p, const s_point& q, double from,
                                 double to)
    {
        auto* approximation =
            new SymGCurveApproximation(facade.Algorithms(), base->GetEngineObject().Get(), SymScalar(2), false, true);
        const KRGObject arc = Add(approximation);
        approximation->SetStartParameter(Real(from));
        approximation->SetEndParameter(Real(to));
        start = std::make_shared<ktPoint>(Point(p.x.value, p.y.value));
        end = std::make_shared<ktPoint>(Point(q.x.value, q.y.value));
        Add(new gcurve_approximation_point(start->GetEngineObject().Get(), approximation, 0));
        Add(new gcurve_approximation_point(end->GetEngineObject().Get(), approximation, 1));
        approximation->SetHighestIndices(1, 1);
        return std::make_shared<ktArc>(arc, base, start, end);
    }

    SymScalar a = Var(L"a", 1.0);
    SymScalar x = Var(L"x");
    std::shared_ptr<ktCircle> circle;
    std::shared_ptr<ktCartesianFunction> graph;
    std::shared_ptr<ktPoint> start, end;
};

TEST_F(Arcs, AnArcIsSampledFromItsStartToItsEndNeverBackwards)
{
    struct Case
    {
        const char* what;
        bool onCircle;
        double from, to;
        double lower, upper;
    };
    const Case cases[] = {
        {"on a circle, forwards", true, 0, kThird, 0, kThird},
        {"on a circle, past the end of the turn", true, kThird, 0, kThird, 2 * kPi},
        {"on a graph, forwards", false, -1, 2, -1, 2},
        {"on a graph, the ends exchanged", false, 2, -1, -1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto arc = c.onCircle ? CircleArc(c.from, c.to) : GraphArc(c.from, c.to);
        const std::unique_ptr<Graph> sampled = arc->CreateGraph();
        ASSERT_TRUE(sampled);
        const KRRealRange range = sampled->GetParameterRange();
        EXPECT_NEAR(range.lower.value, c.lower, 1e-9);
        EXPECT_NEAR(range.upper.value, c.upper, 1e-9);
        s_point first, last;
        ASSERT_TRUE(arc->GetSecondPointLocation(first));
        ASSERT_TRUE(arc->GetThirdPointLocation(last));
        // The graph passes through both end points.
        const s_point atLower(sampled->XAt(range.lower), sampled->YAt(range.lower));
        const s_point atUpper(sampled->XAt(range.upper), sampled->YAt(range.upper));
        const bool forwards = c.lower == c.from;
        ExpectNear(atLower, (forwards ? first : last).x.value, (forwards ? first : last).y.value);
        ExpectNear(atUpper, (forwards ? last : first).x.value, (forwards ? last : first).y.value);
    }
}

TEST_F(Arcs, AnArcWithoutItsPartsHasNoGraph)
{
    auto arc = CircleArc(0, kThird);
    ASSERT_TRUE(arc->CreateGraph());
    const struct
    {
        const char* what;
        std::shared_ptr<ktArc> arc;
    } cases[] = {
        {"an engine object that is no curve approximation",
         std::make_shared<ktArc>(Point(0, 0), circle, start, end)},
        {"no engine object", std::make_shared<ktArc>()},
        {"a defining item without engine object",
         std::make_shared<ktArc>(arc->GetEngineObject(), std::make_shared<ktCircle>(), start, end)},
        {"a defining item that is gone",
         std::make_shared<ktArc>(arc->GetEngineObject(), circle, std::make_shared<ktPoint>(Point(1, 1)), end)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.arc->CreateGraph());
    }
    s_point location(7.0, 7.0);
    EXPECT_FALSE(cases[3].arc->GetSecondPointLocation(location));
    EXPECT_FALSE(std::make_shared<ktArc>(arc->GetEngineObject(), circle, circle, end)->GetSecondPointLocation(location));
    ExpectNear(location, 7, 7);
}

TEST_F(Arcs, AGraphForAnotherValueChangesThatVariableOnly)
{
    auto arc = GraphArc(0, 2);
    EXPECT_FALSE(arc->CreateGraphForValue(Int(2), KRReal(2.0)));
    const std::unique_ptr<Graph> changed = arc->CreateGraphForValue(a, KRReal(3.0));
    ASSERT_TRUE(changed);
    EXPECT_NEAR(changed->YAt(KRReal(1.0)).value, 3.0, 1e-12);
    EXPECT_NEAR(arc->CreateGraph()->YAt(KRReal(1.0)).value, 1.0, 1e-12);
}

TEST_F(Arcs, AnArcIsNamedArcAndOffersNoArrows)
{
    ktArc arc;
    EXPECT_EQ(arc.GetTypeName(), "arc");
    ktPropertyMask added = 0, permitted = 0;
    arc.GetApplicableProperties(added, permitted);
    EXPECT_EQ(permitted & DisplayFlag::ArrowheadGroup, 0u);
    EXPECT_FALSE(arc.IsCacheValid());
    arc.SetSamples(arc.GetSamples());
    EXPECT_TRUE(arc.IsCacheValid());
    arc.InvalidateCache();
    EXPECT_FALSE(arc.IsCacheValid());
}

TEST_F(Arcs, ALabelOnAnArcSitsOnItsCurveAndSlidesAlongIt)
{
    struct Case
    {
        const char* what;
        bool onCircle;
        double parameter;  // where the label is put
        double x, y;       // the curve's point there
        double dropX, dropY;
    };
    const Case cases[] = {
        {"on a circle", true, kPi / 2, 0, 3, 0, 5},
        {"on a graph", false, 1, 1, 1, 1, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto arc = c.onCircle ? CircleArc(0, kThird) : GraphArc(-1, 2);
        auto behavior = std::make_shared<ktCurveAttachment>();
        behavior->parameter = KRReal(c.parameter);
        ktLabel label;
        label.SetParent(arc, 0);
        label.SetBehavior(behavior);
        ExpectNear(label.GetAttachmentPoint(0), c.x, c.y);
        // Dropped beside the curve, it keeps the foot on the curve and the rest as offset.
        label.DragAttachment(s_point(c.dropX, c.dropY), 0);
        EXPECT_NEAR(behavior->parameter.value, c.parameter, 1e-9);
        ExpectNear(s_point(behavior->offset.x, behavior->offset.y), c.dropX - c.x, c.dropY - c.y);
        ExpectNear(label.GetAttachmentPoint(0), c.dropX, c.dropY);
    }
}

// ---------------------------------------------------------------------------------------
// Arc-length items

TEST_F(Arcs, TheLengthLabelRidesOnACircleArcAndStandsBesideOtherArcs)
{
    auto onCircle = CircleArc(0, kThird);
    ktArcDistanceMeasure measure(Arguments(L"s"), start, end, onCircle, ktValueMode::Real);
    EXPECT_EQ(measure.GetParentCount(), 1);
    EXPECT_EQ(measure.GetParent(0).lock(), onCircle);
    EXPECT_TRUE(dynamic_cast<ktCurveAttachment*>(measure.GetBehavior().get()));

    auto onGraph = GraphArc(-1, 2);
    ktArcDistanceAnnotation annotation(start, end, onGraph, KRMUIObject());
    EXPECT_EQ(annotation.GetParent(0).lock(), start);
    EXPECT_EQ(annotation.GetParent(1).lock(), end);
    EXPECT_EQ(annotation.GetParent(2).lock(), onGraph);
    const auto* placement = dynamic_cast<ktTwoPointAttachment*>(annotation.GetBehavior().get());
    ASSERT_TRUE(placement);
    EXPECT_FALSE(placement->clampNormal);
    ExpectNear(annotation.GetEndLocation(0), -1, 1);
    ExpectNear(annotation.GetEndLocation(1), 2, 4);
    ExpectNear(annotation.GetEndLocation(2), 0, 0);
    EXPECT_TRUE(annotation.IsArcEngineObject(onGraph->GetEngineObject()));
    EXPECT_FALSE(annotation.IsArcEngineObject(onCircle->GetEngineObject()));
    EXPECT_FALSE(annotation.IsArcEngineObject(KRGObject()));
    EXPECT_EQ(ValueOf(annotation).status, ktResultStatus::None);
    EXPECT_EQ(annotation.GetSymbolicResultCount(), 0);

    onGraph.reset();
    ExpectNear(annotation.GetEndLocation(0), 0, 0);
    EXPECT_FALSE(annotation.IsArcEngineObject(KRGObject()));
}

TEST_F(Arcs, TheLengthIsTheEngineCurvesNumberInRealMode)
{
    auto arc = CircleArc(0, kThird);
    ktArcDistanceMeasure measure(Arguments(L"s"), start, end, arc, ktValueMode::Real);
    EXPECT_NEAR(measure.GetNumericValue().value, 2 * kPi, 1e-9);
    const ktResult value = ValueOf(measure);
    EXPECT_EQ(value.status, ktResultStatus::Complete);
    EXPECT_NEAR(Number(value.currentValue), 2 * kPi, 1e-9);
    EXPECT_FALSE(measure.HasSymbolicResult());
    EXPECT_TRUE(measure.IsMarkedMeasure());

    // Evaluation keeps the engine's number as the complete result, without a job.
    EXPECT_FALSE(measure.Evaluate(&facade));
    EXPECT_NEAR(Number(measure.GetGenerator().GetEvaluation().GetInput()), 2 * kPi, 1e-9);
}

// The arc of a figure without free variables has a number for its exact length, which the
// job takes as its complete result at once.
TEST_F(Arcs, TheExactLengthIsTheResultOfTheEvaluation)
{
    auto arc = CircleArc(0, kThird);
    ktArcDistanceMeasure measure(Arguments(L"s"), start, end, arc, ktValueMode::Symbolic);
    EXPECT_FALSE(measure.HasSymbolicResult());
    EXPECT_TRUE(measure.IsPending());
    ktValue exact;
    bool success = false;
    measure.ComputeExpression(exact, &facade, success);
    ASSERT_TRUE(success);
    EXPECT_NEAR(Number(exact), 2 * kPi, 1e-9);
    ASSERT_TRUE(measure.Evaluate(&facade));
    const ktResult value = ValueOf(measure);
    EXPECT_EQ(value.status, ktResultStatus::Complete);
    EXPECT_EQ(Text(value.currentValue), Text(exact));
    EXPECT_FALSE(measure.IsPending());
    // Nothing is pending any more: the next refresh has nothing to do.
    EXPECT_FALSE(measure.Evaluate(&facade));
    EXPECT_TRUE(handler->Answers().empty());
}

TEST_F(Arcs, AMeasureWhoseArcWasRemovedGivesNothing)
{
    auto arc = CircleArc(0, kThird);
    ktArcDistanceMeasure real(Arguments(L"s"), start, end, arc, ktValueMode::Real);
    ktArcDistanceMeasure symbolic(Arguments(L"t"), start, end, arc, ktValueMode::Symbolic);
    arc.reset();
    const ktResult value = ValueOf(real);
    EXPECT_EQ(value.status, ktResultStatus::None);
    EXPECT_FALSE(value.currentValue.HasExpression());
    EXPECT_EQ(real.GetNumericValue().value, 0.0);
    EXPECT_FALSE(real.Evaluate(&facade));
    EXPECT_FALSE(real.GetGenerator().GetEvaluation().GetInput().HasExpression());

    EXPECT_FALSE(symbolic.Evaluate(&facade));
    ktValue exact;
    bool success = true;
    symbolic.ComputeExpression(exact, &facade, success);
    EXPECT_FALSE(success);
    EXPECT_FALSE(exact.HasExpression());
}

}  // namespace file_ktArcTest
