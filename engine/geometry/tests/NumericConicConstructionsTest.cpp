// Conics from five points, from four points nearest a current conic, from foci, and central
// conics through points; the pencil parameter and the conic-line intersection.

#include "engine/geometry/NumericConicConstructions.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace file_NumericConicConstructionsTest {

using namespace numeric_expect;

namespace {

const double Sqrt2 = std::sqrt(2.0);

quadratic_form FormOf(const s_ellipse& e)
{
    quadratic_form q;
    e.get_quadratic_form(q);
    return q;
}

// The equation's value at p after scaling the conic to a leading coefficient of 1, so that
// "on the curve" does not depend on the conic's arbitrary scale.
double ScaledValue(const s_ellipse& e, const s_point& p)
{
    KRReal leading;
    e.leading_coefficient(leading);
    return FormOf(e).evaluate(p).value / leading.value;
}

// x^2 / 4 + y^2 = 1.
const s_point EllipsePoints[] = {s_point(2, 0), s_point(0, 1), s_point(-2, 0), s_point(0, -1),
                                 s_point(Sqrt2, Sqrt2 / 2)};

TEST(NumericConicConstructionsTest, QuadraticFormEntry)
{
    const quadratic_form q(1, 2, 3, 4, 5, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Same(quadratic_form_entry(q, i), KRReal(i + 1.0)));
    EXPECT_TRUE(quadratic_form_entry(q, 6).IsIndeterminate());
    EXPECT_TRUE(quadratic_form_entry(q, -1).IsIndeterminate());
}

TEST(NumericConicConstructionsTest, PencilParameter)
{
    const quadratic_form f(1, 0, 0, 0, 0, -1);
    const quadratic_form g(0, 1, 0.5, 0, 0, 2);
    quadratic_form e;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            e.M[i][j] = KRReal(2.0) * f.M[i][j] + KRReal(3.0) * g.M[i][j];
    EXPECT_TRUE(Near(pencil_parameter(e, f, g), -2.0, 1e-12)) << "e - 2 f - 3 g = 0";

    const quadratic_form proportional(2, 0, 0, 0, 0, -2);
    EXPECT_TRUE(Same(pencil_parameter(e, f, proportional), 1.0));
}

TEST(NumericConicConstructionsTest, IntersectConicLine)
{
    const quadratic_form circle;
    s_point s1(9, 9), s2(9, 9);
    int status = 3;
    EXPECT_EQ(intersect_conic_line(circle, 0, 1, 0, s1, s2, status), 2);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Near(fabs(s1.x), 1));
    EXPECT_TRUE(Near(s1.x + s2.x, 0));

    s1 = s2 = s_point(9, 9);
    intersect_conic_line(circle, 0, 0, 1, s1, s2, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Near(s1, 9, 9));
    EXPECT_TRUE(Near(s2, 9, 9));
}

TEST(NumericConicConstructionsTest, ConicThroughFivePoints)
{
    const auto& P = EllipsePoints;
    const s_ellipse e = conic_through_five_points(P[0], P[1], P[2], P[3], P[4]);
    EXPECT_EQ(e.kind, kind_ellipse);
    for (const s_point& p : P)
        EXPECT_TRUE(Near(ScaledValue(e, p), 0, 1e-12));
    EXPECT_TRUE(Near(ScaledValue(e, s_point(-Sqrt2, -Sqrt2 / 2)), 0, 1e-12)) << "a sixth point of the ellipse";
    KRReal major, minor;
    e.major_semi_axis(major);
    e.minor_semi_axis(minor);
    EXPECT_TRUE(Near(major, 2, 1e-12));
    EXPECT_TRUE(Near(minor, 1, 1e-12));
}

// Degenerate point sets give a conic without a shape, never an exception.
TEST(NumericConicConstructionsTest, DegenerateFivePoints)
{
    const s_point a(0, 0), b(1, 0), c(1, 1), d(0, 1);
    // A lies on AB and on DA, one line of each pair: both weights vanish.
    const s_ellipse onPairs = conic_through_five_points(a, b, c, d, a);
    EXPECT_EQ(onPairs.kind, kind_unclassified);
    for (const KRReal& coefficient : onPairs.coefficients)
        EXPECT_TRUE(Same(coefficient, 0.0));

    // Coincident points leave the fallback lines.
    const s_ellipse coincident = conic_through_five_points(a, a, a, a, c);
    EXPECT_NE(coincident.kind, kind_ellipse);
    EXPECT_NE(coincident.kind, kind_hyperbola);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const s_ellipse undefined = conic_through_five_points(a, b, c, d, s_point(nan, 0));
    EXPECT_EQ(undefined.kind, kind_unclassified);
}

TEST(NumericConicConstructionsTest, FourPointsNearestTheCurrentConic)
{
    const auto& P = EllipsePoints;
    // The pencil through the four axis ends holds x^2/4 + y^2 = 1; it is nearest itself.
    const s_ellipse current(s_point(0, 0), s_point(2, 0), s_point(0, 1), kind_ellipse);
    const s_ellipse e = conic_through_four_points_nearest(P[0], P[1], P[2], P[3], FormOf(current));
    EXPECT_EQ(e.kind, kind_ellipse);
    EXPECT_TRUE(Near(ScaledValue(e, P[4]), 0, 1e-12));

    // Nearest a circle of radius 1.5 the pencil gives a curve between the two.
    const s_ellipse circle(s_point(0, 0), s_point(1.5, 0), s_point(0, 1.5), kind_ellipse);
    const s_ellipse between = conic_through_four_points_nearest(P[0], P[1], P[2], P[3], FormOf(circle));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(ScaledValue(between, P[i]), 0, 1e-12));
}

TEST(NumericConicConstructionsTest, ConicFromFociAndPoint)
{
    const s_ellipse e = conic_from_foci_and_point(s_point(-1, 0), s_point(1, 0), s_point(0, 1), kind_ellipse);
    EXPECT_EQ(e.kind, kind_ellipse);
    EXPECT_TRUE(Near(e.point1, 0, 0));
    EXPECT_TRUE(Near(e.point2, Sqrt2, 0));
    EXPECT_TRUE(Near(e.point3(), 0, 1));

    // On the bisector the two distances agree: a = 0.
    const s_ellipse h = conic_from_foci_and_point(s_point(-1, 0), s_point(1, 0), s_point(0, 1), kind_hyperbola);
    KRReal a, b;
    h.get_semi_axes(a, b);
    EXPECT_TRUE(Same(a, 0.0));
    EXPECT_TRUE(Near(b, -1));

    // x^2 - y^2 / 3 = 1 through (2, 3): distances 5 and 3 from the foci.
    const s_ellipse branch = conic_from_foci_and_point(s_point(-2, 0), s_point(2, 0), s_point(2, 3), kind_hyperbola);
    EXPECT_TRUE(Near(branch.point2, 1, 0, 1e-12));
    EXPECT_TRUE(Near(branch.point3(), 0, std::sqrt(3.0), 1e-12));
    EXPECT_TRUE(Near(ScaledValue(branch, s_point(2, 3)), 0, 1e-12));
    s_point f1, f2;
    branch.get_foci(f1, f2);
    EXPECT_TRUE(Near(f1, -2, 0, 1e-12));
    EXPECT_TRUE(Near(f2, 2, 0, 1e-12));
}

TEST(NumericConicConstructionsTest, HyperbolaWithTooLongASemiAxisIsIndeterminate)
{
    const s_ellipse h = conic_from_foci_and_semi_axis(s_point(-1, 0), s_point(1, 0), 2.0, kind_hyperbola);
    EXPECT_TRUE(h.point2.x.IsIndeterminate() || std::isnan(h.point2.x.value));
    const s_ellipse e = conic_from_foci_and_semi_axis(s_point(-1, 0), s_point(1, 0), 1.0, kind_ellipse);
    EXPECT_TRUE(Near(e.point2, Sqrt2, 0));
    EXPECT_TRUE(Near(e.point3(), 0, 1));
}

TEST(NumericConicConstructionsTest, CentralConicThroughThreePoints)
{
    const s_point m(1, 1);
    const auto moved = [&](const s_point& p) { return s_point(p + m); };
    const s_ellipse current(m, s_point(4, 1), s_point(1, 3), kind_ellipse);

    // General position: five points, the three and two mirror images.
    const s_ellipse e =
        central_conic_through_three_points(m, moved(EllipsePoints[0]), moved(EllipsePoints[1]),
                                           moved(EllipsePoints[4]), current);
    EXPECT_EQ(e.kind, kind_ellipse);
    EXPECT_TRUE(Near(e.point1, 1, 1, 1e-12));
    EXPECT_TRUE(Near(ScaledValue(e, moved(s_point(-Sqrt2, -Sqrt2 / 2))), 0, 1e-12));

    // B mirrors A: only four points, so the pencil member nearest the current conic.
    const s_ellipse target(m, s_point(3, 1), s_point(1, 2), kind_ellipse);
    const s_ellipse four = central_conic_through_three_points(m, moved(EllipsePoints[0]), moved(EllipsePoints[2]),
                                                              moved(EllipsePoints[1]), target);
    EXPECT_TRUE(Near(ScaledValue(four, moved(EllipsePoints[4])), 0, 1e-9)) << "the target itself is in the pencil";
    EXPECT_TRUE(Near(ScaledValue(four, moved(EllipsePoints[3])), 0, 1e-12)) << "the mirror of C";
}

TEST(NumericConicConstructionsTest, CentralConicThroughTwoPoints)
{
    const s_ellipse current = conic_from_foci_and_point(s_point(-1, 0), s_point(1, 0), s_point(0, 1), kind_ellipse);
    // A and its mirror image: the current foci move with the centre.
    const s_point m(5, 5);
    const s_ellipse moved = central_conic_through_two_points(m, s_point(5, 6), s_point(5, 4), current);
    EXPECT_EQ(moved.kind, kind_ellipse);
    s_point f1, f2;
    moved.get_foci(f1, f2);
    EXPECT_TRUE(Near(f1, 4, 5, 1e-12));
    EXPECT_TRUE(Near(f2, 6, 5, 1e-12));
    EXPECT_TRUE(Near(ScaledValue(moved, s_point(5, 6)), 0, 1e-12));

    // Two points in general position: four points and the nearest member.
    const s_ellipse general =
        central_conic_through_two_points(s_point(0, 0), s_point(Sqrt2, 0), s_point(0, 1), current);
    EXPECT_TRUE(Near(ScaledValue(general, s_point(-Sqrt2, 0)), 0, 1e-12));
    EXPECT_TRUE(Near(ScaledValue(general, s_point(0, -1)), 0, 1e-12));
}

TEST(NumericConicConstructionsTest, MakeParabola)
{
    const s_ellipse p = make_s_ellipse(s_point(0, 1), s_point(0, 0));
    EXPECT_EQ(p.kind, kind_parabola);
    EXPECT_TRUE(Near(p.point1, 0, 0));
    EXPECT_TRUE(Near(p.point2, 0, 1));
}

} // namespace

}  // namespace file_NumericConicConstructionsTest
