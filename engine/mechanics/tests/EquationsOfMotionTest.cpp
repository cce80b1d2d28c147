// Free coordinates through the whole mechanics system: figures solved by the facade's solver,
// the symbolic evaluation's equations of motion and the numeric evaluation's accelerations.

#include "engine/core/Builders.h"
#include "engine/core/RValueFamilies.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuator.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/mechanics/tests/EquationReading.h"
#include "engine/solver/VariableEngine.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace file_EquationsOfMotionTest {

using namespace algebra_building;
using namespace equation_reading;

namespace {

constexpr double kPi = std::numbers::pi;

struct EquationsOfMotionTest : ::testing::Test
{
    Corvane engine;
    MechanicsSystem system{engine};

    KRGObject Add(gobject* object)
    {
        KRGObject held(object);
        EXPECT_TRUE(engine.Solver().add(object));
        object->AttachSymbolic(engine.Variables());
        return held;
    }
    // A point held at (x, y) by a coordinates constraint: answers the constraint.
    KRGObject HeldPoint(KRGObject& point, const SymScalar& x, const SymScalar& y)
    {
        point = engine.AddPoint(Real(Number(x)), Real(Number(y)), false);
        return Add(new SymCoordinates(point.Get(), SymVector(x, y)));
    }
    FreeConstraint* Free(const KRGObject& object)
    {
        auto* free = new FreeConstraint(system, object);
        system.RegisterDriver(free);
        return free;
    }
    void Units(int code, const SymScalar& angle)
    {
        system.Settings().ApplyUnitSystem(code);
        system.Settings().angle_to_horizontal.symbolic_value = angle;
        system.Settings().ReevaluateReals();
        system.Refresh();
    }
    static VectorSymEdge& Components(const KRGObject& o) { return dynamic_cast<VectorSymEdge&>(*o); }
    static QuantitativeSymEdge& Quantity(const KRGObject& o) { return dynamic_cast<QuantitativeSymEdge&>(*o); }
    static SymPoint Position(const KRGObject& point) { return GetSymGeomObj(point.Get())->GetPoint(); }
    void ExpectNothingLeftOver()
    {
        EXPECT_FALSE(system.InDriverMode());
        EXPECT_EQ(system.Settings().use_second_time, 0);
        EXPECT_EQ(engine.Context().LockCount(), 0);
    }
};

// The spring figure: a point P of mass 3 held on a fixed horizontal line through the fixed
// point O, at the free distance q = 5 from O, with a spring O-P of stiffness 6 and natural
// length 2.
struct SpringOnALine : EquationsOfMotionTest
{
    KRGObject o, p, line, distance;

    SpringOnALine()
    {
        HeldPoint(o, Int(0), Int(0));
        p = engine.AddPoint(Real(5), Real(0), false);
        line = engine.AddLine(Int(0), Int(1), Int(0), false);
        Add(new SymDirection(line.Get(), SymAngleValue(Int(0), false, false)));
        Add(new SymIncidence(o.Get(), line.Get()));
        Add(new SymIncidence(p.Get(), line.Get()));
        distance = Add(new SymDistance(o.Get(), p.Get(), Var(L"q", 5.0), true));
        system.RegisterForce(new MassObject(p.Get(), Int(3), KRReal(3.0)));
        system.RegisterForce(new SpringDamperActuatorForceObject(
            o.Get(), p.Get(),
            new SpringDamperActuator(new Spring(Int(2), KRReal(2.0), Int(6), KRReal(6.0)), nullptr, nullptr)));
        Units(0, Int(0));
        engine.ResolveConstraints();
    }
};

TEST_F(EquationsOfMotionTest, AFreePointFallsAlongTheInclineAndTheFigureComesBack)
{
    KRGObject point;
    const KRGObject coordinates = HeldPoint(point, Var(L"x0", 1.0), Var(L"y0", 2.0));
    FreeConstraint* free = Free(coordinates);
    system.RegisterForce(new MassObject(point.Get(), Var(L"m", 2.0), KRReal(2.0)));
    Units(0, Real(kPi / 6));
    engine.ResolveConstraints();
    const SymScalar x = Components(coordinates).GetComponent(0), y = Components(coordinates).GetComponent(1);
    const std::wstring before[] = {Text(Position(point).GetX()), Text(Position(point).GetY())};

    ASSERT_TRUE(system.Evaluate());
    const std::vector<SymScalar> e = Operands(system.Equations()), ic = Operands(system.InitialConditions());
    ASSERT_EQ(e.size(), 4u);
    ASSERT_EQ(ic.size(), 4u);
    const auto& n = free->FunctionNames();
    const std::wstring X = n[0].AsString(), Y = n[1].AsString(), VX = n[2].AsString(), VY = n[3].AsString();
    // X' = VX, VX' = 0, Y' = VY, VY' = -g sin(pi/6).
    const std::wstring left[] = {X + L"'", VX + L"'", Y + L"'", VY + L"'"};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(AppliedName(Equation(e[i]).First()), left[i]);
    }
    EXPECT_EQ(AppliedName(Equation(e[0]).Second()), VX);
    EXPECT_EQ(AppliedName(Equation(e[2]).Second()), VY);
    EXPECT_NEAR(Number(Equation(e[1]).Second()), 0.0, 1e-9);
    EXPECT_NEAR(Number(Equation(e[3]).Second()), -4.903325, 1e-9);
    // X(0) = x0, Y(0) = y0, VX(0) = 0, VY(0) = 0.
    const std::wstring conditions[] = {X, Y, VX, VY};
    const std::wstring starts[] = {L"x0", L"y0", L"0", L"0"};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(AppliedName(Equation(ic[i]).First()), conditions[i]);
        EXPECT_EQ(Text(Equation(ic[i]).Second()), starts[i]);
    }
    EXPECT_NEAR(Number(free->VectorAcceleration().GetY()), -4.903325, 1e-9);
    // The evaluation left no dummy among the document's variables to push the next one's
    // names along.
    SymScalarList dummies;
    free->SubstituteDummies(system, 0, dummies);
    ASSERT_EQ(free->Dummies().size(), 2u);
    EXPECT_EQ(Text(free->Dummies()[0]), L"____DUMMY0x");
    free->RestoreCoordinates(system);
    for (const SymScalar& each : e)
        EXPECT_EQ(Text(each).find(L"____DUMMY"), std::wstring::npos) << Text(each);

    // The figure as it was: the constraint's own values and the point's position.
    EXPECT_EQ(Components(coordinates).GetComponent(0).Node(), x.Node());
    EXPECT_EQ(Components(coordinates).GetComponent(1).Node(), y.Node());
    EXPECT_EQ(Text(Position(point).GetX()), before[0]);
    EXPECT_EQ(Text(Position(point).GetY()), before[1]);
    ExpectNothingLeftOver();

    ASSERT_TRUE(system.EvaluateNumeric());
    const s_vector a = system.GetAccelerationValue(*free);
    EXPECT_NEAR(a.x.value, 0.0, 1e-6);
    EXPECT_NEAR(a.y.value, -4.903325, 1e-6);
    EXPECT_DOUBLE_EQ(Components(coordinates).GetComponent(0).CachedValue().value, 1.0);
    EXPECT_DOUBLE_EQ(Components(coordinates).GetComponent(1).CachedValue().value, 2.0);
    EXPECT_NEAR(point->point().x.value, 1.0, 1e-12);
    EXPECT_NEAR(point->point().y.value, 2.0, 1e-12);
    ExpectNothingLeftOver();
}

TEST_F(EquationsOfMotionTest, AnAppliedVelocityOnTheFreePointGivesItsInitialVelocityOnly)
{
    KRGObject point;
    const KRGObject coordinates = HeldPoint(point, Var(L"x0", 1.0), Var(L"y0", 2.0));
    system.RegisterDriver(
        new AppliedVelocity(system, coordinates, SymVector(Var(L"u", 3.0), Var(L"w", 4.0)), SymVector(Int(0), Int(0))));
    FreeConstraint* free = Free(coordinates);
    system.RegisterForce(new MassObject(point.Get(), Int(2), KRReal(2.0)));
    Units(0, Real(kPi / 2));
    engine.ResolveConstraints();

    ASSERT_TRUE(system.Evaluate());
    const std::vector<SymScalar> e = Operands(system.Equations()), ic = Operands(system.InitialConditions());
    EXPECT_EQ(e.size(), 4u);
    ASSERT_EQ(ic.size(), 4u);
    EXPECT_EQ(Text(Equation(ic[2]).Second()), L"u");
    EXPECT_EQ(Text(Equation(ic[3]).Second()), L"w");
    // The applied velocity does not move the point while the forces are balanced.
    EXPECT_NEAR(Number(Equation(e[1]).Second()), 0.0, 1e-9);
    EXPECT_NEAR(Number(Equation(e[3]).Second()), -9.80665, 1e-9);
    EXPECT_FALSE(free->ApplyNumericStep(system, false));
    EXPECT_DOUBLE_EQ(Components(coordinates).GetComponent(0).CachedValue().value, 1.0);
    ExpectNothingLeftOver();
}

TEST_F(SpringOnALine, TheSpringAcceleratesTheFreeDistance)
{
    FreeConstraint* free = Free(distance);
    const SymScalar q = Quantity(distance).GetValueRef();
    ASSERT_TRUE(system.Evaluate());
    EXPECT_NEAR(Number(free->ScalarAcceleration()), -6.0, 1e-9) << Text(free->ScalarAcceleration());
    const std::vector<SymScalar> e = Operands(system.Equations()), ic = Operands(system.InitialConditions());
    ASSERT_EQ(e.size(), 2u);
    ASSERT_EQ(ic.size(), 2u);
    EXPECT_EQ(Text(Equation(ic[0]).Second()), L"q");
    EXPECT_EQ(Text(Equation(ic[1]).Second()), L"0");
    // The right side is in the coordinate's own time function: -6 (X(t) - 2) / 3 ... at X = 5.
    const SymScalar rhs = Equation(e[1]).Second();
    EXPECT_NE(Text(rhs).find(free->FunctionNames()[0].AsString()), std::wstring::npos) << Text(rhs);
    EXPECT_EQ(Quantity(distance).GetValueRef().Node(), q.Node());
    EXPECT_NEAR(p->point().x.value, 5.0, 1e-12);
    ExpectNothingLeftOver();

    ASSERT_TRUE(system.EvaluateNumeric());
    EXPECT_NEAR(system.GetAccelerationScalarValue(*free).value, -6.0, 1e-6);
    EXPECT_DOUBLE_EQ(Quantity(distance).GetNumericValue().value, 5.0);
    EXPECT_NEAR(p->point().x.value, 5.0, 1e-12);
    ExpectNothingLeftOver();
}

TEST_F(SpringOnALine, AMotorOnTheFreeDistanceGivesItsInitialVelocity)
{
    system.RegisterDriver(new Motor(system, distance, Var(L"m", 7.0), Int(0)));
    FreeConstraint* free = Free(distance);
    ASSERT_TRUE(system.Evaluate());
    const std::vector<SymScalar> ic = Operands(system.InitialConditions());
    ASSERT_EQ(ic.size(), 2u);
    EXPECT_EQ(AppliedName(Equation(ic[1]).First()), free->FunctionNames()[2].AsString());
    EXPECT_EQ(Text(Equation(ic[1]).Second()), L"m");
    EXPECT_EQ(Operands(system.Equations()).size(), 2u);
    EXPECT_NEAR(Number(free->ScalarAcceleration()), -6.0, 1e-9);
}

TEST_F(SpringOnALine, UpdateMakesTheAccelerationUseTheDocumentsVariables)
{
    FreeConstraint* free = Free(distance);
    // A solved acceleration in a q of its own, not yet the document's.
    SymScalarList solutions;
    solutions.Append(Var(L"q", 5.0));
    free->TakeAccelerations(system, solutions);
    SymScalar documentQ;
    ASSERT_TRUE(engine.Variables().FindVariableByText(L"q", documentQ));
    EXPECT_NE(free->ScalarAcceleration().Node(), documentQ.Node());
    free->Update(engine.Variables());
    EXPECT_EQ(free->ScalarAcceleration().Node(), documentQ.Node());
}

TEST_F(EquationsOfMotionTest, TwoFreePointsEachTakeTheirOwnAccelerations)
{
    KRGObject first, second;
    const KRGObject a = HeldPoint(first, Int(0), Int(0));
    const KRGObject b = HeldPoint(second, Int(3), Int(0));
    FreeConstraint* fa = Free(a);
    FreeConstraint* fb = Free(b);
    system.RegisterForce(new MassObject(first.Get(), Int(2), KRReal(2.0)));
    system.RegisterForce(new MassObject(second.Get(), Int(1), KRReal(1.0)));
    system.RegisterForce(new AppliedForce(second.Get(), SymVector(Int(4), Int(0))));
    Units(0, Real(kPi / 2));
    engine.ResolveConstraints();
    ASSERT_TRUE(system.Evaluate());
    EXPECT_EQ(Operands(system.Equations()).size(), 8u);
    EXPECT_NEAR(Number(fa->VectorAcceleration().GetX()), 0.0, 1e-9);
    EXPECT_NEAR(Number(fb->VectorAcceleration().GetX()), 4.0, 1e-9);
    EXPECT_NEAR(Number(fb->VectorAcceleration().GetY()), -9.80665, 1e-9);
    ASSERT_TRUE(system.EvaluateNumeric());
    struct Case
    {
        FreeConstraint* free;
        double x, y;
    };
    for (const Case& c : {Case{fa, 0.0, -9.80665}, Case{fb, 4.0, -9.80665}})
    {
        SCOPED_TRACE(c.x);
        const s_vector numeric = system.GetAccelerationValue(*c.free);
        EXPECT_NEAR(numeric.x.value, c.x, 1e-6);
        EXPECT_NEAR(numeric.y.value, c.y, 1e-6);
    }
    ExpectNothingLeftOver();
}

TEST_F(EquationsOfMotionTest, ADocumentVariableSpelledLikeADummyIsNotCaptured)
{
    // The free point is driver 0; the force on it is the document's variable "____DUMMY0y",
    // which also places another point of the figure.
    KRGObject point, other;
    HeldPoint(other, Var(L"____DUMMY0y", 4.0), Int(0));
    const KRGObject coordinates = HeldPoint(point, Var(L"x0", 1.0), Var(L"y0", 5.0));
    FreeConstraint* free = Free(coordinates);
    system.RegisterForce(new MassObject(point.Get(), Int(2), KRReal(2.0)));
    system.RegisterForce(new AppliedForce(point.Get(), SymVector(Int(0), Var(L"____DUMMY0y", 4.0))));
    Units(0, Int(0));
    engine.ResolveConstraints();
    bool known = false;
    engine.Variables().scalar_map->Find(L"____DUMMY0y", known);
    ASSERT_TRUE(known);

    ASSERT_TRUE(system.Evaluate());
    // The acceleration is the force over the mass, in the document's variable.
    const SymScalar ay = free->VectorAcceleration().GetY();
    EXPECT_NEAR(Number(ay), 2.0, 1e-9) << Text(ay);
    EXPECT_NE(Text(ay).find(L"____DUMMY0y"), std::wstring::npos) << Text(ay);
    const std::vector<SymScalar> e = Operands(system.Equations());
    ASSERT_EQ(e.size(), 4u);
    EXPECT_NE(Text(Equation(e[3]).Second()).find(L"____DUMMY0y"), std::wstring::npos) << Text(e[3]);
    ExpectNothingLeftOver();

    // The dummies of the next evaluation are named past the document's variable.
    SymScalarList dummies;
    free->SubstituteDummies(system, 0, dummies);
    ASSERT_EQ(free->Dummies().size(), 2u);
    EXPECT_EQ(Text(free->Dummies()[0]), L"____DUMMY0_1x");
    EXPECT_EQ(Text(free->Dummies()[1]), L"____DUMMY0_1y");
    free->RestoreCoordinates(system);
}

} // namespace

}  // namespace file_EquationsOfMotionTest
