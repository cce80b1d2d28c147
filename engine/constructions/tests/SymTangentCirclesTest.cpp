// The circles touching chains of touching objects: each result touches its givens at the
// numbers, on the branch the signs and the figure choose; failures leave the default circle
// and set the flag; unusable radii give values, never errors.

#include "SymStepDoubles.h"

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/geometry/SymCircle.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace file_SymTangentCirclesTest {

using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

SymCircle CircleOf(const std::wstring& name, double x, double y, double r)
{
    return SymCircle(Variable(name + L"x", x), Variable(name + L"y", y), Variable(name + L"r", r));
}

void ExpectCircle(const SymCircle& C, double x, double y, double r, double tolerance = 1e-12)
{
    EXPECT_NEAR(C.center.GetX().CachedValue().value, x, tolerance);
    EXPECT_NEAR(C.center.GetY().CachedValue().value, y, tolerance);
    EXPECT_NEAR(C.radius.CachedValue().value, r, tolerance);
}

void ExpectDefaultCircle(const SymCircle& C)
{
    const SymCircle fallback;
    EXPECT_EQ(Text(C.center.GetX()), Text(fallback.center.GetX()));
    EXPECT_EQ(Text(C.center.GetY()), Text(fallback.center.GetY()));
    EXPECT_EQ(Text(C.radius), Text(fallback.radius));
}

// A circle on the line y = 0: its centre's x and radius, and the radius of the next one.
struct XYR
{
    double x, ra, rb;
};

double Distance(const SymCircle& A, const SymCircle& B)
{
    const s_circle a = A.GetNumeric(), b = B.GetNumeric();
    return std::hypot((a.center.x - b.center.x).value, (a.center.y - b.center.y).value);
}

} // namespace

TEST(CircleTangentToTwoLinesAndCircle, TakesTheSmallerNeighbourTowardsTheCrossingAndTheLargerAway)
{
    // y = 0 and x = 0 with the circle about (2, 2) of radius 2: D = 2*sqrt(2).
    const double D = 2 * std::sqrt(2.0);
    const double smaller = (D - 2) / (D + 2);
    for (int s : {1, -1})
    {
        SCOPED_TRACE(s);
        SymFigure figure;
        int fail = 7;
        const SymCircle C = CircleOf(L"c", 2, 2, 2);
        const SymCircle T = figure.algorithms.CircleTangentToTwoLinesAndCircle(
            C, SymLine(SymScalar(0), Variable(L"b", 1), SymScalar(0)), s,
            SymLine(Variable(L"a", 1), SymScalar(0), SymScalar(0)), fail);
        EXPECT_EQ(fail, 0);
        // u = (-1, 0) and X - c = (-2, -2): q = 2*s.
        const double k = s > 0 ? smaller : 1 / smaller;
        ExpectCircle(T, 2 * k, 2 * k, 2 * k, 1e-12);
        // The chain's circles touch each other.
        EXPECT_NEAR(Distance(C, T), 2 + 2 * k, 1e-12);
        ASSERT_EQ(figure.context.named_distances.size(), 1u);
        EXPECT_NEAR(figure.context.named_distances[0].CachedValue().value, D, 1e-12);
        // The homothety's own form: k*c + (1 - k)*X, radius k*r.
        EXPECT_NE(Text(T.radius).find(L"h0"), std::wstring::npos);
    }
}

TEST(CircleTangentToTwoLinesAndCircle, BetweenParallelLinesMovesTheCircleByItsDiameter)
{
    // y = 0 and 2*y - 8 = 0 (parallel, normals not of one length), the circle about (1, 2).
    for (int s : {1, -1})
    {
        SCOPED_TRACE(s);
        SymFigure figure;
        int fail = 7;
        const SymCircle C = CircleOf(L"c", 1, 2, 2);
        const SymCircle T = figure.algorithms.CircleTangentToTwoLinesAndCircle(
            C, SymLine(SymScalar(0), Variable(L"b", 1), SymScalar(0)), s,
            SymLine(SymScalar(0), Variable(L"e", 2), Variable(L"f", -8)), fail);
        EXPECT_EQ(fail, 0);
        // Along (-1, 0), the first line's normal turned by +90 degrees.
        ExpectCircle(T, 1 - 4 * s, 2, 2);
        EXPECT_EQ(Text(T.radius), L"cr");
        EXPECT_TRUE(figure.context.named_distances.empty());
    }
}

TEST(CircleTangentToTwoCirclesAndLine, FitsTheCircleOfQuarterRadiusIntoTheGap)
{
    // y = 0 with unit circles about (0, 1) and (2, 1): rho = 1/4 at (1, 1/4); the same below
    // the line, in either order of the circles, and for a normal that is not a unit vector.
    struct Case
    {
        const char* name;
        double ax, ay, bx, by, b;
        double x, y;
    } cases[] = {
        {"above", 0, 1, 2, 1, 1, 1, 0.25},
        {"above, swapped", 2, 1, 0, 1, 1, 1, 0.25},
        {"below", 0, -1, 2, -1, 1, 1, -0.25},
        {"normal of length 3", 0, 1, 2, 1, 3, 1, 0.25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        int fail = 7;
        const SymCircle T = figure.algorithms.CircleTangentToTwoCirclesAndLine(
            CircleOf(L"a", c.ax, c.ay, 1), 1, CircleOf(L"b", c.bx, c.by, 1), 1,
            SymLine(SymScalar(0), Variable(L"n", c.b), SymScalar(0)), fail);
        EXPECT_EQ(fail, 0);
        ExpectCircle(T, c.x, c.y, 0.25);
        EXPECT_EQ(Text(figure.context.named_distances[0]),
                  Text(SymScalar(1) / (SymScalar(1) / Variable(L"ar", 1) + SymScalar(1) / Variable(L"br", 1) +
                                       SymScalar(2) / sqrt(Variable(L"ar", 1) * Variable(L"br", 1)))));
    }
}

TEST(CircleTangentToTwoCirclesAndLine, TheExpressionsTouchTheGivensWhereverTheyMove)
{
    // Unnamed, the result is an expression of the givens' variables: for other radii ra, rb
    // of circles on y = 0 touching each other it still touches both and the line.
    struct UnnamingContext : StepContextDouble
    {
        SymScalar IntroduceDistanceVariable(const SymScalar& value, int) override { return value; }
    };
    UnnamingContext context;
    SymGeometryAlgorithms algorithms(&context);
    std::vector<SymScalar> v = {Variable(L"ax", 0), Variable(L"ar", 1), Variable(L"bx", 2), Variable(L"br", 1)};
    int fail = 0;
    SymCircle T = algorithms.CircleTangentToTwoCirclesAndLine(SymCircle(v[0], v[1], v[1]), 1, SymCircle(v[2], v[3], v[3]),
                                                              1, SymLine(SymScalar(0), SymScalar(1), SymScalar(0)), fail);
    ASSERT_EQ(fail, 0);
    for (const XYR& m : {XYR{0, 1, 1}, XYR{-1, 2, 0.5}, XYR{3, 0.25, 4}})
    {
        const double bx = m.x + 2 * std::sqrt(m.ra * m.rb);
        KRReal values[4] = {KRReal(m.x), KRReal(m.ra), KRReal(bx), KRReal(m.rb)};
        const double x = T.center.GetX().ValueAtMany(v.data(), values, 4).value;
        const double y = T.center.GetY().ValueAtMany(v.data(), values, 4).value;
        const double r = T.radius.ValueAtMany(v.data(), values, 4).value;
        EXPECT_NEAR(y, r, 1e-9);
        EXPECT_NEAR(std::hypot(x - m.x, y - m.ra), r + m.ra, 1e-9);
        EXPECT_NEAR(std::hypot(x - bx, y - m.rb), r + m.rb, 1e-9);
    }
}

TEST(CircleTangentToTwoCirclesAndLine, FailsForAnInnerContactOrCentresNotStrictlyOnOneSide)
{
    struct Case
    {
        const char* name;
        int ea, eb;
        double by;
    } cases[] = {
        {"first inner", -1, 1, 1}, {"second inner", 1, -1, 1}, {"both inner", -1, -1, 1},
        {"no contact sign", 0, 1, 1}, {"opposite sides", 1, 1, -1}, {"centre on the line", 1, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        int fail = 0;
        const SymCircle T = figure.algorithms.CircleTangentToTwoCirclesAndLine(
            CircleOf(L"a", 0, 1, 1), c.ea, CircleOf(L"b", 2, c.by, 1), c.eb,
            SymLine(SymScalar(0), SymScalar(1), SymScalar(0)), fail);
        EXPECT_EQ(fail, 1);
        ExpectDefaultCircle(T);
    }
}

TEST(CircleTangentToThreeTangentCircles, AllOutsideOrAllInsideTouchesThreeUnitCirclesAtTheirCentroid)
{
    const double h = std::sqrt(3.0);
    struct Case
    {
        const char* name;
        int t;
        double r;
    } cases[] = {{"outside", 1, 1 / (3 + 2 * h)}, {"inside", -1, 1 / (-3 + 2 * h)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Counter-clockwise and clockwise: the centre stays on the third centre's side.
        for (double sense : {1.0, -1.0})
        {
            SymFigure figure;
            int fail = 7;
            const SymCircle C1 = CircleOf(L"a", 0, 0, 1), C2 = CircleOf(L"b", 2, 0, 1),
                            C3 = CircleOf(L"c", 1, sense * h, 1);
            const SymCircle T = figure.algorithms.CircleTangentToThreeTangentCircles(C1, c.t, C2, c.t, C3, c.t, 0,
                                                                                     s_point(0, 0), &fail);
            EXPECT_EQ(fail, 0);
            ExpectCircle(T, 1, sense * h / 3, c.r, 1e-12);
            // The root, then the radius.
            ASSERT_EQ(figure.context.named_angles.size(), 2u);
            EXPECT_NEAR(figure.context.named_angles[0].CachedValue().value, h, 1e-12);
            EXPECT_EQ(Text(T.radius), L"phi1");
        }
    }
}

TEST(CircleTangentToThreeTangentCircles, TheExpressionsTouchTheGivensWhereverTheyMove)
{
    // A context that names nothing leaves the result as expressions of the givens' variables:
    // evaluated at other mutually touching circles (same orientation), they still touch all
    // three, from outside and from inside (radii chosen so that the circle around all three
    // exists: its curvature sum stays positive).
    struct UnnamingContext : StepContextDouble
    {
        SymScalar IntroduceAngleVariable(const SymScalar& value, int) override { return value; }
        SymScalar IntroduceDistanceVariable(const SymScalar& value, int) override { return value; }
    };
    // Radii r1, r2, r3 with c1 = (u, v), c2 = c1 + (r1 + r2, 0) and c3 above the line between.
    auto place = [](double u, double v, double r1, double r2, double r3, double* values) {
        const double d12 = r1 + r2, d13 = r1 + r3, d23 = r2 + r3;
        const double a = (d12 * d12 + d13 * d13 - d23 * d23) / (2 * d12);
        const double c[9] = {u, v, r1, u + d12, v, r2, u + a, v + std::sqrt(d13 * d13 - a * a), r3};
        std::copy(c, c + 9, values);
    };
    const double moves[3][5] = {{0, 0, 1, 1, 1}, {2, -1, 1, 2, 3}, {-5, 4, 2, 2.5, 3}};
    for (int t : {1, -1})
    {
        SCOPED_TRACE(t);
        UnnamingContext context;
        SymGeometryAlgorithms algorithms(&context);
        double start[9];
        place(0, 0, 1, 1, 1, start);
        const wchar_t* names[9] = {L"ax", L"ay", L"ar", L"bx", L"by", L"br", L"cx", L"cy", L"cr"};
        std::vector<SymScalar> variables;
        for (int i = 0; i < 9; ++i)
            variables.push_back(Variable(names[i], start[i]));
        SymCircle C[3];
        for (int i = 0; i < 3; ++i)
            C[i] = SymCircle(variables[3 * i], variables[3 * i + 1], variables[3 * i + 2]);
        int fail = 0;
        SymCircle T = algorithms.CircleTangentToThreeTangentCircles(C[0], t, C[1], t, C[2], t, 0, s_point(0, 0), &fail);
        for (const auto& m : moves)
        {
            double at[9];
            place(m[0], m[1], m[2], m[3], m[4], at);
            KRReal values[9];
            for (int i = 0; i < 9; ++i)
                values[i] = KRReal(at[i]);
            const double x = T.center.GetX().ValueAtMany(variables.data(), values, 9).value;
            const double y = T.center.GetY().ValueAtMany(variables.data(), values, 9).value;
            const double r = T.radius.ValueAtMany(variables.data(), values, 9).value;
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(std::hypot(x - at[3 * i], y - at[3 * i + 1]), t > 0 ? r + at[3 * i + 2] : r - at[3 * i + 2],
                            1e-9);
        }
    }
}

TEST(CircleTangentToThreeTangentCircles, AnEnclosingGivenWithCollinearCentresTakesQsSide)
{
    // Enclosing radius 3 at the origin, radius 1.5 at (+-1.5, 0): D = 0 and both enclosed
    // radii are 1 (count 2), centre (0, 2) or (0, -2). A smaller figure, radius 2 with
    // unit circles, gives 2/3 at (0, +-4/3).
    struct Case
    {
        const char* name;
        double R, r, y;
    } cases[] = {{"radius 3", 3, 1.5, 2}, {"radius 2", 2, 1, 4.0 / 3}};
    for (const Case& c : cases)
        for (double side : {1.0, -1.0})
        {
            SCOPED_TRACE(std::string(c.name) + (side > 0 ? ", above" : ", below"));
            SymFigure figure;
            int fail = 7;
            SymScalar first, second;
            EXPECT_EQ(figure.algorithms.DescartesEnclosedRadii(Variable(L"R", c.R), Variable(L"r", c.r),
                                                               Variable(L"s", c.r), &first, &second),
                      2);
            EXPECT_NEAR(first.CachedValue().value, 2 * c.r / 3, 1e-12);
            EXPECT_NEAR(second.CachedValue().value, 2 * c.r / 3, 1e-12);
            const SymCircle T = figure.algorithms.CircleTangentToThreeTangentCircles(
                CircleOf(L"a", 0, 0, c.R), -1, CircleOf(L"b", -c.r, 0, c.r), 1, CircleOf(L"c", c.r, 0, c.r), 1, 1,
                s_point(0.3, side), &fail);
            EXPECT_EQ(fail, 0);
            ExpectCircle(T, 0, side * c.y, 2 * c.r / 3, 1e-7);
        }
}

TEST(CircleTangentToThreeTangentCircles, AnEnclosingGivenOffTheLineFollowsTheBranch)
{
    // Enclosing radius 3 at the origin, radius 1 at (-2, 0), radius 1.5 at (0, 1.5): the
    // enclosed radii are 1/2 and 3/2. w = 1 takes 3/2 on the enclosing centre's side (0, -1.5);
    // w = -1 takes 1/2 on the other side (-2, 1.5); w = 0 takes 1/2 on the enclosing side.
    struct Case
    {
        int w;
        double x, y, r;
        bool touches;
    } cases[] = {{1, 0, -1.5, 1.5, true}, {-1, -2, 1.5, 0.5, true}, {0, 0, 0, 0.5, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.w);
        SymFigure figure;
        int fail = 7;
        const SymCircle C1 = CircleOf(L"a", 0, 0, 3), C2 = CircleOf(L"b", -2, 0, 1), C3 = CircleOf(L"c", 0, 1.5, 1.5);
        const SymCircle T = figure.algorithms.CircleTangentToThreeTangentCircles(C1, -1, C2, 1, C3, 1, c.w,
                                                                                 s_point(5, 5), &fail);
        EXPECT_EQ(fail, 0);
        EXPECT_NEAR(T.radius.CachedValue().value, c.r, 1e-12);
        EXPECT_NEAR(Distance(T, C2), 1 + c.r, 1e-12);
        EXPECT_NEAR(Distance(T, C3), 1.5 + c.r, 1e-12);
        if (c.touches)
        {
            ExpectCircle(T, c.x, c.y, c.r, 1e-12);
            EXPECT_NEAR(Distance(T, C1), 3 - c.r, 1e-12);
        }
        else
        {
            // The enclosing centre's side of the line from C2 to C3 holds no touching circle.
            EXPECT_GT(std::fabs(Distance(T, C1) - (3 - c.r)), 0.1);
        }
    }
}

TEST(CircleTangentToThreeTangentCircles, AnyGivenMayEncloseAndTwoInnerContactsFail)
{
    // The radius-3 figure with the enclosing given second, then third: the same circle.
    const SymCircle big = CircleOf(L"a", 0, 0, 3), left = CircleOf(L"b", -1.5, 0, 1.5),
                    right = CircleOf(L"c", 1.5, 0, 1.5);
    struct Case
    {
        const char* name;
        SymCircle C1, C2, C3;
        int t1, t2, t3;
    } cases[] = {{"first encloses", big, left, right, -1, 1, 1},
                 {"second encloses", left, big, right, 1, -1, 1},
                 {"third encloses", left, right, big, 1, 1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        int fail = 7;
        const SymCircle T = figure.algorithms.CircleTangentToThreeTangentCircles(c.C1, c.t1, c.C2, c.t2, c.C3, c.t3,
                                                                                 0, s_point(0, 1), &fail);
        EXPECT_EQ(fail, 0);
        ExpectCircle(T, 0, 2, 1, 1e-7);
    }
    for (int t : {-1, 0})
    {
        const int signs[3][3] = {{t, t, 1}, {t, 1, t}, {1, t, t}};
        for (const auto& s : signs)
        {
            SCOPED_TRACE(testing::Message() << s[0] << s[1] << s[2]);
            SymFigure figure;
            int fail = 0;
            const SymCircle T = figure.algorithms.CircleTangentToThreeTangentCircles(big, s[0], left, s[1], right,
                                                                                     s[2], 0, s_point(0, 1), &fail);
            EXPECT_EQ(fail, 1);
            ExpectDefaultCircle(T);
            EXPECT_TRUE(figure.context.named_angles.empty());
        }
    }
}

TEST(CircleTangentToThreeTangentCircles, TheRootAndTheRadiiAreOfferedToTheContextForNames)
{
    // Exact radii 3, 3/2, 3/2: the radicand's value is 0 and both radii's 1, but the
    // expressions are not the numbers 0 and 1 (numbers are not folded), so the root and both
    // radii are offered for names; the context itself keeps the numbers 0 and 1 unnamed.
    SymFigure figure;
    SymScalar first, second;
    const SymScalar half3(new RVRational(3, 2), KRReal(1.5));
    EXPECT_EQ(figure.algorithms.DescartesEnclosedRadii(SymScalar(3), half3, half3, &first, &second), 2);
    ASSERT_EQ(figure.context.named_angles.size(), 3u);
    EXPECT_EQ(figure.context.named_angles[0].CachedValue().value, 0);
    EXPECT_EQ(Text(first), L"phi1");
    EXPECT_EQ(Text(second), L"phi2");
    EXPECT_DOUBLE_EQ(first.CachedValue().value, 1);
    EXPECT_DOUBLE_EQ(second.CachedValue().value, 1);
    // Inner and outer radii write only the first place.
    SymScalar untouched(7);
    EXPECT_EQ(figure.algorithms.DescartesInnerRadius(SymScalar(1), SymScalar(1), SymScalar(1), &first, &untouched), 1);
    EXPECT_EQ(figure.algorithms.DescartesOuterRadius(SymScalar(1), SymScalar(1), SymScalar(1), &first, &untouched), 1);
    EXPECT_EQ(untouched.CachedValue().value, 7);
}

TEST(TangentCircleChains, ZeroOrNonFiniteRadiiGiveValuesNotErrors)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double bad : {0.0, inf, nan, -1.0})
    {
        SCOPED_TRACE(bad);
        SymFigure figure;
        int fail = 7;
        EXPECT_NO_THROW(figure.algorithms.CircleTangentToThreeTangentCircles(
            CircleOf(L"a", 0, 0, bad), 1, CircleOf(L"b", 2, 0, 1), 1, CircleOf(L"c", 1, 1.7, 1), 1, 0, s_point(1, 1),
            &fail));
        EXPECT_NO_THROW(figure.algorithms.CircleTangentToThreeTangentCircles(
            CircleOf(L"a", 0, 0, bad), -1, CircleOf(L"b", 2, 0, 1), 1, CircleOf(L"c", 1, 0, bad), 1, 1,
            s_point(1, 1), &fail));
        EXPECT_NO_THROW(figure.algorithms.CircleTangentToTwoCirclesAndLine(
            CircleOf(L"a", 0, 1, bad), 1, CircleOf(L"b", 2, 1, 1), 1, SymLine(SymScalar(0), SymScalar(1), SymScalar(0)),
            fail));
        EXPECT_NO_THROW(figure.algorithms.CircleTangentToTwoLinesAndCircle(
            CircleOf(L"c", 2, 2, bad), SymLine(SymScalar(0), SymScalar(1), SymScalar(0)), 1,
            SymLine(SymScalar(1), SymScalar(0), SymScalar(0)), fail));
        EXPECT_NO_THROW(figure.algorithms.CircleTangentToTwoLinesAndCircle(
            CircleOf(L"c", bad, 2, 1), SymLine(SymScalar(0), SymScalar(1), SymScalar(0)), 1,
            SymLine(SymScalar(1), SymScalar(0), SymScalar(bad)), fail));
    }
}

TEST(SideOfLine, IsPlusOneOnTheLeftOrOnTheLineAndMinusOneOnTheRight)
{
    const SymPoint A(Variable(L"ax", 1), Variable(L"ay", 1)), B(Variable(L"bx", 3), Variable(L"by", 2));
    EXPECT_EQ(SymGeometryAlgorithms::SideOfLine(A, B, SymPoint(SymScalar(0), SymScalar(3))), 1);
    EXPECT_EQ(SymGeometryAlgorithms::SideOfLine(A, B, SymPoint(SymScalar(3), SymScalar(0))), -1);
    EXPECT_EQ(SymGeometryAlgorithms::SideOfLine(A, B, SymPoint(SymScalar(5), SymScalar(3))), 1);
}

}  // namespace file_SymTangentCirclesTest
