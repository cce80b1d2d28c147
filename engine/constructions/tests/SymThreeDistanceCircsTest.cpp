// The closed-form circs of the three-distance problem: at distances from three lines (by
// Cramer's rule, the determinant named), from three circs (two solutions, chosen as the
// numeric kernel chooses), tangent to a line at a point, and through three points.

#include "SymStepDoubles.h"

#include "engine/core/Builders.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/CirclesAtDistances.h"
#include "engine/geometry/SymCircle.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace file_SymThreeDistanceCircsTest {

using namespace sym_step_doubles;

namespace {

double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}

bool IsFinite(const SymScalar& s)
{
    return s.CachedValue().IsFinite();
}

bool IsFiniteCircle(const SymCircle& c)
{
    return IsFinite(c.center.GetX()) && IsFinite(c.center.GetY()) && IsFinite(c.radius);
}

void ExpectCircle(const SymCircle& c, double x, double y, double r, double tolerance = 1e-9)
{
    EXPECT_NEAR(ValueOf(c.center.GetX()), x, tolerance);
    EXPECT_NEAR(ValueOf(c.center.GetY()), y, tolerance);
    EXPECT_NEAR(ValueOf(c.radius), r, tolerance);
}

SymPoint PointOf(const std::wstring& name, double x, double y)
{
    return SymPoint(Variable(name + L"x", x), Variable(name + L"y", y));
}

SymLine LineOf(const std::wstring& name, double a, double b, double c)
{
    return SymLine(Variable(name + L"a", a), Variable(name + L"b", b), Variable(name + L"c", c));
}

const SymScalar& Infinite()
{
    static const SymScalar value(KRReal().SetKind(KRReal::PlusInfinity));
    return value;
}

} // namespace

// ---- Circ at distances from three lines.

TEST(LineDistanceEquation, TheRowCarriesTheNormalsLengthOnBothSides)
{
    // 3x + 4y - 12 = 0, |n| = 5, the centre on the side away from the normal at distance 2 + r.
    SymVector3D row(0, 0, 0);
    SymScalar rhs;
    SymGeometryAlgorithms::LineDistanceEquation(LineOf(L"l", 3, 4, -12), Variable(L"d", 2.0), 1, -1, &row, &rhs);
    EXPECT_NEAR(ValueOf(row.GetCoordinate(0)), 3.0, 1e-12);
    EXPECT_NEAR(ValueOf(row.GetCoordinate(1)), 4.0, 1e-12);
    EXPECT_NEAR(ValueOf(row.GetCoordinate(2)), 5.0, 1e-12);
    EXPECT_NEAR(ValueOf(rhs), 2.0, 1e-12);

    SymGeometryAlgorithms::LineDistanceEquation(LineOf(L"l", 3, 4, -12), Variable(L"d", 2.0), 0, -1, &row, &rhs);
    EXPECT_TRUE(row.GetCoordinate(2).IsZero());
}

TEST(CircAtDistancesFromThreeLines, TheInscribedCircleAndItsOffsets)
{
    // x = 0 and y = 0 with the centre on their normals' side, the third line with it on the
    // other side; radius flags 1.
    struct Case
    {
        const char* name;
        double a3, b3, c3;
        double d;
        double x, y, r;
    };
    const double rInscribed = 4.0 / (2.0 + std::numbers::sqrt2);
    const Case cases[] = {
        {"3x + 4y = 12, distances 0", 3, 4, -12, 0, 1, 1, 1},
        {"3x + 4y = 12, distances 1", 3, 4, -12, 1, 1, 1, 0},
        {"6x + 8y = 24, the same line", 6, 8, -24, 0, 1, 1, 1},
        {"x + y = 4, distances 0", 1, 1, -4, 0, rInscribed, rInscribed, rInscribed},
        {"x + y = 4, distances 1", 1, 1, -4, 1, rInscribed, rInscribed, rInscribed - 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        const SymScalar d = Variable(L"d", c.d);
        int fail = 7;
        const SymCircle circle = figure.algorithms.CircAtDistancesFromThreeLines(
            LineOf(L"p", 1, 0, 0), d, 1, 1, LineOf(L"q", 0, 1, 0), d, 1, 1, LineOf(L"s", c.a3, c.b3, c.c3), d, 1, -1,
            &fail);
        ExpectCircle(circle, c.x, c.y, c.r);
        EXPECT_EQ(fail, 7);
        // The determinant is the only name; the numerators divide by it.
        ASSERT_EQ(figure.context.named_angles.size(), 1u);
        EXPECT_NE(algebra_building::Text(circle.radius).find(L"phi0"), std::wstring::npos);
    }
}

TEST(CircAtDistancesFromThreeLines, AZeroRadiusFlagFixesOnlyTheCentresDistance)
{
    SymFigure figure;
    // x = 2 whatever the radius; y = r; 3x + 4y + 5r = 12 then gives r = 2/3.
    const SymCircle circle = figure.algorithms.CircAtDistancesFromThreeLines(
        LineOf(L"p", 1, 0, 0), Variable(L"d1", 2.0), 0, 1, LineOf(L"q", 0, 1, 0), Variable(L"d2", 0.0), 1, 1,
        LineOf(L"s", 3, 4, -12), Variable(L"d3", 0.0), -1, -1, nullptr);
    ExpectCircle(circle, 2, 2.0 / 3.0, 2.0 / 3.0);
}

TEST(CircAtDistancesFromThreeLines, DegenerateOrUntrustedInputGivesValuesNotErrors)
{
    struct Case
    {
        const char* name;
        SymLine L3;
        SymScalar d;
        int flag;
    };
    const Case cases[] = {
        // Every radius flag 0: the third column is zero, so is the determinant.
        {"no radius anywhere", LineOf(L"s", 3, 4, -12), Variable(L"d", 1.0), 0},
        {"a line with a zero normal", SymLine(SymScalar(0), SymScalar(0), SymScalar(5)), Variable(L"d", 1.0), 1},
        // x = 4 with its normal turned to -x: the first row negated.
        {"a row parallel to another", LineOf(L"s", -1, 0, 4), Variable(L"d", 1.0), 1},
        {"infinite distance", LineOf(L"s", 3, 4, -12), Infinite(), 1},
        {"huge line", LineOf(L"s", 3e300, 4e300, -12e300), Variable(L"d", 1e300), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        SymCircle circle;
        EXPECT_NO_THROW(circle = figure.algorithms.CircAtDistancesFromThreeLines(
                            LineOf(L"p", 1, 0, 0), c.d, c.flag, 1, LineOf(L"q", 0, 1, 0), c.d, c.flag, 1, c.L3, c.d,
                            c.flag, -1, nullptr));
        EXPECT_FALSE(IsFiniteCircle(circle));
    }
}

// ---- Circ at distances from three circs.

TEST(CircAtDistancesFromThreeCircs, OnlyAPositiveRadiusQualifies)
{
    struct Case
    {
        const char* name;
        double x[3], y[3], d[3];
        double cx, cy, r;
    };
    const Case cases[] = {
        // X1 has r = -4, X2 r = 6.
        {"right triangle", {0, 8, 0}, {0, 0, 6}, {1, 1, 1}, 4, 3, 6},
        // Radii about -1.9161 and 5.0345.
        {"unequal offsets", {0, 6, 2}, {0, 0, 5}, {1, 2, 1.5}, 3.589090795018754, 1.8428181590037507,
         5.034544770112525},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        SymPoint P[3] = {PointOf(L"a", c.x[0], c.y[0]), PointOf(L"b", c.x[1], c.y[1]), PointOf(L"c", c.x[2], c.y[2])};
        SymScalar d[3] = {Variable(L"d1", c.d[0]), Variable(L"d2", c.d[1]), Variable(L"d3", c.d[2])};
        for (int branch : {1, -1})
        {
            int fail = 7;
            const SymCircle circle = figure.algorithms.CircAtDistancesFromThreeCircs(
                P[0], d[0], 1, P[1], d[1], 1, P[2], d[2], 1, branch, fail, false);
            EXPECT_EQ(fail, 0);
            ExpectCircle(circle, c.cx, c.cy, c.r);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(std::hypot(c.cx - c.x[i], c.cy - c.y[i]), c.r - c.d[i], 1e-9);
        }
    }
}

TEST(CircAtDistancesFromThreeCircs, TwoPositiveRadiiFollowTheBranchAsTheNumericKernelDoes)
{
    // Offsets 10 about the corners of a 6-8-10 triangle: radii 5 and 15 about (4, 3).
    const double x[3] = {0, 8, 0}, y[3] = {0, 0, 6};
    double seen[2] = {0, 0};
    for (int branch : {1, -1})
    {
        SCOPED_TRACE(branch);
        SymFigure figure;
        const SymScalar d = Variable(L"d", 10.0);
        int fail = 7;
        const SymCircle circle = figure.algorithms.CircAtDistancesFromThreeCircs(
            PointOf(L"a", x[0], y[0]), d, 1, PointOf(L"b", x[1], y[1]), d, 1, PointOf(L"c", x[2], y[2]), d, 1, branch,
            fail, false);
        EXPECT_EQ(fail, 0);
        int flag = 0;
        const s_circle numeric = circle_touching_three_circles(s_point(x[0], y[0]), 10.0, 1, s_point(x[1], y[1]), 10.0,
                                                               1, s_point(x[2], y[2]), 10.0, 1, branch, flag);
        ASSERT_EQ(flag, 0);
        ExpectCircle(circle, numeric.center.x.value, numeric.center.y.value, numeric.radius.value);
        seen[branch > 0 ? 0 : 1] = ValueOf(circle.radius);
    }
    EXPECT_NEAR(seen[0] + seen[1], 20.0, 1e-9);
    EXPECT_NEAR(std::fabs(seen[0] - seen[1]), 10.0, 1e-9);
}

TEST(CircAtDistancesFromThreeCircs, APointTargetIsWhereTheRadicalLinesMeet)
{
    // All contact signs 0: the rows lose r, the radius is exactly 0 and the only solution the
    // point at distance 5 from the three corners.
    SymFigure figure;
    const SymScalar d = Variable(L"d", 5.0);
    int fail = 7;
    const SymCircle circle = figure.algorithms.CircAtDistancesFromThreeCircs(
        PointOf(L"a", 0, 0), d, 0, PointOf(L"b", 8, 0), d, 0, PointOf(L"c", 0, 6), d, 0, 1, fail, false);
    EXPECT_EQ(fail, 0);
    EXPECT_TRUE(circle.radius.IsZero());
    ExpectCircle(circle, 4, 3, 0);
}

TEST(CircAtDistancesFromThreeCircs, NoQualifyingSolutionFailsWithTheUnitCircle)
{
    struct Case
    {
        const char* name;
        double x[3], y[3], d[3];
    };
    const Case cases[] = {
        {"negative discriminant", {0, 4, 0}, {0, 0, 3}, {1, 1, 6}},
        {"both radii negative", {0, 10, 5}, {0, 0, 1}, {1, 3, 1}},
        {"coincident centres", {1, 1, 1}, {2, 2, 2}, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        int fail = 0;
        SymCircle circle;
        EXPECT_NO_THROW(circle = figure.algorithms.CircAtDistancesFromThreeCircs(
                            PointOf(L"a", c.x[0], c.y[0]), Variable(L"d1", c.d[0]), 1, PointOf(L"b", c.x[1], c.y[1]),
                            Variable(L"d2", c.d[1]), 1, PointOf(L"c", c.x[2], c.y[2]), Variable(L"d3", c.d[2]), 1, 1,
                            fail, false));
        EXPECT_EQ(fail, 1);
        EXPECT_TRUE(circle.radius.IsOne());
    }
}

TEST(CircAtDistancesFromThreeCircs, UntrustedOffsetsNeverThrow)
{
    const SymScalar offsets[] = {Infinite(), SymScalar(KRReal().SetKind(KRReal::Indeterminate)), Variable(L"h", 1e300),
                                 SymScalar(0)};
    for (const SymScalar& d : offsets)
    {
        SCOPED_TRACE(ValueOf(d));
        for (bool strict : {false, true})
        {
            SymFigure figure;
            int fail = 0;
            EXPECT_NO_THROW(figure.algorithms.CircAtDistancesFromThreeCircs(PointOf(L"a", 0, 0), d, 1,
                                                                             PointOf(L"b", 8, 0), d, 1,
                                                                             PointOf(L"c", 0, 6), d, -1, 1, fail,
                                                                             strict));
        }
    }
}

// ---- Circles through given points.

TEST(CircleTangentToLineAtPoint, TouchesTheLineAtTAndPassesThroughQ)
{
    SymFigure figure;
    int fail = 7;
    const SymCircle circle =
        figure.algorithms.CircleTangentToLineAtPoint(PointOf(L"t", 1, 0), PointOf(L"q", 3, 2), LineOf(L"l", 0, 1, 0), fail);
    EXPECT_EQ(fail, 0);
    ExpectCircle(circle, 1, 2, 2);
    // The radius is named as a distance.
    EXPECT_EQ(figure.context.named_distances.size(), 1u);
}

TEST(CircleTangentToLineAtPoint, DegenerateOrUntrustedInputGivesNonFiniteValuesAndNoFailure)
{
    struct Case
    {
        const char* name;
        SymPoint Q;
        SymLine L;
    };
    const Case cases[] = {
        {"Q on the line", PointOf(L"q", 3, 0), LineOf(L"l", 0, 1, 0)},
        {"Q at T", PointOf(L"q", 1, 0), LineOf(L"l", 0, 1, 0)},
        {"a line without a normal", PointOf(L"q", 3, 2), LineOf(L"l", 0, 0, 0)},
        {"Q infinitely far", SymPoint(Infinite(), Variable(L"qy", 2.0)), LineOf(L"l", 0, 1, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        int fail = 7;
        SymCircle circle;
        EXPECT_NO_THROW(circle = figure.algorithms.CircleTangentToLineAtPoint(PointOf(L"t", 1, 0), c.Q, c.L, fail));
        EXPECT_EQ(fail, 0);
        EXPECT_FALSE(IsFiniteCircle(circle));
    }
}

TEST(CircleThroughThreePointsByChordAngle, TheCentreComesFromThePointsTheRadiusFromChordAndAngle)
{
    struct Case
    {
        double d, alpha, r;
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {{2, pi / 6, 2}, {2, pi / 6 + pi, 2}, {3, -pi / 2, 1.5}, {10, 1, 5 / std::sin(1.0)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        SymFigure figure;
        const SymCircle circle = figure.algorithms.CircleThroughThreePointsByChordAngle(
            PointOf(L"a", 0, 0), PointOf(L"b", 4, 0), PointOf(L"c", 1, 3), Variable(L"d", c.d),
            Variable(L"alpha", c.alpha));
        ExpectCircle(circle, 2, 1, c.r);
    }
    // An inscribed angle of 0 leaves the radius a quotient by zero.
    SymFigure figure;
    SymCircle circle;
    EXPECT_NO_THROW(circle = figure.algorithms.CircleThroughThreePointsByChordAngle(
                        PointOf(L"a", 0, 0), PointOf(L"b", 4, 0), PointOf(L"c", 1, 3), Variable(L"d", 2.0),
                        Variable(L"alpha", 0.0)));
    EXPECT_FALSE(IsFinite(circle.radius));
}

TEST(CircleThroughThreePoints, TheCircumscribedCircleInEitherOrientation)
{
    const SymPoint A = PointOf(L"a", 0, 0), B = PointOf(L"b", 4, 0), C = PointOf(L"c", 0, 3);
    // The chain gives -12 for the counter-clockwise order and +12 for the clockwise one.
    EXPECT_NEAR(ValueOf(SymGeometryAlgorithms::TriangleDoubleArea(A, B, C)), 12.0, 1e-12);
    EXPECT_NEAR(ValueOf(SymGeometryAlgorithms::TriangleDoubleArea(A, C, B)), 12.0, 1e-12);
    for (bool swapped : {false, true})
    {
        SCOPED_TRACE(swapped);
        SymFigure figure;
        const SymCircle circle = swapped ? figure.algorithms.CircleThroughThreePoints(A, C, B)
                                         : figure.algorithms.CircleThroughThreePoints(A, B, C);
        ExpectCircle(circle, 2, 1.5, 2.5);
        // The bisectors' determinant and K = 2D are named; K is 24.
        ASSERT_EQ(figure.context.named_angles.size(), 2u);
        EXPECT_NEAR(ValueOf(figure.context.named_angles[1]), 24.0, 1e-12);
    }
}

TEST(CircleThroughThreePoints, DegenerateOrUntrustedPointsDivideByZeroWithoutThrowing)
{
    struct Case
    {
        const char* name;
        SymPoint P3;
    };
    const Case cases[] = {
        {"collinear", PointOf(L"c", 2, 2)},
        {"coincident", PointOf(L"c", 1, 1)},
        {"infinite", SymPoint(Infinite(), Variable(L"cy", 3.0))},
        {"huge", PointOf(L"c", 1e300, -1e300)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        SymCircle circle;
        EXPECT_NO_THROW(circle = figure.algorithms.CircleThroughThreePoints(PointOf(L"a", 0, 0), PointOf(L"b", 1, 1),
                                                                            c.P3));
        EXPECT_FALSE(IsFiniteCircle(circle));
    }
}

}  // namespace file_SymThreeDistanceCircsTest
