// The symbolic conics through points and from foci: each conic's equation vanishes, by its
// cached values, at every point it was asked to pass through; the pencil names its line
// values, weights and coefficients, and the nearest member carries one free parameter.

#include "SymStepDoubles.h"

#include "engine/core/Builders.h"
#include "engine/geometry/NumericConicConstructions.h"
#include "engine/geometry/SymConic.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace file_SymConicAlgorithmsTest {

using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

SymPoint PointOf(const std::wstring& name, double x, double y)
{
    return SymPoint(Variable(name + L"x", x), Variable(name + L"y", y));
}

// The stored equation's value at (x, y), divided by the largest coefficient's magnitude so
// that the tolerance does not depend on the conic's scale.
double RelativeValueAt(const SymEllipse& E, double x, double y)
{
    const double c[6] = {E.a11.CachedValue().value, E.a22.CachedValue().value, E.a12.CachedValue().value,
                         E.a13.CachedValue().value, E.a23.CachedValue().value, E.a33.CachedValue().value};
    double scale = 0;
    for (double v : c)
        scale = std::max(scale, std::fabs(v));
    const double value = c[0] * x * x + c[1] * y * y + 2 * c[2] * x * y + 2 * c[3] * x + 2 * c[4] * y + c[5];
    return value / scale;
}

struct XY
{
    double x, y;
};

} // namespace

TEST(LineThroughTwoPoints, HasTheTurnedDifferenceAsNormalAndIgnoresTheFallback)
{
    const SymPoint A = PointOf(L"a", 1, 2), B = PointOf(L"b", 4, -2);
    const SymLine L = SymGeometryAlgorithms::LineThroughTwoPoints(A, B, SymLine(SymScalar(5), SymScalar(6), SymScalar(7)));
    EXPECT_EQ(Text(L.GetA()), Text(-(B.GetY() - A.GetY())));
    EXPECT_EQ(Text(L.GetB()), Text(B.GetX() - A.GetX()));
    const s_line n = L.GetNumericValue();
    EXPECT_DOUBLE_EQ(n.normal.x.value, 4);
    EXPECT_DOUBLE_EQ(n.normal.y.value, 3);
    EXPECT_DOUBLE_EQ(signed_distance(s_point(1, 2), n).value, 0);
    EXPECT_DOUBLE_EQ(signed_distance(s_point(4, -2), n).value, 0);
    // Left of the direction from A to B is the positive side.
    EXPECT_GT(signed_distance(s_point(5, 2), n).value, 0);

    const SymLine same = SymGeometryAlgorithms::LineThroughTwoPoints(A, A, SymLine());
    EXPECT_EQ(same.GetNumericValue().normal.x.value, 0);
    EXPECT_EQ(same.GetNumericValue().normal.y.value, 0);
}

TEST(LinePairCoefficients, GiveTheProductOfTheTwoLinesValues)
{
    const SymLine L1(Variable(L"a", 1.5), Variable(L"b", -2), Variable(L"c", 0.5));
    const SymLine L2(Variable(L"p", 0.25), Variable(L"q", 3), Variable(L"r", -1));
    SymScalar c[6];
    SymGeometryAlgorithms::LinePairCoefficients(L1, L2, c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_EQ(Text(c[2]), Text((L1.GetA() * L2.GetB() + L1.GetB() * L2.GetA()) / SymScalar(2)));
    for (XY p : {XY{0, 0}, XY{1, 2}, XY{-3, 0.5}})
    {
        double v[6];
        for (int k = 0; k < 6; ++k)
            v[k] = c[k].CachedValue().value;
        const double pair = v[0] * p.x * p.x + v[1] * p.y * p.y + 2 * v[2] * p.x * p.y + 2 * v[3] * p.x +
                            2 * v[4] * p.y + v[5];
        EXPECT_NEAR(pair, (1.5 * p.x - 2 * p.y + 0.5) * (0.25 * p.x + 3 * p.y - 1), 1e-12);
    }
}

TEST(ConicThroughFivePoints, VanishesAtEachPointAndNamesItsPencil)
{
    struct Case
    {
        const char* name;
        XY p[5];
    } cases[] = {
        {"ellipse", {{2, 0}, {0, 1}, {-2, 0}, {0, -1}, {1.2, 0.8}}},
        {"hyperbola", {{1, 0}, {2, 1.7320508}, {-1.5, -1.118034}, {3, -2.8284271}, {-1, 0}}},
        {"parabola-like, far off the origin", {{100, 201}, {101, 202}, {103, 210}, {98, 205}, {99, 202.5}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        std::vector<SymPoint> P;
        for (int i = 0; i < 5; ++i)
            P.push_back(PointOf(L"p" + std::to_wstring(i), c.p[i].x, c.p[i].y));
        const SymEllipse E = figure.algorithms.ConicThroughFivePoints(P[0], P[1], P[2], P[3], P[4]);
        for (const XY& p : c.p)
            EXPECT_NEAR(RelativeValueAt(E, p.x, p.y), 0, 1e-9);
        // Four line values at P5, the two weights, then the six coefficients, in that order.
        const std::vector<SymScalar>& named = figure.context.named_angles;
        ASSERT_GE(named.size(), 12u);
        const SymLine L1 = SymGeometryAlgorithms::LineThroughTwoPoints(P[0], P[1], SymLine());
        EXPECT_EQ(Text(named[0]), Text(SymDotProduct(L1.GetNormal(), P[4]) + L1.GetC()));
        EXPECT_EQ(Text(named[4]), Text(Variable(L"phi1", 0) * Variable(L"phi3", 0)));
        EXPECT_EQ(Text(named[5]), Text(Variable(L"phi0", 0) * Variable(L"phi2", 0)));
        EXPECT_EQ(Text(E.a11), L"phi6");
        EXPECT_EQ(Text(E.a33), L"phi11");
    }
}

TEST(ConicThroughFivePoints, TheCoefficientsAsExpressionsVanishAtThePointsWhereverTheyMove)
{
    // A context that names nothing leaves the coefficients as expressions of the points'
    // variables; evaluated at other positions of the points they still vanish there.
    struct UnnamingContext : StepContextDouble
    {
        SymScalar IntroduceAngleVariable(const SymScalar& value, int) override { return value; }
    };
    UnnamingContext context;
    SymGeometryAlgorithms algorithms(&context);
    std::vector<SymScalar> variables;
    std::vector<SymPoint> P;
    const XY start[5] = {{2, 0}, {0, 1}, {-2, 0.1}, {0.2, -1}, {1.2, 0.8}};
    for (int i = 0; i < 5; ++i)
    {
        const std::wstring n = std::to_wstring(i);
        variables.push_back(Variable(L"x" + n, start[i].x));
        variables.push_back(Variable(L"y" + n, start[i].y));
        P.emplace_back(variables[2 * i], variables[2 * i + 1]);
    }
    SymEllipse E = algorithms.ConicThroughFivePoints(P[0], P[1], P[2], P[3], P[4]);
    const XY moved[3][5] = {{{3, 1}, {-1, 2}, {-2.5, -0.5}, {0.5, -2}, {2, 1.5}},
                            {{1, 1}, {4, 0}, {2, -3}, {-1, -1}, {0, 2}},
                            {{10, 0}, {0, 7}, {-9, 1}, {1, -8}, {6, 5}}};
    for (const auto& set : moved)
    {
        KRReal values[10];
        for (int i = 0; i < 5; ++i)
            values[2 * i] = KRReal(set[i].x), values[2 * i + 1] = KRReal(set[i].y);
        double c[6];
        SymScalar* coefficients[6] = {&E.a11, &E.a22, &E.a12, &E.a13, &E.a23, &E.a33};
        double scale = 0;
        for (int k = 0; k < 6; ++k)
        {
            c[k] = coefficients[k]->ValueAtMany(variables.data(), values, 10).value;
            scale = std::max(scale, std::fabs(c[k]));
        }
        ASSERT_GT(scale, 0);
        for (const XY& p : set)
            EXPECT_NEAR((c[0] * p.x * p.x + c[1] * p.y * p.y + 2 * c[2] * p.x * p.y + 2 * c[3] * p.x +
                         2 * c[4] * p.y + c[5]) / scale,
                        0, 1e-9);
    }
}

TEST(ConicThroughFourPoints, TakesTheMemberNearestTheNumericConicWithOneFreeParameter)
{
    // The numeric conic through the four points and a fifth: the symbolic member nearest it
    // is the same conic, so it passes through the fifth point too.
    const XY p[5] = {{2, 0}, {0, 1.5}, {-1, -1}, {1, -1.2}, {-1.6, 0.4}};
    std::vector<SymPoint> P;
    for (int i = 0; i < 4; ++i)
        P.push_back(PointOf(L"p" + std::to_wstring(i), p[i].x, p[i].y));
    const s_ellipse numeric = conic_through_five_points(s_point(p[0].x, p[0].y), s_point(p[1].x, p[1].y),
                                                        s_point(p[2].x, p[2].y), s_point(p[3].x, p[3].y),
                                                        s_point(p[4].x, p[4].y));
    quadratic_form Q;
    numeric.get_quadratic_form(Q);
    SymFigure figure;
    const SymEllipse E = figure.algorithms.ConicThroughFourPoints(P[0], P[1], P[2], P[3], Q);
    EXPECT_EQ(figure.context.phis, 1);
    for (const XY& q : p)
        EXPECT_NEAR(RelativeValueAt(E, q.x, q.y), 0, 1e-9);
    EXPECT_NE(Text(E.a11).find(L"phi0"), std::wstring::npos);
}

TEST(CentralConics, PassThroughTheirPointsAndTheirMirrorImagesInTheCentre)
{
    // An ellipse centred at (1, -1): (x - 1)^2/4 + (y + 1)^2 = 1.
    const XY C{1, -1};
    const XY on[3] = {{3, -1}, {1, 0}, {1 + 2 * 0.6, -1 + 0.8}};
    const SymPoint SC = PointOf(L"c", C.x, C.y);
    const SymPoint P1 = PointOf(L"p", on[0].x, on[0].y), P2 = PointOf(L"q", on[1].x, on[1].y),
                   P3 = PointOf(L"r", on[2].x, on[2].y);
    const XY mirrored[3] = {{2 * C.x - on[0].x, 2 * C.y - on[0].y},
                            {2 * C.x - on[1].x, 2 * C.y - on[1].y},
                            {2 * C.x - on[2].x, 2 * C.y - on[2].y}};
    {
        SCOPED_TRACE("three points");
        SymFigure figure;
        const SymEllipse E = figure.algorithms.CentralConicThroughThreePoints(SC, P1, P2, P3, s_ellipse());
        for (const XY* list : {on, mirrored})
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(RelativeValueAt(E, list[i].x, list[i].y), 0, 1e-9);
    }
    {
        SCOPED_TRACE("two points, nearest the numeric ellipse");
        const s_ellipse numeric(s_point(1, -1), s_point(3, -1), s_point(1, 0), kind_ellipse);
        SymFigure figure;
        const SymEllipse E = figure.algorithms.CentralConicThroughTwoPoints(SC, P1, P2, numeric);
        EXPECT_EQ(figure.context.phis, 1);
        for (const XY* list : {on, mirrored})
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(RelativeValueAt(E, list[i].x, list[i].y), 0, 1e-9);
    }
}

TEST(CentralConicFromFoci, PlacesTheCentreMidwayAndTheAxisEndTowardsTheSecondFocus)
{
    // Foci (-3, 0) and (3, 0): the ellipse with a = 5 (b^2 = 16) and the hyperbola with a = 2
    // (-b^2 = -5).
    struct Case
    {
        const char* name;
        double a;
        int kind;
        XY on;
    } cases[] = {{"ellipse", 5, 0, {0, 4}}, {"hyperbola", 2, 1, {4, std::sqrt(15.0)}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        const SymEllipse E = figure.algorithms.CentralConicFromFociAndSemiAxis(
            PointOf(L"f", -3, 0), PointOf(L"g", 3, 0), Variable(L"s", 6), Variable(L"a", c.a), c.kind);
        EXPECT_EQ(E.kind, c.kind);
        EXPECT_DOUBLE_EQ(E.center.GetX().CachedValue().value, 0);
        EXPECT_DOUBLE_EQ(E.axisPoint.GetX().CachedValue().value, c.a);
        EXPECT_DOUBLE_EQ(E.secondParameter.CachedValue().value, c.a * c.a - 9);
        // The semi-axis, then a^2 - (s/2)^2, named as distances.
        ASSERT_EQ(figure.context.named_distances.size(), 2u);
        EXPECT_EQ(Text(figure.context.named_distances[0]), L"a");
        EXPECT_EQ(Text(E.secondParameter), L"h1");
        EXPECT_NEAR(RelativeValueAt(E, c.on.x, c.on.y), 0, 1e-9);
        EXPECT_NEAR(RelativeValueAt(E, c.a, 0), 0, 1e-9);
    }
}

TEST(CentralConicFromFoci, AHyperbolaThroughAPointUsesTheAbsoluteDifferenceWhicheverFocusIsNearer)
{
    // x^2/4 - y^2/5 = 1 through (4, sqrt 15) (nearer F2) and (-4, sqrt 15) (nearer F1).
    const double root15 = std::sqrt(15.0);
    for (double x : {4.0, -4.0})
    {
        SCOPED_TRACE(x);
        const double d1 = std::hypot(x + 3, root15), d2 = std::hypot(x - 3, root15);
        SymFigure figure;
        const SymEllipse E = figure.algorithms.CentralConicFromFociAndPoint(
            PointOf(L"f", -3, 0), PointOf(L"g", 3, 0), Variable(L"s", 6), Variable(L"d", d1), Variable(L"e", d2),
            PointOf(L"p", x, root15), 1);
        EXPECT_EQ(Text(figure.context.named_distances[0]),
                  Text(fabs(Variable(L"d", d1) - Variable(L"e", d2)) / SymScalar(2)));
        EXPECT_NEAR(E.axisPoint.GetX().CachedValue().value, 2, 1e-12);
        EXPECT_NEAR(RelativeValueAt(E, x, root15), 0, 1e-9);
    }
    SymFigure figure;
    const SymEllipse ellipse = figure.algorithms.CentralConicFromFociAndPoint(
        PointOf(L"f", -3, 0), PointOf(L"g", 3, 0), Variable(L"s", 6), Variable(L"d", 5), Variable(L"e", 5),
        PointOf(L"p", 0, 4), 0);
    EXPECT_EQ(Text(figure.context.named_distances[0]), Text((Variable(L"d", 5) + Variable(L"e", 5)) / SymScalar(2)));
    EXPECT_NEAR(RelativeValueAt(ellipse, 0, 4), 0, 1e-9);
}

TEST(ParabolaFromTwoPoints, HasTheSecondPointAsVertexAndTheFirstAsFocus)
{
    SymFigure figure;
    const SymEllipse E = figure.algorithms.ParabolaFromTwoPoints(PointOf(L"f", 0, 1), PointOf(L"v", 0, 0));
    EXPECT_EQ(E.kind, SymConicKind::Parabola);
    EXPECT_EQ(Text(E.center.GetX()), L"vx");
    EXPECT_EQ(Text(E.axisPoint.GetY()), L"fy");
    // x^2 = 4y.
    EXPECT_NEAR(RelativeValueAt(E, 2, 1), 0, 1e-9);
}

TEST(ConicAlgorithms, DegenerateOrNonFiniteInputGivesValuesNotErrors)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Five points on one line: every line value and both weights vanish.
    {
        SymFigure figure;
        std::vector<SymPoint> P;
        for (int i = 0; i < 5; ++i)
            P.push_back(PointOf(L"p" + std::to_wstring(i), i, 2.0 * i));
        SymEllipse E(&figure.algorithms);
        EXPECT_NO_THROW(E = figure.algorithms.ConicThroughFivePoints(P[0], P[1], P[2], P[3], P[4]));
        EXPECT_EQ(E.a11.CachedValue().value, 0);
        EXPECT_EQ(E.a33.CachedValue().value, 0);
    }
    for (double bad : {inf, nan})
    {
        SCOPED_TRACE(bad);
        SymFigure figure;
        const SymPoint P = PointOf(L"p", bad, 0);
        EXPECT_NO_THROW(figure.algorithms.ConicThroughFivePoints(P, PointOf(L"a", 1, 0), PointOf(L"b", 0, 1),
                                                                 PointOf(L"c", -1, 0), PointOf(L"d", 0, -1)));
        EXPECT_NO_THROW(figure.algorithms.ConicThroughFourPoints(P, PointOf(L"a", 1, 0), PointOf(L"b", 0, 1),
                                                                 PointOf(L"c", -1, 0), quadratic_form()));
    }
    // Coincident foci divide by the zero focal distance.
    SymFigure figure;
    SymEllipse E(&figure.algorithms);
    EXPECT_NO_THROW(E = figure.algorithms.CentralConicFromFociAndSemiAxis(PointOf(L"f", 1, 1), PointOf(L"g", 1, 1),
                                                                          Variable(L"s", 0), Variable(L"a", 2), 0));
    EXPECT_FALSE(E.axisPoint.GetX().CachedValue().kind == KRReal::Finite && E.axisPoint.GetX().CachedValue().value == 1);
}

}  // namespace file_SymConicAlgorithmsTest
