// The circ at distances from two circs and a line: the candidate the branch and the radii
// choose, each touching the givens at the numbers; failure leaves the unit circle at the
// origin and sets the flag.

#include "SymStepDoubles.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymCircle.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace file_SymCircTwoCircsAndLineTest {

using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

SymPoint PointOf(const std::wstring& name, double x, double y)
{
    return SymPoint(Variable(name + L"x", x), Variable(name + L"y", y));
}

void ExpectCircle(const SymCircle& C, double x, double y, double r, double tolerance = 1e-9)
{
    EXPECT_NEAR(C.center.GetX().CachedValue().value, x, tolerance);
    EXPECT_NEAR(C.center.GetY().CachedValue().value, y, tolerance);
    EXPECT_NEAR(C.radius.CachedValue().value, r, tolerance);
}

void ExpectUnitCircleAtOrigin(const SymCircle& C)
{
    EXPECT_EQ(Text(C.center.GetX()), L"0");
    EXPECT_EQ(Text(C.center.GetY()), L"0");
    EXPECT_EQ(Text(C.radius), L"1");
}

// Two circs (centre, distance, contact sign) and the line y = 0 scaled by `b`, with the
// line's distance, radius flag and side.
struct Givens
{
    double x1, y1, rho1;
    int s1;
    double x2, y2, rho2;
    int s2;
    double d;
    int flag, side;
    double b = 1;
};

SymCircle Solve(SymFigure& figure, const Givens& g, int w, int* fail, int strict = 0)
{
    return figure.algorithms.CircAtDistancesFromTwoCircsAndLine(
        PointOf(L"p", g.x1, g.y1), Variable(L"r", g.rho1), g.s1, PointOf(L"q", g.x2, g.y2), Variable(L"s", g.rho2),
        g.s2, SymLine(SymScalar(0), Variable(L"b", g.b), SymScalar(0)), Variable(L"d", g.d), g.flag, g.side, w, fail,
        strict);
}

} // namespace

TEST(CircAtDistancesFromTwoCircsAndLine, TouchesTwoEqualCirclesAndALineFromOutside)
{
    // Unit circles at (+-3, 0) give (0, 4) with R = 4; radius 2 at (+-4, 0) gives (0, 3) with
    // R = 3; a normal of length 2 changes nothing.
    struct Case
    {
        const char* name;
        Givens g;
        double y, r;
    } cases[] = {
        {"unit circles at +-3", {-3, 0, 1, 1, 3, 0, 1, 1, 0, 1, 1}, 4, 4},
        {"radius 2 at +-4", {-4, 0, 2, 1, 4, 0, 2, 1, 0, 1, 1}, 3, 3},
        {"normal of length 2", {-4, 0, 2, 1, 4, 0, 2, 1, 0, 1, 1, 2}, 3, 3},
    };
    for (const Case& c : cases)
        for (int w : {1, -1, 0})
        {
            SCOPED_TRACE(testing::Message() << c.name << ", w " << w);
            SymFigure figure;
            int fail = 0;
            const SymCircle T = Solve(figure, c.g, w, &fail);
            EXPECT_EQ(fail, 0);
            ExpectCircle(T, 0, c.y, c.r);
        }
}

TEST(CircAtDistancesFromTwoCircsAndLine, TwoPositiveCandidatesAreChosenBySideOfTheLineFromP1ToP2)
{
    // Through (0, 1) and (1, 2), touching y = 0 from above: (1, 1) with R = 1 right of the
    // direction from P1 to P2, (-3, 5) with R = 5 left of it.
    const Givens g{0, 1, 0, 1, 1, 2, 0, 1, 0, 1, 1};
    struct Case
    {
        int w;
        double x, y, r;
    } cases[] = {{1, -3, 5, 5}, {-1, 1, 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.w);
        SymFigure figure;
        int fail = 0;
        ExpectCircle(Solve(figure, g, c.w, &fail), c.x, c.y, c.r);
        EXPECT_EQ(fail, 0);
    }
    // Without a preference the first candidate (from +sqrt) is taken, whichever side it is on.
    SymFigure figure;
    int fail = 0;
    const SymCircle first = Solve(figure, g, 0, &fail);
    EXPECT_EQ(fail, 0);
    const double r = first.radius.CachedValue().value;
    EXPECT_TRUE(std::fabs(r - 1) < 1e-9 || std::fabs(r - 5) < 1e-9) << r;
}

TEST(CircAtDistancesFromTwoCircsAndLine, TheChosenCandidateHoldsWhereverTheGivensMove)
{
    // A context that names nothing leaves the circle as expressions of the givens' variables:
    // moved a little, the points (0, 1) and (1, 2) stay on it and it keeps touching y = 0.
    struct UnnamingContext : StepContextDouble
    {
        SymScalar IntroduceAngleVariable(const SymScalar& value, int) override { return value; }
    };
    for (int w : {1, -1})
    {
        SCOPED_TRACE(w);
        UnnamingContext context;
        SymGeometryAlgorithms algorithms(&context);
        std::vector<SymScalar> v = {Variable(L"px", 0), Variable(L"py", 1), Variable(L"qx", 1), Variable(L"qy", 2)};
        int fail = 0;
        SymCircle T = algorithms.CircAtDistancesFromTwoCircsAndLine(
            SymPoint(v[0], v[1]), SymScalar(0), 1, SymPoint(v[2], v[3]), SymScalar(0), 1,
            SymLine(SymScalar(0), SymScalar(1), SymScalar(0)), SymScalar(0), 1, 1, w, &fail, 0);
        ASSERT_EQ(fail, 0);
        const double moves[3][4] = {{0, 1, 1, 2}, {0.2, 1.1, 1.3, 2.2}, {-0.5, 0.8, 0.7, 2.5}};
        for (const auto& m : moves)
        {
            KRReal values[4] = {KRReal(m[0]), KRReal(m[1]), KRReal(m[2]), KRReal(m[3])};
            const double x = T.center.GetX().ValueAtMany(v.data(), values, 4).value;
            const double y = T.center.GetY().ValueAtMany(v.data(), values, 4).value;
            const double r = T.radius.ValueAtMany(v.data(), values, 4).value;
            EXPECT_NEAR(y, r, 1e-9);
            EXPECT_NEAR(std::hypot(x - m[0], y - m[1]), r, 1e-9);
            EXPECT_NEAR(std::hypot(x - m[2], y - m[3]), r, 1e-9);
            // Still on the side w of the line from the first point to the second.
            EXPECT_GT(w * ((m[2] - m[0]) * (y - m[1]) - (m[3] - m[1]) * (x - m[0])), 0);
        }
    }
}

TEST(CircAtDistancesFromTwoCircsAndLine, OfAPositiveAndANegativeCandidateThePositiveOneIsTaken)
{
    // Radius 2 at (1, 0) touched from outside, radius 3 at (-1, 1) from inside, y = 0 at
    // distance 1 below: the candidates are (7/3, -7/18) with R = -11/18 and (-1, -3/2) with
    // R = 1/2.
    const Givens g{1, 0, 2, 1, -1, 1, 3, -1, 1, 1, -1};
    for (int w : {1, -1, 0})
    {
        SCOPED_TRACE(w);
        SymFigure figure;
        int fail = 0;
        ExpectCircle(Solve(figure, g, w, &fail), -1, -1.5, 0.5);
        EXPECT_EQ(fail, 0);
    }
}

TEST(CircAtDistancesFromTwoCircsAndLine, AZeroRadiusIsAcceptedAloneAndRejectedBesideAnother)
{
    // Distances from the centres only (no contact signs, no radius flag): one candidate, the
    // point (0, 4) at distance 5 from (+-3, 0) and 4 from y = 0, of radius exactly 0.
    {
        SymFigure figure;
        int fail = 0;
        const SymCircle T = Solve(figure, {-3, 0, 5, 0, 3, 0, 5, 0, 4, 0, 1}, 1, &fail);
        EXPECT_EQ(fail, 0);
        ExpectCircle(T, 0, 4, 0, 1e-12);
        EXPECT_EQ(T.radius.CachedValue().value, 0);
    }
    // Through the origin, touching the radius-4 circle at (4, 0) and y = 0: a double root at
    // R = 0. Two equal candidates of radius 0 are rejected; strict solving leaves one, which
    // is accepted.
    const Givens tangent{0, 0, 0, 1, 4, 0, 4, 1, 0, 1, 1};
    {
        SymFigure figure;
        int fail = 0;
        ExpectUnitCircleAtOrigin(Solve(figure, tangent, 1, &fail, 0));
        EXPECT_EQ(fail, 1);
    }
    {
        SymFigure figure;
        int fail = 0;
        const SymCircle T = Solve(figure, tangent, 1, &fail, 1);
        EXPECT_EQ(fail, 0);
        ExpectCircle(T, 0, 0, 0, 1e-9);
    }
}

TEST(CircAtDistancesFromTwoCircsAndLine, FailsWithoutACandidateOfUsableRadius)
{
    struct Case
    {
        const char* name;
        Givens g;
        int strict;
        int failBefore;
    } cases[] = {
        // A double root at R = -1 (the line moved to distance 1): one negative candidate, or two.
        {"one negative", {0, 0, 0, 1, 4, 0, 4, 1, 1, 1, 1}, 1, 0},
        {"two negative", {0, 1, 0, 1, 1, 2, 0, 1, 0, 1, -1}, 0, 0},
        // The solver gives nothing when the flag is already set.
        {"no candidate", {-3, 0, 1, 1, 3, 0, 1, 1, 0, 1, 1}, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        int fail = c.failBefore;
        ExpectUnitCircleAtOrigin(Solve(figure, c.g, 1, &fail, c.strict));
        EXPECT_EQ(fail, 1);
    }
}

TEST(CircAtDistancesFromTwoCircsAndLine, ZeroOrNonFiniteInputGivesValuesNotErrors)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double bad : {0.0, inf, nan})
    {
        SCOPED_TRACE(bad);
        SymFigure figure;
        int fail = 0;
        EXPECT_NO_THROW(Solve(figure, {-3, 0, bad, 1, 3, 0, 1, 1, 0, 1, 1}, 1, &fail));
        EXPECT_NO_THROW(Solve(figure, {0, 0, 1, 1, 0, 0, 1, 1, bad, 1, 1}, 1, &fail));
        EXPECT_NO_THROW(Solve(figure, {bad, 0, 1, 1, 3, 0, 1, 1, 0, 1, 1, bad}, 1, &fail));
    }
}

}  // namespace file_SymCircTwoCircsAndLineTest
