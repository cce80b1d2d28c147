// Resolves after a drag: the trial's first two drives place the figure by the numbers alone
// where every step of their plans can, and the last drive plans afresh and computes the
// symbolic figure. The figure: A held at (0, 0) by its coordinates, P at distance 5 from A,
// Q at distance 2 from P, and the segments AP and PQ. The expected places are worked here by
// hand (a point at distance r from C towards the target T is C + r (T - C) / |T - C|; two
// circles about (0, 0) of radius 5 and about (0, q) of radius 2 meet at y = (21 + q^2) / 2q),
// never read back from the engine.

#include "engine/facade/Corvane.h"

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphObject.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace file_DragResolveTest {

constexpr double kTight = 1e-9;

struct XY
{
    double x;
    double y;
};

XY Where(const KRGObject& point)
{
    const s_point p = point->point();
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

// The distance of the point from the engine's numeric line of the segment.
double OffLine(const KRGObject& segment, XY p)
{
    s_line l = segment->line();
    l.normalize();
    return std::fabs(l.normal.x.value * p.x + l.normal.y.value * p.y + l.c.value);
}

struct DragResolveTest : ::testing::Test
{
    Corvane f;
    KRGObject a, p, q, ap, pq;

    DragResolveTest()
    {
        a = f.AddPoint(SymScalar(0.0), SymScalar(0.0), true);
        p = f.AddPoint(SymScalar(3.0), SymScalar(4.0), true);
        q = f.AddPoint(SymScalar(3.0), SymScalar(6.0), true);
        EXPECT_TRUE(f.AddCoordinates(a, SymScalar(0), SymScalar(0)));
        EXPECT_TRUE(f.AddDistance(a, p, SymScalar(5)));
        EXPECT_TRUE(f.AddDistance(p, q, SymScalar(2)));
        ap = f.AddSegment(a, p, true);
        pq = f.AddSegment(p, q, true);
        EXPECT_EQ(f.ResolveConstraints(), 0);
    }

    // Drags the point alone from where it is to the target, as the document does (the drag,
    // then one resolve); answers the resolve's result.
    int DragTo(const KRGObject& point, XY target)
    {
        for (const KRGObject& each : {a, p, q})
            each->set_view_flag(view_flag::Selected, each == point);
        const XY from = Where(point);
        EXPECT_TRUE(f.DragSelection(KRReal(target.x - from.x), KRReal(target.y - from.y)));
        const int result = f.ResolveConstraints();
        point->set_view_flag(view_flag::Selected, false);
        return result;
    }

    std::wstring SymbolicText(const KRGObject& point)
    {
        const SymPoint at = GetSymGeomObj(point.Get())->GetPoint();
        return algebra_building::Text(at.GetX()) + L"," + algebra_building::Text(at.GetY());
    }

    // The symbolic figure stands where the numbers are, and a resolve without a trial (a full
    // plan and execution from scratch) writes the same symbolic figure.
    void ExpectSymbolicFigureOfAFreshSolve()
    {
        for (const KRGObject& point : {a, p, q})
        {
            const SymPoint at = GetSymGeomObj(point.Get())->GetPoint();
            EXPECT_NEAR(ValueOf(at.GetX()), Where(point).x, kTight);
            EXPECT_NEAR(ValueOf(at.GetY()), Where(point).y, kTight);
        }
        const std::vector<std::wstring> afterDrag = {SymbolicText(a), SymbolicText(p), SymbolicText(q)};
        const XY pAfterDrag = Where(p), qAfterDrag = Where(q);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        EXPECT_EQ(afterDrag, (std::vector<std::wstring>{SymbolicText(a), SymbolicText(p), SymbolicText(q)}));
        EXPECT_NEAR(Where(p).x, pAfterDrag.x, kTight);
        EXPECT_NEAR(Where(p).y, pAfterDrag.y, kTight);
        EXPECT_NEAR(Where(q).x, qAfterDrag.x, kTight);
        EXPECT_NEAR(Where(q).y, qAfterDrag.y, kTight);
    }

    void ExpectAt(const KRGObject& point, XY expected)
    {
        EXPECT_NEAR(Where(point).x, expected.x, kTight);
        EXPECT_NEAR(Where(point).y, expected.y, kTight);
    }

    // The constraints and the segments hold, with A where its coordinates put it.
    void ExpectFigureHolds()
    {
        ExpectAt(a, {0, 0});
        EXPECT_NEAR(Apart(Where(a), Where(p)), 5.0, kTight);
        EXPECT_NEAR(Apart(Where(p), Where(q)), 2.0, kTight);
        for (const KRGObject& end : {a, p})
            EXPECT_LT(OffLine(ap, Where(end)), kTight);
        for (const KRGObject& end : {p, q})
            EXPECT_LT(OffLine(pq, Where(end)), kTight);
    }
};

TEST_F(DragResolveTest, DraggingPMovesItRoundAAndQFollows)
{
    struct Case
    {
        const char* name;
        XY target;
    };
    const Case cases[] = {{"outwards", {6, 8}}, {"to the left", {-4, 0}}, {"upwards", {0, 12}}, {"below", {3, -4}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const XY qBefore = Where(q);
        ASSERT_EQ(DragTo(p, c.target), 0);
        EXPECT_FALSE(f.Solver().trial_open);
        // The plan this drag's drives ran can take the numbers alone, so they did.
        EXPECT_TRUE(f.Solver().plan_->has_numeric_path());
        const XY pExpected = Towards({0, 0}, c.target, 5);
        ExpectAt(p, pExpected);
        // Q keeps its distance from P on the side it was.
        ExpectAt(q, Towards(pExpected, qBefore, 2));
        ExpectFigureHolds();
        ExpectSymbolicFigureOfAFreshSolve();
    }
}

// A circle about P through Q: its step takes the numbers alone too, so the drives that place
// the figure stay numeric, and the circle follows P with Q on it, radius 2, as a fresh solve
// leaves it.
TEST_F(DragResolveTest, ACircleAboutPThroughQFollowsByTheNumbers)
{
    const KRGObject circle = f.AddCircle(p, q, false);
    ASSERT_TRUE(circle);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    struct Case
    {
        const char* name;
        XY target;
    };
    const Case cases[] = {{"outwards", {6, 8}}, {"to the left", {-4, 0}}, {"below", {3, -4}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const XY qBefore = Where(q);
        ASSERT_EQ(DragTo(p, c.target), 0);
        EXPECT_TRUE(f.Solver().plan_->has_numeric_path());
        const XY pExpected = Towards({0, 0}, c.target, 5);
        ExpectAt(p, pExpected);
        ExpectAt(q, Towards(pExpected, qBefore, 2));
        ExpectFigureHolds();
        const s_circle drawn = circle->circle();
        EXPECT_NEAR(drawn.center.x.value, pExpected.x, kTight);
        EXPECT_NEAR(drawn.center.y.value, pExpected.y, kTight);
        EXPECT_NEAR(drawn.radius.value, 2.0, kTight);
        const SymCircle symbolic = GetSymGeomObj(circle.Get())->GetCircle();
        EXPECT_NEAR(ValueOf(symbolic.center.GetX()), pExpected.x, kTight);
        EXPECT_NEAR(ValueOf(symbolic.center.GetY()), pExpected.y, kTight);
        EXPECT_NEAR(ValueOf(symbolic.radius), 2.0, kTight);
        ExpectSymbolicFigureOfAFreshSolve();
    }
}

TEST_F(DragResolveTest, AChangeOfTheFigureBetweenDragsSolvesRight)
{
    ASSERT_EQ(DragTo(p, {6, 8}), 0);
    ASSERT_EQ(DragTo(p, {-8, 6}), 0);
    ExpectAt(p, {-4, 3});
    // B held at (8, 0) and at distance 5 from P: P goes to the meeting point of the two
    // circles on its side of AB, (4, 3).
    const KRGObject b = f.AddPoint(SymScalar(8.0), SymScalar(0.0), true);
    ASSERT_TRUE(f.AddCoordinates(b, SymScalar(8), SymScalar(0)));
    ASSERT_TRUE(f.AddDistance(b, p, SymScalar(5)));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    ExpectAt(p, {4, 3});
    struct Case
    {
        const char* name;
        XY target;
        XY q;
    };
    // P no longer moves: Q goes round it.
    const Case cases[] = {{"up", {4, 10}, {4, 5}}, {"right", {10, 3}, {6, 3}}, {"down-left", {1, -1}, {2.8, 1.4}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(DragTo(q, c.target), 0);
        ExpectAt(p, {4, 3});
        ExpectAt(q, c.q);
        ExpectFigureHolds();
        ExpectSymbolicFigureOfAFreshSolve();
    }
}

TEST_F(DragResolveTest, DraggingQThroughTheTouchingPositionAndBeyond)
{
    // Q straight above A: at 7 the circles about A (5) and about Q (2) touch and P is at
    // (0, 5); at 6 they cross at y = (21 + 36) / 12 = 4.75; beyond 7 P cannot reach.
    ASSERT_EQ(DragTo(q, {0, 7}), 0);
    ExpectAt(q, {0, 7});
    ExpectAt(p, {0, 5});
    ExpectFigureHolds();
    ExpectSymbolicFigureOfAFreshSolve();

    ASSERT_EQ(DragTo(q, {0, 6}), 0);
    ExpectAt(q, {0, 6});
    EXPECT_NEAR(Where(p).y, 4.75, kTight);
    EXPECT_NEAR(std::fabs(Where(p).x), std::sqrt(25 - 4.75 * 4.75), kTight);
    ExpectFigureHolds();
    ExpectSymbolicFigureOfAFreshSolve();

    // Past the touching position the target is out of reach: Q stops short of it with P
    // still at 5 from A and Q at 2 from P, and the symbolic figure follows.
    ASSERT_EQ(DragTo(q, {0, 9}), 0);
    EXPECT_LE(Apart(Where(a), Where(q)), 7.0 + kTight);
    ExpectFigureHolds();
    ExpectSymbolicFigureOfAFreshSolve();
    // And back inside: at (0, 7) they touch again.
    ASSERT_EQ(DragTo(q, {0, 7}), 0);
    ExpectAt(q, {0, 7});
    ExpectAt(p, {0, 5});
    ExpectFigureHolds();
    ExpectSymbolicFigureOfAFreshSolve();
}

// Within a gesture the document asks the engine to leave the symbolic figure for later: each
// drag's resolve places the figure by the numbers, and the next resolve outside a drag makes
// the symbolic figure once.
struct DeferredDragTest : DragResolveTest
{
    int DeferredDragTo(const KRGObject& point, XY target)
    {
        f.DeferSymbolicSolve(true);
        const int result = DragTo(point, target);
        f.DeferSymbolicSolve(false);
        return result;
    }

    // What a drawing shows of each object: it is placed as the full drive leaves it.
    void ExpectEveryObjectKnown()
    {
        for (const KRGObject& object : {a, p, q, ap, pq})
            EXPECT_TRUE(object->is_known());
    }
};

// The same drags without deferring, on a figure of their own.
struct EveryDriveFull : DragResolveTest
{
    void TestBody() override {}
};

TEST_F(DeferredDragTest, EachDragPlacesTheFigureAndOneResolveMakesTheSymbolicFigureAfterwards)
{
    const std::vector<std::wstring> before = {SymbolicText(a), SymbolicText(p), SymbolicText(q)};
    struct Case
    {
        const char* name;
        XY target;
    };
    const Case cases[] = {{"outwards", {6, 8}}, {"to the left", {-4, 0}}, {"upwards", {0, 12}}, {"below", {3, -4}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const XY qBefore = Where(q);
        ASSERT_EQ(DeferredDragTo(p, c.target), 0);
        EXPECT_FALSE(f.Solver().trial_open);
        EXPECT_TRUE(f.IsSymbolicSolvePending());
        EXPECT_FALSE(f.SymbolicResultsStale());
        const XY pExpected = Towards({0, 0}, c.target, 5);
        ExpectAt(p, pExpected);
        ExpectAt(q, Towards(pExpected, qBefore, 2));
        ExpectFigureHolds();
        ExpectEveryObjectKnown();
    }
    // The symbolic figure has waited: it still stands where the drags began.
    EXPECT_EQ(before, (std::vector<std::wstring>{SymbolicText(a), SymbolicText(p), SymbolicText(q)}));
    const XY pAfter = Where(p), qAfter = Where(q);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_FALSE(f.IsSymbolicSolvePending());
    ExpectAt(p, pAfter);
    ExpectAt(q, qAfter);
    ExpectFigureHolds();
    ExpectSymbolicFigureOfAFreshSolve();
}

TEST_F(DeferredDragTest, TheSymbolicFigureAndItsStaleMarkAfterAGestureAreThoseOfDrivesRunInFull)
{
    // Through the touching position and back: Q straight above A at 7, 6, out of reach at 9,
    // and at 7 again (hand-worked in DraggingQThroughTheTouchingPositionAndBeyond).
    EveryDriveFull full;
    const XY targets[] = {{0, 7}, {0, 6}, {0, 9}, {0, 7}, {3, 5}};
    bool staleInFull = false;
    for (const XY& target : targets)
    {
        ASSERT_EQ(full.DragTo(full.q, target), 0);
        staleInFull = staleInFull || full.f.SymbolicResultsStale();
        ASSERT_EQ(DeferredDragTo(q, target), 0);
        ExpectAt(p, Where(full.p));
        ExpectAt(q, Where(full.q));
        ExpectEveryObjectKnown();
    }
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_EQ(f.SymbolicResultsStale(), staleInFull);
    EXPECT_EQ((std::vector<std::wstring>{SymbolicText(a), SymbolicText(p), SymbolicText(q)}),
              (std::vector<std::wstring>{full.SymbolicText(full.a), full.SymbolicText(full.p),
                                         full.SymbolicText(full.q)}));
    ExpectFigureHolds();
    ExpectSymbolicFigureOfAFreshSolve();
}

TEST_F(DeferredDragTest, ADragWithoutDeferringMakesTheSymbolicFigureTheOthersLeft)
{
    ASSERT_EQ(DeferredDragTo(p, {6, 8}), 0);
    ASSERT_TRUE(f.IsSymbolicSolvePending());
    // A drag the document does not defer (something shows the symbolic figure now).
    ASSERT_EQ(DragTo(p, {-8, 6}), 0);
    EXPECT_FALSE(f.IsSymbolicSolvePending());
    ExpectAt(p, {-4, 3});
    ExpectFigureHolds();
    ExpectSymbolicFigureOfAFreshSolve();
}

} // namespace file_DragResolveTest
