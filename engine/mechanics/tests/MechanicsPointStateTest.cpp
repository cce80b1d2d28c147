#include "engine/mechanics/MechanicsPointState.h"

#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <vector>

namespace file_MechanicsPointStateTest {

using namespace algebra_building;

namespace
{
struct MechanicsPointStateTest : ::testing::Test
{
    Corvane engine;
    MechanicsSystem system{engine};
    std::vector<KRGObject> points;

    KRGObject NewPoint(double x, double y)
    {
        points.push_back(KRGObject(new SymGPoint(engine.Algorithms(), SymPoint(Real(x), Real(y)))));
        return points.back();
    }
    KRGObject NewDistance(const SymScalar& value)
    {
        const KRGObject from = NewPoint(0, 0), to = NewPoint(5, 0);
        return KRGObject(new SymDistance(from.Get(), to.Get(), value, true));
    }
    KRGObject NewCoordinates(const SymScalar& x, const SymScalar& y)
    {
        const KRGObject point = NewPoint(1, 2);
        return KRGObject(new SymCoordinates(point.Get(), SymVector(x, y)));
    }

    static double Number(SymScalar scalar)
    {
        scalar.ReevaluateReals();
        return scalar.CachedValue().value;
    }
    static std::wstring Text(SymScalar scalar) { return scalar.AsString(15); }
};
} // namespace

// A motor moves one value; its velocity is kept in a variable named by the motor's velocity
// function, holding the velocity's number.
TEST_F(MechanicsPointStateTest, AMotorMovesOneValueAlongItsCurve)
{
    const KRGObject distance = NewDistance(Var(L"s", 5.0));
    auto* motor = new Motor(system, distance, Int(3), Int(2));
    system.RegisterDriver(motor);
    const MechanicsPointState state(motor);
    EXPECT_EQ(state.GetPoint().Get(), distance.Get());
    ASSERT_TRUE(state.IsBoundToCurve());
    EXPECT_FALSE(state.MovesInPlane());
    EXPECT_EQ(Text(state.GetParameter()), L"s");
    EXPECT_EQ(Number(state.GetVelocity().GetX()), 3);
    EXPECT_EQ(Number(state.GetAcceleration().GetX()), 2);
    EXPECT_EQ(Text(state.GetVelocityVariables().GetX()), motor->VelocityFunctionName().AsString());
    EXPECT_EQ(Number(state.GetVelocityVariables().GetX()), 3);
}

// An applied velocity moves a point's two coordinates; each velocity has a variable of its own.
TEST_F(MechanicsPointStateTest, AnAppliedVelocityMovesBothCoordinates)
{
    const KRGObject coordinates = NewCoordinates(Var(L"x0", 1.0), Var(L"y0", 2.0));
    auto* driver = new AppliedVelocity(system, coordinates, SymVector(Int(4), Int(5)), SymVector(Int(6), Int(7)));
    system.RegisterDriver(driver);
    const MechanicsPointState state(driver);
    EXPECT_FALSE(state.IsBoundToCurve());
    ASSERT_TRUE(state.MovesInPlane());
    EXPECT_EQ(Text(state.GetX()), L"x0");
    EXPECT_EQ(Text(state.GetY()), L"y0");
    EXPECT_EQ(Number(state.GetVelocity().GetY()), 5);
    EXPECT_EQ(Number(state.GetAcceleration().GetX()), 6);
    const SymVector kept = state.GetVelocityVariables();
    EXPECT_EQ(Text(kept.GetX()), driver->FunctionNames()[2].AsString());
    EXPECT_EQ(Text(kept.GetY()), driver->FunctionNames()[3].AsString());
    EXPECT_NE(Text(kept.GetX()), Text(kept.GetY()));
    EXPECT_EQ(Number(kept.GetX()), 4);
    EXPECT_EQ(Number(kept.GetY()), 5);
}

// A free coordinate's motion is the forces': no velocity is prescribed. Any other mechanics
// object, and none, gives an empty state.
TEST_F(MechanicsPointStateTest, AFreePointIsReadAndOtherObjectsGiveNothing)
{
    const KRGObject coordinates = NewCoordinates(Var(L"qx", 0.0), Var(L"qy", 0.0));
    auto* free = new FreeConstraint(system, coordinates);
    system.RegisterDriver(free);
    const MechanicsPointState state(free);
    ASSERT_TRUE(state.MovesInPlane());
    EXPECT_EQ(Text(state.GetX()), L"qx");
    EXPECT_EQ(Number(state.GetVelocity().GetX()), 0);

    const KRGObject force(new AppliedForce(NewPoint(0, 0).Get(), SymVector(Int(1), Int(0))));
    for (const MechanicsObject* other : {static_cast<const MechanicsObject*>(force.Get()),
                                         static_cast<const MechanicsObject*>(nullptr)})
    {
        const MechanicsPointState empty(other);
        EXPECT_FALSE(empty.GetPoint());
        EXPECT_FALSE(empty.IsBoundToCurve());
        EXPECT_FALSE(empty.MovesInPlane());
    }
}

} // namespace file_MechanicsPointStateTest
