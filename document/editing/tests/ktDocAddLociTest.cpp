// The locus, curve-approximation and trace edits, and the curve-parameter steps: loci of
// points driven by a variable, both branches of a moving circle's envelope, equal loci and
// traces answered instead of made again, sampling counts and their limit, and the range texts.

#include "EditingTesting.h"
#include "document/evaluation/ktTextParsing.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktEquation.h"
#include "document/items/ktFunction.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/numeric/Graph.h"
#include "engine/solver/ConicVertices.h"
#include "engine/core/Builders.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace file_ktDocAddLociTest {

using namespace algebra_building;

class AddLoci : public EditingFramework
{
protected:
    void SetUp() override { document = FreshDocument(); }
    void TearDown() override
    {
        if (document)
            document->Modify(false);
    }

    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
    // A point held at the coordinates (x, y), expressions in the figure's variables.
    std::shared_ptr<ktItem> PointAt(const SymScalar& x, const SymScalar& y)
    {
        const auto point = Point(0.5, 0.5);
        EXPECT_FALSE(document->AddCoordinateConstraint(point, ktValue(SymExpression(SymPoint(x, y)), 0)).expired());
        return point;
    }
    std::size_t ItemCount() { return document->GetItemSet()->GetCount(); }
    template <class T>
    std::vector<std::shared_ptr<T>> ItemsOf()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                found.push_back(typed);
        return found;
    }
    std::size_t DrawIndex(const std::shared_ptr<ktItem>& item)
    {
        struct : ktItemVisitor
        {
            void VisitItem(ktItem& visited, const std::weak_ptr<ktItem>&) override { items.push_back(&visited); }
            std::vector<ktItem*> items;
        } order;
        document->VisitItems(order, ktDoc::VisitOrder::Drawing);
        return static_cast<std::size_t>(std::find(order.items.begin(), order.items.end(), item.get()) -
                                        order.items.begin());
    }
    static double ValueAt(const SymScalar& expression, const SymScalar& parameter, double at)
    {
        SymScalar copy = expression;
        return copy.ValueAt(parameter, KRReal(at)).value;
    }

    ktDoc* document = nullptr;
    const SymScalar t = Var(L"t", 0.5);
};

TEST_F(AddLoci, TheLocusOfADrivenPointIsItsPath)
{
    const auto point = PointAt(t, t * t);
    const std::size_t steps = StepCount(document);
    const auto item = document->AddLocus(point, t, KRReal(0.0), KRReal(1.0), false).lock();
    const auto locus = std::dynamic_pointer_cast<ktLocus>(item);
    ASSERT_TRUE(locus);
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Add Locus");
    EXPECT_EQ(locus->variant, -1);
    EXPECT_LT(DrawIndex(locus), DrawIndex(point));
    EXPECT_EQ(locus->GetTracedObject().Get(), point->GetEngineObject().Get());
    SymScalar parameter;
    ASSERT_TRUE(locus->GetParameter(parameter));
    EXPECT_EQ(Text(parameter), L"t");

    // The resolution at the end of the edit gave the locus its form (t, t^2).
    ASSERT_TRUE(locus->HasParametricForm());
    EXPECT_FALSE(locus->IsDegenerate());
    for (const double at : {0.0, 0.3, 0.8})
    {
        EXPECT_NEAR(ValueAt(locus->GetLocusX(), parameter, at), at, 1e-12);
        EXPECT_NEAR(ValueAt(locus->GetLocusY(), parameter, at), at * at, 1e-12);
    }
    const std::unique_ptr<Graph> graph = locus->CreateGraph();
    ASSERT_TRUE(graph);
    EXPECT_NEAR(graph->XAt(KRReal(0.4)).value, 0.4, 1e-12);
    EXPECT_NEAR(graph->YAt(KRReal(0.4)).value, 0.16, 1e-12);

    // The same point over the same parameter is that locus, its range set to the new one.
    const std::size_t items = ItemCount();
    EXPECT_EQ(document->AddLocus(point, t, KRReal(-1.0), KRReal(2.0), false).lock(), item);
    EXPECT_EQ(ItemCount(), items);
    EXPECT_DOUBLE_EQ(locus->domainStart.value, -1.0);
    EXPECT_DOUBLE_EQ(locus->domainEnd.value, 2.0);
    EXPECT_EQ(LastStepName(document), "Set Curve Parameters");
}

// P on the segment AB at the typed distance d from A (A at (0, 0), B at (4, 0)), the locus of
// P over d named as the user types it. With A and B held, d moves P along AB: x = d, y = 0.
// With them free, the plan fixes P from B by a free distance and lets d place A: P does not
// move with d, so the locus is degenerate and hidden.
TEST_F(AddLoci, ALocusOverATypedDistanceFollowsItWhenItMovesThePoint)
{
    struct Case
    {
        const char* name;
        bool held;
    };
    for (const Case c : {Case{"ends held", true}, Case{"ends free", false}})
    {
        SCOPED_TRACE(c.name);
        const SymScalar d = Var(L"d", 1.0);
        const auto a = c.held ? PointAt(Int(0), Int(0)) : Point(0, 0);
        const auto b = c.held ? PointAt(Int(4), Int(0)) : Point(4, 0);
        const auto ab = document->AddLineSegment(a, b).lock();
        ASSERT_TRUE(ab);
        const auto p =
            document->AddPointOnObjects(s_point(1.2, 0), ab->GetEngineObject(), KRGObject(), KRReal(0.1)).lock();
        ASSERT_TRUE(p);
        ASSERT_FALSE(document->AddDistanceConstraint(a, p, ktValue(SymExpression(d), 0)).expired());
        document->ResolveConstraints();
        SymScalar typed;
        ASSERT_TRUE(ParseVariableNameText(L"d", typed));
        const auto locus = std::dynamic_pointer_cast<ktLocus>(
            document->AddLocus(p, typed, KRReal(0.5), KRReal(3.0), true).lock());
        ASSERT_TRUE(locus);
        document->UpdateLocusParametric();
        ASSERT_TRUE(locus->HasParametricForm());
        EXPECT_EQ(locus->IsDegenerate(), !c.held) << Text(locus->GetLocusX()) << ", " << Text(locus->GetLocusY());
        EXPECT_EQ(locus->IsVisible(*document->CreateItemLookup(), true), c.held);
        const std::unique_ptr<Graph> graph = locus->CreateGraph();
        ASSERT_TRUE(graph);
        for (const double at : {0.5, 1.75, 3.0})
        {
            EXPECT_NEAR(graph->XAt(KRReal(at)).value, c.held ? at : 1.2, 1e-9);
            EXPECT_NEAR(graph->YAt(KRReal(at)).value, 0.0, 1e-9);
        }
        document->Modify(false);
        document = FreshDocument();
    }
}

TEST_F(AddLoci, ALocusThatDoesNotMoveWithItsParameterIsDegenerateAndHidden)
{
    const auto point = PointAt(Int(2), Int(3));
    const auto locus = std::dynamic_pointer_cast<ktLocus>(
        document->AddLocus(point, t, KRReal(0.0), KRReal(1.0), false).lock());
    ASSERT_TRUE(locus);
    document->UpdateLocusParametric();
    EXPECT_TRUE(locus->HasParametricForm());
    EXPECT_TRUE(locus->IsDegenerate());
    EXPECT_FALSE(locus->IsVisible(*document->CreateItemLookup(), true));
}

TEST_F(AddLoci, TheRangeFlagGivesTheVariableTheRangeInOrder)
{
    const auto point = PointAt(t, Int(1));
    ASSERT_FALSE(document->AddLocus(point, t, KRReal(5.0), KRReal(1.0), true).expired());
    ktVariable variable;
    ASSERT_TRUE(document->GetVariableContainer().GetVariable(L"t", variable));
    EXPECT_DOUBLE_EQ(variable.minimum.value, 1.0);
    EXPECT_DOUBLE_EQ(variable.maximum.value, 5.0);
}

TEST_F(AddLoci, AMovingCirclesEnvelopeHasTwoBranches)
{
    const auto centre = PointAt(t, Int(0));
    const auto rim = PointAt(t, Int(1));
    const auto circle = document->AddCircle(centre, rim).lock();
    ASSERT_TRUE(circle);
    const std::size_t steps = StepCount(document);
    const auto answer = std::dynamic_pointer_cast<ktLocus>(
        document->AddLocus(circle, t, KRReal(0.0), KRReal(1.0), false).lock());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->variant, 1);
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Add Locus");
    const auto loci = ItemsOf<ktLocus>();
    ASSERT_EQ(loci.size(), 2u);
    EXPECT_EQ(loci[0]->variant + loci[1]->variant, 1);
    for (const auto& locus : loci)
        EXPECT_EQ(locus->GetTracedObject().Get(), circle->GetEngineObject().Get());

    // Asked again: the same branches, nothing new; a branch of its own is answered too.
    EXPECT_EQ(document->AddLocus(circle, t, KRReal(0.0), KRReal(1.0), false).lock(), answer);
    EXPECT_EQ(ItemsOf<ktLocus>().size(), 2u);
    const auto first = document->AddLocus(circle, t, 0, KRReal(0.0), KRReal(1.0), false).lock();
    EXPECT_EQ(std::dynamic_pointer_cast<ktLocus>(first)->variant, 0);
    EXPECT_TRUE(document->AddLocus(circle, t, -1, KRReal(0.0), KRReal(1.0), false).expired());
    EXPECT_TRUE(document->AddLocus(circle, t, 2, KRReal(0.0), KRReal(1.0), false).expired());

    // The branches are the lines y = 1 and y = -1 the circle rolls between.
    document->UpdateLocusParametric();
    SymScalar parameter;
    ASSERT_TRUE(answer->GetParameter(parameter));
    std::vector<double> heights;
    for (const auto& locus : loci)
        heights.push_back(ValueAt(locus->GetLocusY(), parameter, 0.25));
    std::sort(heights.begin(), heights.end());
    EXPECT_NEAR(heights[0], -1.0, 1e-9);
    EXPECT_NEAR(heights[1], 1.0, 1e-9);
}

TEST_F(AddLoci, OnlyPointsStraightObjectsAndCirclesAreTraced)
{
    const auto function = document->AddFunction(Var(L"x"), Var(L"x"), SymScalar(), 0, KRReal(0.0), KRReal(1.0)).lock();
    const std::size_t items = ItemCount(), steps = StepCount(document);
    EXPECT_TRUE(document->AddLocus(function, t, KRReal(0.0), KRReal(1.0), false).expired());
    EXPECT_TRUE(document->AddLocus(std::weak_ptr<ktItem>(), t, KRReal(0.0), KRReal(1.0), false).expired());
    EXPECT_EQ(ItemCount(), items);
    EXPECT_EQ(StepCount(document), steps);
}

TEST_F(AddLoci, AnEquationMeasureOfALocusIsAFunctionEquationMeasure)
{
    const auto point = PointAt(t, t * t);
    const auto locus = document->AddLocus(point, t, KRReal(0.0), KRReal(1.0), false).lock();
    const auto measure = document->AddEquationMeasure(locus, ktEquationForm::Implicit, ktValueMode::Symbolic,
                                                      nullptr, nullptr, 0, false)
                             .lock();
    EXPECT_TRUE(dynamic_cast<ktFunctionEquationMeasure*>(measure.get()));
}

TEST_F(AddLoci, ACurveApproximationTakesAtLeastThreeSamples)
{
    const SymScalar s = Var(L"s");
    const auto curve = document->AddFunction(s, s * s, s, 2, KRReal(0.0), KRReal(1.0)).lock();
    ASSERT_TRUE(curve);
    struct Case
    {
        const char* what;
        SymScalar count;
        bool closed;
        int samples;
    };
    const Case cases[] = {
        {"2.7 rounds down and rises to 3", Real(2.7), false, 3},
        {"1 rises to 3", Int(1), false, 3},
        {"5 open", Int(5), false, 5},
        {"one end item for both: closed", Int(4), true, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto start = Point(0, 0);
        const auto end = c.closed ? start : Point(1, 1);
        const std::size_t steps = StepCount(document);
        const auto item = document->AddCurveApproximation(curve, KRReal(0.0), KRReal(1.0), c.count, start, end).lock();
        const auto* approximation = dynamic_cast<const ktCurveApproximation*>(item.get());
        ASSERT_TRUE(approximation);
        EXPECT_EQ(approximation->IsClosed(), c.closed);
        const auto* engine = dynamic_cast<const gcurve_approximation*>(item->GetEngineObject().Get());
        ASSERT_TRUE(engine);
        EXPECT_EQ(engine->point_count(), c.samples);
        EXPECT_EQ(StepCount(document), steps + 1);
        EXPECT_EQ(LastStepName(document), "Add Curve Approximation");
    }
}

TEST_F(AddLoci, ACurveApproximationMakesItsMissingEndsAndRefusesHugeCounts)
{
    const SymScalar s = Var(L"s");
    const auto curve = document->AddFunction(s, s * s, s, 2, KRReal(0.0), KRReal(2.0)).lock();
    ASSERT_TRUE(curve);
    const std::size_t points = ItemsOf<ktPoint>().size();
    const auto item = document->AddCurveApproximation(curve, KRReal(0.0), KRReal(2.0), Int(4), {}, {}).lock();
    ASSERT_TRUE(item);
    // The two ends at (0, 0) and (2, 4), and the samples between.
    std::vector<std::shared_ptr<ktPoint>> made = ItemsOf<ktPoint>();
    ASSERT_GE(made.size(), points + 2);
    const auto near = [&](double x, double y) {
        return std::any_of(made.begin(), made.end(), [&](const auto& p) {
            s_point at;
            return p->GetLocation(at) && std::abs(at.x.value - x) < 1e-9 && std::abs(at.y.value - y) < 1e-9;
        });
    };
    EXPECT_TRUE(near(0, 0));
    EXPECT_TRUE(near(2, 4));

    const std::size_t items = ItemCount(), steps = StepCount(document);
    for (const SymScalar& count : {Int(1001), Int(10000000), Real(1000.5)})
        EXPECT_TRUE(document->AddCurveApproximation(curve, KRReal(0.0), KRReal(1.0), count, {}, {}).expired());
    EXPECT_TRUE(document->AddCurveApproximation(curve, Int(10000000), {}, false, 0, 0, 0).expired());
    EXPECT_EQ(ItemCount(), items);
    EXPECT_EQ(StepCount(document), steps);
}

TEST_F(AddLoci, ATraceOfTheSameItemsOverTheSameParameterIsReused)
{
    const auto a = Point(0, 0);
    const auto b = Point(1, 0);
    const auto c = Point(2, 0);
    const std::size_t steps = StepCount(document);
    const auto trace = document->AddTrace(t, KRReal(0.0), KRReal(1.0), KRReal(10.0), {a, b}, false).lock();
    ASSERT_TRUE(dynamic_cast<ktEnvelope*>(trace.get()));
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Add Trace");
    EXPECT_LT(DrawIndex(trace), DrawIndex(a));

    struct Case
    {
        const char* what;
        std::vector<std::weak_ptr<ktItem>> items;
        SymScalar parameter;
        bool same;
    };
    const Case cases[] = {
        {"another step, the items in another order", {b, a}, t, true},
        {"one item fewer", {a}, t, false},
        {"one item more", {a, b, c}, t, false},
        {"another parameter", {a, b}, Var(L"u"), false},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.what);
        const auto found = document->AddTrace(each.parameter, KRReal(0.0), KRReal(2.0), KRReal(20.0), each.items, false)
                               .lock();
        EXPECT_EQ(found == trace, each.same);
    }
}

TEST_F(AddLoci, ATraceOfAnEmptySelectionDoesNothing)
{
    Point(0, 0);
    document->ClearSelection();
    const std::size_t items = ItemCount(), steps = StepCount(document);
    EXPECT_TRUE(document->AddTraceOfSelection(t, KRReal(0.0), KRReal(1.0), KRReal(5.0), false).expired());
    EXPECT_EQ(ItemCount(), items);
    EXPECT_EQ(StepCount(document), steps);
}

TEST_F(AddLoci, ARangeEndTakesOnlyANumericConstant)
{
    const auto item = document->AddFunction(Var(L"x"), Var(L"x"), SymScalar(), 0, KRReal(1.0), KRReal(3.0)).lock();
    const auto function = std::dynamic_pointer_cast<ktFunction>(item);
    ASSERT_TRUE(function);
    struct Case
    {
        const char* text;
        bool changed;
        double start;
    };
    const Case cases[] = {
        {"", true, 0.0},
        {"a+1", false, 0.0},
        {"2*pi", true, 6.283185307179586},
        {"2*pi", false, 6.283185307179586},
        {"1/0", false, 6.283185307179586},
        {"sqrt(4)-1/2", true, 1.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::size_t steps = StepCount(document);
        EXPECT_EQ(document->SetCurveStart(item, c.text, false), c.changed);
        EXPECT_DOUBLE_EQ(function->domainStart.value, c.start);
        EXPECT_EQ(StepCount(document), steps + (c.changed ? 1 : 0));
    }
    EXPECT_TRUE(document->SetCurveEnd(item, "7", false));
    EXPECT_EQ(LastStepName(document), "Set Curve End");
    EXPECT_DOUBLE_EQ(function->domainEnd.value, 7.0);
    // Only a locus has a parameter to set.
    EXPECT_FALSE(document->SetCurveT(item, "u", false));
}

} // namespace file_ktDocAddLociTest
