// Reading finished conics: semi-axes, foci, parameterisation, projection, diameters,
// equality, and meeting lines, segments and rectangles.

#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericRegion.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace file_NumericConicQueriesTest {

using namespace numeric_expect;

namespace {

constexpr double Pi = std::numbers::pi;
const double Sqrt2 = std::sqrt(2.0);
const double Sqrt3 = std::sqrt(3.0);

s_ellipse UnitCircle()
{
    return s_ellipse();
}

// x^2 - y^2 = 1 as a user would type it.
s_ellipse UnitHyperbola()
{
    return s_ellipse(1, -1, 0, 0, 0, -1);
}

s_ellipse Parabola()
{
    return s_ellipse(s_point(0, 1), s_point(0, 0));
}

quadratic_form FormOf(const s_ellipse& e)
{
    quadratic_form q;
    e.get_quadratic_form(q);
    return q;
}

TEST(NumericConicQueriesTest, SemiAxesAreaAndFoci)
{
    struct Case
    {
        const char* name;
        s_ellipse conic;
        double a, b, major, minor, area, inverseSquares;
        double f1x, f1y, f2x, f2y;
    };
    const std::vector<Case> cases = {
        {"unit circle", UnitCircle(), 1, 1, 1, 1, Pi, 2, 0, 0, 0, 0},
        {"ellipse a = 2 along x", s_ellipse(s_point(0, 0), s_point(2, 0), s_point(0, 1), kind_ellipse), 2, 1, 2, 1,
         2 * Pi, 1.25, -Sqrt3, 0, Sqrt3, 0},
        {"ellipse with b > a", s_ellipse(s_point(0, 0), s_point(1, 0), s_point(0, 2), kind_ellipse), 1, 2, 2, 1,
         2 * Pi, 1.25, 0, -Sqrt3, 0, Sqrt3},
        {"hyperbola x^2 - y^2 = 1", UnitHyperbola(), 1, -1, 1, -1, 0, 0, -Sqrt2, 0, Sqrt2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRReal a, b, major, minor, area, inverseSquares;
        c.conic.get_semi_axes(a, b);
        c.conic.major_semi_axis(major);
        c.conic.minor_semi_axis(minor);
        c.conic.area(area);
        c.conic.inverse_square_sum(inverseSquares);
        EXPECT_TRUE(Near(a, c.a));
        EXPECT_TRUE(Near(b, c.b));
        EXPECT_TRUE(Near(major, c.major));
        EXPECT_TRUE(Near(minor, c.minor));
        EXPECT_TRUE(Near(area, c.area));
        EXPECT_TRUE(Near(inverseSquares, c.inverseSquares));
        s_point f1, f2;
        c.conic.get_foci(f1, f2);
        EXPECT_TRUE(Near(f1, c.f1x, c.f1y));
        EXPECT_TRUE(Near(f2, c.f2x, c.f2y));
    }
}

TEST(NumericConicQueriesTest, ParabolaFociAreVertexAndFocus)
{
    s_point f1, f2;
    Parabola().get_foci(f1, f2);
    EXPECT_TRUE(Near(f1, 0, 0));
    EXPECT_TRUE(Near(f2, 0, 1));
    KRReal area;
    Parabola().area(area);
    EXPECT_TRUE(Same(area, 0.0));
}

TEST(NumericConicQueriesTest, PointAtParameter)
{
    struct Case
    {
        const char* name;
        s_ellipse conic;
        double t, x, y;
    };
    s_ellipse linePair;
    linePair.kind = kind_line_pair;
    linePair.point1 = s_point(3, 4);
    const std::vector<Case> cases = {
        {"circle", UnitCircle(), Pi / 2, 0, 1},
        {"ellipse", s_ellipse(s_point(1, 1), s_point(3, 1), s_point(1, 2), kind_ellipse), Pi, -1, 1},
        {"hyperbola vertex", UnitHyperbola(), 0, 1, 0},
        {"hyperbola", UnitHyperbola(), Pi / 4, Sqrt2, 1},
        {"parabola", Parabola(), 2, 4, 4},
        {"line pair answers point1", linePair, 1.5, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_point p;
        int status = 7;
        c.conic.point_at_parameter(p, KRReal(c.t), status);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(Near(p, c.x, c.y, 1e-12));
    }
}

TEST(NumericConicQueriesTest, ProjectPoint)
{
    struct Case
    {
        const char* name;
        s_ellipse conic;
        s_point q;
        double x, y;
    };
    const std::vector<Case> cases = {
        {"ray from the centre", UnitCircle(), s_point(3, 4), 0.6, 0.8},
        {"centre falls back to (1, 0)", UnitCircle(), s_point(0, 0), 1, 0},
        {"hyperbola, same branch and height", UnitHyperbola(), s_point(3, 1), Sqrt2, 1},
        {"hyperbola, left branch", UnitHyperbola(), s_point(-3, 1), -Sqrt2, 1},
        {"parabola, straight above", Parabola(), s_point(4, 7), 4, 4},
        {"unclassified keeps q", s_ellipse(0, 0, 0, 0, 0, 0), s_point(2, 5), 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_point p;
        c.conic.project_point(p, c.q);
        EXPECT_TRUE(Near(p, c.x, c.y, 1e-12));
    }
}

TEST(NumericConicQueriesTest, DiameterThrough)
{
    s_line d;
    UnitCircle().diameter_through(d, s_point(2, 2));
    EXPECT_TRUE(Near(signed_distance(s_point(0, 0), d), 0));
    EXPECT_TRUE(Near(signed_distance(s_point(-1, -1), d), 0));

    UnitCircle().diameter_through(d, s_point(0, 0));
    EXPECT_TRUE(Near(d.normal, 1, 0)) << "the centre itself takes the fallback normal";

    Parabola().diameter_through(d, s_point(3, 5));
    EXPECT_TRUE(Near(signed_distance(s_point(3, 5), d), 0));
    EXPECT_TRUE(Near(signed_distance(s_point(3, -9), d), 0)) << "parallel to the axis";
}

TEST(NumericConicQueriesTest, CoefficientsAndTheirSign)
{
    const s_ellipse typed(-1, -1, 0, 0, 0, 1);
    KRReal c[6];
    typed.get_coefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_TRUE(Same(c[0], -1.0));
    EXPECT_TRUE(Same(c[5], 1.0));
    KRReal leading;
    typed.leading_coefficient(leading);
    EXPECT_TRUE(Same(leading, -1.0));
    typed.get_normalized_coefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_TRUE(Same(c[0], 1.0));
    EXPECT_TRUE(Same(c[1], 1.0));
    EXPECT_TRUE(Same(c[5], -1.0));

    // Only the constant is left: it leads.
    const s_ellipse constant(1e-9, 0, 0, 0, 0, -3);
    constant.leading_coefficient(leading);
    EXPECT_TRUE(Same(leading, -3.0));
    constant.get_normalized_coefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_TRUE(Same(c[5], 3.0));
    EXPECT_TRUE(Same(c[0], -1e-9));
}

TEST(NumericConicQueriesTest, AxisVectorsAndCentre)
{
    const s_ellipse e(s_point(1, 1), s_point(3, 1), s_point(1, 2), kind_ellipse);
    s_vector u, v;
    e.axis_vectors(u, v);
    EXPECT_TRUE(Near(u, 2, 0));
    EXPECT_TRUE(Near(v, 0, 1));
    s_point second, centre;
    e.get_center_and_point2(second, centre);
    EXPECT_TRUE(Near(second, 3, 1));
    EXPECT_TRUE(Near(centre, 1, 1));
}

TEST(NumericConicQueriesTest, TranslateMovesPointsAndEquation)
{
    s_ellipse e(s_point(0, 0), s_point(2, 0), s_point(0, 1), kind_ellipse);
    e.translate(s_vector(3, -1));
    EXPECT_TRUE(Near(e.point1, 3, -1));
    EXPECT_TRUE(Near(e.point2, 5, -1));
    EXPECT_TRUE(Near(e.point3(), 3, 0));
    EXPECT_EQ(e.kind, kind_ellipse);
    const quadratic_form q = FormOf(e);
    EXPECT_TRUE(Near(q.evaluate(s_point(5, -1)), 0)) << "the equation moved with the points";
    EXPECT_TRUE(Near(q.evaluate(s_point(3, -1)), -1)) << "and kept its scale";

    s_ellipse pair(0, 0, 0.5, 0, 0, 0); // xy = 0
    ASSERT_EQ(pair.kind, kind_line_pair);
    pair.translate(s_vector(1, 2));
    EXPECT_TRUE(Near(signed_distance(s_point(1, 7), pair.line1) * signed_distance(s_point(1, 7), pair.line2), 0));
    EXPECT_TRUE(Near(FormOf(pair).evaluate(s_point(4, 2)), 0));
}

TEST(NumericConicQueriesTest, FormEvaluateAndEquals)
{
    const quadratic_form q = FormOf(UnitCircle());
    EXPECT_TRUE(Near(q.evaluate(s_point(1, 0)), 0));
    EXPECT_TRUE(Near(q.evaluate(s_point(0, 0)), -1));
    EXPECT_TRUE(Near(q.evaluate(s_point(2, 1)), 4));

    quadratic_form shifted = q;
    shifted.M[2][2] = KRReal(-1.0005);
    EXPECT_TRUE(q.equals(shifted, 0.001));
    EXPECT_FALSE(q.equals(shifted, 0.0001));
    quadratic_form undefined = q;
    undefined.M[0][1] = undefined.M[1][0] = Ind();
    EXPECT_FALSE(q.equals(undefined, 1e6)) << "an undefined entry equals nothing";

    s_ellipse doubled = UnitCircle();
    doubled.scale_coefficients(2.0);
    EXPECT_FALSE(UnitCircle().is_equal(doubled, 1e-6)) << "coefficients are not normalised";
    EXPECT_TRUE(UnitCircle().is_equal(UnitCircle(), 0.0));
}

TEST(NumericConicQueriesTest, IntersectLine)
{
    const quadratic_form q = FormOf(UnitCircle());
    s_point first(9, 9), second(9, 9);
    int status = 5;
    EXPECT_EQ(q.intersect_line(1, 0, 0, first, second, status), 2);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Near(fabs(first.y), 1));
    EXPECT_TRUE(Near(first.y + second.y, 0));

    // The tangent x = 1 touches once; the root routine may report the double root twice.
    const int touching = q.intersect_line(1, 0, -1, first, second, status);
    EXPECT_GE(touching, 1);
    EXPECT_TRUE(Near(first, 1, 0, 1e-9));
    if (touching == 2) {
        EXPECT_TRUE(Near(second, 1, 0, 1e-9));
    }

    first = second = s_point(9, 9);
    EXPECT_EQ(q.intersect_line(1, 0, -2, first, second, status), 0);
    EXPECT_TRUE(Near(first, 9, 9)) << "untouched";

    EXPECT_EQ(q.intersect_line(1e-13, 0, 1, first, second, status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Near(first, 9, 9));
}

TEST(NumericConicQueriesTest, SegmentConicIntersections)
{
    const quadratic_form q = FormOf(UnitCircle());
    struct Case
    {
        const char* name;
        s_point a, b;
        int count;
        double x, y; // the first output when count is 1
    };
    const std::vector<Case> cases = {
        {"half segment", s_point(-2, 0), s_point(0, 0), 1, -1, 0},
        {"other half, second root only", s_point(0, 0), s_point(2, 0), 1, 1, 0},
        {"through", s_point(-2, 0), s_point(2, 0), 2, 0, 0},
        {"inside", s_point(-0.5, 0), s_point(0.5, 0), 0, 0, 0},
        {"outside", s_point(2, 0), s_point(3, 0), 0, 0, 0},
        {"a point", s_point(1, 0), s_point(1, 0), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_point first, second;
        EXPECT_EQ(segment_conic_intersections(c.a, c.b, q, first, second), c.count);
        if (c.count == 1) {
            EXPECT_TRUE(Near(first, c.x, c.y, 1e-12));
        }
    }
}

// The rectangle test reads the inside of a conic from its equation's sign; a typed equation
// may be positive inside, and then its centre tells.
TEST(NumericConicQueriesTest, MeetsConic)
{
    struct Shape
    {
        const char* name;
        s_ellipse conic;
    };
    const std::vector<Shape> shapes = {
        {"circle from points", UnitCircle()},
        {"x^2 + y^2 - 1 = 0 typed", s_ellipse(1, 1, 0, 0, 0, -1)},
        {"-x^2 - y^2 + 1 = 0 typed", s_ellipse(-1, -1, 0, 0, 0, 1)},
    };
    struct Rectangle
    {
        const char* name;
        s_region region;
        bool meets;
    };
    const std::vector<Rectangle> rectangles = {
        {"strictly inside, across the axes", s_region(-0.3, -0.3, 0.3, 0.3), false},
        {"inside, off the axes", s_region(0.1, 0.1, 0.4, 0.4), false},
        {"across the outline", s_region(0.5, -0.2, 1.5, 0.2), true},
        {"corner over the outline off the axes", s_region(0.6, 0.6, 2, 2), true},
        {"over the top cap", s_region(-0.2, 0.9, 0.2, 2), true},
        {"far away", s_region(5, 5, 6, 6), false},
        {"around the whole circle", s_region(-2, -2, 2, 2), true},
    };
    for (const Shape& shape : shapes)
        for (const Rectangle& r : rectangles) {
            SCOPED_TRACE(std::string(shape.name) + ", " + r.name);
            EXPECT_EQ(r.region.meets_conic(shape.conic), r.meets);
        }
}

TEST(NumericConicQueriesTest, MeetsHyperbolaAndParabola)
{
    const s_ellipse longEllipse(s_point(1, 1), s_point(1, 4), s_point(2, 1), kind_ellipse);
    EXPECT_TRUE(s_region(0.99, 3.99, 1.01, 5).meets_conic(longEllipse)) << "at the far end of the longer axis";
    EXPECT_FALSE(s_region(0.99, 4.01, 1.01, 5).meets_conic(longEllipse)) << "just beyond it";
    EXPECT_TRUE(s_region(0.5, -0.5, 1.5, 0.5).meets_conic(UnitHyperbola()));
    EXPECT_FALSE(s_region(-0.5, -0.2, 0.5, 0.2).meets_conic(UnitHyperbola()));
    // Every corner lies between the branches, yet the vertex (1, 0) is inside the rectangle.
    EXPECT_TRUE(s_region(0.9, -5, 1.1, 5).meets_conic(UnitHyperbola()));
    EXPECT_TRUE(s_region(0.9, -5, 1.1, 5).meets_conic(s_ellipse(-1, 1, 0, 0, 0, 1))) << "typed with the other sign";
    EXPECT_FALSE(s_region(-0.9, -5, 0.9, 5).meets_conic(UnitHyperbola())) << "between the branches";
    EXPECT_TRUE(s_region(-3, 0.5, 3, 1.5).meets_conic(Parabola())) << "y = x^2 / 4 crosses";
    EXPECT_FALSE(s_region(-1, 0.5, 1, 1.5).meets_conic(Parabola())) << "inside the parabola";
    EXPECT_FALSE(s_region(3, 0, 4, 1).meets_conic(Parabola()));
}

TEST(NumericConicQueriesTest, MirrorTransforms)
{
    EXPECT_TRUE(Near(mirror_x_transform().apply_to_point(s_point(2, 3)), -2, 3));
    EXPECT_TRUE(Near(mirror_y_transform().apply_to_point(s_point(2, 3)), 2, -3));
    EXPECT_TRUE(Near(mirror_x_transform().inverse().apply_to_point(s_point(2, 3)), -2, 3));
    EXPECT_TRUE(Near(mirror_y_transform().determinant(), -1));
}

// Equations typed by users may be anything: every query answers a value.
TEST(NumericConicQueriesTest, UntrustedConicsAnswerValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<s_ellipse> conics = {
        s_ellipse(0, 0, 0, 0, 0, 0),   s_ellipse(nan, 1, 0, 0, 0, -1), s_ellipse(inf, 1, 0, 0, 0, -1),
        s_ellipse(1, 1, 0, 0, 0, 1),   s_ellipse(1, 0, 0, 0, 0, -1),   s_ellipse(1e300, 1e300, 0, 0, 0, -1e300),
    };
    for (const s_ellipse& e : conics) {
        KRReal value;
        s_point p, q;
        s_line line;
        int status = 0;
        e.get_semi_axes(value, value);
        e.major_semi_axis(value);
        e.minor_semi_axis(value);
        e.area(value);
        e.inverse_square_sum(value);
        e.get_foci(p, q);
        e.point_at_parameter(p, KRReal(1.0), status);
        e.project_point(p, s_point(2, 3));
        e.diameter_through(line, s_point(2, 3));
        (void)s_region(-1, -1, 1, 1).meets_conic(e);
        (void)segment_conic_intersections(s_point(-3, 0), s_point(3, 0), FormOf(e), p, q);
        EXPECT_EQ(status, 0);
    }
}

} // namespace

}  // namespace file_NumericConicQueriesTest
