// Exact circles: centre and radius kept in step with the equation's coefficients.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Builders.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymConic.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_SymCircleTest {

using namespace algebra_building;

namespace
{
double ValueOf(const SymScalar& s)
{
    return Evaluated(s).CachedValue().value;
}
} // namespace

TEST(SymCircleTest, DefaultCircleAndItsEquation)
{
    SymCircle unit;
    EXPECT_TRUE(unit.equationD.IsZero());
    EXPECT_TRUE(unit.equationE.IsZero());
    EXPECT_DOUBLE_EQ(ValueOf(unit.equationF), -1.0);
    EXPECT_EQ(unit.algorithms, nullptr);
    SymScalar equation = unit.GetEquation();
    // The zero terms vanish: X*X + Y*Y - 1.
    std::wstring text = Text(equation);
    EXPECT_NE(text.find(L"X"), std::wstring::npos);
    EXPECT_NE(text.find(L"Y"), std::wstring::npos);
    EXPECT_DOUBLE_EQ(equation.CachedValue().value, 1.0);
}

TEST(SymCircleTest, EquationAndCentreRadiusConvertBothWays)
{
    SymCircle circle(Int(1), Int(2), Int(3));
    EXPECT_DOUBLE_EQ(ValueOf(circle.equationD), -2.0);
    EXPECT_DOUBLE_EQ(ValueOf(circle.equationE), -4.0);
    EXPECT_DOUBLE_EQ(ValueOf(circle.equationF), -4.0);

    SymCircle fromEquation;
    fromEquation.SetEquation(Int(-2), Int(-4), Int(-4));
    EXPECT_DOUBLE_EQ(ValueOf(fromEquation.center.GetX()), 1.0);
    EXPECT_DOUBLE_EQ(ValueOf(fromEquation.center.GetY()), 2.0);
    EXPECT_DOUBLE_EQ(ValueOf(fromEquation.radius), 3.0);

    SymEllipse conic = circle.ToEllipse(nullptr);
    SymScalar c[6];
    conic.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    const double expected[6] = {1, 1, 0, -1, -2, -4};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(ValueOf(c[i]), expected[i]) << i;
    EXPECT_FALSE(conic.definedByPoints);
    EXPECT_EQ(conic.kind, SymConicKind::Ellipse);
    EXPECT_DOUBLE_EQ(ValueOf(conic.center.GetX()), 1.0);
    EXPECT_DOUBLE_EQ(ValueOf(conic.center.GetY()), 2.0);
}

TEST(SymCircleTest, EquationWithoutRealPointsGivesTheRootOfANegative)
{
    // x^2 + y^2 + 1 = 0: untrusted equations may have no real points.
    SymCircle circle;
    circle.SetEquation(Int(0), Int(0), Int(1));
    EXPECT_TRUE(circle.radius.IsRootOfNegative()) << Text(circle.radius);
    EXPECT_EQ(circle.radius.CachedValue().kind, KRReal::Indeterminate);
    EXPECT_EQ(circle.GetNumeric().radius.kind, KRReal::Indeterminate);
    // The same equation as a conic: classified, no failure.
    SymEllipse conic = circle.ToEllipse(nullptr);
    EXPECT_EQ(conic.kind, SymConicKind::Ellipse);
}

TEST(SymCircleTest, OtherConstructorsPointsAndNumericValues)
{
    SymCircle fromTriple(SymVector3D(Int(4), Int(5), Int(6)));
    EXPECT_DOUBLE_EQ(ValueOf(fromTriple.center.GetX()), 4.0);
    EXPECT_DOUBLE_EQ(ValueOf(fromTriple.center.GetY()), 5.0);
    EXPECT_DOUBLE_EQ(ValueOf(fromTriple.radius), 6.0);

    SymCircle circle(SymPoint(Var(L"cx", 1.0), Var(L"cy", 2.0)), Var(L"r", 3.0));
    SymScalar x, y;
    circle.PointAtAngle(Int(0), x, y);
    EXPECT_DOUBLE_EQ(ValueOf(x), 4.0);
    EXPECT_DOUBLE_EQ(ValueOf(y), 2.0);

    circle.SetNumericValues(s_circle(KRReal(2.0), KRReal(-1.0), KRReal(0.5)));
    s_circle numeric = circle.GetNumeric();
    EXPECT_DOUBLE_EQ(numeric.center.x.value, 2.0);
    EXPECT_DOUBLE_EQ(numeric.center.y.value, -1.0);
    EXPECT_DOUBLE_EQ(numeric.radius.value, 0.5);
    EXPECT_DOUBLE_EQ(circle.equationD.CachedValue().value, -4.0);
    EXPECT_DOUBLE_EQ(circle.equationE.CachedValue().value, 2.0);
    EXPECT_DOUBLE_EQ(circle.equationF.CachedValue().value, 4.75);
}

}  // namespace file_SymCircleTest
