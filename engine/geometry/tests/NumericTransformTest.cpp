// Affine transforms carrying their inverses: construction, composition, inversion and their
// application to vectors, points, lines, circles and regions.

#include "engine/geometry/NumericTransform.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace file_NumericTransformTest {

using namespace numeric_expect;

namespace {

constexpr double kPi = std::numbers::pi;
const double kRoot2 = std::sqrt(2.0);

// Maps the point with T and checks the result, and that T's inverse brings it back.
::testing::AssertionResult Maps(const transform& t, s_point from, double x, double y, double tolerance = 1e-12)
{
    const s_point to = t.apply_to_point(from);
    if (!Near(to, x, y, tolerance))
        return ::testing::AssertionFailure() << "maps to (" << to.x.value << ", " << to.y.value << "), expected ("
                                             << x << ", " << y << ")";
    const s_point back = t.inverse().apply_to_point(to);
    if (!Near(back, from.x.value, from.y.value, tolerance))
        return ::testing::AssertionFailure() << "the inverse maps back to (" << back.x.value << ", " << back.y.value
                                             << ")";
    return ::testing::AssertionSuccess();
}

TEST(NumericTransformTest, IdentityAndCache)
{
    const transform identity;
    EXPECT_TRUE(Maps(identity, s_point(3, 4), 3, 4));
    EXPECT_TRUE(Same(identity.determinant(), KRReal(1.0)));
    EXPECT_TRUE(Same(identity.scale_factor(), KRReal(1.0)));

    const transform scaling = scaling_transform(KRReal(2), KRReal(3));
    EXPECT_TRUE(Near(scaling.determinant(), 6));
    EXPECT_TRUE(Near(scaling.scale_factor(), std::sqrt(6.0)));
    EXPECT_TRUE(Near(scaling.inverse().apply_to_point(s_point(2, 3)), 1, 1));
    EXPECT_TRUE(Near(scaling.inverse().determinant(), 1.0 / 6));

    // A transform from rows takes both matrices as given.
    transform rows(s_vector(0, -1), s_vector(1, 0), s_vector(5, 0), s_vector(0, 1), s_vector(-1, 0),
                   s_vector(0, 5));
    EXPECT_TRUE(Maps(rows, s_point(1, 0), 5, 1));
    EXPECT_TRUE(Near(rows.determinant(), 1));
    rows.invert();
    EXPECT_TRUE(Near(rows.apply_to_point(s_point(5, 1)), 1, 0));

    // A singular map: determinant and scale factor 0, circles shrink to radius 0.
    const transform flat = scaling_transform(KRReal(1), KRReal(0));
    EXPECT_TRUE(Same(flat.scale_factor(), KRReal(0.0)));
    EXPECT_TRUE(Same(flat.apply_to_circle(s_circle()).radius, KRReal(0.0)));
    EXPECT_TRUE(flat.inverse_[1][1].IsInfinite());
}

TEST(NumericTransformTest, ElementaryMaps)
{
    const transform quarter = rotation_transform(KRReal(kPi / 2));
    EXPECT_TRUE(Maps(quarter, s_point(1, 0), 0, 1));
    EXPECT_TRUE(Near(quarter.determinant(), 1));

    const transform shift = translation_transform(s_vector(1, 2));
    EXPECT_TRUE(Maps(shift, s_point(0, 0), 1, 2));
    EXPECT_TRUE(Near(shift.apply_to_vector(s_vector(0, 0)), 0, 0));
    EXPECT_TRUE(Near(shift.apply_to_vector(s_vector(3, -4)), 3, -4));

    EXPECT_TRUE(Maps(translation_transform(s_vector(1, 0)) * rotation_transform(KRReal(kPi / 2)), s_point(1, 0), 1, 1));
    EXPECT_TRUE(Maps(rotation_about(KRReal(kPi), s_point(1, 1)), s_point(0, 0), 2, 2));
    EXPECT_TRUE(Maps(dilatation_about(KRReal(2), s_point(1, 1)), s_point(2, 1), 3, 1));
    EXPECT_TRUE(Maps(uniform_scaling_transform(KRReal(-3)), s_point(1, 2), -3, -6));
    EXPECT_TRUE(Maps(vector_rotation_transform(s_vector(0, 1), s_vector(1, 0)), s_point(1, 0), 0, 1));
    EXPECT_TRUE(Maps(cos_sin_rotation(KRReal(0), KRReal(-1)), s_point(1, 0), 0, -1));
}

TEST(NumericTransformTest, CompositionAppliesTheRightFactorFirst)
{
    const transform a = rotation_transform(KRReal(0.3));
    const transform b = translation_transform(s_vector(2, -1)) * scaling_transform(KRReal(2), KRReal(0.5));
    const s_point p(1.5, -0.25);
    const s_point twice = a.apply_to_point(b.apply_to_point(p));
    const transform ab = a * b;
    EXPECT_TRUE(Maps(ab, p, twice.x.value, twice.y.value));
    EXPECT_TRUE(Near(ab.determinant(), 1));
}

TEST(NumericTransformTest, LineFramesAndReflections)
{
    const s_line x1(1, 0, -1);
    EXPECT_TRUE(Maps(line_frame_transform(x1), s_point(1, 7), 0, 7));
    EXPECT_TRUE(Maps(reflection_transform(x1), s_point(3, 5), -1, 5));

    const transform diagonal = reflection_transform(s_line(1 / kRoot2, -1 / kRoot2, 0));
    EXPECT_TRUE(Maps(diagonal, s_point(1, 0), 0, 1, 1e-15));
    EXPECT_TRUE(Near(diagonal.determinant(), -1, 1e-15));

    // A frame maps its (normalised) line onto the y axis, with the normal onto +x.
    s_line slanted(3, 4, -10);
    slanted.normalize();
    const transform frame = line_frame_transform(slanted);
    const s_line image = frame.apply_to_line(slanted);
    EXPECT_TRUE(Near(image.normal, 1, 0, 1e-15));
    EXPECT_TRUE(Near(image.c, 0, 1e-14));
}

TEST(NumericTransformTest, ImagesOfLinesCirclesAndRegions)
{
    const s_line moved = translation_transform(s_vector(2, 0)).apply_to_line(s_line(1, 0, 0));
    EXPECT_TRUE(Near(moved.normal, 1, 0));
    EXPECT_TRUE(Near(moved.c, -2));

    // Under any map a point lies on a line exactly when its image lies on the image line,
    // and the image line is normalised.
    const transform t =
        rotation_about(KRReal(0.7), s_point(1, -2)) * scaling_transform(KRReal(2), KRReal(3));
    const s_line line(1, 2, -3);
    const s_line image = t.apply_to_line(line);
    EXPECT_TRUE(Near(image.normal.length(), 1));
    for (double y : {-2.0, 0.0, 5.0}) {
        const s_point on(3 - 2 * y, y);
        EXPECT_TRUE(Near(signed_distance(t.apply_to_point(on), image), 0, 1e-12));
    }
    // The side the normal points to is carried along.
    EXPECT_GT(signed_distance(t.apply_to_point(s_point(10, 10)), image).value, 0);

    const s_circle doubled = scaling_transform(KRReal(2), KRReal(2)).apply_to_circle(s_circle(1, 0, 1));
    EXPECT_TRUE(Near(doubled.center, 2, 0));
    EXPECT_TRUE(Near(doubled.radius, 2));
    EXPECT_TRUE(Near(scaling_transform(KRReal(2), KRReal(8)).apply_to_circle(s_circle()).radius, 4));
    EXPECT_TRUE(Near(uniform_scaling_transform(KRReal(-2)).apply_to_circle(s_circle()).radius, 2));

    const s_region turned =
        rotation_transform(KRReal(kPi / 4)).apply_to_region(s_region(KRReal(0), KRReal(0), KRReal(1), KRReal(1)));
    EXPECT_TRUE(Near(turned.left, -kRoot2 / 2, 1e-15));
    EXPECT_TRUE(Near(turned.right, kRoot2 / 2, 1e-15));
    EXPECT_TRUE(Near(turned.bottom, 0, 1e-15));
    EXPECT_TRUE(Near(turned.top, kRoot2, 1e-15));
    EXPECT_EQ(turned.set, 1);
}

TEST(NumericTransformTest, LineToLine)
{
    const s_line x0(1, 0, 0);

    const transform quarter = line_to_line_transform(x0, s_line(0, 1, 0));
    EXPECT_TRUE(Maps(quarter, s_point(1, 0), 0, 1));
    EXPECT_TRUE(Maps(quarter, s_point(0, 0), 0, 0));

    const transform shift = line_to_line_transform(x0, s_line(1, 0, -2));
    EXPECT_TRUE(Maps(shift, s_point(0, 0), 2, 0));
    EXPECT_TRUE(Maps(shift, s_point(3, 7), 5, 7));

    const transform mirror = line_to_line_transform(x0, s_line(-1, 0, 2));
    EXPECT_TRUE(Maps(mirror, s_point(0, 3), 2, 3));
    EXPECT_TRUE(Maps(mirror, s_point(1, 0), 1, 0));
    EXPECT_TRUE(Near(mirror.determinant(), -1));

    // Meeting lines: L1 with its orientation goes onto L2.
    const s_line from(0, 1, -1);
    s_line to(1, 1, -4);
    to.normalize();
    const transform onto = line_to_line_transform(from, to);
    const s_line image = onto.apply_to_line(from);
    EXPECT_TRUE(Near(image.normal, to.normal.x.value, to.normal.y.value));
    EXPECT_TRUE(Near(image.c, to.c.value));
}

TEST(NumericTransformTest, NonFiniteInputGivesValuesNotFailures)
{
    const transform t = rotation_transform(PlusInf());
    EXPECT_TRUE(t.forward[0][0].IsIndeterminate());
    const s_point p = translation_transform(s_vector(1, 0)).apply_to_point(s_point(MinusInf(), 2));
    EXPECT_TRUE(Same(p.x, MinusInf()));
    // The zero entry of the linear part times the infinity has no value.
    EXPECT_TRUE(p.y.IsIndeterminate());
    const s_line through = scaling_transform(KRReal(0), KRReal(1)).apply_to_line(s_line(1, 0, 0));
    EXPECT_FALSE(through.normal.x.kind == KRReal::Finite && through.c.kind == KRReal::Finite &&
                 std::isfinite(through.normal.x.value));
}

} // namespace

}  // namespace file_NumericTransformTest
