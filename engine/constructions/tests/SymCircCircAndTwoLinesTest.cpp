// The circ at distances from one circ and two lines: the candidate the branch and the radii
// choose; the target touching a line at the circ's centre when the distances are the number
// 0 itself, with the general method taking over for parallel lines and for distances that
// only evaluate to 0; failure leaves the unit circle at the origin and sets the flag.

#include "CountingAlgorithms.h"
#include "SymStepDoubles.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymCircle.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace file_SymCircCircAndTwoLinesTest {

using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

// The special configuration builds four crossings before its side test, the general method
// only the side test's.
struct Figure
{
    StepContextDouble context;
    CountingAlgorithms algorithms{&context};
};

SymPoint PointOf(const std::wstring& name, double x, double y)
{
    return SymPoint(Variable(name + L"x", x), Variable(name + L"y", y));
}

// a x + b y + c = 0 with its coefficients as variables.
SymLine LineOf(const std::wstring& name, double a, double b, double c)
{
    return SymLine(Variable(name + L"a", a), Variable(name + L"b", b), Variable(name + L"c", c));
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

// P = (0, 0) on y = 0, the second line x - 2 = 0 (or the parallel y - 2 = 0), both touched.
SymCircle TouchingAtP(Figure& figure, const SymScalar& rho, bool parallel, int w, int* fail)
{
    const SymLine L1 = LineOf(L"k", 0, 1, 0);
    const SymLine L2 = parallel ? LineOf(L"m", 0, 1, -2) : LineOf(L"m", 1, 0, -2);
    return figure.algorithms.CircAtDistancesFromCircAndTwoLines(PointOf(L"p", 0, 0), rho, 1, L1, SymScalar(0), 1, 1,
                                                                true, L2, SymScalar(0), 1, -1, false,
                                                                w, fail, 0);
}

} // namespace

TEST(CircAtDistancesFromCircAndTwoLines, TouchingALineAtTheCircsCentreGivesBothCandidates)
{
    // The bisectors of y = 0 and x = 2 meet the perpendicular x = 0 at (0, 2) and (0, -2).
    Figure figure;
    SymCircle first, second;
    int fail = 0;
    figure.algorithms.CircAtDistancesFromCircAndTwoLinesSpecial(PointOf(L"p", 0, 0), LineOf(L"k", 0, 1, 0), 1,
                                                                LineOf(L"m", 1, 0, -2), -1, true, &first, &second,
                                                                &fail);
    EXPECT_EQ(fail, 0);
    EXPECT_NEAR(std::fabs(first.center.GetY().CachedValue().value), 2, 1e-12);
    ExpectCircle(first, 0, first.center.GetY().CachedValue().value, 2);
    ExpectCircle(second, 0, -first.center.GetY().CachedValue().value, 2);

    // The crossing (2, 0) lies on y = 0, so the side test reads +1 and the branch alone
    // decides: the second candidate for w < 0.
    for (int w : {1, 0, -1})
    {
        SCOPED_TRACE(w);
        Figure f;
        int flag = 1;
        const SymCircle C = TouchingAtP(f, SymScalar(0), false, w, &flag);
        EXPECT_EQ(flag, 0);
        const SymCircle& expected = w < 0 ? second : first;
        ExpectCircle(C, 0, expected.center.GetY().CachedValue().value, 2);
        EXPECT_EQ(f.algorithms.crossings, 5);
    }
}

TEST(CircAtDistancesFromCircAndTwoLines, TheCentreOnTheSecondLineWhenItsDistanceIgnoresTheRadius)
{
    // Radius flag 0 for x + y - 5 = 0: the centre lies on it, where the perpendicular x = 3
    // to y = 0 at P = (3, 0) meets it: (3, 2), radius 2.
    Figure figure;
    SymCircle first, second;
    int fail = 0;
    figure.algorithms.CircAtDistancesFromCircAndTwoLinesSpecial(PointOf(L"p", 3, 0), LineOf(L"k", 0, 1, 0), 1,
                                                                LineOf(L"m", 1, 1, -5), 1, false, &first, &second,
                                                                &fail);
    EXPECT_EQ(fail, 0);
    ExpectCircle(first, 3, 2, 2);
    ExpectCircle(second, 3, 2, 2);
}

TEST(CircAtDistancesFromCircAndTwoLines, OnlyTheNumberZeroTakesTheSpecialConfiguration)
{
    struct Case
    {
        const char* name;
        bool variableRho;
        bool parallel;
        double y, r;
    } cases[] = {
        // A variable holding 0 may move away from 0: the general method, on the same circle.
        {"rho a variable at 0", true, false, 2, 2},
        // Parallel lines: the special construction gives up, the general method answers the
        // circle between them through P.
        {"parallel lines", false, true, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Figure figure;
        int fail = 1;
        const SymScalar rho = c.variableRho ? Variable(L"rho", 0) : SymScalar(0);
        const SymCircle C = TouchingAtP(figure, rho, c.parallel, 1, &fail);
        EXPECT_EQ(fail, 0);
        EXPECT_LE(figure.algorithms.crossings, 1);
        ExpectCircle(C, 0, c.y, c.r, 1e-6);
    }
}

TEST(CircAtDistancesFromCircAndTwoLines, TheBranchChoosesAmongTwoTouchingCircles)
{
    // Touching x = 0 and y = 0 from the first quadrant and the circle of radius 1 about
    // (5, 5) from outside: R = (5 sqrt2 - 1)/(sqrt2 + 1) towards the lines' crossing (side
    // +1), R = (5 sqrt2 + 1)/(sqrt2 - 1) beyond the circle (side -1).
    const double s2 = std::sqrt(2.0);
    const double small = (5 * s2 - 1) / (s2 + 1), large = (5 * s2 + 1) / (s2 - 1);
    struct Case
    {
        int w;
        double r;
    } cases[] = {{1, small}, {-1, large}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.w);
        Figure figure;
        int fail = 1;
        const SymCircle C = figure.algorithms.CircAtDistancesFromCircAndTwoLines(
            PointOf(L"p", 5, 5), Variable(L"rho", 1), 1, LineOf(L"k", 1, 0, 0), Variable(L"d", 0), 1, 1, false,
            LineOf(L"m", 0, 2, 0), Variable(L"e", 0), 1, 1, false, c.w, &fail, 0);
        EXPECT_EQ(fail, 0);
        ExpectCircle(C, c.r, c.r, c.r, 1e-8);
        // It touches the given circle from outside.
        EXPECT_NEAR(std::hypot(c.r - 5, c.r - 5), c.r + 1, 1e-8);
    }
}

TEST(CircAtDistancesFromCircAndTwoLines, APointTargetAndAPointGivenAtADistance)
{
    // Contact sign 0: the centre lies at rho = 5 from (0, 0), on y = 3 (flag 0) and at
    // signed distance 4 from x = 0 (flag 0): (4, 3).
    Figure figure;
    int fail = 0;
    const SymCircle C = figure.algorithms.CircAtDistancesFromCircAndTwoLines(
        PointOf(L"p", 0, 0), Variable(L"rho", 5), 0, LineOf(L"k", 0, 1, 0), Variable(L"d", 3), 0, 1, false,
        LineOf(L"m", 1, 0, 0), Variable(L"e", 4), 0, 1, false, 1, &fail, 0);
    EXPECT_EQ(fail, 0);
    EXPECT_NEAR(C.center.GetX().CachedValue().value, 4, 1e-9);
    EXPECT_NEAR(C.center.GetY().CachedValue().value, 3, 1e-9);
}

TEST(CircAtDistancesFromCircAndTwoLines, NoCandidateOfPositiveRadiusFails)
{
    // Centres on the negative sides of x = 0 and y = 0 touching the circle about (5, 5):
    // both roots have negative radii. Also a point far off the only admissible centre line.
    Figure figure;
    int fail = 0;
    const SymCircle C = figure.algorithms.CircAtDistancesFromCircAndTwoLines(
        PointOf(L"p", 5, 5), Variable(L"rho", 1), 1, LineOf(L"k", 1, 0, 0), Variable(L"d", 0), 1, -1, false,
        LineOf(L"m", 0, 1, 0), Variable(L"e", 0), 1, -1, false, 1, &fail, 0);
    EXPECT_EQ(fail, 1);
    ExpectUnitCircleAtOrigin(C);
    // Without a failure flag nothing is written anywhere and nothing throws.
    const SymCircle D = figure.algorithms.CircAtDistancesFromCircAndTwoLines(
        PointOf(L"p", 5, 5), Variable(L"rho", 1), 1, LineOf(L"k", 1, 0, 0), Variable(L"d", 0), 1, -1, false,
        LineOf(L"m", 0, 1, 0), Variable(L"e", 0), 1, -1, false, 1, nullptr, 0);
    ExpectUnitCircleAtOrigin(D);
}

TEST(CircAtDistancesFromCircAndTwoLines, TheSideOfTheCrossingSeenFromP)
{
    Figure figure;
    const SymLine L1 = LineOf(L"k", 0, 1, 0), L2 = LineOf(L"m", 1, 0, -2);
    // The crossing is (2, 0): seen from P = (0, 0), (1, 5) lies towards it, (-1, 5) behind.
    EXPECT_EQ(figure.algorithms.SideOfIntersection(PointOf(L"p", 0, 0), L1, L2, PointOf(L"q", 1, 5)), 1);
    EXPECT_EQ(figure.algorithms.SideOfIntersection(PointOf(L"p", 0, 0), L1, L2, PointOf(L"q", -1, 5)), -1);
    // Perpendicular counts as towards.
    EXPECT_EQ(figure.algorithms.SideOfIntersection(PointOf(L"p", 0, 0), L1, L2, PointOf(L"q", 0, 5)), 1);
}

}  // namespace file_SymCircCircAndTwoLinesTest
