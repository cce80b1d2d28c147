// Foci, axes, area and points of exact conics, by defining values and by coefficients.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Builders.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/tests/SymConicDoubles.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_SymConicFociTest {

using namespace algebra_building;

namespace
{
double ValueOf(const SymScalar& s)
{
    return Evaluated(s).CachedValue().value;
}

void ExpectPoint(const SymVector& p, double x, double y, double tolerance = 1e-12)
{
    EXPECT_NEAR(ValueOf(p.GetX()), x, tolerance);
    EXPECT_NEAR(ValueOf(p.GetY()), y, tolerance);
}

SymVector Out()
{
    return SymVector(Int(99), Int(99));
}
} // namespace

class SymConicFociTest : public ::testing::Test
{
protected:
    LineFormulaAlgorithms algorithms;

    SymEllipse ByPoints(int cx, int cy, int px, int py, int s, int kind)
    {
        return SymEllipse(&algorithms, SymPoint(Int(cx), Int(cy)), SymPoint(Int(px), Int(py)), Int(s), kind);
    }
    SymEllipse FromCoefficients(SymScalar A, SymScalar C, SymScalar B, SymScalar D, SymScalar E, SymScalar F)
    {
        return SymEllipse(&algorithms, A, C, B, D, E, F);
    }
};

TEST_F(SymConicFociTest, FociFromDefiningValues)
{
    struct Case
    {
        const char* what;
        int px, py, s, kind;
        double x1, y1, x2, y2;
    };
    const double r5 = std::sqrt(5.0), r2 = std::sqrt(2.0);
    const Case cases[] = {
        {"ellipse", 3, 0, 4, 0, -r5, 0, r5, 0},
        {"second axis longer: axes exchanged", 2, 0, 9, 0, 0, -r5, 0, r5},
        {"hyperbola", 1, 0, -1, 1, -r2, 0, r2, 0},
    };
    for (const Case& k : cases)
    {
        SymEllipse conic = ByPoints(0, 0, k.px, k.py, k.s, k.kind);
        SymVector P1 = Out(), P2 = Out();
        conic.GetFoci(P1, P2, s_point(), s_point());
        ExpectPoint(P1, k.x1, k.y1);
        ExpectPoint(P2, k.x2, k.y2);
    }
    // A parabola answers vertex, then focus, unchanged.
    SymEllipse parabola(&algorithms, SymPoint(Int(0), Int(1)), SymPoint(Int(0), Int(0)));
    SymVector P1 = Out(), P2 = Out();
    parabola.GetFoci(P1, P2, s_point(), s_point());
    ExpectPoint(P1, 0, 0);
    ExpectPoint(P2, 0, 1);
}

TEST_F(SymConicFociTest, FociFromCoefficientsFollowTheHints)
{
    const double r3 = std::sqrt(3.0);
    struct Case
    {
        const char* what;
        int A, C;
        double h1x, h1y, h2x, h2y, x1, y1;
    };
    const Case cases[] = {
        {"4x^2 + y^2 - 4", 4, 1, 0, 1, 0, -1, 0, r3},
        {"4x^2 + y^2 - 4, hints swapped", 4, 1, 0, -1, 0, 1, 0, -r3},
        {"x^2 + 4y^2 - 4", 1, 4, 1, 0, -1, 0, r3, 0},
        {"x^2 + 4y^2 - 4, hints swapped", 1, 4, -1, 0, 1, 0, -r3, 0},
    };
    for (const Case& k : cases)
    {
        SymEllipse conic = FromCoefficients(Int(k.A), Int(k.C), Int(0), Int(0), Int(0), Int(-4));
        SymVector P1 = Out(), P2 = Out();
        conic.GetFoci(P1, P2, s_point(KRReal(k.h1x), KRReal(k.h1y)), s_point(KRReal(k.h2x), KRReal(k.h2y)));
        ExpectPoint(P1, k.x1, k.y1);
        ExpectPoint(P2, -k.x1, -k.y1);
    }
}

TEST_F(SymConicFociTest, FociOfATransformedConicInTheNumericTwinsOrder)
{
    // x^2 + 4y^2 = 4 rotated by a quarter turn about the origin, then moved by (1, 2): the
    // foci (1, 2 -+ sqrt 3) come in the order of the numeric twin's foci.
    SymEllipse conic = FromCoefficients(Int(1), Int(4), Int(0), Int(0), Int(0), Int(-4));
    conic.Transform(MakeOriginRotationTransformCS(Int(0), Int(1)));
    conic.Transform(MakeTranslationTransform(SymVector(Int(1), Int(2))));
    conic.UpdateFociCache();
    EXPECT_TRUE(conic.fociValid);
    s_point N1, N2;
    conic.GetNumeric().get_foci(N1, N2);
    ExpectPoint(conic.focus1, N1.x.value, N1.y.value, 1e-9);
    ExpectPoint(conic.focus2, N2.x.value, N2.y.value, 1e-9);
    EXPECT_NEAR(std::fabs(ValueOf(conic.focus1.GetY()) - 2.0), std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(ValueOf(conic.focus1.GetX()), 1.0, 1e-12);
}

TEST_F(SymConicFociTest, ParabolaFociFromCoefficients)
{
    // y = x^2: the shortcut for C and B zero.
    SymEllipse upright = FromCoefficients(Int(1), Int(0), Int(0), Int(0), Rational(-1, 2), Int(0));
    SymVector P1 = Out(), P2 = Out();
    upright.FociFromCoefficients(P1, P2, s_point(), s_point());
    ExpectPoint(P1, 0, 0);
    ExpectPoint(P2, 0, 0.25);

    // (x + y)^2 - x + y = 0: the general route through the directrix.
    SymEllipse turned = FromCoefficients(Int(1), Int(1), Int(1), Rational(-1, 2), Rational(1, 2), Int(0));
    EXPECT_EQ(turned.kind, SymConicKind::Parabola);
    turned.FociFromCoefficients(P1, P2, s_point(), s_point());
    ExpectPoint(P1, 0, 0);
    ExpectPoint(P2, 0.125, -0.125);

    // Without an algorithms object the general route leaves its outputs alone.
    turned.algorithms = nullptr;
    SymVector Q1 = Out(), Q2 = Out();
    turned.FociFromCoefficients(Q1, Q2, s_point(), s_point());
    ExpectPoint(Q1, 99, 99);
    ExpectPoint(Q2, 99, 99);
    EXPECT_FALSE(turned.negated);
}

TEST_F(SymConicFociTest, NegatedFlagSurvivesTheCoefficientRoute)
{
    // -x^2 - 4y^2 + 4 has a positive determinant (16), so the route flips the sign flag.
    SymEllipse conic = FromCoefficients(Int(-1), Int(-4), Int(0), Int(0), Int(0), Int(4));
    ASSERT_LT(ValueOf(conic.NegatedDeterminant()), 0.0);
    for (bool start : {false, true})
    {
        conic.negated = start;
        SymVector P1 = Out(), P2 = Out();
        conic.FociFromCoefficients(P1, P2, s_point(KRReal(1.0), KRReal(0.0)), s_point(KRReal(-1.0), KRReal(0.0)));
        EXPECT_EQ(conic.negated, start);
        ExpectPoint(P1, std::sqrt(3.0), 0);
    }
}

TEST_F(SymConicFociTest, ACancelDuringTheCoefficientRouteRestoresTheSignFlag)
{
    CountingNamingContext context;
    LineFormulaAlgorithms cancelling(&context);
    SymEllipse conic(&cancelling, Int(-1), Int(-4), Int(0), Int(0), Int(0), Int(4));
    ASSERT_LT(ValueOf(conic.NegatedDeterminant()), 0.0);
    // The cancel arrives with the first name the route asks for, after the flag was flipped.
    context.cancelAfter = static_cast<int>(context.named.size());
    SymVector P1 = Out(), P2 = Out();
    EXPECT_THROW(conic.FociFromCoefficients(P1, P2, s_point(), s_point()), AlgebraCancel::Exception);
    EXPECT_FALSE(conic.negated);
    ExpectPoint(P1, 99, 99);
}

TEST_F(SymConicFociTest, FocusAndVertexOfACoefficientParabola)
{
    SymEllipse parabola = FromCoefficients(Int(1), Int(0), Int(0), Int(0), Rational(-1, 2), Int(0));
    SymVector F = Out(), V = Out();
    parabola.GetFocusAndVertex(F, V);
    ExpectPoint(F, 0, 0.25);
    ExpectPoint(V, 0, 0);
    EXPECT_TRUE(parabola.fociValid);
}

TEST_F(SymConicFociTest, SemiAxesAxesAndArea)
{
    SymEllipse ellipse = ByPoints(0, 0, 3, 0, 4, SymConicKind::Ellipse);
    SymScalar a, b, c, s;
    ellipse.GetSemiAxes(a, b);
    EXPECT_DOUBLE_EQ(ValueOf(a), 3.0);
    EXPECT_DOUBLE_EQ(ValueOf(b), 2.0);
    EXPECT_NEAR(ValueOf(ellipse.GetArea()), 6 * M_PI, 1e-12);
    EXPECT_NE(Text(ellipse.GetArea()).find(L"\u03C0"), std::wstring::npos) << Text(ellipse.GetArea());

    SymEllipse hyperbola = ByPoints(1, 1, 1, 3, -9, SymConicKind::Hyperbola);
    hyperbola.GetSemiAxes(a, b);
    EXPECT_DOUBLE_EQ(ValueOf(b), -3.0);
    EXPECT_LT(ValueOf(hyperbola.GetArea()), 0.0);
    hyperbola.GetAxes(a, b, c, s);
    EXPECT_DOUBLE_EQ(ValueOf(a), 2.0);
    EXPECT_DOUBLE_EQ(ValueOf(b), 3.0);
    EXPECT_NEAR(ValueOf(c), 0.0, 1e-15);
    EXPECT_NEAR(ValueOf(s), 1.0, 1e-15);
}

TEST_F(SymConicFociTest, PointsAtAParameter)
{
    struct Case
    {
        const char* what;
        SymEllipse conic;
        double t, x, y;
    };
    const Case cases[] = {
        {"unit circle", SymEllipse(&algorithms), 0, 1, 0},
        {"ellipse a = 3, b = 2 at a quarter turn", ByPoints(1, 1, 4, 1, 4, 0), M_PI / 2, 1, 3},
        {"hyperbola vertex", ByPoints(0, 0, 2, 0, -1, 1), 0, 2, 0},
        {"parabola with vertex (0, 0), focus (0, 1)",
         SymEllipse(&algorithms, SymPoint(Int(0), Int(1)), SymPoint(Int(0), Int(0))), 1, 2, 1},
    };
    for (const Case& k : cases)
    {
        SymScalar x, y;
        SymScalar t = k.t == 0 ? Int(0) : (k.t == 1 ? Int(1) : Real(k.t));
        k.conic.PointAtParameter(t, x, y);
        EXPECT_NEAR(ValueOf(x), k.x, 1e-12) << k.what;
        EXPECT_NEAR(ValueOf(y), k.y, 1e-12) << k.what;
    }
}

TEST_F(SymConicFociTest, CoefficientInvariantsUseZeroShortcuts)
{
    SymEllipse conic = FromCoefficients(Int(1), Int(4), Int(0), Int(0), Int(0), Int(-4));
    EXPECT_TRUE(conic.Cofactor11().IsZero() == false);
    EXPECT_TRUE(conic.Cofactor12().IsZero());
    EXPECT_TRUE(conic.Cofactor13().IsZero());
    EXPECT_TRUE(conic.Cofactor23().IsZero());
    EXPECT_DOUBLE_EQ(ValueOf(conic.Cofactor33()), 4.0);
    EXPECT_DOUBLE_EQ(ValueOf(conic.NegatedDeterminant()), 16.0);
    // B zero: |A - C| without a square root.
    EXPECT_DOUBLE_EQ(ValueOf(conic.EigenvalueGap()), 3.0);
    EXPECT_EQ(Text(conic.EigenvalueGap()).find(L"^"), std::wstring::npos);
    SymEllipse mixed = FromCoefficients(Int(5), Int(5), Int(3), Int(0), Int(0), Int(-8));
    EXPECT_DOUBLE_EQ(ValueOf(mixed.EigenvalueGap()), 6.0);
}

TEST_F(SymConicFociTest, EquationsFromUsersWithoutARealCurveNeverFail)
{
    struct Case
    {
        const char* what;
        std::vector<SymScalar> c;
    };
    const Case cases[] = {
        {"x^2 + y^2 + 1 = 0", {Int(1), Int(1), Int(0), Int(0), Int(0), Int(1)}},
        {"all coefficients zero", {Int(0), Int(0), Int(0), Int(0), Int(0), Int(0)}},
        {"x^2 - y^2 = 0, a line pair", {Int(1), Int(-1), Int(0), Int(0), Int(0), Int(0)}},
        {"-x^2 - y^2 = 0 with a mixed term", {Int(-1), Int(-1), Int(1), Int(2), Int(0), Int(0)}},
        {"a non-finite coefficient", {Real(std::nan("")), Int(1), Int(0), Int(0), Int(0), Int(-1)}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        SymEllipse conic = FromCoefficients(k.c[0], k.c[1], k.c[2], k.c[3], k.c[4], k.c[5]);
        conic.UpdateFociCache();
        SymScalar a, b, cosine, sine, x, y;
        conic.GetAxes(a, b, cosine, sine);
        conic.GetSemiAxes(a, b);
        conic.GetArea();
        conic.PointAtParameter(Int(1), x, y);
        conic.GetNumeric();
        EXPECT_FALSE(conic.negated);
    }
    // No real points: still an ellipse, whose defining values drop the signs of both squared
    // semi-axes, while the coefficients stay as given.
    SymEllipse imaginary = FromCoefficients(Int(1), Int(1), Int(0), Int(0), Int(0), Int(1));
    EXPECT_EQ(imaginary.kind, SymConicKind::Ellipse);
    EXPECT_NEAR(ValueOf(imaginary.secondParameter), 1.0, 1e-12);
    EXPECT_EQ(ValueOf(imaginary.a33), 1.0);
}

}  // namespace file_SymConicFociTest
