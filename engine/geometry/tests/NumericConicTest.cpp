// Conics built from points and from coefficients, classified, transformed and flipped.

#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericConicConstructions.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace file_NumericConicTest {

using namespace numeric_expect;

namespace {

::testing::AssertionResult HasCoefficients(const s_ellipse& e, const double (&expected)[6], double tolerance = 1e-12)
{
    for (int i = 0; i < 6; ++i) {
        if (!Near(e.coefficients[i], expected[i], tolerance))
            return ::testing::AssertionFailure() << "coefficient " << i << ": " << Near(e.coefficients[i], expected[i],
                                                                                      tolerance).message();
    }
    return ::testing::AssertionSuccess();
}

// The conic's equation at p, with the halved mixed and linear terms.
double ValueAt(const s_ellipse& e, double x, double y)
{
    const auto c = [&](int i) { return e.coefficients[i].value; };
    return c(0) * x * x + c(1) * y * y + 2 * c(2) * x * y + 2 * c(3) * x + 2 * c(4) * y + c(5);
}

TEST(NumericConicTest, DefaultIsTheUnitCircle)
{
    const s_ellipse e;
    EXPECT_TRUE(HasCoefficients(e, {1, 1, 0, 0, 0, -1}));
    EXPECT_EQ(e.kind, kind_ellipse);
    EXPECT_EQ(e.defined_by_points, 1);
    EXPECT_EQ(e.flipped, 0);
    EXPECT_TRUE(Near(e.point1, 0, 0));
    EXPECT_TRUE(Near(e.point2, 1, 0));
    EXPECT_TRUE(Near(e.point3(), 0, 1));

    const quadratic_form q;
    EXPECT_TRUE(Same(q.M[0][0], 1.0));
    EXPECT_TRUE(Same(q.M[1][1], 1.0));
    EXPECT_TRUE(Same(q.M[2][2], -1.0));
    EXPECT_TRUE(Same(q.M[0][1], 0.0));
}

TEST(NumericConicTest, CoefficientsFromPoints)
{
    const s_ellipse ellipse(s_point(0, 0), s_point(2, 0), s_point(0, 1), kind_ellipse);
    EXPECT_TRUE(HasCoefficients(ellipse, {0.25, 1, 0, 0, 0, -1}));

    const s_ellipse hyperbola(s_point(0, 0), s_point(2, 0), s_point(0, 1), kind_hyperbola);
    EXPECT_TRUE(HasCoefficients(hyperbola, {0.25, -1, 0, 0, 0, -1}));

    // x^2 = 4y, scaled by 1/16.
    const s_ellipse parabola(s_point(0, 1), s_point(0, 0));
    EXPECT_EQ(parabola.kind, kind_parabola);
    EXPECT_TRUE(Near(parabola.point2, 0, 1));
    EXPECT_TRUE(Near(parabola.point1, 0, 0));
    EXPECT_TRUE(HasCoefficients(parabola, {1.0 / 16, 0, 0, 0, -1.0 / 8, 0}));

    // A line pair's coefficients are the product of its lines.
    s_ellipse pair;
    pair.kind = kind_line_pair;
    pair.line1 = s_line(1, 0, -1);
    pair.line2 = s_line(0, 1, -2);
    pair.update_coefficients();
    EXPECT_TRUE(HasCoefficients(pair, {0, 0, 0.5, -1, -0.5, 2}));
}

TEST(NumericConicTest, LinePairForm)
{
    KRReal c[6];
    line_pair_form(s_line(1, 0, 0), s_line(0, 1, 0), c[0], c[1], c[2], c[3], c[4], c[5]);
    const double expected[6] = {0, 0, 0.5, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Near(c[i], expected[i])) << i;
}

TEST(NumericConicTest, PlacementTransformCarriesTheCanonicalConic)
{
    const s_ellipse ellipse(s_point(1, 2), s_point(1, 5), s_point(0, 2), kind_ellipse);
    const transform t = ellipse.placement_transform();
    EXPECT_TRUE(Near(t.apply_to_point(s_point(0, 0)), 1, 2));
    EXPECT_TRUE(Near(t.apply_to_point(s_point(1, 0)), 1, 5));
    // The second axis is u turned by +90 degrees, whatever side point3 was on.
    EXPECT_TRUE(Near(t.apply_to_point(s_point(0, 1)), 0, 2));

    const s_ellipse parabola(s_point(3, 1), s_point(1, 1));
    const transform p = parabola.placement_transform();
    EXPECT_TRUE(Near(p.apply_to_point(s_point(0, 0.25)), 3, 1));
    EXPECT_TRUE(Near(p.apply_to_point(s_point(0, 0)), 1, 1));
    EXPECT_NEAR(ValueAt(parabola, 1 + 4 * 2 * 0.5 * 0.5, 1 - 4 * 2 * 0.5), 0, 1e-12);
}

TEST(NumericConicTest, Classification)
{
    const struct {
        const char* name;
        double c[6];
        int kind;
        double x1, y1; // point1
        double x2, y2; // point2
        double x3, y3; // point3
    } cases[] = {
        {"ellipse x^2/4 + y^2 = 1", {1, 4, 0, 0, 0, -4}, kind_ellipse, 0, 0, 2, 0, 0, 1},
        {"circle of radius 2 about (1, -1)", {1, 1, 0, -1, 1, -2}, kind_ellipse, 1, -1, 3, -1, 1, 1},
        {"tall ellipse: point2 on the major axis", {4, 1, 0, 0, 0, -4}, kind_ellipse, 0, 0, 0, 2, -1, 0},
        {"y^2 - x^2 = 1: transverse axis on y", {1, -1, 0, 0, 0, 1}, kind_hyperbola, 0, 0, 0, 1, 1, 0},
        {"x^2 - y^2 = 1", {1, -1, 0, 0, 0, -1}, kind_hyperbola, 0, 0, 1, 0, 0, 1},
        {"xy = 1", {0, 0, 0.5, 0, 0, -1}, kind_hyperbola, 0, 0, 1, 1, -1, 1},
        {"ellipse without real points", {1, 4, 0, 0, 0, 4}, kind_ellipse, 0, 0, 0, 1, 2, 0},
        {"y = x^2", {1, 0, 0, 0, -0.5, 0}, kind_parabola, 0, 0, 0, 0.25, 0, 0},
        {"x = y^2 through the quarter turn", {0, 1, 0, -0.5, 0, 0}, kind_parabola, 0, 0, 0.25, 0, 0, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const s_ellipse e(row.c[0], row.c[1], row.c[2], row.c[3], row.c[4], row.c[5]);
        EXPECT_EQ(e.kind, row.kind);
        EXPECT_EQ(e.defined_by_points, 0);
        EXPECT_TRUE(HasCoefficients(e, row.c, 0));
        EXPECT_TRUE(Near(e.point1, row.x1, row.y1, 1e-12));
        EXPECT_TRUE(Near(e.point2, row.x2, row.y2, 1e-12));
        if (row.kind != kind_parabola) {
            EXPECT_TRUE(Near(e.point3(), row.x3, row.y3, 1e-12));
        }
    }
}

TEST(NumericConicTest, EllipseAxesTurnCounterClockwise)
{
    for (const double angle : {0.0, 0.4, 2.0, 4.5}) {
        SCOPED_TRACE(angle);
        const s_point centre(1, -2);
        const s_vector u(std::cos(angle), std::sin(angle));
        const s_ellipse fromPoints(centre, centre + KRReal(3.0) * u, centre + s_vector(0.2, 1.0), kind_ellipse);
        const s_ellipse rebuilt(fromPoints.coefficients[0], fromPoints.coefficients[1], fromPoints.coefficients[2],
                                fromPoints.coefficients[3], fromPoints.coefficients[4], fromPoints.coefficients[5]);
        EXPECT_EQ(rebuilt.kind, kind_ellipse);
        EXPECT_TRUE(Near(rebuilt.point1, 1, -2, 1e-12));
        const s_vector a = rebuilt.point2 - rebuilt.point1;
        const s_vector b = rebuilt.point3() - rebuilt.point1;
        EXPECT_TRUE(Near(a.length(), 3, 1e-12));
        // point3 was not perpendicular; the rebuilt one is, at the same distance.
        EXPECT_TRUE(Near(b.length(), std::sqrt(1.04), 1e-12));
        EXPECT_TRUE(Near(dot_product(a, b), 0, 1e-12));
        EXPECT_GT(cross_product(a, b).value, 0);
        EXPECT_TRUE(Near(fabs(cross_product(a, u)), 0, 1e-12));
    }
}

TEST(NumericConicTest, ParabolaRoundTrip)
{
    const struct {
        double fx, fy, vx, vy;
    } cases[] = {{0, 1, 0, 0}, {3, 1, 1, 1}, {-2, 5, 1, 1}, {1, -1, 0.5, 2}, {0, -3, 0, 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.fx << ", " << row.fy);
        const s_ellipse built(s_point(row.fx, row.fy), s_point(row.vx, row.vy));
        s_ellipse classified(built.coefficients[0], built.coefficients[1], built.coefficients[2],
                             built.coefficients[3], built.coefficients[4], built.coefficients[5]);
        EXPECT_EQ(classified.kind, kind_parabola);
        EXPECT_TRUE(Near(classified.point1, row.vx, row.vy, 1e-9));
        EXPECT_TRUE(Near(classified.point2, row.fx, row.fy, 1e-9));
    }

    // Coefficients are absolute, so a parabola with a focal distance beyond 2500 has an x^2
    // coefficient far below the tolerance; it still classifies.
    const s_ellipse wide(s_point(0, 3000), s_point(0, 0));
    s_ellipse copy = wide;
    copy.defined_by_points = 0;
    EXPECT_TRUE(copy.transform_by(transform()));
    EXPECT_EQ(copy.kind, kind_parabola);
    EXPECT_TRUE(Near(copy.point2, 0, 3000, 1e-6));
}

// One figure drawn at every scale from 10^-3 to 10^4, its equation also multiplied through
// by a tiny and a huge factor: the kind and the derived points scale with it.
TEST(NumericConicTest, ClassificationDoesNotDependOnScale)
{
    const auto pairOfLines = [](double s) {
        s_ellipse pair;
        pair.kind = kind_line_pair;
        pair.line1 = s_line(0.6, 0.8, -2 * s);
        pair.line2 = s_line(0.8, -0.6, 1 * s);
        pair.update_coefficients();
        return pair;
    };
    const struct {
        const char* name;
        int kind;
        double x, y;  // point1 (centre, vertex or crossing) at scale 1
    } figures[] = {
        {"ellipse", kind_ellipse, 1, 2},
        {"hyperbola", kind_hyperbola, 1, 2},
        {"parabola with focal distance 2", kind_parabola, 1, 1},
        {"line pair crossing at (0.4, 2.2)", kind_line_pair, 0.4, 2.2},
    };
    for (int exponent = -3; exponent <= 4; ++exponent) {
        const double s = std::pow(10.0, exponent);
        for (const auto& figure : figures) {
            s_ellipse built;
            if (figure.kind == kind_parabola)
                built = s_ellipse(s_point(3 * s, 1 * s), s_point(1 * s, 1 * s));
            else if (figure.kind == kind_line_pair)
                built = pairOfLines(s);
            else
                built = s_ellipse(s_point(1 * s, 2 * s), s_point(4 * s, 6 * s), s_point(-0.6 * s, 3.2 * s), figure.kind);
            for (const double factor : {1e-9, 1.0, 1e9}) {
                SCOPED_TRACE(testing::Message() << figure.name << " at 1e" << exponent << ", equation times " << factor);
                const s_ellipse classified(built.coefficients[0] * factor, built.coefficients[1] * factor,
                                           built.coefficients[2] * factor, built.coefficients[3] * factor,
                                           built.coefficients[4] * factor, built.coefficients[5] * factor);
                EXPECT_EQ(classified.kind, figure.kind);
                EXPECT_TRUE(Near(classified.point1, figure.x * s, figure.y * s, 1e-9 * s));
                if (figure.kind == kind_parabola) {
                    EXPECT_TRUE(Near(classified.point2, 3 * s, 1 * s, 1e-9 * s));
                }
            }
        }
    }
}

TEST(NumericConicTest, LinePairs)
{
    const double h = std::sqrt(0.5);
    const struct {
        const char* name;
        double c[6];
        s_line first;
        s_line second;
    } cases[] = {
        {"x^2 = y^2", {1, -1, 0, 0, 0, 0}, s_line(h, h, 0), s_line(h, -h, 0)},
        // Without square terms the lines are b x + e = 0 and b y + d = 0.
        {"xy = 0", {0, 0, 0.5, 0, 0, 0}, s_line(1, 0, 0), s_line(0, 1, 0)},
        {"(x - 1)(y - 2) = 0", {0, 0, 0.5, -1, -0.5, 2}, s_line(1, 0, -1), s_line(0, 1, -2)},
        // Without an x^2 term x and y exchange roles.
        {"y (x + y) = 0", {0, 1, 0.5, 0, 0, 0}, s_line(h, h, 0), s_line(0, 1, 0)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const quadratic_form q(row.c[0], row.c[1], row.c[2], row.c[3], row.c[4], row.c[5]);
        s_line first;
        s_line second;
        q.split_into_lines(first, second);
        EXPECT_TRUE(Near(first.normal, row.first.normal.x.value, row.first.normal.y.value, 1e-12));
        EXPECT_TRUE(Near(first.c, row.first.c.value, 1e-12));
        EXPECT_TRUE(Near(second.normal, row.second.normal.x.value, row.second.normal.y.value, 1e-12));
        EXPECT_TRUE(Near(second.c, row.second.c.value, 1e-12));

        const s_ellipse e(row.c[0], row.c[1], row.c[2], row.c[3], row.c[4], row.c[5]);
        EXPECT_EQ(e.kind, kind_line_pair);
    }

    // x^2 + y^2 = 0 has no real lines: their components are indeterminate.
    const s_ellipse point(1, 1, 0, 0, 0, 0);
    EXPECT_EQ(point.kind, kind_line_pair);
    EXPECT_TRUE(point.line1.normal.y.IsIndeterminate() || point.line1.c.IsIndeterminate());
}

TEST(NumericConicTest, DegenerateCoefficientsAreUnclassified)
{
    const struct {
        const char* name;
        double c[6];
    } cases[] = {
        {"parallel lines x^2 = 1", {1, 0, 0, 0, 0, -1}},
        {"double line x^2 = 0", {1, 0, 0, 0, 0, 0}},
        {"a single line", {0, 0, 0, 1, 0, 0}},
        {"all zero", {0, 0, 0, 0, 0, 0}},
        {"rotated parallel lines (x + y)^2 = 1", {1, 1, 1, 0, 0, -1}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const s_ellipse e(row.c[0], row.c[1], row.c[2], row.c[3], row.c[4], row.c[5]);
        EXPECT_EQ(e.kind, kind_unclassified);
        EXPECT_TRUE(HasCoefficients(e, row.c, 0));
    }
}

TEST(NumericConicTest, TransformMovesTheConic)
{
    const transform t = translation_transform(s_vector(3, 4)) * scaling_transform(2, 1);
    const s_ellipse unit;

    s_ellipse moved = unit;
    EXPECT_TRUE(moved.transform_by(t));
    EXPECT_EQ(moved.kind, kind_ellipse);
    EXPECT_EQ(moved.defined_by_points, 1);
    EXPECT_TRUE(Near(moved.point1, 3, 4, 1e-12));
    EXPECT_TRUE(Near(moved.point2, 5, 4, 1e-12));
    EXPECT_NEAR(ValueAt(moved, 5, 4), 0, 1e-12);
    EXPECT_NEAR(ValueAt(moved, 3, 5), 0, 1e-12);

    const s_ellipse product = t * unit;
    EXPECT_EQ(product.defined_by_points, 0);
    EXPECT_EQ(product.kind, kind_ellipse);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Same(product.coefficients[i], moved.coefficients[i])) << i;

    // A map that collapses the plane leaves no conic to classify.
    s_ellipse collapsed = unit;
    collapsed.defined_by_points = 0;
    transform squash = scaling_transform(1, 0);
    squash.invert();
    EXPECT_FALSE(collapsed.transform_by(squash));
    EXPECT_EQ(collapsed.kind, kind_unclassified);
}

TEST(NumericConicTest, FlipOrientation)
{
    s_ellipse pointDefined(s_point(0, 0), s_point(2, 0), s_point(0, 1), kind_ellipse);
    pointDefined.flip_orientation();
    EXPECT_EQ(pointDefined.flipped, 0);
    EXPECT_TRUE(Near(pointDefined.point2, 2, 0));

    s_ellipse ellipse(1, 4, 0, 0, 0, -4);
    ellipse.flip_orientation();
    EXPECT_EQ(ellipse.flipped, 1);
    EXPECT_EQ(ellipse.kind, kind_ellipse);
    EXPECT_TRUE(Near(ellipse.point2, -2, 0));
    EXPECT_TRUE(Near(ellipse.point3(), 0, -1));
    ellipse.flip_orientation();
    EXPECT_EQ(ellipse.flipped, 0);
    EXPECT_TRUE(Near(ellipse.point2, 2, 0));

    s_ellipse hyperbola(1, -1, 0, 0, 0, -1);
    hyperbola.flip_orientation();
    EXPECT_TRUE(Near(hyperbola.point2, -1, 0));

    s_ellipse unclassified(1, 0, 0, 0, 0, -1);
    unclassified.flip_orientation();
    EXPECT_EQ(unclassified.kind, kind_unclassified);
}

TEST(NumericConicTest, CoefficientHelpers)
{
    s_ellipse e(1, 2, 0, 0, 0, -4);
    EXPECT_TRUE(Same(e.coefficient(1), 2.0));
    EXPECT_TRUE(Same(e.coefficient(5), -4.0));
    EXPECT_TRUE(Same(e.coefficient(6), 0.0));
    EXPECT_TRUE(Same(e.coefficient(-1), 0.0));

    s_ellipse scaled = e;
    scaled.scale_coefficients(-3);
    EXPECT_TRUE(Same(scaled.coefficient(0), -3.0));
    EXPECT_TRUE(Same(scaled.coefficient(5), 12.0));
    EXPECT_TRUE(Near(scaled.point1, 0, 0));

    EXPECT_TRUE(Near(scaled.proportion_factor(e), -3, 1e-12));
    EXPECT_TRUE(Near(e.proportion_factor(scaled), -1.0 / 3, 1e-12));
    s_ellipse doubled = e;
    doubled.scale_coefficients(2);
    EXPECT_TRUE(Near(doubled.proportion_factor(e), 2, 1e-12));
    // No coefficient in common: 1.
    EXPECT_TRUE(Same(s_ellipse(0, 0, 1, 0, 0, 0).proportion_factor(s_ellipse(1, 0, 0, 0, 0, 0)), 1.0));
}

TEST(NumericConicTest, ConicFromCircle)
{
    const s_ellipse e = conic_from_circle(s_circle(1, 2, 3));
    EXPECT_EQ(e.kind, kind_ellipse);
    EXPECT_EQ(e.defined_by_points, 0);
    EXPECT_TRUE(HasCoefficients(e, {1, 1, 0, -1, -2, -4}));
    EXPECT_TRUE(Near(e.point1, 1, 2, 1e-12));
    EXPECT_TRUE(Near(distance(e.point2, e.point1), 3, 1e-12));
    EXPECT_TRUE(Near(distance(e.point3(), e.point1), 3, 1e-12));
}

// Coefficients typed by users or read from documents: classification never fails loudly;
// every failure is kind 4 with the equation kept.
TEST(NumericConicTest, UntrustedCoefficients)
{
    const std::vector<KRReal> values = {KRReal(0.0),  KRReal(1.0), KRReal(-2.5), KRReal(1e-13), KRReal(1e300),
                                        PlusInf(),    MinusInf(),  Ind(),        KRReal(std::numeric_limits<double>::quiet_NaN()),
                                        KRReal(std::numeric_limits<double>::infinity())};
    // An ellipse, a turned hyperbola, two parabolas and a line pair, each coefficient
    // replaced in turn.
    static constexpr double kBases[5][6] = {{1, 4, 0, 0, 0, -4},
                                            {1, -1, 0.3, 0.2, -0.4, 0.5},
                                            {1, 0, 0, 0, -0.5, 0},
                                            {1, 1, 1, 1, 0, 0},
                                            {0, 0, 0.5, 0, 0, 0}};
    const auto isNumber = [](const KRReal& x) { return x.IsFinite(); };
    for (int position = 0; position < 6; ++position) {
        for (const KRReal& special : values) {
            for (const auto& base : kBases) {
                KRReal c[6];
                for (int i = 0; i < 6; ++i)
                    c[i] = base[i];
                c[position] = special;
                s_ellipse e(c[0], c[1], c[2], c[3], c[4], c[5]);
                EXPECT_GE(e.kind, kind_ellipse);
                EXPECT_LE(e.kind, kind_unclassified);
                if (!isNumber(special)) {
                    EXPECT_EQ(e.kind, kind_unclassified);
                }
                if (e.kind == kind_ellipse || e.kind == kind_hyperbola || e.kind == kind_parabola) {
                    EXPECT_TRUE(isNumber(e.point1.x) && isNumber(e.point1.y));
                    EXPECT_TRUE(isNumber(e.point2.x) && isNumber(e.point2.y));
                }
                for (int i = 0; i < 6; ++i) {
                    EXPECT_EQ(e.coefficients[i].kind, c[i].kind);
                    EXPECT_TRUE(e.coefficients[i].value == c[i].value ||
                                (std::isnan(e.coefficients[i].value) && std::isnan(c[i].value)));
                }
                e.flip_orientation();
                EXPECT_LE(e.kind, kind_unclassified);
            }
        }
    }
}

} // namespace

}  // namespace file_NumericConicTest
