// Symbolic parametric curves: points, tangent lines and images under transforms.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Builders.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymParametricCurve.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_SymParametricCurveTest {

using namespace algebra_building;

namespace
{
double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}
} // namespace

TEST(SymParametricCurveTest, PointsAndTangentsOfAParabola)
{
    SymScalar t = Var(L"t", 0.5);
    SymParametricCurve parabola(t, t * t, t);
    SymPoint point = parabola.PointAtParameter(Int(2));
    EXPECT_EQ(point.Kind(), SymKind::Point);
    EXPECT_EQ(Text(Evaluated(point.GetX())), L"2");
    EXPECT_EQ(Text(Evaluated(point.GetY())), L"4");

    SymLine tangent = parabola.TangentLine(Int(2));
    EXPECT_EQ(Text(Evaluated(tangent.GetA())), Text(Int(-4)));
    EXPECT_EQ(Text(Evaluated(tangent.GetB())), L"1");
    EXPECT_EQ(Text(Evaluated(tangent.GetC())), L"4");
    EXPECT_NEAR(ValueOf(tangent.GetA()) * 2 + ValueOf(tangent.GetB()) * 4 + ValueOf(tangent.GetC()), 0.0, 1e-15);
}

TEST(SymParametricCurveTest, ATangentWhereTheCurveStopsIsDegenerateNotACrash)
{
    SymScalar t = Var(L"t", 0.5);
    // (t^2, t^3) stands still at t = 0: the normal is zero.
    SymParametricCurve cusp(t * t, t * t * t, t);
    SymLine tangent = cusp.TangentLine(Int(0));
    EXPECT_EQ(ValueOf(tangent.GetA()), 0.0);
    EXPECT_EQ(ValueOf(tangent.GetB()), 0.0);
    EXPECT_NE(tangent.GetUnitNumeric().c.kind, KRReal::Finite);
}

TEST(SymParametricCurveTest, ImagesStayInTheSameParameter)
{
    SymScalar t = Var(L"t", 0.5);
    SymParametricCurve circle(cos(t), sin(t), t);
    SymParametricCurve moved = circle.Transformed(MakeTranslationTransform(SymVector(Int(1), Int(0))));
    EXPECT_EQ(moved.GetParameter().Node(), t.Node());
    EXPECT_EQ(Text(Evaluated(moved.GetX())), Text(Evaluated(cos(t) + Int(1))));
    EXPECT_EQ(Text(Evaluated(moved.GetY())), Text(sin(t)));
    EXPECT_NEAR(ValueOf(moved.GetX()), std::cos(0.5) + 1.0, 1e-15);

    SymParametricCurve turned = circle.Transformed(MakeOriginRotationTransform(Var(L"w", 0.25)));
    SymPoint p = turned.PointAtParameter(Real(0.0));
    EXPECT_NEAR(ValueOf(p.GetX()), std::cos(0.25), 1e-14);
    EXPECT_NEAR(ValueOf(p.GetY()), std::sin(0.25), 1e-14);
}

TEST(SymParametricCurveTest, CopiesShareExpressionsButNotNameGenerators)
{
    SymScalar t = Var(L"t", 0.5);
    SymParametricCurve curve(t, t * t, t);
    EXPECT_EQ(curve.Names().Next().AsString(), L"___0");
    SymParametricCurve copy(curve);
    EXPECT_EQ(copy.GetX().Node(), curve.GetX().Node());
    EXPECT_EQ(copy.GetY().Node(), curve.GetY().Node());
    EXPECT_EQ(copy.GetParameter().Node(), t.Node());
    EXPECT_EQ(copy.Names().Next().AsString(), L"___0");
    EXPECT_EQ(copy.algorithms, nullptr);

    SymParametricCurve assigned(t);
    EXPECT_TRUE(assigned.GetX().IsZero());
    assigned = curve;
    EXPECT_EQ(assigned.GetY().Node(), curve.GetY().Node());
    EXPECT_EQ(assigned.Names().Next().AsString(), L"___0");
    EXPECT_EQ(curve.Names().Next().AsString(), L"___1");
}

}  // namespace file_SymParametricCurveTest
