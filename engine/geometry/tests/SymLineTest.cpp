// Symbolic lines: equations in both forms, points along the line, normalisation and the
// numeric twins.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Builders.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymLine.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_SymLineTest {

using namespace algebra_building;

namespace
{
SymScalar X()
{
    return Var(L"X", 1.0);
}

SymScalar Y()
{
    return Var(L"Y", 1.0);
}

double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}

int TypeOf(const SymScalar& s)
{
    return s.Node() ? s.Node()->TypeCode() : -1;
}
} // namespace

TEST(SymLineTest, TheDefaultLineIsXEqualsZero)
{
    SymLine line;
    EXPECT_TRUE(line.GetA().IsOne());
    EXPECT_TRUE(line.GetB().IsZero());
    EXPECT_TRUE(line.GetC().IsZero());
    EXPECT_EQ(line.GetNormal().Representation().Kind(), SymVectorKind::Cartesian);
}

TEST(SymLineTest, ExplicitEquations)
{
    struct Case
    {
        const char* name;
        SymLine line;
        SymScalar expected;
    };
    const Case cases[] = {
        {"x + 2y + 1 = 0", SymLine(Int(1), Int(2), Int(1)),
         MakeEquation(Y(), Rational(-1, 2) * X() - Rational(1, 2))},
        {"2x + 0y - 4 = 0 (b literally 0)", SymLine(Int(2), Int(0), Int(-4)), MakeEquation(X(), Int(2))},
        {"2x + 1y - 4 = 0 (b literally 1)", SymLine(Int(2), Int(1), Int(-4)),
         MakeEquation(Y(), Int(-2) * X() + Int(4))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar equation = c.line.ExplicitEquation();
        EXPECT_EQ(TypeOf(equation), RVType::Equal);
        EXPECT_EQ(Text(equation), Text(Evaluated(c.expected)));
        EXPECT_EQ(Text(c.line.Equation(true)), Text(equation));
    }
}

TEST(SymLineTest, ANumericallyTinyCoefficientAsksWhetherItVanishes)
{
    struct Case
    {
        const char* name;
        double b;
        bool ifZero;
    };
    const Case cases[] = {
        {"below the tolerance", 1e-9, true},
        {"exactly the tolerance", 1e-8, false},
        {"negative and tiny", -1e-9, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymLine line(Int(1), Var(L"b", c.b), Int(-3));
        SymScalar equation = line.ExplicitEquation();
        EXPECT_EQ(TypeOf(equation) == RVType::IfZero, c.ifZero) << Text(equation).c_str();
        EXPECT_EQ(TypeOf(equation) == RVType::Equal, !c.ifZero) << Text(equation).c_str();
    }
}

TEST(SymLineTest, TheImplicitEquationKeepsTheCoefficients)
{
    SymLine line(Int(2), Int(4), Int(6));
    SymScalar equation = line.ImplicitEquation();
    EXPECT_EQ(TypeOf(equation), RVType::Equal);
    EXPECT_EQ(Text(equation), Text(MakeEquation(Int(2) * X() + Int(4) * Y() + Int(6), Int(0))));
    EXPECT_EQ(equation.CachedValue().value, 0.0);
    EXPECT_EQ(Text(line.Equation(false)), Text(equation));
}

TEST(SymLineTest, PointsAtParameters)
{
    struct Case
    {
        double t;
        double x, y;
    };
    const SymLine line(Int(1), Int(1), Int(-2));
    for (const Case& c : {Case{0.0, 1.0, 1.0}, Case{1.0, 2.0, 0.0}, Case{-2.0, -1.0, 3.0}})
    {
        SCOPED_TRACE(c.t);
        SymScalar x;
        SymScalar y;
        line.PointAtParameter(Real(c.t), x, y);
        EXPECT_NEAR(ValueOf(x), c.x, 1e-15);
        EXPECT_NEAR(ValueOf(y), c.y, 1e-15);
    }
    SymScalar x;
    SymScalar y;
    line.PointAtParameter(Int(0), x, y);
    EXPECT_EQ(Text(Evaluated(x)), L"1");
    EXPECT_EQ(Text(Evaluated(y)), L"1");
}

TEST(SymLineTest, Normalisation)
{
    SymLine unit(Real(0.6), Real(0.8), Var(L"c", 2.0), true);
    SymScalar c = unit.GetC();
    unit.Normalize();
    EXPECT_EQ(unit.GetC().Node(), c.Node());
    EXPECT_EQ(unit.GetNormal().Representation().Kind(), SymVectorKind::Unit);

    SymLine line(Int(3), Int(4), Int(10));
    line.Normalize();
    EXPECT_EQ(line.GetNormal().Representation().Kind(), SymVectorKind::Cartesian);
    EXPECT_EQ(Text(Evaluated(line.GetA())), L"3/5");
    EXPECT_EQ(Text(Evaluated(line.GetB())), L"4/5");
    EXPECT_EQ(Text(Evaluated(line.GetC())), L"2");
}

TEST(SymLineTest, NegationAndTheLineThroughAPoint)
{
    SymLine unit(Real(0.6), Real(0.8), Int(1), true);
    SymLine negated = unit.Negated();
    EXPECT_EQ(negated.GetNormal().Representation().Kind(), SymVectorKind::Cartesian);
    EXPECT_NEAR(ValueOf(negated.GetA()), -0.6, 1e-15);
    EXPECT_NEAR(ValueOf(negated.GetB()), -0.8, 1e-15);
    EXPECT_NEAR(ValueOf(negated.GetC()), -1.0, 1e-15);

    SymLine through(SymVector(Int(3), Int(4)), SymPoint(Int(1), Int(2)));
    EXPECT_EQ(Text(Evaluated(through.GetC())), Text(Int(-11)));
}

TEST(SymLineTest, NumericTwinsAndNewValues)
{
    SymLine line(Int(3), Int(4), Int(10));
    s_line plain = line.GetNumericValue();
    EXPECT_EQ(plain.normal.x.value, 3.0);
    EXPECT_EQ(plain.c.value, 10.0);
    s_line unit = line.GetUnitNumeric();
    EXPECT_NEAR(unit.normal.x.value, 0.6, 1e-15);
    EXPECT_NEAR(unit.normal.y.value, 0.8, 1e-15);
    EXPECT_NEAR(unit.c.value, 2.0, 1e-15);

    // A zero normal: infinite coefficients, never a crash.
    s_line degenerate = SymLine(Var(L"a", 0.0), Var(L"b", 0.0), Int(1)).GetUnitNumeric();
    EXPECT_NE(degenerate.c.kind, KRReal::Finite);

    SymScalar r = Var(L"r", 1.0);
    SymScalar w = Var(L"w", 0.0);
    SymLine polar(SymVector(new SymPolarVector(r, w)), Var(L"c", 0.0));
    polar.SetValues(s_line(KRReal(0.0), KRReal(2.0), KRReal(-3.0)));
    SymScalar first, second;
    int kind = 0;
    polar.GetNormal().Representation().GetComponents(first, second, kind);
    EXPECT_EQ(kind, SymVectorKind::Polar);
    EXPECT_NEAR(ValueOf(first), 2.0, 1e-15);
    EXPECT_NEAR(ValueOf(second), 3.14159265358979323846 / 2, 1e-15);
    EXPECT_EQ(ValueOf(polar.GetC()), -3.0);
}

}  // namespace file_SymLineTest
