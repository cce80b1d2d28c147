// The geometry of symbolic vectors: what each representation makes of lengths, angles,
// normals, products and rotations, and the numeric twins.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Builders.h"
#include "engine/core/Simplification.h"
#include "engine/core/SymVector3D.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_SymVectorGeometryTest {

using namespace algebra_building;

namespace
{
constexpr double kPi = 3.14159265358979323846;

struct Components
{
    SymScalar first;
    SymScalar second;
    int kind = -1;
};

Components ComponentsOf(const SymVector& vector)
{
    Components c;
    vector.Representation().GetComponents(c.first, c.second, c.kind);
    return c;
}

SymVector Polar(const SymScalar& r, const SymScalar& theta)
{
    return SymVector(new SymPolarVector(r, theta));
}

// Pi times a rational, as a node.
SymScalar PiTimes(int numerator, int denominator)
{
    SymScalar factor = denominator == 1 ? Int(numerator) : Rational(numerator, denominator);
    return Evaluated(Product({factor, SymScalar(new RVPi())}));
}

double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}
} // namespace

TEST(SymVectorGeometryTest, AUnitVectorNormalisedIsUnchangedAndHasLengthOne)
{
    SymVector unit(Real(0.6), Real(0.8), true);
    Components before = ComponentsOf(unit);
    unit.Representation().Normalize();
    Components after = ComponentsOf(unit);
    EXPECT_EQ(after.kind, SymVectorKind::Unit);
    EXPECT_EQ(after.first.Node(), before.first.Node());
    EXPECT_EQ(after.second.Node(), before.second.Node());
    SymScalar length = unit.Length();
    EXPECT_TRUE(length.IsOne());
    EXPECT_EQ(length.Node()->TypeCode(), RVType::Integer);
    EXPECT_TRUE(unit.Representation().SquaredLength().IsOne());
}

TEST(SymVectorGeometryTest, LengthsAndAnglesPerRepresentation)
{
    SymScalar r = Var(L"r", 2.0);
    SymScalar w = Var(L"w", 0.25);
    SymVector polar = Polar(r, w);
    EXPECT_EQ(polar.Length().Node(), r.Node());
    EXPECT_EQ(polar.Angle().Node(), w.Node());
    EXPECT_NEAR(ValueOf(polar.Representation().SquaredLength()), 4.0, 1e-15);
    EXPECT_TRUE(polar.Representation().SquaredLength().ContainsType(RVType::Power));

    SymVector cartesian(Int(3), Int(-4));
    EXPECT_NEAR(ValueOf(cartesian.Length()), 5.0, 1e-15);
    EXPECT_NEAR(ValueOf(cartesian.Representation().SquaredLength()), 25.0, 1e-15);
    EXPECT_NEAR(ValueOf(cartesian.Angle()), std::atan2(-4.0, 3.0), 1e-15);

    cartesian.Representation().Normalize();
    EXPECT_NEAR(ValueOf(cartesian.GetX()), 0.6, 1e-15);
    EXPECT_NEAR(ValueOf(cartesian.GetY()), -0.8, 1e-15);
    polar.Representation().Normalize();
    EXPECT_TRUE(ComponentsOf(polar).first.IsOne());
    EXPECT_EQ(ComponentsOf(polar).second.Node(), w.Node());
}

TEST(SymVectorGeometryTest, PolarNegationKeepsTheAngleInOneTurn)
{
    struct Case
    {
        const char* name;
        SymScalar theta;
        SymScalar expected;
    };
    const Case cases[] = {
        {"pi is not above pi", SymScalar(new RVPi()), PiTimes(2, 1)},
        {"3 pi/2 turns back", PiTimes(3, 2), PiTimes(1, 2)},
        {"0 goes forward", Int(0), PiTimes(1, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymVector negated = Polar(Int(2), c.theta).Negated();
        Components parts = ComponentsOf(negated);
        EXPECT_EQ(parts.kind, SymVectorKind::Polar);
        EXPECT_EQ(Text(parts.first), L"2");
        EXPECT_EQ(Text(Evaluated(parts.second)), Text(c.expected));
        EXPECT_NEAR(ValueOf(parts.second), ValueOf(c.expected), 1e-12);
    }
    SymVector cartesian = SymVector(Int(1), Var(L"y", 2.0), true).Negated();
    EXPECT_EQ(ComponentsOf(cartesian).kind, SymVectorKind::Cartesian);
    EXPECT_NEAR(ValueOf(cartesian.GetY()), -2.0, 1e-15);
}

TEST(SymVectorGeometryTest, PerpendicularsAndUnitNormals)
{
    SymScalar w = Var(L"w", 0.25);
    Components polar = ComponentsOf(Polar(Int(3), w).Perpendicular());
    EXPECT_EQ(polar.kind, SymVectorKind::Polar);
    EXPECT_EQ(Text(polar.first), L"3");
    EXPECT_NEAR(ValueOf(polar.second), 0.25 + kPi / 2, 1e-15);

    SymVector unitPerpendicular = SymVector(Real(0.6), Real(0.8), true).Perpendicular();
    EXPECT_EQ(ComponentsOf(unitPerpendicular).kind, SymVectorKind::Cartesian);
    EXPECT_NEAR(ValueOf(unitPerpendicular.GetX()), -0.8, 1e-15);
    EXPECT_NEAR(ValueOf(unitPerpendicular.GetY()), 0.6, 1e-15);

    SymVector normal = SymVector(Int(3), Int(4)).UnitNormal();
    EXPECT_NEAR(ValueOf(normal.GetX()), -0.8, 1e-15);
    EXPECT_NEAR(ValueOf(normal.GetY()), 0.6, 1e-15);

    // A zero vector has no direction: its unit normal carries non-finite values, no crash.
    SymVector zero = SymVector(Var(L"p", 0.0), Var(L"q", 0.0)).UnitNormal();
    EXPECT_NE(zero.GetX().CachedValue().kind, KRReal::Finite);
    EXPECT_NE(zero.GetY().CachedValue().kind, KRReal::Finite);
}

TEST(SymVectorGeometryTest, ProductsOfPolarVectorsUseTheAngleDifference)
{
    SymScalar r1 = Var(L"r", 2.0), a = Var(L"a", 0.5);
    SymScalar r2 = Var(L"s", 3.0), b = Var(L"b", 1.25);
    SymVector u = Polar(r1, a);
    SymVector v = Polar(r2, b);
    SymScalar dot = SymDotProduct(u, v);
    SymScalar cross = SymCrossProduct(u, v);
    EXPECT_EQ(Text(dot), Text(r1 * r2 * cos(b - a)));
    EXPECT_EQ(Text(cross), Text(r1 * r2 * sin(b - a)));
    EXPECT_NEAR(ValueOf(dot), 6.0 * std::cos(0.75), 1e-14);
    EXPECT_NEAR(ValueOf(cross), 6.0 * std::sin(0.75), 1e-14);

    // Mixed: the Cartesian formulas on r*cos and r*sin.
    SymVector c(Int(1), Int(2));
    SymScalar mixed = SymDotProduct(u, c);
    EXPECT_EQ(Text(mixed), Text(u.GetX() * Int(1) + u.GetY() * Int(2)));
    EXPECT_NEAR(ValueOf(mixed), 2.0 * std::cos(0.5) + 4.0 * std::sin(0.5), 1e-14);
    EXPECT_NEAR(ValueOf(SymCrossProduct(c, u)), 2.0 * std::sin(0.5) - 4.0 * std::cos(0.5), 1e-14);
}

TEST(SymVectorGeometryTest, AnglesBetweenVectors)
{
    struct Case
    {
        const char* name;
        SymVector u1;
        SymVector u2;
        SymScalar expected;
        // The polar route only adds and subtracts multiples of pi: exact texts.
        bool exactText;
    };
    const Case cases[] = {
        {"Cartesian, clockwise quarter", SymVector(Int(1), Int(0)), SymVector(Int(0), Int(-1)), PiTimes(-1, 2),
         false},
        {"polar, three quarters", Polar(Int(1), Int(0)), Polar(Int(1), PiTimes(3, 2)), PiTimes(3, 2), true},
        {"polar, negative difference wraps", Polar(Int(1), PiTimes(3, 2)), Polar(Int(1), Int(0)), PiTimes(1, 2),
         true},
        {"polar, above one turn comes back", Polar(Int(1), Int(0)), Polar(Int(1), PiTimes(5, 2)), PiTimes(1, 2),
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar angle = SymAngleBetween(c.u1, c.u2);
        EXPECT_NEAR(ValueOf(angle), ValueOf(c.expected), 1e-12);
        if (c.exactText)
        {
            EXPECT_EQ(Text(Evaluated(angle)), Text(c.expected));
        }
    }
    // The Cartesian route is atan2(cross, dot).
    EXPECT_EQ(Text(SymAngleBetween(SymVector(Int(1), Int(0)), SymVector(Int(0), Int(-1)))),
              Text(atan2(Int(-1), Int(0))));
}

TEST(SymVectorGeometryTest, DirectionAnglesLieInOneTurn)
{
    SymScalar down = SymDirectionAngle(SymVector(Int(0), Int(-1)));
    EXPECT_EQ(Text(down), Text(atan2(Int(-1), Int(0)) + Pi() * Int(2)));
    EXPECT_NEAR(ValueOf(down), 1.5 * kPi, 1e-15);
    SymScalar up = SymDirectionAngle(SymVector(Int(1), Int(1)));
    EXPECT_EQ(Text(up), Text(atan2(Int(1), Int(1))));
}

TEST(SymVectorGeometryTest, MaxAbsCoordinatePrefersXOnTies)
{
    SymScalar x = Var(L"x", -3.0);
    SymScalar y = Var(L"y", 3.0);
    EXPECT_EQ(Text(SymVector(x, y).MaxAbsCoordinate()), Text(fabs(x)));
    SymScalar z = Var(L"z", -5.0);
    EXPECT_EQ(Text(SymVector(x, z).MaxAbsCoordinate()), Text(fabs(z)));
}

TEST(SymVectorGeometryTest, RotationKeepsTheRepresentationKind)
{
    SymScalar quarter = PiTimes(1, 2);
    struct Case
    {
        const char* name;
        SymVector vector;
        int kind;
        double x, y;
    };
    const Case cases[] = {
        {"Cartesian", SymVector(Int(2), Int(1)), SymVectorKind::Cartesian, -1.0, 2.0},
        {"unit", SymVector(Real(0.6), Real(0.8), true), SymVectorKind::Unit, -0.8, 0.6},
        {"polar", Polar(Int(2), Int(0)), SymVectorKind::Polar, 0.0, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymVector v = c.vector;
        v.Representation().Rotate(quarter);
        EXPECT_EQ(v.Representation().Kind(), c.kind);
        EXPECT_NEAR(ValueOf(v.GetX()), c.x, 1e-14);
        EXPECT_NEAR(ValueOf(v.GetY()), c.y, 1e-14);
    }
}

TEST(SymVectorGeometryTest, SetValuesStoresNumbersInTheStoredScalars)
{
    SymScalar x = Var(L"x", 0.0);
    SymScalar y = Var(L"y", 0.0);
    SymVector cartesian(x, y);
    cartesian.Representation().SetValues(KRReal(1.5), KRReal(-2.5));
    EXPECT_EQ(ValueOf(cartesian.GetX()), 1.5);
    EXPECT_EQ(ValueOf(cartesian.GetY()), -2.5);
    // The variable leaves took the values too.
    EXPECT_EQ(RVVariable::From(x.Node())->Value().value, 1.5);

    SymVector polar = Polar(Var(L"r", 1.0), Var(L"w", 0.0));
    polar.Representation().SetValues(KRReal(0.0), KRReal(-2.0));
    Components parts = ComponentsOf(polar);
    EXPECT_NEAR(ValueOf(parts.first), 2.0, 1e-15);
    EXPECT_NEAR(ValueOf(parts.second), 1.5 * kPi, 1e-15);
}

TEST(SymVectorGeometryTest, ArithmeticGivesCartesianVectors)
{
    SymVector polar = Polar(Int(2), Int(0));
    SymVector v(Int(1), Int(3));
    SymScalar s = Var(L"s", 2.0);
    struct Case
    {
        const char* name;
        SymVector result;
        double x, y;
    };
    const Case cases[] = {
        {"sum", polar + v, 3.0, 3.0},
        {"difference", polar - v, 1.0, -3.0},
        {"times scalar", v * s, 2.0, 6.0},
        {"scalar times", s * v, 2.0, 6.0},
        {"over scalar", v / s, 0.5, 1.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.Representation().Kind(), SymVectorKind::Cartesian);
        EXPECT_NEAR(ValueOf(c.result.GetX()), c.x, 1e-15);
        EXPECT_NEAR(ValueOf(c.result.GetY()), c.y, 1e-15);
    }
    SymVector accumulated = polar;
    accumulated += v;
    EXPECT_EQ(accumulated.Representation().Kind(), SymVectorKind::Cartesian);
    EXPECT_NEAR(ValueOf(accumulated.GetX()), 3.0, 1e-15);
    accumulated -= v;
    EXPECT_NEAR(ValueOf(accumulated.GetY()), 0.0, 1e-15);
    SymPoint point(Int(1), Int(1));
    point += v;
    EXPECT_EQ(point.Kind(), SymKind::Point);
}

TEST(SymVectorGeometryTest, NumericTwinsUseTheCachedValues)
{
    SymVector v(Var(L"x", 1.25), Var(L"y", -0.5));
    s_point p = v.GetNumeric();
    s_vector n = v.ToNumeric();
    EXPECT_EQ(p.x.value, 1.25);
    EXPECT_EQ(p.y.value, -0.5);
    EXPECT_EQ(n.x.value, 1.25);
    EXPECT_EQ(n.y.value, -0.5);
}

TEST(SymVectorGeometryTest, ThreeComponentProducts)
{
    SymVector3D a(Int(1), Int(2), Int(3));
    SymVector3D b(Int(4), Int(5), Int(6));
    EXPECT_NEAR(ValueOf(SymDotProduct3D(a, b)), 32.0, 1e-15);
    SymVector3D cross = SymCrossProduct3D(a, b);
    EXPECT_NEAR(ValueOf(cross.GetCoordinate(0)), -3.0, 1e-15);
    EXPECT_NEAR(ValueOf(cross.GetCoordinate(1)), 6.0, 1e-15);
    EXPECT_NEAR(ValueOf(cross.GetCoordinate(2)), -3.0, 1e-15);
    SymVector3D sum = a + b;
    SymVector3D scaled = Var(L"s", 2.0) * a;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(ValueOf(sum.GetCoordinate(i)), 5.0 + 2.0 * i, 1e-15) << i;
        EXPECT_NEAR(ValueOf(scaled.GetCoordinate(i)), 2.0 * (i + 1), 1e-15) << i;
    }
}

TEST(SymVectorGeometryTest, SimplifyGivesACartesianValueOfTheSameClass)
{
    SymScalar t = Var(L"t", 0.3);
    SymScalar one = Evaluated(Pow(sin(t), Int(2)) + Pow(cos(t), Int(2)));
    SimplifyOptions options;
    struct Case
    {
        const char* name;
        std::function<SymVector*()> make;
        int kind;
    };
    const Case cases[] = {
        {"vector", [&] { return new SymVector(one, t); }, SymKind::Vector},
        {"point", [&] { return new SymPoint(t, one); }, SymKind::Point},
        {"polar point", [&] { return new SymPoint(new SymPolarVector(one, t)); }, SymKind::Point},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SymVector> value(c.make());
        std::unique_ptr<SymExpressionObject> simplified(value->Simplify(options));
        ASSERT_EQ(simplified->Kind(), c.kind);
        auto* vector = dynamic_cast<SymVector*>(simplified.get());
        ASSERT_NE(vector, nullptr);
        EXPECT_EQ(vector->Representation().Kind(), SymVectorKind::Cartesian);
        EXPECT_NEAR(ValueOf(vector->GetX()), ValueOf(value->GetX()), 1e-12);
        EXPECT_NEAR(ValueOf(vector->GetY()), ValueOf(value->GetY()), 1e-12);
        EXPECT_FALSE(vector->GetX().ContainsType(RVType::Sin) && vector->GetX().ContainsType(RVType::Cos) &&
                     c.kind == SymKind::Vector);
    }
    // The holder keeps the class too.
    SymExpression holder(SymVector(one, Int(2)));
    SymExpression simplified = holder.Simplify(options);
    ASSERT_NE(simplified.Object(), nullptr);
    EXPECT_EQ(simplified.Object()->AsString(15), L"(1,2)");
}

}  // namespace file_SymVectorGeometryTest
