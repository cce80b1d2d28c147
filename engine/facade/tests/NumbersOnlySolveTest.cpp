// The numbers-only pass of the solver (what the numeric reactions of the mechanics layer use):
// it moves the figure's numbers as a full solve would and leaves the symbolic figure as the
// last full solve made it; a later change of the graph and a full solve give the right
// figure again. The figure: A held at (0, 0) and B at (8, 0) by their coordinates, P above AB
// at distance 5 from both, so at (4, 3), and the segments AB, AP and BP. The expected places
// come from the intersection of two circles worked here, not from the engine.

#include "engine/facade/Corvane.h"

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphObject.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace file_NumbersOnlySolveTest {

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

// The upper meeting point of the circles about (0, 0) of radius r and about (8, 0) of
// radius s.
XY UpperMeeting(double r, double s)
{
    const double x = (r * r - s * s + 64) / 16;
    return {x, std::sqrt(r * r - x * x)};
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

struct NumbersOnlySolveTest : ::testing::Test
{
    Corvane f;
    KRGObject a, b, p, ab, ap, bp, toA;

    NumbersOnlySolveTest()
    {
        a = f.AddPoint(SymScalar(0.0), SymScalar(0.0), true);
        b = f.AddPoint(SymScalar(8.0), SymScalar(0.0), true);
        p = f.AddPoint(SymScalar(4.2), SymScalar(2.6), true);
        EXPECT_TRUE(f.AddCoordinates(a, SymScalar(0), SymScalar(0)));
        EXPECT_TRUE(f.AddCoordinates(b, SymScalar(8), SymScalar(0)));
        toA = f.AddDistance(a, p, SymScalar(5));
        EXPECT_TRUE(f.AddDistance(b, p, SymScalar(5)));
        ab = f.AddSegment(a, b, true);
        ap = f.AddSegment(a, p, true);
        bp = f.AddSegment(b, p, true);
        EXPECT_EQ(f.ResolveConstraints(), 0);
    }

    // The node of the point's symbolic x: a full solve writes a new one.
    const void* SymbolicNode(const KRGObject& point)
    {
        return GetSymGeomObj(point.Get())->GetPoint().GetX().Node();
    }
    std::wstring SymbolicText(const KRGObject& point)
    {
        const SymPoint at = GetSymGeomObj(point.Get())->GetPoint();
        return algebra_building::Text(at.GetX()) + L"," + algebra_building::Text(at.GetY());
    }
    // The distance A-P set to the number alone, as the mechanics layer steps it, then a
    // numbers-only pass.
    void SolveNumbersWithDistance(double value)
    {
        dynamic_cast<QuantitativeSymEdge&>(*toA).SetNumericValue(KRReal(value));
        f.Solver().changed = true;
        EXPECT_EQ(f.Solver().solve_numeric(), 0);
    }
};

TEST_F(NumbersOnlySolveTest, MovesTheNumbersAndKeepsTheSymbolicFigure)
{
    ASSERT_TRUE(f.Solver().plan_->has_numeric_path());
    const std::wstring before = SymbolicText(p);
    const void* node = SymbolicNode(p);
    struct Case
    {
        const char* name;
        double distance;
    };
    // The last case puts the figure back where it was.
    const Case cases[] = {{"longer", 6.0}, {"shorter", 4.5}, {"back", 5.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SolveNumbersWithDistance(c.distance);
        const XY expected = UpperMeeting(c.distance, 5.0);
        EXPECT_NEAR(Where(p).x, expected.x, kTight);
        EXPECT_NEAR(Where(p).y, expected.y, kTight);
        // The segments' numeric lines followed their ends.
        EXPECT_LT(OffLine(ap, Where(p)), kTight);
        EXPECT_LT(OffLine(bp, Where(p)), kTight);
        EXPECT_LT(OffLine(ap, Where(a)), kTight);
        EXPECT_EQ(SymbolicText(p), before);
        EXPECT_EQ(SymbolicNode(p), node);
    }
    EXPECT_NEAR(Where(p).x, 4.0, kTight);
    EXPECT_NEAR(Where(p).y, 3.0, kTight);
}

TEST_F(NumbersOnlySolveTest, AChangeOfTheGraphAfterANumbersOnlyPassSolvesRight)
{
    SolveNumbersWithDistance(6.0);
    SolveNumbersWithDistance(5.0);
    // A new point Q below AB at distance 5 from A and 3 from P, and a segment PQ: a change of
    // the graph, and a full solve.
    const KRGObject q = f.AddPoint(SymScalar(0.5), SymScalar(-4.8), true);
    ASSERT_TRUE(f.AddDistance(a, q, SymScalar(5)));
    ASSERT_TRUE(f.AddDistance(b, q, SymScalar(5)));
    const KRGObject pq = f.AddSegment(p, q, true);
    const void* node = SymbolicNode(p);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NE(SymbolicNode(p), node);
    // Q is the lower meeting point of the same circles: (4, -3).
    EXPECT_NEAR(Where(q).x, 4.0, kTight);
    EXPECT_NEAR(Where(q).y, -3.0, kTight);
    EXPECT_NEAR(Where(p).x, 4.0, kTight);
    EXPECT_NEAR(Where(p).y, 3.0, kTight);
    EXPECT_LT(OffLine(pq, Where(q)), kTight);
    // The symbolic figure is the new one: its values are the figure's, and PQ measures 6.
    const SymPoint symbolicQ = GetSymGeomObj(q.Get())->GetPoint();
    EXPECT_NEAR(ValueOf(symbolicQ.GetX()), 4.0, kTight);
    EXPECT_NEAR(ValueOf(symbolicQ.GetY()), -3.0, kTight);
    EXPECT_NEAR(ValueOf(f.MeasureDistance(p, q)), 6.0, kTight);
    EXPECT_NEAR(ValueOf(f.MeasureDistance(a, p)), 5.0, kTight);
}

TEST_F(NumbersOnlySolveTest, AStepWithoutANumbersOnlyPathMakesItAFullSolve)
{
    // A circle about P whose radius a constraint fixes: its step writes the circle's number
    // from the constraint's symbolic value, so the plan has no numbers-only path.
    const KRGObject rim = f.AddPoint(SymScalar(5.0), SymScalar(3.0), true);
    const KRGObject circle = f.AddCircle(p, rim, false);
    ASSERT_TRUE(f.AddRadius(circle, SymScalar(2)));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    ASSERT_FALSE(f.Solver().plan_->has_numeric_path());
    const void* node = SymbolicNode(p);
    SolveNumbersWithDistance(6.0);
    EXPECT_NE(SymbolicNode(p), node);
    const XY expected = UpperMeeting(6.0, 5.0);
    EXPECT_NEAR(Where(p).x, expected.x, kTight);
    EXPECT_NEAR(Where(p).y, expected.y, kTight);
    const s_circle drawn = circle->circle();
    EXPECT_NEAR(drawn.center.x.value, expected.x, kTight);
    EXPECT_NEAR(drawn.center.y.value, expected.y, kTight);
    EXPECT_NEAR(drawn.radius.value, 2.0, kTight);
}

} // namespace file_NumbersOnlySolveTest
