#include "engine/core/Builders.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_SymBasicGeomObjTest {

using namespace algebra_building;

namespace {

constexpr double kPi = 3.14159265358979323846;

double Number(const SymScalar& s)
{
    return Evaluated(s).CachedValue().value;
}

SymBasicGeomObj Circle(double x, double y, double r)
{
    SymBasicGeomObj value;
    value.SetCircle(SymCircle(Real(x), Real(y), Real(r)));
    return value;
}

} // namespace

TEST(SymBasicGeomObjTest, AFreshValueIsTheOriginAndItsPointsLieOnTheXAxis)
{
    SymBasicGeomObj value;
    EXPECT_EQ(value.Kind(), 0);
    EXPECT_EQ(value.Form(), 0);
    EXPECT_TRUE(value.GetPoint().GetX().IsZero());
    EXPECT_TRUE(value.GetPoint().GetY().IsZero());
    for (double t : {-2.5, 0.0, 7.0})
    {
        SCOPED_TRACE(t);
        SymPoint p = value.PointAtParameter(Real(t));
        EXPECT_EQ(p.GetX().CachedValue(), KRReal(t));
        EXPECT_TRUE(p.GetY().IsZero());
    }
}

TEST(SymBasicGeomObjTest, CircleSizesByForm)
{
    struct Case
    {
        const char* name;
        int form;
        SymScalar size;
        double radius, area, circumference;
    };
    const Case cases[] = {
        {"radius 2", 0, Int(2), 2, 4 * kPi, 4 * kPi},
        {"radius form 1", 1, Int(2), 2, 4 * kPi, 4 * kPi},
        {"area 4 pi", 2, Int(4) * Pi(), 2, 4 * kPi, 4 * kPi},
        {"circumference 6 pi", 3, Int(6) * Pi(), 3, 9 * kPi, 6 * kPi},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymBasicGeomObj value = Circle(0, 0, 1);
        value.SetRadius(c.size, c.form);
        EXPECT_NEAR(Number(value.GetRadius()), c.radius, 1e-12);
        EXPECT_NEAR(Number(value.GetArea()), c.area, 1e-12);
        EXPECT_NEAR(Number(value.GetCircumference()), c.circumference, 1e-12);
        EXPECT_NEAR(Number(value.GetCircle().radius), c.radius, 1e-12);
    }
    // Exactly: circumference 6 pi gives the radius 3 and the area 9 pi.
    SymBasicGeomObj exact = Circle(0, 0, 1);
    exact.SetRadius(Int(6) * Pi(), circle_size::Circumference);
    EXPECT_EQ(Text(Evaluated(exact.GetRadius())), L"3");
    EXPECT_EQ(Text(Evaluated(exact.GetArea())), Text(Evaluated(Int(9) * Pi())));
}

TEST(SymBasicGeomObjTest, SettingACircleOverAnAreaStoresARadius)
{
    SymBasicGeomObj value = Circle(0, 0, 1);
    value.SetRadius(Int(4) * Pi(), circle_size::Area);
    value.SetCircle(SymCircle(Int(1), Int(1), Int(5)));
    EXPECT_EQ(value.Form(), circle_size::Radius);
    EXPECT_DOUBLE_EQ(Number(value.GetRadius()), 5);
    EXPECT_EQ(value.Kind(), graph_type::gcircle);
}

TEST(SymBasicGeomObjTest, SettersKeepTheirKindsAndForms)
{
    SymBasicGeomObj value;
    value.SetCurveParameter(Var(L"t", 0.25));
    // A polar vector keeps its representation.
    value.SetVector(SymVector(new SymPolarVector(Int(2), Pi())));
    EXPECT_EQ(value.Kind(), graph_type::gvector);
    EXPECT_EQ(value.Form(), SymVectorKind::Polar);
    EXPECT_EQ(value.GetVector().Representation().Kind(), SymVectorKind::Polar);
    EXPECT_NEAR(Number(value.GetVector().GetX()), -2, 1e-12);
    // A point is stored Cartesian and the form stays.
    value.SetPoint(SymVector(new SymPolarVector(Int(2), Pi())));
    EXPECT_EQ(value.Kind(), graph_type::gpoint);
    EXPECT_EQ(value.Form(), SymVectorKind::Polar);
    EXPECT_NEAR(Number(value.GetPoint().GetX()), -2, 1e-12);
    // A line with a unit normal.
    value.SetLine(SymLine(Int(0), Int(1), Int(-3), true));
    EXPECT_EQ(value.Kind(), graph_type::gline);
    EXPECT_EQ(value.Form(), SymVectorKind::Unit);
    EXPECT_EQ(value.GetLine().GetC().CachedValue(), KRReal(-3.0));
    // The curve parameter went along untouched.
    EXPECT_EQ(value.GetCurveParameter().CachedValue(), KRReal(0.25));

    SymBasicGeomObj copy(value);
    EXPECT_EQ(copy.Kind(), graph_type::gline);
    EXPECT_EQ(copy.GetCurveParameter().Node(), value.GetCurveParameter().Node());
    SymBasicGeomObj assigned;
    assigned = value;
    EXPECT_EQ(assigned.Form(), SymVectorKind::Unit);
    const auto& sameObject = assigned;
    assigned = sameObject;
    EXPECT_EQ(assigned.Kind(), graph_type::gline);
}

TEST(SymBasicGeomObjTest, TransformByKind)
{
    // Dilatation by -3 about the origin: the centre goes to (-3, 0), the radius to 6.
    SymBasicGeomObj circle = Circle(1, 0, 2);
    circle.Transform(MakeDilatationTransform(Int(-3), SymPoint(Int(0), Int(0))));
    EXPECT_DOUBLE_EQ(Number(circle.GetPoint().GetX()), -3);
    EXPECT_DOUBLE_EQ(Number(circle.GetPoint().GetY()), 0);
    EXPECT_DOUBLE_EQ(Number(circle.GetRadius()), 6);
    EXPECT_EQ(circle.Form(), circle_size::Radius);

    SymBasicGeomObj tripled = Circle(0, 0, 2);
    tripled.SetRadius(Int(4) * Pi(), circle_size::Area);
    tripled.Transform(MakeDilatationTransform(Int(3), SymPoint(Int(1), Int(1))));
    EXPECT_NEAR(Number(tripled.GetRadius()), 6, 1e-12);
    EXPECT_EQ(tripled.Form(), circle_size::Radius);

    // A vector takes the linear part only: a translation leaves it.
    SymBasicGeomObj vector;
    vector.SetVector(SymVector(Int(2), Int(-1)));
    vector.Transform(MakeTranslationTransform(SymVector(Int(5), Int(7))));
    EXPECT_DOUBLE_EQ(Number(vector.GetVector().GetX()), 2);
    EXPECT_DOUBLE_EQ(Number(vector.GetVector().GetY()), -1);

    SymBasicGeomObj point;
    point.SetPoint(SymPoint(Int(1), Int(0)));
    point.Transform(MakeOriginRotationTransform(Pi() / Int(2)));
    EXPECT_NEAR(Number(point.GetPoint().GetX()), 0, 1e-12);
    EXPECT_NEAR(Number(point.GetPoint().GetY()), 1, 1e-12);

    // The line y = 1 moved up by 2 is y = 3.
    SymBasicGeomObj line;
    line.SetLine(SymLine(Int(0), Int(1), Int(-1)));
    line.Transform(MakeTranslationTransform(SymVector(Int(0), Int(2))));
    const SymLine moved = line.GetLine();
    EXPECT_NEAR(Number(moved.GetC()) / Number(moved.GetB()), -3, 1e-12);
    EXPECT_NEAR(Number(moved.GetA()), 0, 1e-12);

    SymBasicGeomObj fresh;  // kind 0: unchanged
    fresh.Transform(MakeTranslationTransform(SymVector(Int(1), Int(1))));
    EXPECT_TRUE(fresh.GetPoint().GetX().IsZero());
}

TEST(SymBasicGeomObjTest, StoreImageWritesThroughTheSetterOfItsKind)
{
    const SymTransform shift = MakeTranslationTransform(SymVector(Int(1), Int(2)));
    SymBasicGeomObj point;
    point.SetPoint(SymPoint(Int(3), Int(4)));
    SymBasicGeomObj target;
    point.StoreImage(target, shift, false, 1);
    EXPECT_EQ(target.Kind(), graph_type::gpoint);
    EXPECT_DOUBLE_EQ(Number(target.GetPoint().GetX()), 4);
    EXPECT_DOUBLE_EQ(Number(target.GetPoint().GetY()), 6);
    point.StoreImage(target, shift, true, 1);  // the inverse map
    EXPECT_DOUBLE_EQ(Number(target.GetPoint().GetX()), 2);
    EXPECT_DOUBLE_EQ(Number(target.GetPoint().GetY()), 2);
    // The source is left as it was.
    EXPECT_DOUBLE_EQ(Number(point.GetPoint().GetX()), 3);

    SymBasicGeomObj circle = Circle(1, 0, 2);
    SymBasicGeomObj circleTarget;
    circle.StoreImage(circleTarget, MakeDilatationTransform(Int(2), SymPoint(Int(0), Int(0))), false, 0);
    EXPECT_EQ(circleTarget.Kind(), graph_type::gcircle);
    EXPECT_DOUBLE_EQ(Number(circleTarget.GetRadius()), 4);

    // Orientation -1: the image line with its three coefficients negated.
    SymBasicGeomObj line;
    line.SetLine(SymLine(Int(1), Int(2), Int(3)));
    SymBasicGeomObj lineTarget;
    line.StoreImage(lineTarget, shift, false, -1);
    const SymLine image = shift.ApplyToLine(line.GetLine());
    const SymLine stored = lineTarget.GetLine();
    EXPECT_EQ(lineTarget.Kind(), graph_type::gline);
    EXPECT_DOUBLE_EQ(Number(stored.GetA()), -Number(image.GetA()));
    EXPECT_DOUBLE_EQ(Number(stored.GetB()), -Number(image.GetB()));
    EXPECT_DOUBLE_EQ(Number(stored.GetC()), -Number(image.GetC()));
    EXPECT_NE(Number(stored.GetC()), 0);

    // Another kind leaves the target as it was.
    SymBasicGeomObj fresh;
    fresh.StoreImage(target, shift, false, 1);
    EXPECT_EQ(target.Kind(), graph_type::gpoint);
}

// The construction steps write symbolic values through the holder interface only; what they
// write must be what the object then holds, kind included.
TEST(SymBasicGeomObjTest, TheStepsInterfaceWritesTheObjectsOwnValue)
{
    SymBasicGeomObj value;
    SymBasicGeomObjBase& holder = value;

    holder.SetCircle(SymCircle(Real(1), Real(-2), Real(4)));
    EXPECT_EQ(value.Kind(), 5);
    EXPECT_DOUBLE_EQ(Number(holder.GetRadius()), 4.0);
    EXPECT_DOUBLE_EQ(Number(holder.GetCircle().GetCenter().GetY()), -2.0);

    holder.SetCenter(SymVector(Real(3), Real(5)));
    EXPECT_EQ(value.Kind(), 5);
    EXPECT_DOUBLE_EQ(Number(value.GetPoint().GetX()), 3.0);
    EXPECT_DOUBLE_EQ(Number(value.GetRadius()), 4.0);

    holder.SetPoint(SymVector(Real(7), Real(8)));
    EXPECT_EQ(value.Kind(), 6);
    EXPECT_DOUBLE_EQ(Number(holder.GetRadius()), 0.0);
    EXPECT_DOUBLE_EQ(Number(holder.GetPoint().GetY()), 8.0);
}

}  // namespace file_SymBasicGeomObjTest
