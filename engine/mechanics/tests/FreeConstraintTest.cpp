#include "engine/mechanics/FreeConstraint.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/NumericStep.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/mechanics/tests/EquationReading.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_FreeConstraintTest {

using namespace algebra_building;
using namespace equation_reading;

namespace {

struct FreeConstraintTest : ::testing::Test
{
    Corvane engine;
    MechanicsSystem system{engine};
    SymScalar t = Var(L"t", 0.5);
    SymScalar tau = Var(L"\u03c4", 0.0);
    std::vector<KRGObject> points;

    FreeConstraintTest()
    {
        system.Settings().time.symbolic_value = t;
        system.Settings().second_time = tau;
    }

    KRGObject NewPoint(double x, double y)
    {
        return KRGObject(new SymGPoint(engine.Algorithms(), SymPoint(Real(x), Real(y))));
    }
    // A distance whose value is the variable s = 5 between two fresh points.
    KRGObject NewDistance()
    {
        points.push_back(NewPoint(0, 0));
        points.push_back(NewPoint(5, 0));
        return KRGObject(new SymDistance(points[points.size() - 2].Get(), points.back().Get(), Var(L"s", 5.0), true));
    }
    // Coordinates (x0, y0) = (1, 2) of a fresh point.
    KRGObject NewCoordinates()
    {
        points.push_back(NewPoint(1, 2));
        return KRGObject(new SymCoordinates(points.back().Get(), SymVector(Var(L"x0", 1.0), Var(L"y0", 2.0))));
    }
    FreeConstraint* AddFree(const KRGObject& object)
    {
        auto* free = new FreeConstraint(system, object);
        system.RegisterDriver(free);
        return free;
    }
    static QuantitativeSymEdge& Quantity(const KRGObject& o) { return dynamic_cast<QuantitativeSymEdge&>(*o); }
    static VectorSymEdge& Components(const KRGObject& o) { return dynamic_cast<VectorSymEdge&>(*o); }

    // Dummies in, the given solutions taken through the system's order, coordinates back.
    std::vector<SymScalar> RunEquations(const std::vector<FreeConstraint*>& free, const std::vector<int>& indices,
                                        SymScalarList& solutions, SymScalarList& equations, SymScalarList& initial)
    {
        SymScalarList dummies;
        for (std::size_t i = 0; i < free.size(); ++i)
        {
            free[i]->SubstituteDummies(system, indices[i], dummies);
            free[i]->ResetAccelerations();
        }
        int index = 0;
        for (FreeConstraint* each : free)
            index += each->BuildEquations(system, solutions, index, equations, initial);
        for (FreeConstraint* each : free)
            each->SubstituteFunctions(system, equations);
        for (FreeConstraint* each : free)
            each->SubstituteSavedCoordinates(solutions);
        for (FreeConstraint* each : free)
        {
            each->TakeAccelerations(system, solutions);
            each->RestoreCoordinates(system);
        }
        return Elements(dummies);
    }
};

TEST_F(FreeConstraintTest, DummiesAreNamedByDriverIndexAndTheFigureComesBack)
{
    const KRGObject coordinates = NewCoordinates();
    const KRGObject distance = NewDistance();
    FreeConstraint* point = AddFree(coordinates);
    FreeConstraint* scalar = AddFree(distance);
    EXPECT_TRUE(point->IsPoint());
    EXPECT_FALSE(scalar->IsPoint());
    const SymScalar x = Components(coordinates).GetComponent(0), y = Components(coordinates).GetComponent(1);
    const SymScalar s = Quantity(distance).GetValueRef();

    SymScalarList dummies;
    point->SubstituteDummies(system, 2, dummies);
    scalar->SubstituteDummies(system, 1, dummies);
    const std::vector<SymScalar> d = Elements(dummies);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(Text(d[0]), L"____DUMMY2x");
    EXPECT_EQ(Text(d[1]), L"____DUMMY2y");
    EXPECT_EQ(Text(d[2]), L"____DUMMY1");
    // The dummies stand in the figure with the objects' numbers.
    EXPECT_EQ(Components(coordinates).GetComponent(0).Node(), d[0].Node());
    EXPECT_EQ(Components(coordinates).GetComponent(1).Node(), d[1].Node());
    EXPECT_EQ(Quantity(distance).GetValueRef().Node(), d[2].Node());
    EXPECT_DOUBLE_EQ(d[0].CachedValue().value, 1.0);
    EXPECT_DOUBLE_EQ(d[1].CachedValue().value, 2.0);
    EXPECT_DOUBLE_EQ(Quantity(distance).GetNumericValue().value, 5.0);

    point->RestoreCoordinates(system);
    scalar->RestoreCoordinates(system);
    EXPECT_EQ(Components(coordinates).GetComponent(0).Node(), x.Node());
    EXPECT_EQ(Components(coordinates).GetComponent(1).Node(), y.Node());
    EXPECT_EQ(Quantity(distance).GetValueRef().Node(), s.Node());
    EXPECT_DOUBLE_EQ(Quantity(distance).GetNumericValue().value, 5.0);
    // A second restore finds nothing in place and changes nothing.
    point->RestoreCoordinates(system);
    EXPECT_EQ(Components(coordinates).GetComponent(0).Node(), x.Node());
}

TEST_F(FreeConstraintTest, TwoFreePointsGiveEightEquationsInDriverOrder)
{
    const KRGObject first = NewCoordinates();
    const KRGObject second = NewCoordinates();
    FreeConstraint* a = AddFree(first);
    FreeConstraint* b = AddFree(second);
    SymScalarList solutions, equations, initial;
    for (int i = 0; i < 4; ++i)
        solutions.Append(Var((L"a" + std::to_wstring(i)).c_str(), i + 10.0));
    RunEquations({a, b}, {0, 1}, solutions, equations, initial);

    const std::vector<SymScalar> e = Elements(equations), ic = Elements(initial);
    ASSERT_EQ(e.size(), 8u);
    ASSERT_EQ(ic.size(), 8u);
    int entry = 0;
    for (FreeConstraint* each : {a, b})
    {
        const auto& n = each->FunctionNames();
        const std::wstring X = n[0].AsString(), Y = n[1].AsString(), VX = n[2].AsString(), VY = n[3].AsString();
        const int base = each == a ? 0 : 4;
        const std::wstring left[] = {X + L"'", VX + L"'", Y + L"'", VY + L"'"};
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(base + i);
            EXPECT_EQ(AppliedName(Equation(e[base + i]).First()), left[i]);
        }
        EXPECT_EQ(AppliedName(Equation(e[base]).Second()), VX);
        EXPECT_EQ(AppliedName(Equation(e[base + 2]).Second()), VY);
        // The accelerations come from the object's own solution entries.
        EXPECT_EQ(Text(Equation(e[base + 1]).Second()), L"a" + std::to_wstring(entry));
        EXPECT_EQ(Text(Equation(e[base + 3]).Second()), L"a" + std::to_wstring(entry + 1));
        entry += 2;
        // X(0) = x0, Y(0) = y0, VX(0) = 0, VY(0) = 0.
        const std::wstring conditions[] = {X, Y, VX, VY};
        const std::wstring starts[] = {L"x0", L"y0", L"0", L"0"};
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(base + i);
            EXPECT_EQ(AppliedName(Equation(ic[base + i]).First()), conditions[i]);
            EXPECT_EQ(Text(Equation(ic[base + i]).Second()), starts[i]);
        }
    }
    EXPECT_DOUBLE_EQ(a->VectorAcceleration().GetX().CachedValue().value, 10.0);
    EXPECT_DOUBLE_EQ(b->VectorAcceleration().GetY().CachedValue().value, 13.0);
    EXPECT_EQ(solutions.Count(), 0);
}

TEST_F(FreeConstraintTest, InitialVelocitiesComeFromDriversOnTheSameObject)
{
    const KRGObject coordinates = NewCoordinates();
    const KRGObject distance = NewDistance();
    const SymScalar u = Var(L"u", 3.0), w = Var(L"w", 4.0), m = Var(L"m", 7.0);
    system.RegisterDriver(new AppliedVelocity(system, coordinates, SymVector(u, w), SymVector(Int(0), Int(0))));
    system.RegisterDriver(new Motor(system, distance, m, Int(0)));
    FreeConstraint* point = AddFree(coordinates);
    FreeConstraint* scalar = AddFree(distance);
    SymScalarList solutions, equations, initial;
    for (int i = 0; i < 3; ++i)
        solutions.Append(Int(i));
    RunEquations({point, scalar}, {2, 3}, solutions, equations, initial);

    // The drivers themselves add nothing: only the free coordinates' six equations.
    EXPECT_EQ(equations.Count(), 6);
    const std::vector<SymScalar> ic = Elements(initial);
    ASSERT_EQ(ic.size(), 6u);
    EXPECT_EQ(Text(Equation(ic[2]).Second()), L"u");
    EXPECT_EQ(Text(Equation(ic[3]).Second()), L"w");
    EXPECT_EQ(Text(Equation(ic[4]).Second()), L"s");
    EXPECT_EQ(Text(Equation(ic[5]).Second()), L"m");
    EXPECT_EQ(AppliedName(Equation(ic[5]).First()), scalar->FunctionNames()[2].AsString());
}

TEST_F(FreeConstraintTest, EquationsAreWrittenInTheTimeFunctions)
{
    const KRGObject distance = NewDistance();
    FreeConstraint* scalar = AddFree(distance);
    SymScalarList dummies;
    scalar->SubstituteDummies(system, 0, dummies);
    const SymScalar q = Elements(dummies)[0];
    // An acceleration in the coordinate itself: it reads X(t) in the equation.
    SymScalarList solutions, equations, initial;
    solutions.Append(Int(-6) * q);
    EXPECT_EQ(scalar->BuildEquations(system, solutions, 0, equations, initial), 1);
    scalar->SubstituteFunctions(system, equations);
    scalar->RestoreCoordinates(system);
    const std::vector<SymScalar> e = Elements(equations);
    ASSERT_EQ(e.size(), 2u);
    const std::wstring X = scalar->FunctionNames()[0].AsString();
    EXPECT_EQ(Text(Equation(e[1]).Second()), Text(Int(-6) * scalar->TimeTerms()[0]));
    EXPECT_NE(Text(Equation(e[1]).Second()).find(X), std::wstring::npos);
    EXPECT_EQ(Text(Equation(e[1]).Second()).find(L"____DUMMY"), std::wstring::npos);
}

TEST_F(FreeConstraintTest, NumericStepMovesOnlyAnUndrivenObject)
{
    const double h = mechanics_step::kTimeStep;
    const KRGObject free = NewCoordinates();
    const KRGObject driven = NewCoordinates();
    FreeConstraint* a = AddFree(free);
    FreeConstraint* b = AddFree(driven);
    system.RegisterDriver(new AppliedVelocity(system, driven, SymVector(Int(1), Int(1)), SymVector(Int(0), Int(0))));
    int counter = 0;
    a->TakeNumericAccelerations(system, {KRReal(4.0), KRReal(-2.0)}, counter);
    EXPECT_EQ(counter, 2);

    struct Case
    {
        bool withoutAcceleration;
        double x, y;
    };
    for (const Case& c : {Case{false, 1.0 + 2 * h * h, 2.0 - h * h}, Case{true, 1.0, 2.0}})
    {
        SCOPED_TRACE(c.withoutAcceleration);
        ASSERT_TRUE(a->ApplyNumericStep(system, c.withoutAcceleration));
        EXPECT_DOUBLE_EQ(Components(free).GetComponent(0).CachedValue().value, c.x);
        EXPECT_DOUBLE_EQ(Components(free).GetComponent(1).CachedValue().value, c.y);
        ASSERT_TRUE(a->RestoreNumericStep(system));
        EXPECT_DOUBLE_EQ(Components(free).GetComponent(0).CachedValue().value, 1.0);
        EXPECT_DOUBLE_EQ(Components(free).GetComponent(1).CachedValue().value, 2.0);
    }
    EXPECT_FALSE(b->ApplyNumericStep(system, false));
    EXPECT_FALSE(b->RestoreNumericStep(system));
    EXPECT_DOUBLE_EQ(Components(driven).GetComponent(0).CachedValue().value, 1.0);
    EXPECT_DOUBLE_EQ(Components(driven).GetComponent(1).CachedValue().value, 2.0);
}

TEST_F(FreeConstraintTest, ExpansionAddsTheTakenAcceleration)
{
    const KRGObject distance = NewDistance();
    FreeConstraint* scalar = AddFree(distance);
    const SymScalar s = Quantity(distance).GetValueRef();
    // The velocity placeholder always enters; the acceleration term only when asked for
    // and not the number zero.
    ASSERT_TRUE(scalar->ApplySymbolicMotion(system, true));
    const std::wstring withoutTerm = Text(Quantity(distance).GetValueRef());
    ASSERT_TRUE(scalar->RestoreSymbolicMotion(system));
    struct Case
    {
        double acceleration;
        bool withoutAcceleration;
        bool expanded;
    };
    for (const Case& c : {Case{2.0, false, true}, Case{2.0, true, false}, Case{0.0, false, false}})
    {
        SCOPED_TRACE(c.acceleration);
        SymScalarList solutions;
        solutions.Append(c.acceleration == 0.0 ? Int(0) : Real(c.acceleration));
        scalar->TakeAccelerations(system, solutions);
        ASSERT_TRUE(scalar->ApplySymbolicMotion(system, c.withoutAcceleration));
        EXPECT_NE(Quantity(distance).GetValueRef().Node(), s.Node());
        EXPECT_EQ(Text(Quantity(distance).GetValueRef()) != withoutTerm, c.expanded);
        ASSERT_TRUE(scalar->RestoreSymbolicMotion(system));
        EXPECT_EQ(Quantity(distance).GetValueRef().Node(), s.Node());
    }
}

TEST_F(FreeConstraintTest, AnIndeterminateAccelerationAddsNoTerm)
{
    const KRGObject distance = NewDistance();
    FreeConstraint* scalar = AddFree(distance);
    KRReal indeterminate;
    indeterminate.SetKind(KRReal::Indeterminate);
    SymScalarList solutions;
    solutions.Append(SymScalar(KRName(L"a"), indeterminate, false));
    scalar->TakeAccelerations(system, solutions);
    ASSERT_TRUE(scalar->ScalarAcceleration().CachedValue().IsIndeterminate());
    ASSERT_TRUE(scalar->ApplySymbolicMotion(system, false));
    EXPECT_FALSE(Quantity(distance).GetValueRef().Contains(scalar->ScalarAcceleration(), true))
        << Text(Quantity(distance).GetValueRef());
    ASSERT_TRUE(scalar->RestoreSymbolicMotion(system));
}

} // namespace

}  // namespace file_FreeConstraintTest
