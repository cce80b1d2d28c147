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

struct ResolveTest : ::testing::Test
{
    Corvane f;

    KRGObject Point(double x, double y) { return f.AddPoint(SymScalar(x), SymScalar(y), true); }
    KRGObject Segment(const KRGObject& a, const KRGObject& b) { return f.AddSegment(a, b, true); }
};

} // namespace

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

} // namespace file_CorvaneResolveTest
