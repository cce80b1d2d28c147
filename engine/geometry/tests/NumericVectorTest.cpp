// Vectors, points and their measures over extended reals.

#include "engine/geometry/NumericVector.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <numbers>

namespace file_NumericVectorTest {

using namespace numeric_expect;

namespace {

constexpr double kPi = std::numbers::pi;

TEST(NumericVectorTest, ConstructionAndCoordinates)
{
    const s_point origin;
    EXPECT_TRUE(Same(origin.GetX(), KRReal(0.0)));
    EXPECT_TRUE(Same(origin.GetY(), KRReal(0.0)));

    const s_vector v(3, 4);
    const s_point p(v);
    EXPECT_TRUE(Near(p, 3, 4));
    const s_vector back = p;
    EXPECT_TRUE(Near(back, 3, 4));

    EXPECT_TRUE(Same(v.coordinate(0), KRReal(3.0)));
    EXPECT_TRUE(Same(v.coordinate(1), KRReal(4.0)));
    EXPECT_TRUE(Same(v.coordinate(2), KRReal(0.0)));
    EXPECT_TRUE(Same(v.coordinate(-1), KRReal(0.0)));

    const s_vector3D w(1, 2, 7);
    EXPECT_TRUE(Same(w.coordinate(2), KRReal(7.0)));
    EXPECT_TRUE(Same(w.coordinate(3), KRReal(0.0)));

    const s_point_pair byCoordinates(KRReal(1), KRReal(2), KRReal(3), KRReal(4));
    EXPECT_TRUE(Near(byCoordinates.GetFirst(), 1, 2));
    EXPECT_TRUE(Near(byCoordinates.GetSecond(), 3, 4));
    const s_point_pair byPoints(s_point(5, 6), s_point(7, 8));
    EXPECT_TRUE(Near(byPoints.GetFirst(), 5, 6));
    EXPECT_TRUE(Near(byPoints.GetSecond(), 7, 8));
}

TEST(NumericVectorTest, Arithmetic)
{
    const s_vector a(1, 2);
    const s_vector b(3, -1);
    EXPECT_TRUE(Near(a + b, 4, 1));
    EXPECT_TRUE(Near(a - b, -2, 3));
    EXPECT_TRUE(Near(-a, -1, -2));
    EXPECT_TRUE(Near(KRReal(2) * a, 2, 4));
    EXPECT_TRUE(Near(a * KRReal(2), 2, 4));

    s_vector c = a;
    EXPECT_TRUE(c += b);
    EXPECT_TRUE(Near(c, 4, 1));
    EXPECT_TRUE(c -= a);
    EXPECT_TRUE(Near(c, 3, -1));
    EXPECT_TRUE(c *= KRReal(-1));
    EXPECT_TRUE(Near(c, -3, 1));

    EXPECT_TRUE(Same(cross_product(s_vector(1, 0), s_vector(0, 1)), KRReal(1.0)));
    EXPECT_TRUE(Same(dot_product(s_vector(1, 0), s_vector(0, 1)), KRReal(0.0)));

    const s_vector3D u(1, 0, 0);
    const s_vector3D w(0, 1, 0);
    const s_vector3D n = cross_product(u, w);
    EXPECT_TRUE(Same(n.z, KRReal(1.0)));
    const s_vector3D sum = KRReal(2) * (u + w);
    EXPECT_TRUE(Same(sum.x, KRReal(2.0)));
    EXPECT_TRUE(Same(sum.y, KRReal(2.0)));
    EXPECT_TRUE(Same(sum.z, KRReal(0.0)));
}

TEST(NumericVectorTest, EqualityComparesValuesOnly)
{
    EXPECT_TRUE(s_vector(1, 2) == s_vector(1, 2));
    EXPECT_FALSE(s_vector(1, 2) == s_vector(1, 2.5));
    // Plus infinity carries the value 1: by value it equals a finite 1.
    EXPECT_TRUE(s_vector(PlusInf(), 0) == s_vector(1, 0));
}

TEST(NumericVectorTest, LengthAndNormalisation)
{
    EXPECT_TRUE(Same(s_vector(3, 4).length(), KRReal(5.0)));
    EXPECT_TRUE(Same(s_vector(1e-7, 0).length(), KRReal(0.0)));
    EXPECT_TRUE(Near(s_vector(1e-7, 0).normalized(), 1, 0));
    EXPECT_TRUE(Near(s_vector(0, 0).normalized(), 1, 0));
    EXPECT_TRUE(Near(s_vector(0, 0).left_normal(), 1, 0));
    EXPECT_TRUE(Near(s_vector(2, 0).left_normal(), 0, 1));
    EXPECT_TRUE(Near(s_vector(0, 2).left_normal(), -1, 0));

    s_vector v(3, 4);
    v.normalize();
    EXPECT_TRUE(Near(v, 0.6, 0.8, 1e-15));
    const s_vector unchanged(3, 4);
    EXPECT_TRUE(Near(unchanged.normalized(), 0.6, 0.8, 1e-15));
    EXPECT_TRUE(Near(unchanged, 3, 4));

    EXPECT_TRUE(Same(s_vector(-5, 2).max_norm(), KRReal(5.0)));
    EXPECT_TRUE(Same(s_vector(1, -7).max_norm(), KRReal(7.0)));

    // Non-finite coordinates: an indeterminate gives length 0, an infinity an infinite length.
    EXPECT_TRUE(Same(s_vector(Ind(), 3).length(), KRReal(0.0)));
    EXPECT_TRUE(Same(s_vector(MinusInf(), 3).length(), PlusInf()));
    EXPECT_TRUE(Near(s_vector(Ind(), Ind()).normalized(), 1, 0));
}

TEST(NumericVectorTest, DirectionAngles)
{
    const struct {
        s_vector v;
        double angle;
    } cases[] = {
        {{1, 0}, 0},          {{0, 1}, kPi / 2}, {{-1, 0}, kPi},       {{0, -1}, 3 * kPi / 2},
        {{1e-9, -1}, 3 * kPi / 2}, {{0, 0}, kPi / 2},  {{1, -1}, 7 * kPi / 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.v.x.value << ", " << c.v.y.value << ")");
        EXPECT_TRUE(Near(vector_angle(c.v), c.angle, 1e-8));
    }
    EXPECT_TRUE(Near(angle_between(s_vector(1, 0), s_vector(0, -1)), 3 * kPi / 2));
    EXPECT_TRUE(Near(angle_between(s_vector(0, -1), s_vector(1, 0)), kPi / 2));
}

TEST(NumericVectorTest, SegmentDistance)
{
    const s_point a(0, 0);
    const s_point b(2, 0);
    EXPECT_TRUE(Near(segment_distance(s_point(0, 1), a, b), 1));
    EXPECT_TRUE(Near(segment_distance(s_point(3, 0), a, b), 1));
    EXPECT_TRUE(Near(segment_distance(s_point(-3, 4), a, b), 5));
    EXPECT_TRUE(Near(segment_distance(s_point(5, 5), s_point(1, 1), s_point(1, 1)), 4 * std::sqrt(2.0)));
    EXPECT_TRUE(Near(distance(s_point(1, 1), s_point(4, 5)), 5));
}

TEST(NumericVectorTest, VertexAngleAndSegmentTests)
{
    EXPECT_TRUE(Near(vertex_angle(s_point(1, 0), s_point(0, 0), s_point(0, 1)), kPi / 2));
    EXPECT_TRUE(Same(vertex_angle(s_point(0, 0), s_point(0, 0), s_point(0, 1)), KRReal(0.0)));
    EXPECT_TRUE(Near(vertex_angle(s_point(-1, 0), s_point(0, 0), s_point(3, 0)), kPi));
    EXPECT_TRUE(Same(vertex_angle(s_point(2, 0), s_point(0, 0), s_point(3, 0)), KRReal(0.0)));

    EXPECT_TRUE(is_on_segment(s_point(1, 0), s_point(0, 0), s_point(2, 0)));
    EXPECT_TRUE(is_on_segment(s_point(2, 0), s_point(0, 0), s_point(2, 0)));
    EXPECT_FALSE(is_on_segment(s_point(1, 1e-3), s_point(0, 0), s_point(2, 0)));
    EXPECT_FALSE(is_on_segment(s_point(3, 0), s_point(0, 0), s_point(2, 0)));
    EXPECT_FALSE(is_on_segment(s_point(PlusInf(), 0), s_point(0, 0), s_point(2, 0)));

    EXPECT_TRUE(Near(interpolate(s_point(0, 0), s_point(2, 4), 0.25), 0.5, 1));
    EXPECT_TRUE(Near(interpolate(s_point(0, 0), s_point(2, 4), 2.0), 4, 8));
    EXPECT_TRUE(Near(Midpoint(s_point(-1, 2), s_point(3, 4)), 1, 3));
    EXPECT_TRUE(Near(Midpoint(s_point(1e308, 0), s_point(1e308, 0)), 1e308, 0));
}

TEST(NumericVectorTest, TolerantSign)
{
    const struct {
        KRReal x;
        int sign;
    } cases[] = {
        {1e-13, 0}, {-1e-13, 0}, {-1e-11, -1}, {1e-11, 1}, {PlusInf(), 1}, {MinusInf(), -1}, {Ind(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.x.kind << " value " << c.x.value);
        EXPECT_EQ(tolerant_sign(c.x), c.sign);
    }
}

} // namespace

}  // namespace file_NumericVectorTest
