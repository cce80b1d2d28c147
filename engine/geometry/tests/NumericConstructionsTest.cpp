// Feet, intersections, lines through points, offsets, bisectors and mirror images.

#include "engine/geometry/NumericConstructions.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace file_NumericConstructionsTest {

using namespace numeric_expect;

namespace {

constexpr double kPi = std::numbers::pi;
const double kRoot2 = std::sqrt(2.0);

TEST(NumericConstructionsTest, LineThroughPoints)
{
    const s_line fallback(0, 3, 7);
    const s_line line = line_through_points(s_point(0, 0), s_point(2, 0), fallback);
    EXPECT_TRUE(Near(line.normal, 0, 1));
    EXPECT_TRUE(Near(line.c, 0));

    // Coincident points take the fallback's normal unchanged, even when not of unit length.
    const s_line same = line_through_points(s_point(1, 1), s_point(1 + 1e-13, 1), fallback);
    EXPECT_TRUE(Same(same.normal.x, KRReal(0.0)));
    EXPECT_TRUE(Same(same.normal.y, KRReal(3.0)));
    EXPECT_TRUE(Near(same.c, -3));

    const s_line forward = oriented_line_through_points(s_point(1, 1), s_point(3, 1), 1, fallback);
    EXPECT_TRUE(Near(forward.normal, 0, 1));
    EXPECT_TRUE(Near(forward.c, -1));
    for (int orientation : {0, -1}) {
        SCOPED_TRACE(orientation);
        const s_line backward = oriented_line_through_points(s_point(1, 1), s_point(3, 1), orientation, fallback);
        EXPECT_TRUE(Near(backward.normal, 0, -1));
        EXPECT_TRUE(Near(backward.c, 1));
    }
}

TEST(NumericConstructionsTest, FootAndReflection)
{
    const s_line x1(1, 0, -1);
    EXPECT_TRUE(Near(foot_of_perpendicular(s_point(3, 5), x1), 1, 5));
    EXPECT_TRUE(Near(reflect_point(s_point(3, 5), x1), -1, 5));
    const s_line diagonal(1 / kRoot2, -1 / kRoot2, 0);
    EXPECT_TRUE(Near(reflect_point(s_point(1, 0), diagonal), 0, 1, 1e-15));
}

TEST(NumericConstructionsTest, IntersectLines)
{
    const s_point fallback(4, 4);
    const struct {
        const char* name;
        s_line l1;
        s_line l2;
        int flag;
        double x, y;
    } cases[] = {
        {"axes", {0, 1, 0}, {1, 0, 0}, 0, 0, 0},
        {"x = 2 and y = 3", {1, 0, -2}, {0, 1, -3}, 0, 2, 3},
        {"cross product 5e-7 counts as parallel", {0, 1, 0}, {5e-7, 1, -1}, 1, 4, 0},
        {"distinct parallels: foot of the fallback on L1", {0, 1, -1}, {0, 1, -2}, 1, 4, 1},
        {"coincident", {0, 1, -1}, {0, 1, -1}, 0, 4, 1},
        {"same line, opposite orientation, constant not 0", {0, 1, -1}, {0, -1, 1}, 1, 4, 1},
        {"same line, opposite orientation, constant 0", {0, 1, 0}, {0, -1, 0}, 0, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int flag = -7;
        const s_point p = intersect_lines(c.l1, c.l2, flag, fallback);
        EXPECT_EQ(flag, c.flag);
        EXPECT_TRUE(Near(p, c.x, c.y));
    }
}

TEST(NumericConstructionsTest, LinesAtSignedDistances)
{
    const s_line x0(1, 0, 0);
    const s_line shifted = offset_line(x0, KRReal(2));
    EXPECT_TRUE(Near(signed_distance(s_point(2, 9), shifted), 0));

    const s_point p(3, 1);
    const s_line turned = rotated_line_through_point(x0, KRReal(kPi / 2), p);
    EXPECT_TRUE(Near(turned.normal, 0, 1));
    EXPECT_TRUE(Near(signed_distance(p, turned), 0));

    const s_line away = rotated_line_at_distance(x0, KRReal(kPi / 2), p, KRReal(2));
    EXPECT_TRUE(Near(away.normal, 0, 1));
    EXPECT_TRUE(Near(signed_distance(p, away), 2));

    const s_line directed = line_with_direction_at_distance(s_vector(2, 0), p, KRReal(-1.5));
    EXPECT_TRUE(Near(directed.normal, 0, 1));
    EXPECT_TRUE(Near(signed_distance(p, directed), -1.5));

    const s_line parallel = parallel_line_at_distance(p, KRReal(4), s_line(0, 2, 1));
    EXPECT_TRUE(Near(parallel.normal, 0, 2));
    EXPECT_TRUE(Near(signed_distance(p, parallel), 4));
}

TEST(NumericConstructionsTest, PerpendicularBisector)
{
    const s_line fallback(0, 5, 0);
    const s_line bisector = perpendicular_bisector(s_point(0, 0), s_point(2, 0), fallback);
    EXPECT_TRUE(Near(bisector.normal, 1, 0));
    EXPECT_TRUE(Near(bisector.c, -1));
    const s_line degenerate = perpendicular_bisector(s_point(1, 2), s_point(1, 2), fallback);
    EXPECT_TRUE(Near(degenerate.normal, 0, 5));
    EXPECT_TRUE(Near(degenerate.c, -10));
}

TEST(NumericConstructionsTest, BisectorDirection)
{
    EXPECT_TRUE(Near(bisector_direction(s_vector(1, 0), s_vector(0, 1)), 1 / kRoot2, 1 / kRoot2));
    EXPECT_TRUE(Near(bisector_direction(s_vector(1, 0), s_vector(-1, 0)), 1, 0));
}

TEST(NumericConstructionsTest, AngleBisectorOfMeetingLines)
{
    const s_line y0(0, 1, 0);
    const s_line x0(1, 0, 0);
    const s_line bisector = angle_bisector(y0, 1, x0, 1);
    EXPECT_TRUE(Near(bisector.normal, -1 / kRoot2, 1 / kRoot2));
    EXPECT_TRUE(Near(bisector.c, 0));
    EXPECT_TRUE(Near(signed_distance(s_point(3, 3), bisector), 0));

    // Negating one orientation gives the other bisector: y = -x.
    const s_line other = angle_bisector(y0, 1, x0, -1);
    EXPECT_TRUE(Near(signed_distance(s_point(3, -3), other), 0));
}

// The line of equal signed distances from two oriented lines, for each parallel case.
TEST(NumericConstructionsTest, AngleBisectorOfParallels)
{
    const struct {
        const char* name;
        s_line l1;
        int o1;
        s_line l2;
        int o2;
        double nx, ny, c;
    } opposite[] = {
        {"opposite normals, x = 0 and x = 2", {1, 0, 0}, 1, {-1, 0, 2}, 1, 1, 0, -1},
        {"same normals, one orientation word negated", {1, 0, 0}, 1, {1, 0, -2}, -1, 1, 0, -1},
        {"the same line, oppositely oriented", {1, 0, -1}, 1, {-1, 0, 1}, 1, 1, 0, -1},
        {"one line taken both ways", {1, 0, -1}, 1, {1, 0, -1}, -1, 1, 0, -1},
    };
    for (const auto& c : opposite) {
        SCOPED_TRACE(c.name);
        const s_line bisector = angle_bisector(c.l1, c.o1, c.l2, c.o2);
        EXPECT_TRUE(Near(bisector.normal, c.nx, c.ny));
        EXPECT_TRUE(Near(bisector.c, c.c));
        // Every point of it has equal signed distances from the two oriented lines.
        for (double y : {-3.0, 0.0, 5.0}) {
            const s_point p = bisector.GetFootPoint() + KRReal(y) * bisector.normal.left_normal();
            const KRReal d1 = KRReal(c.o1 == -1 ? -1 : 1) * signed_distance(p, c.l1);
            const KRReal d2 = KRReal(c.o2 == -1 ? -1 : 1) * signed_distance(p, c.l2);
            EXPECT_TRUE(Near(d1 - d2, 0));
        }
    }

    // Same orientation: the line through the midway point, perpendicular to both.
    const s_line across = angle_bisector(s_line(1, 0, 0), 1, s_line(1, 0, -2), 1);
    EXPECT_TRUE(Near(across.normal, 0, 1));
    EXPECT_TRUE(Near(across.c, 0));
    EXPECT_TRUE(Near(signed_distance(s_point(1, 0), across), 0));
}

TEST(NumericConstructionsTest, LineAtDistancesFromPointsOnEqualDistances)
{
    const s_line fallback(0, 1, 9);
    int flag = -7;
    const s_line branch1 = line_at_distances_from_points(s_point(0, 0), KRReal(1), s_point(2, 0), KRReal(1), 1,
                                                         flag, fallback);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Near(branch1.normal, 0, 1));
    EXPECT_TRUE(Near(branch1.c, 1));
    const s_line other = line_at_distances_from_points(s_point(0, 0), KRReal(1), s_point(2, 0), KRReal(1), -1,
                                                       flag, fallback);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Near(other.normal, 0, -1));
    EXPECT_TRUE(Near(other.c, 1));
}

// Both branches place P1 at d1 and P2 at d2, and they give two different lines. Branch 1 with
// unequal distances used to leave P2 at 2 d1 - d2.
TEST(NumericConstructionsTest, LineAtDistancesFromPointsKeepsBothDistancesOnEitherBranch)
{
    const s_line fallback(0, 1, 9);
    const struct {
        const char* name;
        s_point p1;
        double d1;
        s_point p2;
        double d2;
    } cases[] = {
        {"unequal positive", {0, 0}, 1, {4, 0}, 2},
        {"opposite signs", {0, 0}, 1, {4, 1}, -1.5},
        {"first at 0", {1, 2}, 0, {-3, 5}, 2},
        {"second at 0", {0, 0}, 1, {4, 0}, 0},
        {"equal", {0, 0}, 1, {2, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_line lines[2];
        const int branches[2] = {1, -1};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(branches[i]);
            int flag = -7;
            lines[i] = line_at_distances_from_points(c.p1, KRReal(c.d1), c.p2, KRReal(c.d2), branches[i], flag,
                                                     fallback);
            EXPECT_EQ(flag, 0);
            EXPECT_TRUE(Near(lines[i].normal.length(), 1, 1e-12));
            EXPECT_TRUE(Near(signed_distance(c.p1, lines[i]), c.d1));
            EXPECT_TRUE(Near(signed_distance(c.p2, lines[i]), c.d2));
        }
        EXPECT_FALSE(lines[0].normal == lines[1].normal);
    }
}

TEST(NumericConstructionsTest, LineAtDistancesFromPointsDegenerateCases)
{
    const s_line fallback(0, 1, 9);
    int flag = -7;

    // Both distances 0: the oriented line through the points.
    const s_line through = line_at_distances_from_points(s_point(0, 0), KRReal(0), s_point(2, 0), KRReal(0), -1,
                                                         flag, fallback);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Near(through.normal, 0, -1));

    // Coincident points with equal distances: the fallback's parallel at d1.
    const s_line parallel = line_at_distances_from_points(s_point(1, 1), KRReal(2), s_point(1, 1), KRReal(2), 1,
                                                          flag, fallback);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Near(parallel.normal, 0, 1));
    EXPECT_TRUE(Near(signed_distance(s_point(1, 1), parallel), 2));

    const struct {
        const char* name;
        s_point p2;
        double d2;
    } impossible[] = {
        {"coincident points, different distances", {1, 1}, 3},
        {"distances further apart than the points", {2, 1}, 5},
    };
    for (const auto& c : impossible) {
        SCOPED_TRACE(c.name);
        flag = -7;
        const s_line result = line_at_distances_from_points(s_point(1, 1), KRReal(2), c.p2, KRReal(c.d2), 1, flag,
                                                            fallback);
        EXPECT_EQ(flag, 1);
        EXPECT_TRUE(Same(result.c, KRReal(9.0)));
    }

    // A discriminant within 1e-12 of 0: s = 0 and the normal runs along w.
    const s_line tangent = line_at_distances_from_points(s_point(0, 0), KRReal(0.5), s_point(2, 0), KRReal(2.5), -1,
                                                         flag, fallback);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Near(tangent.normal, 1, 0));
    EXPECT_TRUE(Near(signed_distance(s_point(2, 0), tangent), 2.5));
}

TEST(NumericConstructionsTest, NonFiniteInputGivesValuesNotFailures)
{
    int flag = -7;
    const s_line fallback;
    const s_point p = intersect_lines(s_line(Ind(), 1, 0), s_line(1, 0, 0), flag, s_point());
    EXPECT_TRUE(p.x.IsIndeterminate() || p.y.IsIndeterminate());
    const s_line line = line_at_distances_from_points(s_point(PlusInf(), 0), KRReal(1), s_point(0, 0), KRReal(2), 1,
                                                      flag, fallback);
    (void)line;
    const s_line bisector = angle_bisector(s_line(Ind(), Ind(), Ind()), 1, s_line(1, 0, 0), 1);
    (void)bisector;
}

} // namespace

}  // namespace file_NumericConstructionsTest
