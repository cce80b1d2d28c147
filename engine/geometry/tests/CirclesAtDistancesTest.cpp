// Circles fixed by their distances from three circles, points or lines, with their branch
// choice and side tests.

#include "engine/geometry/CirclesAtDistances.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_CirclesAtDistancesTest {

using namespace numeric_expect;

namespace {

const double kRoot2 = std::sqrt(2.0);

bool Near3(const s_vector3D& v, double x, double y, double z, double tolerance = 1e-12)
{
    return Near(v.x, x, tolerance) && Near(v.y, y, tolerance) && Near(v.z, z, tolerance);
}

// |centre - C| against |r - k|.
double CircleResidual(const s_circle& result, const s_point& c, double k)
{
    return distance(result.center, c).value - std::fabs(result.radius.value - k);
}

TEST(CirclesAtDistancesTest, SolveLinear3)
{
    int status = -1;
    const s_vector3D x = solve_linear3(s_vector3D(2, 1, 0), 5, s_vector3D(0, 0, 3), 6, s_vector3D(1, -1, 1), 3, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Near3(x, 2, 1, 2));

    // Singular only at the last pivot: the solution stays (0, 0, 0).
    const s_vector3D singular =
        solve_linear3(s_vector3D(1, 0, 0), 1, s_vector3D(0, 1, 0), 2, s_vector3D(1, 1, 0), 3, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Near3(singular, 0, 0, 0, 0));
    solve_linear3(s_vector3D(1, 0, 0), 1, s_vector3D(0, 1, 0), 2, s_vector3D(0, 0, 1e-31), 3, status);
    EXPECT_EQ(status, 1);
}

TEST(CirclesAtDistancesTest, IntersectPlanes)
{
    s_vector3D x0;
    s_vector3D d;
    int status = -1;
    intersect_planes3(s_vector3D(1, 0, 0), 2, s_vector3D(0, 1, 0), 3, x0, d, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Near3(x0, 2, 3, 0));
    EXPECT_TRUE(Near3(d, 0, 0, 1));

    intersect_planes3(s_vector3D(1, 0, 0), 2, s_vector3D(2, 0, 0), 3, x0, d, status);
    EXPECT_EQ(status, 1);

    // Parallel planes leave the solutions unwritten.
    s_vector3D s1(7, 7, 7);
    s_vector3D s2(7, 7, 7);
    EXPECT_EQ(intersect_planes_cylinder(s_vector3D(1, 0, 0), 2, s_vector3D(2, 0, 0), 3, s_point(), 1, s1, s2, status),
              0);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Near3(s1, 7, 7, 7, 0));
    EXPECT_TRUE(Near3(s2, 7, 7, 7, 0));

    // x = 0, y = 0 against the cylinder of radius 2 about (1, 0): nowhere, for any radius.
    EXPECT_EQ(intersect_planes_cylinder(s_vector3D(1, 0, 0), 0, s_vector3D(0, 1, 0), 0, s_point(5, 0), 2, s1, s2, status),
              0);
    EXPECT_EQ(status, 0);
}

TEST(CirclesAtDistancesTest, QuadricModes)
{
    // The planes x = r and y = 0: the line (t, 0, t).
    const s_vector3D a(1, 0, -1);
    const s_vector3D b(0, 1, 0);
    s_vector3D s1;
    s_vector3D s2;
    int status = -1;

    // Mode 0 with c.z = e = 0 uses R = 0: the centre is forced onto (c.x, c.y).
    EXPECT_EQ(intersect_planes_quadric(a, 0, b, 0, s_vector3D(2, 0, 0), 0, 0, s1, s2, status), 1);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Near3(s1, 2, 0, 2, 1e-12));

    // Mode 0, R = sqrt(3^2 + 4^2) = 5 about (0, 0): x = +-5.
    EXPECT_EQ(intersect_planes_quadric(a, 0, b, 0, s_vector3D(0, 0, 3), 4, 0, s1, s2, status), 2);
    EXPECT_NEAR(std::fabs(s1.x.value), 5, 1e-12);
    EXPECT_NEAR(s1.x.value, -s2.x.value, 1e-12);

    // Mode -1: |(x, y) - (4, 0)| = |r + 2| along (t, 0, t): |t - 4| = |t + 2| at t = 1 only.
    EXPECT_EQ(intersect_planes_quadric(a, 0, b, 0, s_vector3D(4, 0, 2), 0, -1, s1, s2, status), 1);
    EXPECT_TRUE(Near3(s1, 1, 0, 1, 1e-12));
}

TEST(CirclesAtDistancesTest, ThreeCircles)
{
    // Touching three unit circles from outside (s = -1): the small circle between them; the
    // other root has a negative radius (the enclosing circle), so either branch gives the same.
    const s_point c1(0, 0);
    const s_point c2(4, 0);
    const s_point c3(2, 3);
    int flag = -1;
    const s_circle plus = circle_touching_three_circles(c1, 1, -1, c2, 1, -1, c3, 1, -1, 1, flag);
    EXPECT_EQ(flag, 0);
    const s_circle minus = circle_touching_three_circles(c1, 1, -1, c2, 1, -1, c3, 1, -1, -1, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_GT(plus.radius.value, 0);
    for (const s_point& c : {c1, c2, c3})
        EXPECT_NEAR(distance(plus.center, c).value, plus.radius.value + 1, 1e-9);
    EXPECT_TRUE(Near(minus.center, plus.center.x.value, plus.center.y.value, 0));
    EXPECT_TRUE(Same(minus.radius, plus.radius));
}

TEST(CirclesAtDistancesTest, ThreeCirclesBranchOnCollinearCentres)
{
    // Centres on the x axis: two mirror solutions, centres (0, +-8.75), radius 8.25. The side
    // test is the side of the centre line, so branch 1 gives the one on its left.
    const s_point c1(-3, 0);
    const s_point c2(3, 0);
    const s_point c3(0, 0);
    for (int branch : {1, -1}) {
        SCOPED_TRACE(branch);
        int flag = -1;
        const s_circle result = circle_touching_three_circles(c1, 1, -1, c2, 1, -1, c3, 0.5, -1, branch, flag);
        EXPECT_EQ(flag, 0);
        EXPECT_TRUE(Near(result.center, 0, 8.75 * branch, 1e-9));
        EXPECT_TRUE(Near(result.radius, 8.25, 1e-9));
    }
}

TEST(CirclesAtDistancesTest, ThreeCirclesWithoutSolution)
{
    // Concentric circles: the plane rows are parallel.
    int flag = -1;
    const s_circle result = circle_touching_three_circles(s_point(0, 0), 1, -1, s_point(0, 0), 2, -1, s_point(0, 0), 3,
                                                          -1, 1, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(Near(result.center, 0, 0, 0));
    EXPECT_TRUE(Same(result.radius, 1.0));
}

TEST(CirclesAtDistancesTest, CircleAndTwoLines)
{
    int flag = -1;
    // A point at the origin, y = 0 without radius, x = 0 without radius: |0| = |r + 2| has
    // the double root r = -2, which is no circle.
    const s_line yZero(0, 1, 0);
    const s_line xZero(1, 0, 0);
    s_circle result = circle_touching_circle_and_two_lines(s_point(0, 0), 2, 1, yZero, 0, 0, 1, xZero, 0, 0, 1, 1, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(Near(result.center, 0, 0, 0));
    EXPECT_TRUE(Same(result.radius, 1.0));
    // With s1 = -1 the double root is r = 2.
    result = circle_touching_circle_and_two_lines(s_point(0, 0), 2, -1, yZero, 0, 0, 1, xZero, 0, 0, 1, 1, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Near(result.center, 0, 0, 1e-12));
    EXPECT_TRUE(Near(result.radius, 2, 1e-12));

    // A single linear root with a negative radius: x = r + 5 (x - 5 = r) and |x| = |r|.
    result = circle_touching_circle_and_two_lines(s_point(0, 0), 0, 1, yZero, 0, 0, 1, s_line(1, 0, -5), 0, 1, 1, 1,
                                                   flag);
    EXPECT_EQ(flag, 1);

    // Centre (r, r) on both axes' offsets, touching the unit circle about (3, 3):
    // sqrt 2 |r - 3| = r + 1 gives two positive radii. Branch 1 takes the one whose centre
    // lies from (3, 3) towards the axes' meeting point, -1 the one beyond.
    const s_point c(3, 3);
    const double nearRadius = (3 * kRoot2 - 1) / (kRoot2 + 1);
    const double farRadius = (3 * kRoot2 + 1) / (kRoot2 - 1);
    const s_circle near = circle_touching_circle_and_two_lines(c, 1, 1, yZero, 0, 1, 1, xZero, 0, 1, 1, 1, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Near(near.center, nearRadius, nearRadius, 1e-9));
    EXPECT_TRUE(Near(near.radius, nearRadius, 1e-9));
    const s_circle far = circle_touching_circle_and_two_lines(c, 1, 1, yZero, 0, 1, 1, xZero, 0, 1, 1, -1, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Near(far.center, farRadius, farRadius, 1e-9));
    EXPECT_TRUE(Near(far.radius, farRadius, 1e-9));
    for (const s_circle& r : {near, far})
        EXPECT_NEAR(CircleResidual(r, c, -1), 0, 1e-9);
}

TEST(CirclesAtDistancesTest, ConstantQuadraticHasNoSolution)
{
    // y = 3 and x = r, with |(x, y)| = |r|: x^2 + 9 = r^2 = x^2 holds nowhere. The restricted
    // quadratic is the constant 9; no centre may be reported.
    int flag = -1;
    const s_circle result = circle_touching_circle_and_two_lines(s_point(0, 0), 0, 1, s_line(0, 1, -3), 0, 0, 1,
                                                                 s_line(1, 0, 0), 0, 1, 1, 1, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(Near(result.center, 0, 0, 0));
    EXPECT_TRUE(Same(result.radius, 1.0));
}

TEST(CirclesAtDistancesTest, TwoCirclesAndLine)
{
    // Two unit circles at (+-3, 0) touched from outside and the x axis touched from above:
    // centre (0, r) with 9 + r^2 = (r + 1)^2, r = 4.
    int flag = -1;
    const s_line xAxis(0, 1, 0);
    for (int branch : {1, -1}) {
        SCOPED_TRACE(branch);
        const s_circle result =
            circle_touching_two_circles_and_line(s_point(-3, 0), 1, 1, s_point(3, 0), 1, 1, xAxis, 0, 1, 1, branch, flag);
        EXPECT_EQ(flag, 0);
        EXPECT_TRUE(Near(result.center, 0, 4, 1e-9));
        EXPECT_TRUE(Near(result.radius, 4, 1e-9));
    }

    // Circles through the points (0, 1) and (2, 1) touching y = 0 from above: the centre
    // (1, r) with 1 + (r - 1)^2 = r^2, so r = 1.
    const s_circle through =
        circle_touching_two_circles_and_line(s_point(0, 1), 0, 1, s_point(2, 1), 0, 1, xAxis, 0, 1, 1, 1, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Near(through.center, 1, 1, 1e-9));
    EXPECT_TRUE(Near(through.radius, 1, 1e-9));
}

TEST(CirclesAtDistancesTest, ThreeLinesIncircle)
{
    int status = -1;
    const s_circle incircle = circle_touching_three_lines(s_line(1, 0, 0), 0, 1, 1, s_line(0, 1, 0), 0, 1, 1,
                                                          s_line(-1 / kRoot2, -1 / kRoot2, kRoot2), 0, 1, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Near(incircle.center, 2 - kRoot2, 2 - kRoot2, 1e-12));
    EXPECT_TRUE(Near(incircle.radius, 2 - kRoot2, 1e-12));

    // Three parallels: singular.
    const s_circle none = circle_touching_three_lines(s_line(1, 0, 0), 0, 1, 1, s_line(1, 0, -1), 0, 1, 1,
                                                      s_line(1, 0, -2), 0, 1, 1, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Near(none.center, 0, 0, 0));
    EXPECT_TRUE(Near(none.radius, 0, 0));
}

TEST(CirclesAtDistancesTest, SideTests)
{
    // Radical centre of three unit circles about (0, 0), (4, 0), (0, 4) is (2, 2), power 7.
    const s_point p1(0, 0);
    const s_point p2(4, 0);
    const s_point p3(0, 4);
    EXPECT_EQ(side_of_orthogonal_circle(p1, 1, p2, 1, p3, 1, s_point(2, 2), 0), -1);
    EXPECT_EQ(side_of_orthogonal_circle(p1, 1, p2, 1, p3, 1, s_point(10, 10), 0), 1);
    // Collinear centres: the side of the line P1 P2; coincident P1, P2 use P3 instead.
    EXPECT_EQ(side_of_orthogonal_circle(p1, 1, p2, 1, s_point(8, 0), 1, s_point(1, 1), 0), 1);
    EXPECT_EQ(side_of_orthogonal_circle(p1, 1, p2, 1, s_point(8, 0), 1, s_point(1, -1), 0), -1);
    EXPECT_EQ(side_of_orthogonal_circle(p1, 1, p1, 2, s_point(1, 0), 1, s_point(0, 1), 0), 1);
    EXPECT_EQ(side_of_orthogonal_circle(p1, 1, p1, 2, s_point(1, 0), 1, s_point(0, -1), 0), -1);

    EXPECT_EQ(side_of_line_through_points(p1, p2, s_point(1, 1)), 1);
    EXPECT_EQ(side_of_line_through_points(p1, p2, s_point(1, -1)), -1);
    EXPECT_EQ(side_of_line_through_points(p1, p2, s_point(1, 0)), 1);

    const s_line xAxis(0, 1, 0);
    const s_line yAxis(1, 0, 0);
    EXPECT_EQ(side_of_line_pair(s_point(1, 1), xAxis, yAxis, s_point(0.5, 0.5)), 1);
    EXPECT_EQ(side_of_line_pair(s_point(1, 1), xAxis, yAxis, s_point(2, 2)), -1);
    // Parallels: the turn from L1's normal.
    EXPECT_EQ(side_of_line_pair(s_point(0, 0), xAxis, s_line(0, 1, -2), s_point(1, 0)), -1);
    EXPECT_EQ(side_of_line_pair(s_point(0, 0), xAxis, s_line(0, 1, -2), s_point(-1, 0)), 1);
}

} // namespace

}  // namespace file_CirclesAtDistancesTest
