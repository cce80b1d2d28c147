// A gesture's drags: the drag mode keeps one "Drag" bracket open while the pointer moves, and
// each move drags the selection. The figure: P free, Q at distance 2 from P, R free, with the
// segments PQ and QR. The places are worked by hand: a dragged point takes the pointer's way,
// a follower keeps its distance on the line from its anchor towards where it was, and a free
// point stays.

#include "EditingTesting.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktItemCodes.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDocGuards.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GraphObject.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace file_ktDocDragGestureTest {

constexpr double kTight = 1e-9;

struct XY
{
    double x;
    double y;
};

XY At(const std::shared_ptr<ktItem>& item)
{
    const s_point p = item->GetPosition();
    return {p.x.value, p.y.value};
}

double Apart(XY p, XY q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

// The point at distance r from c towards t.
XY Towards(XY c, XY t, double r)
{
    const double d = Apart(c, t);
    return {c.x + r * (t.x - c.x) / d, c.y + r * (t.y - c.y) / d};
}

double ValueOf(SymScalar s)
{
    s.ReevaluateReals();
    return s.CachedValue().value;
}

struct DragGesture : EditingFramework
{
    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> p, q, r;

    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
        p = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
        q = document->AddPoint(s_point(2, 0), KRReal(0.0)).lock();
        r = document->AddPoint(s_point(2, 3), KRReal(0.0)).lock();
        ASSERT_TRUE(p && q && r);
        const auto two = ktValue(SymExpression(algebra_building::Real(2.0)), 0);
        ASSERT_FALSE(document->AddDistanceConstraint(p, q, two).expired());
        ASSERT_FALSE(document->AddLineSegment(p, q).expired());
        ASSERT_FALSE(document->AddLineSegment(q, r).expired());
        p->SetSelected(true);
        document->MarkSelectionStale();
    }

    Corvane& Engine() { return *document->GetEngine(); }

    // Q keeps its distance and R its place, with every point placed as a drawing reads it.
    void ExpectFigureHolds()
    {
        EXPECT_NEAR(Apart(At(p), At(q)), 2.0, kTight);
        EXPECT_NEAR(At(r).x, 2.0, kTight);
        EXPECT_NEAR(At(r).y, 3.0, kTight);
        for (const auto& point : {p, q, r})
            EXPECT_TRUE(point->GetEngineObject()->is_known());
    }

    // The symbolic figure stands where the numbers are.
    void ExpectSymbolicFigureAtTheNumbers()
    {
        for (const auto& point : {p, q, r})
        {
            const SymPoint at = GetSymGeomObj(point->GetEngineObject().Get())->GetPoint();
            EXPECT_NEAR(ValueOf(at.GetX()), At(point).x, kTight);
            EXPECT_NEAR(ValueOf(at.GetY()), At(point).y, kTight);
        }
    }

    // P by the way to the target; answers where Q should be, worked by hand.
    void DragPTo(XY target, XY& qExpected)
    {
        const XY from = At(p);
        qExpected = Towards(target, At(q), 2);
        document->DragSelection(s_point(from.x, from.y), s_point(target.x, target.y), s_point(0, 0), s_point(0, 0));
    }
};

TEST_F(DragGesture, TheMovesPlaceTheFigureAndTheSymbolicFigureIsMadeWhenTheGestureEnds)
{
    const std::size_t steps = StepCount(document);
    const XY targets[] = {{1, 1}, {2, -1}, {-1, 2}, {0.5, 0.5}};
    {
        ktDocEditGuard gesture(document, "Drag");
        for (const XY& target : targets)
        {
            XY qExpected{};
            DragPTo(target, qExpected);
            EXPECT_NEAR(At(p).x, target.x, kTight);
            EXPECT_NEAR(At(p).y, target.y, kTight);
            EXPECT_NEAR(At(q).x, qExpected.x, kTight);
            EXPECT_NEAR(At(q).y, qExpected.y, kTight);
            ExpectFigureHolds();
            // Nothing in this figure reads the symbolic figure while the pointer moves.
            EXPECT_TRUE(Engine().IsSymbolicSolvePending());
        }
        document->DragSelectedItems();
        gesture.unchanged = 0;
    }
    EXPECT_FALSE(Engine().IsSymbolicSolvePending());
    EXPECT_NEAR(At(p).x, 0.5, kTight);
    EXPECT_NEAR(At(p).y, 0.5, kTight);
    ExpectFigureHolds();
    ExpectSymbolicFigureAtTheNumbers();
    // One step for the gesture.
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Drag");
}

TEST_F(DragGesture, ADragOutsideAGestureAndAFigureWithAMeasureMakeTheSymbolicFigureAtOnce)
{
    XY qExpected{};
    DragPTo({1, 1}, qExpected);
    EXPECT_NEAR(At(q).x, qExpected.x, kTight);
    EXPECT_NEAR(At(q).y, qExpected.y, kTight);
    EXPECT_FALSE(Engine().IsSymbolicSolvePending());
    ExpectSymbolicFigureAtTheNumbers();

    ASSERT_FALSE(
        document->AddDistanceMeasure(p, r, ktValueMode::Symbolic, nullptr, nullptr, false).expired());
    ktDocEditGuard gesture(document, "Drag");
    DragPTo({2, 2}, qExpected);
    EXPECT_NEAR(At(q).x, qExpected.x, kTight);
    EXPECT_NEAR(At(q).y, qExpected.y, kTight);
    // The measure shows a value worked from the symbolic figure while the pointer moves.
    EXPECT_FALSE(Engine().IsSymbolicSolvePending());
    ExpectSymbolicFigureAtTheNumbers();
    gesture.unchanged = 0;
}

} // namespace file_ktDocDragGestureTest
