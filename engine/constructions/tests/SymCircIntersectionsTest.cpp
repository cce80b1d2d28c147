// The closed-form points at two distances: each evaluates to the meeting point the numbers
// give on the chosen branch, names its square roots through the context (the doubles call
// them h0, h1, ...), and leaves the failure flag at 0.

#include "SymStepDoubles.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymCircle.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace file_SymCircIntersectionsTest {

using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

void ExpectAt(const SymVector& p, double x, double y, double tolerance = 1e-12)
{
    EXPECT_NEAR(p.GetX().CachedValue().value, x, tolerance);
    EXPECT_NEAR(p.GetY().CachedValue().value, y, tolerance);
}

SymPoint PointOf(const std::wstring& name, double x, double y)
{
    return SymPoint(Variable(name + L"x", x), Variable(name + L"y", y));
}

SymScalar Square(const SymScalar& x)
{
    return pow(x, SymScalar(2));
}

} // namespace

TEST(IntersectCircles, DifferentRadiiMeetWhereTheNumbersDoOnEitherBranch)
{
    // Circles about (1, 2) with radius 5 and about (7, 2) with radius 5.5 (apart 6), and about
    // (0, 0) radius 2 and (1, 1) radius 1.5: positive signs take the left of P1 -> P2.
    struct Case
    {
        const char* name;
        double x1, y1, r1, x2, y2, r2;
    } cases[] = {{"horizontal", 1, 2, 5, 7, 2, 5.5}, {"slanted", 0, 0, 2, 1, 1, 1.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int sign : {1, -1})
        {
            SymFigure figure;
            const double dx = c.x2 - c.x1, dy = c.y2 - c.y1, d = std::hypot(dx, dy);
            const double a = (d * d + c.r1 * c.r1 - c.r2 * c.r2) / (2 * d);
            const double h = std::sqrt(c.r1 * c.r1 - a * a);
            const double x = c.x1 + a * dx / d - sign * h * dy / d;
            const double y = c.y1 + a * dy / d + sign * h * dx / d;
            int fail = 7;
            const SymPoint P = figure.algorithms.IntersectCircles(
                PointOf(L"p", c.x1, c.y1), Variable(L"r", c.r1), PointOf(L"q", c.x2, c.y2), Variable(L"s", c.r2),
                Variable(L"d", d), sign, &fail, s_point(0, 0));
            ExpectAt(P, x, y);
            EXPECT_EQ(fail, 0);
            // The chord term and the root, each named once.
            ASSERT_EQ(figure.context.named_distances.size(), 2u);
            EXPECT_EQ(Text(figure.context.named_distances[0]),
                      Text(Square(Variable(L"d", d)) + Square(Variable(L"r", c.r1)) - Square(Variable(L"s", c.r2))));
        }
    }
}

TEST(IntersectCircles, TheSignFlipsOnlyThePerpendicularPart)
{
    SymFigure plus, minus;
    const SymPoint P1 = PointOf(L"p", 0, 0), P2 = PointOf(L"q", 4, 0);
    const SymPoint A = plus.algorithms.IntersectCircles(P1, Variable(L"r", 3), P2, Variable(L"s", 2),
                                                        Variable(L"d", 4), 1, nullptr, s_point(0, 0));
    const SymPoint B = minus.algorithms.IntersectCircles(P1, Variable(L"r", 3), P2, Variable(L"s", 2),
                                                         Variable(L"d", 4), -1, nullptr, s_point(0, 0));
    // v = (4, 0): the perpendicular part has no x component, the foot is the same.
    EXPECT_NEAR(A.GetX().CachedValue().value, B.GetX().CachedValue().value, 1e-12);
    EXPECT_NEAR(A.GetY().CachedValue().value, -B.GetY().CachedValue().value, 1e-12);
    EXPECT_GT(A.GetY().CachedValue().value, 0.0);
    ASSERT_EQ(plus.context.named_distances.size(), minus.context.named_distances.size());
    for (std::size_t i = 0; i < plus.context.named_distances.size(); ++i)
        EXPECT_EQ(Text(plus.context.named_distances[i]), Text(minus.context.named_distances[i]));
}

TEST(IntersectCircles, EqualRadiiChooseTheirRootForm)
{
    // The same radius expression twice: a root squares to its radicand, a plain variable keeps
    // its radicands linear.
    const SymScalar d = Variable(L"d", 2);
    const SymScalar root = sqrt(SymScalar(2));
    const SymScalar r = Variable(L"r", std::sqrt(2.0));
    const SymScalar two(2);
    struct Case
    {
        const char* name;
        SymScalar radius;
        SymScalar expected;
    } cases[] = {{"root", root, sqrt(SymScalar(4) * Square(root) - Square(d))},
                 {"variable", r, sqrt(two * r + d) * sqrt(two * r - d)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        int fail = 3;
        const SymPoint P = figure.algorithms.IntersectCircles(PointOf(L"p", 0, 0), c.radius, PointOf(L"q", 2, 0),
                                                              c.radius, d, 1, &fail, s_point(0, 0));
        ASSERT_EQ(figure.context.named_distances.size(), 1u);
        EXPECT_EQ(Text(figure.context.named_distances[0]), Text(c.expected));
        ExpectAt(P, 1, 1);
        EXPECT_EQ(fail, 0);
    }
}

TEST(IntersectCircles, CoincidentCirclesGetAFreeAngleTowardsTheTarget)
{
    struct Case
    {
        const char* name;
        double d;
        double r2;
        bool free;
    } cases[] = {{"coincident", 1e-9, 2 + 1e-9, true},
                 {"centres exactly 1e-8 apart", 1e-8, 2, false},
                 {"concentric, radii apart", 0, 3, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        int fail = 1;
        const SymPoint P = figure.algorithms.IntersectCircles(PointOf(L"p", 1, 1), Variable(L"r", 2),
                                                              PointOf(L"q", 1 + c.d, 1), Variable(L"s", c.r2),
                                                              Variable(L"d", c.d), 1, &fail, s_point(1, 5));
        EXPECT_EQ(fail, 0);
        EXPECT_EQ(figure.context.thetas, c.free ? 1 : 0);
        if (c.free)
        {
            ExpectAt(P, 1, 3);
            EXPECT_TRUE(figure.context.named_distances.empty());
        }
    }
}

TEST(IntersectCircleLine, ACentreOnTheLineNamesNothing)
{
    SymFigure figure;
    // The line 2y = 0 through the centre (3, 0); the radius 4 along perp(n) = (-2, 0)/2.
    const SymLine L(SymScalar(0), SymScalar(2), SymScalar(0));
    int fail = 5;
    const SymPoint P = figure.algorithms.IntersectCircleLine(PointOf(L"p", 3, 0), Variable(L"r", 4), L,
                                                             SymScalar(0), 1, &fail);
    ExpectAt(P, -1, 0);
    EXPECT_EQ(fail, 0);
    EXPECT_TRUE(figure.context.named_distances.empty());
    const SymPoint Q = figure.algorithms.IntersectCircleLine(PointOf(L"p", 3, 0), Variable(L"r", 4), L,
                                                             SymScalar(0), -1, &fail);
    ExpectAt(Q, 7, 0);
}

TEST(IntersectCircleLine, AnOffCentreMeetsAtTheFootPlusTheNamedHalfChord)
{
    SymFigure figure;
    // x/2 + ... : the line 3x + 4y - 10 = 0 (|n| = 5), centre (5, 5) at signed distance 5,
    // radius 13: the half chord 12 along perp(n) = (-4, 3)/5 from the foot (2, 1).
    const SymLine L(SymScalar(3), SymScalar(4), Variable(L"c", -10));
    int fail = 2;
    const SymPoint P = figure.algorithms.IntersectCircleLine(PointOf(L"p", 5, 5), Variable(L"r", 13), L,
                                                             Variable(L"g", 5), 1, &fail);
    ExpectAt(P, 2 - 12 * 0.8, 1 + 12 * 0.6);
    EXPECT_EQ(fail, 0);
    EXPECT_EQ(figure.context.named_distances.size(), 1u);
}

TEST(PointAtDistancesFromPointAndLine, MeetsTheParallelAtTheDistance)
{
    SymFigure figure;
    // Distance 5 from (0, 0) and signed distance 3 from y = 0 (normal (0, 1)): (-4, 3) or (4, 3).
    const SymLine L(SymScalar(0), SymScalar(1), SymScalar(0));
    int fail = 9;
    const SymPoint P = figure.algorithms.PointAtDistancesFromPointAndLine(
        PointOf(L"p", 0, 0), Variable(L"r", 5), L, Variable(L"d", 3), Variable(L"g", 0), 1, &fail);
    ExpectAt(P, -4, 3);
    EXPECT_EQ(fail, 0);
}

TEST(PointAtDistancesFromLines, MeetsBothParallels)
{
    SymFigure figure;
    // Signed distance 2 from y = 0 and -1 from x - 3 = 0 written as 2x - 6 = 0.
    const SymPoint P = figure.algorithms.PointAtDistancesFromLines(
        SymLine(SymScalar(0), SymScalar(1), SymScalar(0)), Variable(L"d", 2),
        SymLine(SymScalar(2), SymScalar(0), Variable(L"c", -6)), Variable(L"e", -1));
    ExpectAt(P, 2, 2);
}

TEST(TouchPointOfCircles, LiesOnTheLargerCircleAndKeepsTheOrderOnATie)
{
    const SymScalar a = Variable(L"a", 1), b = Variable(L"b", 1), c = Variable(L"c", 3);
    struct Case
    {
        const char* name;
        SymCircle first, second;
        const wchar_t* radiusUsed;
        double x;
    } cases[] = {
        {"tie keeps the first", SymCircle(PointOf(L"p", 0, 0), a), SymCircle(PointOf(L"q", 2, 0), b), L"a", 1},
        {"second larger", SymCircle(PointOf(L"p", 4, 0), a), SymCircle(PointOf(L"q", 0, 0), c), L"c", 3},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        const SymPoint P = SymGeometryAlgorithms::TouchPointOfCircles(k.first, k.second);
        ExpectAt(P, k.x, 0);
        EXPECT_NE(Text(P.GetX()).find(k.radiusUsed), std::wstring::npos) << Text(P.GetX());
    }
}

}  // namespace file_SymCircIntersectionsTest
