// Lines in normal form, circles, and the measures between them.

#include "engine/geometry/NumericLine.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <type_traits>

namespace file_NumericLineTest {

using namespace numeric_expect;

namespace {

constexpr double kPi = std::numbers::pi;

TEST(NumericLineTest, ConstructionAndAccess)
{
    const s_line byPoint(s_vector(0, 1), s_point(1, 2));
    EXPECT_TRUE(Near(byPoint.c, -2));
    EXPECT_TRUE(Near(signed_distance(s_point(5, 5), byPoint), 3));
    EXPECT_TRUE(Near(signed_distance(s_point(0, 0), byPoint), -2));

    const s_line axis;
    EXPECT_TRUE(Near(axis.GetNormal(), 1, 0));
    EXPECT_TRUE(Same(axis.c, KRReal(0.0)));
    EXPECT_TRUE(Near(axis.GetFootPoint(), 0, 0));

    const s_line byConstant(s_vector(0, 2), KRReal(-4));
    EXPECT_TRUE(Near(byConstant.GetFootPoint(), 0, 8));

    const s_line flipped = s_line(1, 0, -2).opposite();
    EXPECT_TRUE(Near(flipped.normal, -1, 0));
    EXPECT_TRUE(Near(flipped.c, 2));
    EXPECT_TRUE(Near(signed_distance(s_point(2, 0), flipped), 0));
    EXPECT_TRUE(Near(signed_distance(s_point(3, 0), flipped), -1));
}

TEST(NumericLineTest, SecondPointIsOneUnitAlongTheDirectionFromTheFoot)
{
    struct Case
    {
        const char* name;
        s_line line;
        double x, y;
    };
    // The direction of a line with normal (a, b) is (b, -a); the foot is -c * n.
    const Case cases[] = {
        {"x = 0", s_line(), 0, -1},
        {"y = 2", s_line(s_vector(0, 1), s_point(1, 2)), 1, 2},
        {"x = -3, normal reversed", s_line(-1, 0, -3), -3, 1},
        {"diagonal through the origin", s_line(std::sqrt(0.5), std::sqrt(0.5), 0), std::sqrt(0.5), -std::sqrt(0.5)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(c.line.GetSecondPoint(), c.x, c.y));
        EXPECT_TRUE(Near(signed_distance(c.line.GetSecondPoint(), c.line), 0));
    }
}

// A point passed where the normal goes would make the point a normal: two points do not make
// a line here, and the normal with a point still does.
static_assert(!std::is_constructible_v<s_line, s_point, s_point>);
static_assert(std::is_constructible_v<s_line, s_vector, s_point>);

TEST(NumericLineTest, Normalisation)
{
    s_line line(3, 4, 10);
    line.normalize();
    EXPECT_TRUE(Near(line.normal, 0.6, 0.8, 1e-15));
    EXPECT_TRUE(Near(line.c, 2, 1e-15));

    s_line tiny(1e-9, 0, 5);
    tiny.normalize();
    EXPECT_TRUE(Same(tiny.normal.x, KRReal(1e-9)));
    EXPECT_TRUE(Same(tiny.c, KRReal(5.0)));
}

TEST(NumericLineTest, DistanceBetweenLines)
{
    const s_line x0(1, 0, 0);
    const struct {
        const char* name;
        s_line other;
        double distance;
    } cases[] = {
        {"parallel at x = 3", {1, 0, -3}, -3},
        {"x = 3 oppositely oriented", {-1, 0, 3}, 3},
        {"crossing", {0, 1, -3}, 0},
        {"coincident", {1, 0, 0}, 0},
        {"nearly parallel counts as parallel", {1, 5e-7, -3}, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(line_distance(x0, c.other), c.distance));
    }
}

TEST(NumericLineTest, AnglesOfLines)
{
    const s_line a(1, 0, 0);
    const s_line b(0, 1, 0);
    EXPECT_TRUE(Near(angle_between(a, b), kPi / 2));
    EXPECT_TRUE(Near(angle_between(b, a), 3 * kPi / 2));
    EXPECT_TRUE(Near(line_angle(s_line(0, -1, 4)), 3 * kPi / 2));
}

TEST(NumericLineTest, Circles)
{
    const s_circle unit;
    EXPECT_TRUE(Near(unit.GetCenter(), 0, 0));
    EXPECT_TRUE(Same(unit.radius, KRReal(1.0)));

    const s_vector3D power = s_circle(3, 4, 5).power_coordinates();
    EXPECT_TRUE(Same(power.x, KRReal(3.0)));
    EXPECT_TRUE(Same(power.y, KRReal(4.0)));
    EXPECT_TRUE(Same(power.z, KRReal(0.0)));

    const s_circle negative(s_point(1, 1), KRReal(-2));
    EXPECT_TRUE(Same(negative.radius, KRReal(-2.0)));

    EXPECT_TRUE(Near(line_circle_gap(s_line(0, 1, 0), s_circle(0, 3, 1)), 2));
    EXPECT_TRUE(Near(line_circle_gap(s_line(0, 1, 0), s_circle(0, -3, 1)), 2));
}

TEST(NumericLineTest, CircleCircleGap)
{
    const struct {
        const char* name;
        s_circle a;
        s_circle b;
        double gap;
    } cases[] = {
        {"apart", {0, 0, 1}, {3, 0, 1}, 1},
        {"second inside first", {0, 0, 5}, {2, 0, 1}, 2},
        {"first inside second", {2, 0, 1}, {0, 0, 5}, 2},
        {"crossing", {0, 0, 1}, {1, 0, 1}, -1},
        {"touching outside", {0, 0, 1}, {2, 0, 1}, 0},
        {"equal and concentric", {0, 0, 1}, {0, 0, 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(circle_circle_gap(c.a, c.b), c.gap));
    }
}

TEST(NumericLineTest, CircleSegmentIntersections)
{
    const s_circle unit;
    s_point q1(9, 9);
    s_point q2(9, 9);
    EXPECT_EQ(circle_segment_intersections(s_point(-2, 0), s_point(2, 0), unit, q1, q2), 2);
    EXPECT_TRUE(Near(q1, -1, 0));
    EXPECT_TRUE(Near(q2, 1, 0));

    // Only the crossing nearer to the first end is tested against the segment.
    q1 = s_point(9, 9);
    q2 = s_point(9, 9);
    EXPECT_EQ(circle_segment_intersections(s_point(0, 0), s_point(2, 0), unit, q1, q2), 0);
    EXPECT_TRUE(Near(q1, 9, 9));
    EXPECT_TRUE(Near(q2, 9, 9));
    EXPECT_EQ(circle_segment_intersections(s_point(2, 0), s_point(0, 0), unit, q1, q2), 2);
    EXPECT_TRUE(Near(q1, 1, 0));
    EXPECT_TRUE(Near(q2, -1, 0));

    EXPECT_EQ(circle_segment_intersections(s_point(-2, 1), s_point(2, 1), unit, q1, q2), 1);
    EXPECT_TRUE(Near(q1, 0, 1));
    EXPECT_EQ(circle_segment_intersections(s_point(-2, 3), s_point(2, 3), unit, q1, q2), 0);
    EXPECT_EQ(circle_segment_intersections(s_point(-2, 0), s_point(-1.5, 0), unit, q1, q2), 0);

    // A segment of length 0 and non-finite ends answer 0 without writing anything.
    q1 = s_point(9, 9);
    EXPECT_EQ(circle_segment_intersections(s_point(0.5, 0), s_point(0.5, 0), unit, q1, q2), 0);
    EXPECT_EQ(circle_segment_intersections(s_point(Ind(), 0), s_point(2, 0), unit, q1, q2), 0);
    EXPECT_EQ(circle_segment_intersections(s_point(PlusInf(), 0), s_point(2, 0), unit, q1, q2), 0);
    EXPECT_TRUE(Near(q1, 9, 9));
}

} // namespace

}  // namespace file_NumericLineTest
