// The conic tangent and chord algorithms on conics given by their six coefficients: crossings
// lie on both curves, a tangent's crossings meet at the chord's midpoint, tangents with a
// normal touch on the side the branch picks, and every degenerate case sets the flag instead
// of handing out values that are not finite.

#include "SymStepDoubles.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymConic.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace file_SymConicTangentAlgorithmsTest {

using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

struct Coefficients
{
    double c[6];
};

// The conic c1*x^2 + c2*y^2 + 2*c3*x*y + 2*c4*x + 2*c5*y + c6 = 0 of the kind, stored as
// given; exact zeros stay exact.
SymEllipse ConicOf(SymGeometryAlgorithms& algorithms, const Coefficients& k, int kind)
{
    SymEllipse E(&algorithms);
    SymScalar s[6];
    for (int i = 0; i < 6; ++i)
        s[i] = k.c[i] == 0.0 ? SymScalar(0) : SymScalar(k.c[i]);
    E.SetCoefficients(s[0], s[1], s[2], s[3], s[4], s[5]);
    E.kind = kind;
    return E;
}

constexpr Coefficients kEllipse{{0.25, 1, 0, 0, 0, -1}};   // x^2/4 + y^2 = 1
constexpr Coefficients kHyperbola{{1, -1, 0, 0, 0, -1}};   // x^2 - y^2 = 1
constexpr Coefficients kParabola{{1, 0, 0, 0, -0.5, 0}};   // y = x^2
constexpr Coefficients kTurned{{2, 3, 0.5, -1, 0.5, -4}}; // an ellipse with a mixed term

double ValueAt(const Coefficients& k, double x, double y)
{
    const double* c = k.c;
    return c[0] * x * x + c[1] * y * y + 2 * c[2] * x * y + 2 * c[3] * x + 2 * c[4] * y + c[5];
}

SymLine LineOf(double a, double b, double c)
{
    return SymLine(Variable(L"a", a), Variable(L"b", b), Variable(L"c", c));
}

double X(const SymPoint& P)
{
    return P.GetX().CachedValue().value;
}
double Y(const SymPoint& P)
{
    return P.GetY().CachedValue().value;
}

} // namespace

TEST(ConicDirectionQuadratic, AnExactZeroMixedCoefficientLeavesNoMixedTerm)
{
    SymFigure figure;
    const SymScalar a = Variable(L"a", 0.6), b = Variable(L"b", 0.8);
    SymEllipse exact = ConicOf(figure.algorithms, kEllipse, SymConicKind::Ellipse);
    SymEllipse valued = exact;
    valued.SetCoefficients(exact.a11, exact.a22, Variable(L"e", 0.0), exact.a13, exact.a23, exact.a33);

    const SymScalar withoutTerm = figure.algorithms.ConicDirectionQuadratic(exact, a, b);
    const SymScalar withTerm = figure.algorithms.ConicDirectionQuadratic(valued, a, b);

    EXPECT_EQ(Text(withoutTerm), Text(exact.a11 * pow(b, SymScalar(2)) + exact.a22 * pow(a, SymScalar(2))));
    EXPECT_EQ(Text(withoutTerm).find(L'e'), std::wstring::npos);
    EXPECT_NE(Text(withTerm).find(L'e'), std::wstring::npos);
    // 0.25*0.64 + 0.36 either way.
    EXPECT_NEAR(withoutTerm.CachedValue().value, 0.52, 1e-12);
    EXPECT_NEAR(withTerm.CachedValue().value, 0.52, 1e-12);
}

TEST(IntersectLineConic, BothCrossingsLieOnTheLineAndTheConicAroundTheChordMidpoint)
{
    struct Case
    {
        const char* name;
        Coefficients conic;
        int kind;
        double a, b, c;
    };
    const Case cases[] = {
        {"ellipse, horizontal chord", kEllipse, SymConicKind::Ellipse, 0, 1, -0.5},
        {"ellipse, vertical chord", kEllipse, SymConicKind::Ellipse, 1, 0, -1},
        {"ellipse, slanted chord", kEllipse, SymConicKind::Ellipse, 1, 1, -1},
        {"turned ellipse", kTurned, SymConicKind::Ellipse, 1, -2, 0.5},
        {"hyperbola", kHyperbola, SymConicKind::Hyperbola, 1, 0, -2},
        {"parabola across its axis", kParabola, SymConicKind::Parabola, 0, 1, -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        SymFigure figure;
        const SymEllipse E = ConicOf(figure.algorithms, test.conic, test.kind);
        const SymLine l = LineOf(test.a, test.b, test.c);
        SymPoint P1(SymScalar(0), SymScalar(0)), P2 = P1;
        int fail = 0;
        figure.algorithms.IntersectLineConic(E, l, P1, P2, fail);
        ASSERT_EQ(fail, 0);
        for (const SymPoint& P : {P1, P2})
        {
            EXPECT_NEAR(ValueAt(test.conic, X(P), Y(P)), 0.0, 1e-9);
            EXPECT_NEAR(test.a * X(P) + test.b * Y(P) + test.c, 0.0, 1e-9);
        }
        EXPECT_GT(std::hypot(X(P1) - X(P2), Y(P1) - Y(P2)), 1e-6);
        const SymScalar p = figure.algorithms.ConicDirectionQuadratic(E, l.GetA(), l.GetB());
        const SymPoint m = figure.algorithms.ConicChordMidpoint(E, l, p);
        EXPECT_NEAR(X(m), (X(P1) + X(P2)) / 2, 1e-9);
        EXPECT_NEAR(Y(m), (Y(P1) + Y(P2)) / 2, 1e-9);
    }
}

TEST(IntersectLineConic, ATangentLineMeetsTheConicTwiceAtTheChordMidpoint)
{
    SymFigure figure;
    const SymEllipse E = ConicOf(figure.algorithms, kEllipse, SymConicKind::Ellipse);
    const SymLine l = LineOf(0, 1, -1); // y = 1 touches at (0, 1)
    const SymScalar p = figure.algorithms.ConicDirectionQuadratic(E, l.GetA(), l.GetB());
    int fail = 0;
    const SymScalar t = figure.algorithms.ConicChordHalfParameter(E, l, p, fail);
    EXPECT_EQ(fail, 0);
    EXPECT_NEAR(t.CachedValue().value, 0.0, 1e-12);

    SymPoint P1(SymScalar(0), SymScalar(0)), P2 = P1;
    figure.algorithms.IntersectLineConic(E, l, P1, P2, fail);
    ASSERT_EQ(fail, 0);
    for (const SymPoint& P : {P1, P2})
    {
        EXPECT_NEAR(X(P), 0.0, 1e-12);
        EXPECT_NEAR(Y(P), 1.0, 1e-12);
    }
}

TEST(IntersectLineConic, MissesAsymptoticLinesAndBadCoefficientsSetTheFlagAndLeaveThePoints)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        Coefficients conic;
        int kind;
        double a, b, c;
    };
    const Case cases[] = {
        {"line outside the ellipse", kEllipse, SymConicKind::Ellipse, 0, 1, -1.5},
        {"line between the hyperbola's branches", kHyperbola, SymConicKind::Hyperbola, 1, 0, -0.5},
        {"parallel to an asymptote", kHyperbola, SymConicKind::Hyperbola, -1, 1, -1},
        {"parallel to the parabola's axis", kParabola, SymConicKind::Parabola, 1, 0, -1},
        {"a coefficient that is not a number", {{0.25, 1, 0, 0, 0, nan}}, SymConicKind::Ellipse, 0, 1, -0.5},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        SymFigure figure;
        const SymEllipse E = ConicOf(figure.algorithms, test.conic, test.kind);
        const SymPoint before(Variable(L"x", 7), Variable(L"y", 8));
        SymPoint P1 = before, P2 = before;
        int fail = 0;
        figure.algorithms.IntersectLineConic(E, LineOf(test.a, test.b, test.c), P1, P2, fail);
        EXPECT_EQ(fail, 1);
        EXPECT_EQ(Text(P1.GetX()), L"x");
        EXPECT_EQ(Text(P2.GetY()), L"y");
    }
}

TEST(ConicTangentWithNormal, TheBranchPicksOneOfTheTwoParallelTangentsOfAnEllipse)
{
    struct Case
    {
        const char* name;
        double a, b;
        int branch;
        double c;
    };
    // x^2/4 + y^2 = 1: the tangents with normal (0, +-1) are y = 1 and y = -1.
    const Case cases[] = {
        {"normal up, branch -1", 0, 1, -1, -1},
        {"normal up, branch +1", 0, 1, 1, 1},
        {"normal down, branch -1", 0, -1, -1, -1},
        {"normal right, branch +1", 1, 0, 1, 2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        SymFigure figure;
        const SymEllipse E = ConicOf(figure.algorithms, kEllipse, SymConicKind::Ellipse);
        const SymScalar a(test.a), b(test.b);
        const SymScalar r = figure.algorithms.ConicDirectionQuadratic(E, a, b);
        int fail = 7;
        const SymLine line =
            figure.algorithms.ConicTangentWithNormal(E, a, b, r, E.NegatedDeterminant(), test.branch, fail);
        EXPECT_EQ(fail, 0);
        EXPECT_NEAR(line.GetC().CachedValue().value, test.c, 1e-12);
    }
}

TEST(ConicTangentWithNormal, AParabolaAndANearlySingularConicTakeTheSingleTangent)
{
    struct Case
    {
        const char* name;
        Coefficients conic;
        int kind;
        int branch;
        double c; // NaN: the far tangent of a central conic
    };
    const double far = std::numeric_limits<double>::quiet_NaN();
    // y = x^2 touches 2x - y - 1 = 0 at (1, 1); normal (2, -1).
    const Case cases[] = {
        {"parabola", kParabola, SymConicKind::Parabola, 1, -1},
        {"parabola marked so, with a central matrix", {{1, 0.5, 0, 0, -0.5, 0}}, SymConicKind::Parabola, 1, -1},
        {"|det2| just below 1e-8", {{1, 0.5e-8, 0, 0, -0.5, 0}}, SymConicKind::Ellipse, 1, -1},
        {"|det2| just above 1e-8", {{1, 2e-8, 0, 0, -0.5, 0}}, SymConicKind::Ellipse, 1, far},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        SymFigure figure;
        const SymEllipse E = ConicOf(figure.algorithms, test.conic, test.kind);
        const SymScalar a(2), b(-1);
        const SymScalar r = figure.algorithms.ConicDirectionQuadratic(E, a, b);
        int fail = 0;
        const SymLine line =
            figure.algorithms.ConicTangentWithNormal(E, a, b, r, E.NegatedDeterminant(), test.branch, fail);
        EXPECT_EQ(fail, 0);
        if (std::isnan(test.c))
            EXPECT_GT(std::fabs(line.GetC().CachedValue().value), 1e6);
        else
            EXPECT_NEAR(line.GetC().CachedValue().value, test.c, 1e-6);
    }
}

TEST(ConicTangentWithNormal, NoTangentWithThatNormalSetsTheFlagButStillBuildsALine)
{
    struct Case
    {
        const char* name;
        Coefficients conic;
        int kind;
        double a, b;
    };
    const Case cases[] = {
        // x^2 - y^2 = 1 has no horizontal tangent: r*s < 0.
        {"hyperbola, horizontal", kHyperbola, SymConicKind::Hyperbola, 0, 1},
        // y = x^2 has no vertical tangent: E1*b - E3*a = 0.
        {"parabola, vertical", kParabola, SymConicKind::Parabola, 1, 0},
        // x^2 + 2x = 0, two parallel lines: E5*E1 - E4*E3 = 0.
        {"parallel lines", {{1, 0, 0, 1, 0, 0}}, SymConicKind::Parabola, 1, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        SymFigure figure;
        const SymEllipse E = ConicOf(figure.algorithms, test.conic, test.kind);
        const SymScalar a(test.a), b(test.b);
        const SymScalar r = figure.algorithms.ConicDirectionQuadratic(E, a, b);
        int fail = 0;
        const SymLine line = figure.algorithms.ConicTangentWithNormal(E, a, b, r, E.NegatedDeterminant(), 1, fail);
        EXPECT_EQ(fail, 1);
        EXPECT_NEAR(line.GetA().CachedValue().value, test.a, 0.0);
        EXPECT_NEAR(line.GetB().CachedValue().value, test.b, 0.0);
    }
}

}  // namespace file_SymConicTangentAlgorithmsTest
