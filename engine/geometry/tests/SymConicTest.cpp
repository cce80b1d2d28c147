// Exact conics: coefficients and defining values in step, classification and placement,
// transforms, numeric twins.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Builders.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/tests/SymConicDoubles.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_SymConicTest {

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

void ExpectCoefficients(const SymEllipse& conic, const std::vector<double>& expected)
{
    SymScalar c[6];
    conic.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(ValueOf(c[i]), expected[i], 1e-12) << "coefficient " << i;
}

SymScalar Value(double v)
{
    return Real(v);
}
} // namespace

class SymConicTest : public ::testing::Test
{
protected:
    LineFormulaAlgorithms algorithms;

    SymEllipse FromCoefficients(const std::vector<SymScalar>& c)
    {
        return SymEllipse(&algorithms, c[0], c[1], c[2], c[3], c[4], c[5]);
    }
};

TEST_F(SymConicTest, DefaultConicIsTheUnitCircle)
{
    SymEllipse unit(&algorithms);
    const SymScalar coefficients[6] = {unit.GetCoefficient1(), unit.GetCoefficient2(), unit.GetCoefficient3(),
                                       unit.GetCoefficient4(), unit.GetCoefficient5(), unit.GetCoefficient6()};
    const double expected[6] = {1, 1, 0, 0, 0, -1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ValueOf(coefficients[i]), expected[i]) << i;
    EXPECT_TRUE(unit.definedByPoints);
    EXPECT_FALSE(unit.fociValid || unit.negated || unit.flipped);

    std::wstring equation = Text(unit.GetEquation());
    EXPECT_NE(equation.find(L"="), std::wstring::npos) << equation;
    EXPECT_NE(equation.find(L"X"), std::wstring::npos) << equation;
    EXPECT_EQ(equation.find(L"2"), std::wstring::npos) << "the zero terms vanish: " << equation;

    SymQuadraticForm form(&algorithms);
    EXPECT_EQ(ValueOf(form.GetA33()), -1.0);
    EXPECT_TRUE(form.GetA12().IsZero());

    unit.negated = true;
    EXPECT_EQ(ValueOf(unit.GetCoefficient1()), -1.0);
    SymScalar c[6];
    unit.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_EQ(ValueOf(c[0]), 1.0);
}

TEST_F(SymConicTest, TranslatedUnitCircleBecomesCoefficientDefined)
{
    SymEllipse conic(&algorithms);
    conic.fociValid = true;
    conic.Transform(MakeTranslationTransform(SymVector(Int(1), Int(2))));
    ExpectCoefficients(conic, {1, 1, 0, -1, -2, 4});
    EXPECT_FALSE(conic.definedByPoints);
    EXPECT_FALSE(conic.fociValid);
    EXPECT_EQ(conic.kind, SymConicKind::Ellipse);
    ExpectPoint(conic.center, 1, 2);
    EXPECT_NEAR(ValueOf(SymPointDistance(conic.center, conic.axisPoint)), 1.0, 1e-12);
}

TEST_F(SymConicTest, ClassificationAndDefiningValues)
{
    struct Case
    {
        const char* what;
        std::vector<double> c;
        int kind;
        double cx, cy, px, py, s;
    };
    const Case cases[] = {
        {"x^2 + 4y^2 = 4", {1, 4, 0, 0, 0, -4}, 0, 0, 0, 2, 0, 1},
        {"4x^2 + y^2 = 4: axes exchanged", {4, 1, 0, 0, 0, -4}, 0, 0, 0, 0, 2, 1},
        {"x^2 - y^2 = 1", {1, -1, 0, 0, 0, -1}, 1, 0, 0, 1, 0, -1},
        {"y^2 - x^2 = 1: axes exchanged", {-1, 1, 0, 0, 0, -1}, 1, 0, 0, 0, 1, -1},
        {"y = x^2", {1, 0, 0, 0, -0.5, 0}, 2, 0, 0, 0, 0.25, 0},
        {"y = x^2, signs changed", {-1, 0, 0, 0, 0.5, 0}, 2, 0, 0, 0, 0.25, 0},
        // Semi-axis 1 along (1, 1), 2 along (-1, 1): the longer one comes first.
        {"rotated ellipse 5x^2 + 5y^2 + 6xy = 8", {5, 5, 3, 0, 0, -8}, 0, 0, 0, -std::sqrt(2.0), std::sqrt(2.0), 1},
    };
    for (const Case& k : cases)
    {
        std::vector<SymScalar> c;
        for (double v : k.c)
            c.push_back(v == std::floor(v) ? Int(static_cast<int>(v)) : Value(v));
        SymEllipse conic = FromCoefficients(c);
        EXPECT_EQ(conic.kind, k.kind) << k.what;
        ExpectPoint(conic.center, k.cx, k.cy);
        if (k.kind == 1 && k.px == 0)
        {
            // On the y axis at distance 1, whichever way round.
            EXPECT_NEAR(ValueOf(conic.axisPoint.GetX()), 0.0, 1e-12) << k.what;
            EXPECT_NEAR(std::fabs(ValueOf(conic.axisPoint.GetY())), 1.0, 1e-12) << k.what;
        }
        else
        {
            ExpectPoint(conic.axisPoint, k.px, k.py);
        }
        if (k.kind != 2)
        {
            EXPECT_NEAR(ValueOf(conic.secondParameter), k.s, 1e-12) << k.what;
        }
        // The stored coefficients stay as given.
        ExpectCoefficients(conic, k.c);
    }
}

TEST_F(SymConicTest, ParabolaThresholdOnTheDiscriminant)
{
    // delta = A*C - B^2 = 1*eps.
    for (double eps : {5e-7, 2e-6})
    {
        SymEllipse conic = FromCoefficients({Int(1), Value(eps), Int(0), Int(0), Value(-0.5), Int(0)});
        EXPECT_EQ(conic.kind == SymConicKind::Parabola, eps < 1e-6) << eps;
    }
}

// The discriminant test is relative: an ellipse, hyperbola and parabola drawn at scales from
// 10^-3 to 10^4 (and their equations multiplied through) keep their kinds.
TEST_F(SymConicTest, ClassificationDoesNotDependOnScale)
{
    for (int exponent = -3; exponent <= 4; ++exponent)
    {
        const double s = std::pow(10.0, exponent);
        const struct
        {
            const char* name;
            std::vector<double> c;
            int kind;
        } cases[] = {
            {"x^2/4 + y^2 = 1", {1 / (4 * s * s), 1 / (s * s), 0, 0, 0, -1}, SymConicKind::Ellipse},
            {"x^2/4 - y^2 = 1", {1 / (4 * s * s), -1 / (s * s), 0, 0, 0, -1}, SymConicKind::Hyperbola},
            {"y = x^2", {1 / (s * s), 0, 0, 0, -0.5 / s, 0}, SymConicKind::Parabola},
        };
        for (const auto& k : cases)
            for (const double factor : {1e-6, 1.0, 1e6})
            {
                SCOPED_TRACE(testing::Message() << k.name << " at 1e" << exponent << " times " << factor);
                std::vector<SymScalar> c;
                for (double v : k.c)
                    c.push_back(Value(v * factor));
                EXPECT_EQ(FromCoefficients(c).kind, k.kind);
            }
    }
}

TEST_F(SymConicTest, ParabolaWithNegativeLeadingTermsIsNormalised)
{
    // -(x + y)^2 + (x - y) = 0: A = C = -1, B = -1, D = 1/2, E = -1/2.
    SymEllipse conic = FromCoefficients({Int(-1), Int(-1), Int(-1), Value(0.5), Value(-0.5), Int(0)});
    EXPECT_EQ(conic.kind, SymConicKind::Parabola);
    ExpectPoint(conic.center, 0, 0);
    // The focus lies on the axis x + y = 0 at distance 1/(4k) from the vertex.
    double fx = ValueOf(conic.axisPoint.GetX()), fy = ValueOf(conic.axisPoint.GetY());
    EXPECT_NEAR(fx + fy, 0.0, 1e-12);
    EXPECT_GT(std::hypot(fx, fy), 0.01);
}

TEST_F(SymConicTest, ParabolaWithoutRealFormOrAlgorithmsKeepsItsValues)
{
    // x^2 - y^2 with tiny delta is not a square: C < 0 after A's sign is fixed.
    SymEllipse conic(&algorithms, SymPoint(Int(3), Int(4)), SymPoint(Int(5), Int(4)), Int(1), SymConicKind::Ellipse);
    EXPECT_FALSE(conic.ParabolaDefiningValues(Int(1), Int(-1), Int(0), Int(0), Int(1), Int(0)));
    ExpectPoint(conic.center, 3, 4);
    ExpectPoint(conic.axisPoint, 5, 4);

    SymEllipse orphan(nullptr, SymPoint(Int(3), Int(4)), SymPoint(Int(5), Int(4)), Int(1), SymConicKind::Ellipse);
    EXPECT_FALSE(orphan.ParabolaDefiningValues(Int(1), Int(0), Int(0), Int(0), Value(-0.5), Int(0)));
    ExpectPoint(orphan.center, 3, 4);
    ExpectPoint(orphan.axisPoint, 5, 4);
}

TEST_F(SymConicTest, FlippedConicPutsTheAxisPointOnTheOtherSide)
{
    SymEllipse conic = FromCoefficients({Int(1), Int(4), Int(0), Int(0), Int(0), Int(-4)});
    conic.FlipOrientation();
    EXPECT_TRUE(conic.flipped);
    ExpectPoint(conic.axisPoint, -2, 0);
    // A conic defined by points is left alone.
    SymEllipse byPoints(&algorithms);
    byPoints.FlipOrientation();
    EXPECT_FALSE(byPoints.flipped);
    ExpectPoint(byPoints.axisPoint, 1, 0);
}

TEST_F(SymConicTest, PlacementOfCanonicalConics)
{
    SymTransform placement;
    SymEllipse(&algorithms).GetPlacement(placement);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(ValueOf(placement.Forward(i, j)), i == j ? 1.0 : 0.0, 1e-14) << i << j;

    // Parabolas: upright ones need no rotation, the others get one; either way the canonical
    // focus (0, 1/4) lands on the focus.
    struct Case
    {
        int fx, fy;
        bool rotated;
    };
    for (const Case& k : {Case{0, 1, false}, Case{0, -1, true}, Case{1, 0, true}})
    {
        SymEllipse parabola(&algorithms, SymPoint(Int(k.fx), Int(k.fy)), SymPoint(Int(0), Int(0)));
        parabola.GetPlacement(placement);
        EXPECT_EQ(!placement.Forward(0, 1).IsZero(), k.rotated || k.fy < 0) << k.fx << k.fy;
        SymPoint focus = placement.Apply(SymPoint(Int(0), Rational(1, 4)));
        ExpectPoint(focus, k.fx, k.fy);
    }
}

TEST_F(SymConicTest, CoefficientsFromDefiningValuesRoundTrip)
{
    // An ellipse with centre (1, -1), first axis (3, 0) long, b^2 = 4, turned by 0.
    SymEllipse ellipse(&algorithms, SymPoint(Int(1), Int(-1)), SymPoint(Int(4), Int(-1)), Int(4),
                       SymConicKind::Ellipse);
    SymEllipse again = [&] {
        SymScalar c[6];
        ellipse.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
        return FromCoefficients({c[0], c[1], c[2], c[3], c[4], c[5]});
    }();
    ExpectPoint(again.center, 1, -1);
    ExpectPoint(again.axisPoint, 4, -1);
    EXPECT_NEAR(ValueOf(again.secondParameter), 4.0, 1e-12);

    // A radius-r circle at the origin: (1/r^2, 1/r^2, 0, 0, 0, -1).
    SymEllipse circle(&algorithms, SymPoint(Int(0), Int(0)), SymPoint(Int(2), Int(0)), Int(4), SymConicKind::Ellipse);
    ExpectCoefficients(circle, {0.25, 0.25, 0, 0, 0, -1});

    // Parabola from focus and vertex: y = x^2 scaled, through (1, 1/4 * ...) etc.
    SymEllipse parabola(&algorithms, SymPoint(Int(0), Rational(1, 4)), SymPoint(Int(0), Int(0)));
    ExpectCoefficients(parabola, {1, 0, 0, 0, -0.5, 0});
}

TEST_F(SymConicTest, SetKindAndNumericTwins)
{
    SymEllipse conic = FromCoefficients({Int(1), Int(4), Int(0), Int(0), Int(0), Int(-4)});
    conic.fociValid = true;
    conic.SetKind(SymConicKind::Ellipse);
    EXPECT_TRUE(conic.fociValid) << "the same kind recomputes nothing";
    conic.SetKind(SymConicKind::Hyperbola);
    EXPECT_FALSE(conic.fociValid);
    EXPECT_EQ(conic.kind, SymConicKind::Hyperbola);
    EXPECT_LT(ValueOf(conic.secondParameter), 0.0);

    SymEllipse ellipse = FromCoefficients({Int(1), Int(4), Int(0), Int(0), Int(0), Int(-4)});
    s_ellipse numeric = ellipse.GetNumeric();
    EXPECT_EQ(numeric.kind, kind_ellipse);
    KRReal a, b;
    numeric.get_semi_axes(a, b);
    EXPECT_NEAR(a.value, 2.0, 1e-12);
    EXPECT_NEAR(b.value, 1.0, 1e-12);

    SymEllipse byPoints(&algorithms, SymPoint(Int(0), Int(0)), SymPoint(Int(3), Int(0)), Int(4), SymConicKind::Ellipse);
    byPoints.GetNumeric().get_semi_axes(a, b);
    EXPECT_NEAR(a.value, 3.0, 1e-12);
    EXPECT_NEAR(b.value, 2.0, 1e-12);
}

TEST_F(SymConicTest, SetNumericValuesRescalesToTheStoredCoefficients)
{
    // Stored 2x^2 + 8y^2 - 8 = 0 (the numeric twin stores x^2 + 4y^2 - 4 = 0 at its own
    // scale); rescaling brings the numbers to the stored scale.
    SymEllipse conic = FromCoefficients({Int(2), Int(8), Int(0), Int(0), Int(0), Int(-8)});
    s_ellipse numeric(KRReal(1.0), KRReal(4.0), KRReal(0.0), KRReal(0.0), KRReal(0.0), KRReal(-4.0));
    KRReal n[6];
    numeric.get_coefficients(n[0], n[1], n[2], n[3], n[4], n[5]);
    conic.SetNumericValues(numeric, true);
    double f = 2.0 / n[0].value;
    EXPECT_NEAR(conic.a11.CachedValue().value, 2.0, 1e-12);
    EXPECT_NEAR(conic.a22.CachedValue().value, n[1].value * f, 1e-12);
    EXPECT_NEAR(conic.a33.CachedValue().value, n[5].value * f, 1e-12);
    EXPECT_NEAR(conic.secondParameter.CachedValue().value, 1.0, 1e-12);

    // Nothing to scale against: all stored values tiny.
    SymEllipse tiny = FromCoefficients({Value(1e-9), Value(1e-9), Int(0), Int(0), Int(0), Value(-1e-9)});
    tiny.SetNumericValues(numeric, true);
    EXPECT_NEAR(tiny.a11.CachedValue().value, n[0].value, 1e-12);
}

TEST_F(SymConicTest, SolveWithLineForwardsToTheAlgorithms)
{
    SymQuadraticForm form(&algorithms);
    SymVector P1(Int(0), Int(0)), P2(Int(0), Int(0));
    int fail = -1;
    EXPECT_EQ(form.SolveWithLine(Int(3), Int(4), Int(5), P1, P2, fail), 1);
    EXPECT_EQ(fail, 0);
    EXPECT_EQ(ValueOf(algorithms.lastA), 3.0);
    EXPECT_EQ(ValueOf(algorithms.lastA33), -1.0);
    ExpectPoint(P1, 7, 8);

    // Without an algorithms object nothing is solved and the outputs stay.
    SymQuadraticForm orphan(nullptr);
    SymVector Q1(Int(1), Int(2)), Q2(Int(3), Int(4));
    EXPECT_EQ(orphan.SolveWithLine(Int(3), Int(4), Int(5), Q1, Q2, fail), 0);
    EXPECT_EQ(fail, 1);
    ExpectPoint(Q1, 1, 2);
}

TEST_F(SymConicTest, NamingGoesThroughTheContext)
{
    CountingNamingContext context;
    LineFormulaAlgorithms named(&context);
    SymEllipse conic(&named, Int(5), Int(5), Int(3), Int(1), Int(0), Int(-8));
    EXPECT_FALSE(context.named.empty());
    for (int flag : context.flags)
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(conic.GetSymbolicContext(), &context);
    EXPECT_EQ(SymEllipse(nullptr).GetSymbolicContext(), nullptr);
    SymScalar x = Var(L"x", 2.0);
    EXPECT_EQ(SymEllipse(nullptr).NameIntermediate(x).Node(), x.Node());
}

TEST_F(SymConicTest, ReevaluateFollowsNewVariableValues)
{
    SymScalar a = Var(L"a", 1.0);
    SymEllipse conic = FromCoefficients({a, Int(4), Int(0), Int(0), Int(0), Int(-4)});
    ExpectPoint(conic.axisPoint, 2, 0);
    // 16x^2 + 4y^2 = 4: semi-axes 1/2 along x and 1 along y, so the first axis turns.
    a.SetValue(KRReal(16.0));
    conic.Reevaluate();
    EXPECT_EQ(conic.a11.CachedValue().value, 16.0);
    ExpectPoint(conic.axisPoint, 0, 1);
    EXPECT_NEAR(ValueOf(conic.secondParameter), 0.25, 1e-12);
}

}  // namespace file_SymConicTest
