// Points at distances from points and lines; circles met with circles and lines.

#include "engine/geometry/CircleIntersections.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_CircleIntersectionsTest {

using namespace numeric_expect;

namespace {

const double kRoot3 = std::sqrt(3.0);

TEST(CircleIntersectionsTest, IntersectCircles)
{
    const struct {
        const char* name;
        double x1, y1, r1, x2, y2, r2;
        int branch;
        double qx, qy;
        int flag;
        double x, y;
    } cases[] = {
        {"general, branch 1 left of P1 -> P2", 0, 0, 2, 2, 0, 2, 1, 0, 0, 0, 1, kRoot3},
        {"general, branch -1 right", 0, 0, 2, 2, 0, 2, -1, 0, 0, 0, 1, -kRoot3},
        {"upward centre line, branch 1 is left", 0, 0, 2, 0, 2, 2, 1, 0, 0, 0, -kRoot3, 1},
        {"external tangency, branch 1", 0, 0, 1, 3, 0, 2, 1, 0, 0, 0, 1, 0},
        {"external tangency, branch -1", 0, 0, 1, 3, 0, 2, -1, 0, 0, 0, 1, 0},
        {"internal tangency, r1 > r2", 0, 0, 2, 1, 0, 1, 1, 0, 0, 0, 2, 0},
        {"internal tangency, r1 < r2", 0, 0, 1, 1, 0, 2, 1, 0, 0, 0, -1, 0},
        {"concentric, equal radii: towards Q", 1, 1, 2, 1, 1, 2, 1, 1, 5, 0, 1, 3},
        {"concentric, different radii", 1, 1, 2, 1, 1, 3, 1, 1, 5, -1, 1, 3},
        {"concentric, Q at the centre: direction (1, 0)", 1, 1, 2, 1, 1, 2, 1, 1, 1, 0, 3, 1},
        {"far apart", 0, 0, 1, 10, 0, 1, 1, 0, 0, -1, 0, 0},
        {"one inside the other", 0, 0, 5, 1, 0, 1, 1, 0, 0, -1, 0, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        int flag = 99;
        const s_point x = intersect_circles(s_point(row.x1, row.y1), row.r1, s_point(row.x2, row.y2), row.r2,
                                            row.branch, flag, s_point(row.qx, row.qy));
        EXPECT_EQ(flag, row.flag);
        EXPECT_TRUE(Near(x, row.x, row.y, 1e-12));
    }
}

TEST(CircleIntersectionsTest, IntersectCirclesLiesOnBoth)
{
    const s_point p1(0.3, -1.2);
    const s_point p2(2.1, 0.7);
    for (int branch : {1, -1}) {
        SCOPED_TRACE(branch);
        int flag = 99;
        const s_point x = intersect_circles(p1, 1.5, p2, 2.25, branch, flag, s_point());
        EXPECT_EQ(flag, circle_flag::Found);
        EXPECT_TRUE(Near(distance(x, p1), 1.5, 1e-12));
        EXPECT_TRUE(Near(distance(x, p2), 2.25, 1e-12));
        // Branch +1 lies to the left of the direction P1 -> P2.
        EXPECT_EQ(cross_product(p2 - p1, x - p1).value > 0, branch == 1);
    }
}

TEST(CircleIntersectionsTest, IntersectCircleLine)
{
    const double root075 = std::sqrt(0.75);
    const struct {
        const char* name;
        double px, py, r;
        s_line line;
        int branch;
        int flag;
        double x, y;
    } cases[] = {
        {"y = 0.5, branch 1", 0, 0, 1, s_line(0, 1, -0.5), 1, 0, -root075, 0.5},
        {"y = 0.5, branch -1", 0, 0, 1, s_line(0, 1, -0.5), -1, 0, root075, 0.5},
        {"tangent gives the foot", 0, 0, 1, s_line(1, 0, -1), 1, 0, 1, 0},
        {"line too far: foot, no solution", 0, 0, 1, s_line(0, 1, -2), 1, -1, 0, 2},
        {"through the centre", 2, 3, 1, s_line(1, 0, -2), 1, 0, 2, 4},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        int flag = 99;
        const s_point x = intersect_circle_line(s_point(row.px, row.py), row.r, row.line, row.branch, flag);
        EXPECT_EQ(flag, row.flag);
        EXPECT_TRUE(Near(x, row.x, row.y, 1e-12));
    }
}

TEST(CircleIntersectionsTest, PointsAtDistances)
{
    EXPECT_TRUE(Near(point_at_distance(s_point(1, 1), 2, s_point(1, 5)), 1, 3));
    // Q on P: the direction falls back to (1, 0).
    EXPECT_TRUE(Near(point_at_distance(s_point(1, 1), 2, s_point(1, 1)), 3, 1));
    // Q already at the distance stays bit for bit, where the division by its rounded length
    // would move it in the last digits; a point off by more than rounding still moves.
    const s_point p(0.013, -0.021), q = p + s_vector(std::cos(0.4), std::sin(0.4)) * KRReal(4.3);
    const s_point kept = point_at_distance(p, distance(p, q), q);
    EXPECT_EQ(kept.x.value, q.x.value);
    EXPECT_EQ(kept.y.value, q.y.value);
    EXPECT_NEAR(distance(p, point_at_distance(p, 4.3, q + s_vector(1e-9, 0))).value, 4.3, 1e-15);
    EXPECT_NE(point_at_distance(p, 4.3, q + s_vector(1e-9, 0)).x.value, q.x.value + 1e-9);

    // The x axis oriented towards +y; the offset by 2 is y = 2.
    const s_line xAxis(0, 1, 0);
    EXPECT_TRUE(Near(foot_on_offset_line(xAxis, 2, s_point(5, -3)), 5, 2));

    int flag = 99;
    const s_line yAxis(1, 0, 0);
    EXPECT_TRUE(Near(point_at_distances_from_lines(xAxis, 2, yAxis, -1, flag, s_point()), -1, 2));
    EXPECT_EQ(flag, construction_flag::Found);
    // Parallels: the foot of Q on the first offset line.
    EXPECT_TRUE(Near(point_at_distances_from_lines(xAxis, 2, s_line(0, 1, -5), 1, flag, s_point(7, 0)), 7, 2));
    EXPECT_EQ(flag, construction_flag::Failed);

    // Distance 2 from (0, 0) and 1 above the x axis.
    EXPECT_TRUE(Near(point_at_distances_from_point_and_line(s_point(), 2, xAxis, 1, 1, flag), -kRoot3, 1));
    EXPECT_EQ(flag, circle_flag::Found);
    EXPECT_TRUE(Near(point_at_distances_from_point_and_line(s_point(), 2, xAxis, 3, 1, flag), 0, 3));
    EXPECT_EQ(flag, circle_flag::NoSolution);
}

} // namespace

}  // namespace file_CircleIntersectionsTest
