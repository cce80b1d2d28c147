// Figures resolved through the facade as a user builds them: points where they were drawn,
// segments, circles and constraints, then a resolve and measurements. The checks are plain
// geometry on the resolved coordinates, computed here and not by the engine's measures.

#include "engine/facade/Corvane.h"

#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/solver/GraphObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace file_CorvaneResolveTest {

namespace
{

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

double Distance(XY a, XY b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The angle at the vertex o from the ray towards a to the ray towards b, in [0, pi].
double AngleAt(XY o, XY a, XY b)
{
    const double ux = a.x - o.x, uy = a.y - o.y, vx = b.x - o.x, vy = b.y - o.y;
    return std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy);
}

// The distance of a point from the engine's own line of an object.
double OffLine(const KRGObject& line, XY p)
{
    s_line l = line->line();
    l.normalize();
    return std::fabs(l.normal.x.value * p.x + l.normal.y.value * p.y + l.c.value);
}

double ValueOf(SymScalar s)
{
    s.ReevaluateReals();
    return s.CachedValue().value;
}

bool IsPlainVariable(const SymScalar& s)
{
    return s.Node() && RVVariable::From(s.Node()) != nullptr;
}

constexpr double kTight = 1e-9;

} // namespace

// The fixture sits in the file's own namespace: the tests derived from it are not in an
// anonymous one, and the combined test build warns when they derive from a type that is.
struct ResolveTest : ::testing::Test
{
    Corvane f;

    KRGObject Point(double x, double y) { return f.AddPoint(SymScalar(x), SymScalar(y), true); }
    KRGObject Segment(const KRGObject& a, const KRGObject& b) { return f.AddSegment(a, b, true); }
};

// ---------------------------------------------------------------------------------------
// Radius

TEST_F(ResolveTest, ARadiusSetsTheDistanceFromTheCentreToTheRimPoint)
{
    struct Case
    {
        const char* name;
        SymScalar radius;
    };
    const Case cases[] = {
        {"an integer", SymScalar(2)},
        {"a real", SymScalar(2.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Corvane g;
        const KRGObject o = g.AddPoint(SymScalar(0.0473), SymScalar(-0.0245), true);
        const KRGObject r = g.AddPoint(SymScalar(1.2303), SymScalar(-1.5461), true);
        const KRGObject circle = g.AddCircle(o, r, false);
        ASSERT_TRUE(g.AddRadius(circle, c.radius));
        for (int pass = 1; pass <= 2; ++pass)
        {
            SCOPED_TRACE(pass);
            ASSERT_EQ(g.ResolveConstraints(), 0);
            EXPECT_NEAR(Distance(Where(o), Where(r)), 2.0, kTight);
            EXPECT_NEAR(g.MeasureRadiusReal(circle).value, 2.0, kTight);
            EXPECT_NEAR(ValueOf(g.MeasureRadius(circle)), 2.0, kTight);
            const s_circle drawn = circle->circle();
            EXPECT_NEAR(Distance(Where(o), {drawn.center.x.value, drawn.center.y.value}), 0.0, kTight);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Points held by more constraints than a point has freedoms
//
// A point is a circle whose radius stays 0: three distance-like constraints over-determine
// it, and no step may widen it into a circle to meet all three.

TEST_F(ResolveTest, SegmentLinesKeepTheirEndPointsAfterADistanceAndAnAngle)
{
    const KRGObject a = Point(-0.0467, 0.0380), b = Point(5.9276, 0.0408), c = Point(3.9399, 5.0630);
    const KRGObject ab = Segment(a, b), bc = Segment(b, c), ca = Segment(c, a);
    ASSERT_TRUE(f.AddDistance(a, b, SymScalar(6)));
    ASSERT_TRUE(f.AddAngle(ab, ca, SymScalar(0.9), 1, 1, false));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(Distance(Where(a), Where(b)), 6.0, kTight);
    EXPECT_NEAR(AngleAt(Where(a), Where(b), Where(c)), 0.9, kTight);
    const std::pair<KRGObject, KRGObject> ends[] = {{ab, a}, {ab, b}, {bc, b}, {bc, c}, {ca, c}, {ca, a}};
    for (const auto& [line, end] : ends)
        EXPECT_LT(OffLine(line, Where(end)), kTight);
    EXPECT_NEAR(f.MeasureAngleReal(ab, ca, 1, 1).value, AngleAt(Where(a), Where(b), Where(c)), kTight);
}

TEST_F(ResolveTest, ACircleThroughPointsPlacedByDistancesKeepsItsIncidences)
{
    const KRGObject a = Point(0, 0), b = Point(7, 0), c = Point(4.2, 4.1), o = Point(3.4, 0.7);
    ASSERT_TRUE(f.AddCoordinates(a, SymScalar(0), SymScalar(0)));
    ASSERT_TRUE(f.AddCoordinates(b, SymScalar(7), SymScalar(0)));
    ASSERT_TRUE(f.AddDistance(b, c, SymScalar(5)));
    ASSERT_TRUE(f.AddDistance(c, a, SymScalar(6)));
    const KRGObject circle = f.AddCircle(o, a, false);
    ASSERT_TRUE(f.AddIncidence(b, circle));
    ASSERT_TRUE(f.AddIncidence(c, circle));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // C above AB where |AC| = 6 and |BC| = 5 meet; the centre on x = 3.5, as far from C as from A.
    const XY cc{30.0 / 7.0, std::sqrt(36.0 - 900.0 / 49.0)};
    const double oy = (cc.x * cc.x + cc.y * cc.y - 7.0 * cc.x) / (2.0 * cc.y);
    const double radius = std::hypot(3.5, oy);
    EXPECT_NEAR(Where(c).x, cc.x, kTight);
    EXPECT_NEAR(Where(c).y, cc.y, kTight);
    EXPECT_NEAR(Where(o).x, 3.5, kTight);
    EXPECT_NEAR(Where(o).y, oy, kTight);
    for (const KRGObject& p : {a, b, c})
        EXPECT_NEAR(Distance(Where(o), Where(p)), radius, kTight);
    EXPECT_NEAR(f.MeasureRadiusReal(circle).value, radius, kTight);
    const SymScalar measured = f.MeasureRadius(circle);
    EXPECT_FALSE(IsPlainVariable(measured));
    EXPECT_NEAR(ValueOf(measured), radius, kTight);
}

TEST_F(ResolveTest, ResolvingAgainKeepsTheFootOfAnAltitudeDetermined)
{
    // Sides 7, 5, 4: the height on the side of 7 is 2 area / 7 by Heron's formula.
    const double height = 2.0 * std::sqrt(8.0 * 1.0 * 3.0 * 4.0) / 7.0;
    struct Case
    {
        const char* name;
        bool resolveBeforeTheFoot;
    };
    for (const Case& c : {Case{"foot added with the triangle", false}, Case{"foot added to a solved triangle", true}})
    {
        SCOPED_TRACE(c.name);
        Corvane g;
        auto point = [&](double x, double y) { return g.AddPoint(SymScalar(x), SymScalar(y), true); };
        const KRGObject a = point(0.1, -0.2), b = point(6.8, 0.3), p = point(2.1, 3.6), h = point(2.0, 0.1);
        const KRGObject ab = g.AddSegment(a, b, true);
        g.AddSegment(b, p, true);
        g.AddSegment(p, a, true);
        ASSERT_TRUE(g.AddDistance(a, b, SymScalar(7)));
        ASSERT_TRUE(g.AddDistance(b, p, SymScalar(5)));
        ASSERT_TRUE(g.AddDistance(p, a, SymScalar(4)));
        if (c.resolveBeforeTheFoot)
        {
            ASSERT_EQ(g.ResolveConstraints(), 0);
        }
        const KRGObject ph = g.AddSegment(p, h, true);
        ASSERT_TRUE(g.AddIncidence(h, ab));
        ASSERT_TRUE(g.AddPerpendicularConstraint(ph, ab));
        for (int pass = 1; pass <= 3; ++pass)
        {
            SCOPED_TRACE(pass);
            ASSERT_EQ(g.ResolveConstraints(), 0);
            const SymScalar measured = g.MeasureDistance(p, h);
            EXPECT_FALSE(IsPlainVariable(measured));
            EXPECT_NEAR(ValueOf(measured), height, kTight);
            EXPECT_NEAR(Distance(Where(p), Where(h)), height, kTight);
            EXPECT_LT(OffLine(ab, Where(h)), kTight);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Conflicts

// Figures whose plan runs but cannot meet every constraint: the resolve reports the conflict
// and the figure stays as it was drawn.
TEST_F(ResolveTest, AResolveThatCannotMeetAConstraintReportsItAndMovesNothing)
{
    struct Case
    {
        const char* name;
        void (*build)(Corvane& g, std::vector<KRGObject>& points);
    };
    const Case cases[] = {
        {"a point at distances whose circles do not meet",
         [](Corvane& g, std::vector<KRGObject>& points) {
             const KRGObject a = g.AddPoint(SymScalar(0.2), SymScalar(0.1), true);
             const KRGObject b = g.AddPoint(SymScalar(9.1), SymScalar(0.4), true);
             const KRGObject p = g.AddPoint(SymScalar(3.0), SymScalar(2.0), true);
             g.AddDistance(a, b, SymScalar(10));
             g.AddDistance(p, a, SymScalar(2));
             g.AddDistance(p, b, SymScalar(3));
             points = {a, b, p};
         }},
        {"a circle of radius 1 through points 4 apart",
         [](Corvane& g, std::vector<KRGObject>& points) {
             const KRGObject a = g.AddPoint(SymScalar(0.0), SymScalar(0.0), true);
             const KRGObject b = g.AddPoint(SymScalar(4.0), SymScalar(0.0), true);
             const KRGObject o = g.AddPoint(SymScalar(2.0), SymScalar(1.5), true);
             g.AddCoordinates(a, SymScalar(0), SymScalar(0));
             g.AddCoordinates(b, SymScalar(4), SymScalar(0));
             const KRGObject circle = g.AddCircle(o, a, false);
             g.AddIncidence(b, circle);
             g.AddRadius(circle, SymScalar(1));
             points = {a, b, o};
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Corvane g;
        std::vector<KRGObject> points;
        c.build(g, points);
        std::vector<XY> drawn;
        for (const KRGObject& p : points)
            drawn.push_back(Where(p));
        for (int pass = 1; pass <= 2; ++pass)
        {
            SCOPED_TRACE(pass);
            EXPECT_EQ(g.ResolveConstraints(), 1);
            for (std::size_t k = 0; k < points.size(); ++k)
            {
                EXPECT_EQ(Where(points[k]).x, drawn[k].x) << k;
                EXPECT_EQ(Where(points[k]).y, drawn[k].y) << k;
            }
        }
    }
}

TEST_F(ResolveTest, AFigureMadeSolvableAgainResolves)
{
    const KRGObject a = Point(0.2, 0.1), b = Point(9.1, 0.4), p = Point(3.0, 2.0);
    ASSERT_TRUE(f.AddDistance(a, b, SymScalar(10)));
    const KRGObject pa = f.AddDistance(p, a, SymScalar(2));
    ASSERT_TRUE(f.AddDistance(p, b, SymScalar(3)));
    ASSERT_EQ(f.ResolveConstraints(), 1);
    f.RemoveObject(pa, nullptr, false);
    ASSERT_TRUE(f.AddDistance(p, a, SymScalar(8)));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(Distance(Where(a), Where(b)), 10.0, kTight);
    EXPECT_NEAR(Distance(Where(p), Where(a)), 8.0, kTight);
    EXPECT_NEAR(Distance(Where(p), Where(b)), 3.0, kTight);
}

// ---------------------------------------------------------------------------------------
// Points placed freely

// The points the user placed freely stay where they were drawn; the point constrained onto
// something moves there.
TEST_F(ResolveTest, FreelyPlacedPointsStayAndTheConstrainedPointMoves)
{
    struct Case
    {
        const char* name;
        bool perpendicular;
    };
    for (const Case& c : {Case{"a point put on a segment", false}, Case{"the foot of a perpendicular", true}})
    {
        SCOPED_TRACE(c.name);
        Corvane g;
        auto point = [&](double x, double y) { return g.AddPoint(SymScalar(x), SymScalar(y), true); };
        const KRGObject a = point(0.3, 0.2), b = point(7.1, 0.5), p = point(2.2, 3.9), h = point(3.0, 1.1);
        const KRGObject ab = g.AddSegment(a, b, true);
        const KRGObject ph = g.AddSegment(p, h, true);
        ASSERT_TRUE(g.AddIncidence(h, ab));
        if (c.perpendicular)
        {
            ASSERT_TRUE(g.AddPerpendicularConstraint(ph, ab));
        }
        const KRGObject kept[] = {a, b, p};
        const XY drawn[] = {Where(a), Where(b), Where(p)};
        ASSERT_EQ(g.ResolveConstraints(), 0);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_NEAR(Where(kept[k]).x, drawn[k].x, kTight) << k;
            EXPECT_NEAR(Where(kept[k]).y, drawn[k].y, kTight) << k;
        }
        // On AB: the foot of P, or of the drawn H when nothing asks for a perpendicular.
        const XY from = c.perpendicular ? drawn[2] : XY{3.0, 1.1};
        const double ux = 6.8, uy = 0.3, t = ((from.x - 0.3) * ux + (from.y - 0.2) * uy) / (ux * ux + uy * uy);
        EXPECT_NEAR(Where(h).x, 0.3 + t * ux, kTight);
        EXPECT_NEAR(Where(h).y, 0.2 + t * uy, kTight);
    }
}

} // namespace file_CorvaneResolveTest
