#include "engine/mechanics/Drivers.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValueFamilies.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/NumericStep.h"
#include "engine/solver/GraphFlags.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/mechanics/tests/EquationReading.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_DriversTest {

using namespace algebra_building;
using namespace equation_reading;

namespace {

KRReal NonFinite(int kind)
{
    KRReal value;
    value.SetKind(kind);
    return value;
}

struct DriversTest : ::testing::Test
{
    Corvane engine;
    MechanicsSystem system{engine};
    SymScalar t = Var(L"t", 0.5);
    SymScalar tau = Var(L"\u03c4", 0.0);

    DriversTest()
    {
        system.Settings().time.symbolic_value = t;
        system.Settings().second_time = tau;
    }

    KRGObject NewPoint(double x, double y)
    {
        return KRGObject(new SymGPoint(engine.Algorithms(), SymPoint(Real(x), Real(y))));
    }
    // A distance whose value is the variable s = 5 between two fresh points.
    KRGObject NewDistance(const SymScalar& value = Var(L"s", 5.0))
    {
        points.push_back(NewPoint(0, 0));
        points.push_back(NewPoint(5, 0));
        return KRGObject(new SymDistance(points[points.size() - 2].Get(), points.back().Get(), value, true));
    }
    // Coordinates (x0, y0) = (1, 2) of a fresh point.
    KRGObject NewCoordinates()
    {
        points.push_back(NewPoint(1, 2));
        return KRGObject(new SymCoordinates(points.back().Get(), SymVector(Var(L"x0", 1.0), Var(L"y0", 2.0))));
    }
    Motor* AddMotor(const KRGObject& driven, const SymScalar& v, const SymScalar& a)
    {
        auto* motor = new Motor(system, driven, v, a);
        system.RegisterDriver(motor);
        return motor;
    }
    AppliedVelocity* AddVelocity(const KRGObject& driven, const SymVector& v, const SymVector& a)
    {
        auto* driver = new AppliedVelocity(system, driven, v, a);
        system.RegisterDriver(driver);
        return driver;
    }
    static QuantitativeSymEdge& Quantity(const KRGObject& o) { return dynamic_cast<QuantitativeSymEdge&>(*o); }
    static VectorSymEdge& Components(const KRGObject& o) { return dynamic_cast<VectorSymEdge&>(*o); }

    std::vector<KRGObject> points;
};

TEST_F(DriversTest, MotorExpandsItsValueInTimeAndRestoresIt)
{
    struct Case
    {
        const char* name;
        int velocity;
        int acceleration;
    };
    const Case cases[] = {{"at rest", 0, 0}, {"velocity 3", 3, 0}, {"acceleration 2", 0, 2}, {"both", 3, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const KRGObject distance = NewDistance();
        Motor* motor = AddMotor(distance, Int(c.velocity), Int(c.acceleration));
        const SymScalar s = Quantity(distance).GetValueRef();

        SymScalar expected = s;
        if (c.velocity != 0)
            expected = expected + motor->VelocityPlaceholder() * t;
        if (c.acceleration != 0)
            expected = expected + ((Int(c.acceleration) * t) * t) / SymScalar(2);

        ASSERT_TRUE(motor->ApplySymbolicMotion(system, false));
        EXPECT_EQ(Text(Quantity(distance).GetValueRef()), Text(expected));
        if (c.velocity == 0 && c.acceleration == 0)
        {
            EXPECT_EQ(Quantity(distance).GetValueRef().Node(), s.Node());
        }

        SymScalar result = Quantity(distance).GetValueRef();
        EXPECT_EQ(result.Contains(motor->VelocityPlaceholder(), true), c.velocity != 0);
        EXPECT_TRUE(motor->SubstituteInitialVelocity(system, result));
        EXPECT_FALSE(result.Contains(motor->VelocityPlaceholder(), true));
        SymScalar substituted = s;
        if (c.velocity != 0)
            substituted = substituted + Int(c.velocity) * t;
        if (c.acceleration != 0)
            substituted = substituted + ((Int(c.acceleration) * t) * t) / SymScalar(2);
        EXPECT_EQ(EvaluatedText(result), EvaluatedText(substituted));

        ASSERT_TRUE(motor->RestoreSymbolicMotion(system));
        EXPECT_EQ(Quantity(distance).GetValueRef().Node(), s.Node());
        // The stack is empty between evaluations.
        EXPECT_FALSE(motor->RestoreSymbolicMotion(system));
    }
}

TEST_F(DriversTest, ExpansionUsesTheTimeOffsetWhileTheSystemEvaluates)
{
    const KRGObject distance = NewDistance();
    Motor* motor = AddMotor(distance, Int(3), Int(0));
    system.Settings().use_second_time = 1;
    ASSERT_TRUE(motor->ApplySymbolicMotion(system, false));
    EXPECT_TRUE(Quantity(distance).GetValueRef().Contains(tau, true));
    EXPECT_FALSE(Quantity(distance).GetValueRef().Contains(t, true));
    motor->RestoreSymbolicMotion(system);
}

TEST_F(DriversTest, AppliedVelocityMovesThePointInTime)
{
    struct Case
    {
        const char* name;
        int vx, vy, ax, ay;
    };
    const Case cases[] = {
        {"at rest", 0, 0, 0, 0}, {"velocity (0, 2)", 0, 2, 0, 0}, {"acceleration (1, 0)", 0, 0, 1, 0}, {"both", 3, 0, 0, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const KRGObject coordinates = NewCoordinates();
        AppliedVelocity* driver =
            AddVelocity(coordinates, SymVector(Int(c.vx), Int(c.vy)), SymVector(Int(c.ax), Int(c.ay)));
        const SymScalar x = Components(coordinates).GetComponent(0), y = Components(coordinates).GetComponent(1);

        ASSERT_TRUE(driver->ApplySymbolicMotion(system, false));
        const SymScalar mx = Components(coordinates).GetComponent(0), my = Components(coordinates).GetComponent(1);
        if (c.vx == 0 && c.vy == 0 && c.ax == 0 && c.ay == 0)
        {
            EXPECT_EQ(mx.Node(), x.Node());
            EXPECT_EQ(my.Node(), y.Node());
        }
        const double tt = t.CachedValue().value;
        SymScalar nx = Evaluated(mx), ny = Evaluated(my);
        nx.ReevaluateReals();
        ny.ReevaluateReals();
        EXPECT_DOUBLE_EQ(nx.CachedValue().value, 1.0 + c.vx * tt + c.ax * tt * tt / 2);
        EXPECT_DOUBLE_EQ(ny.CachedValue().value, 2.0 + c.vy * tt + c.ay * tt * tt / 2);
        EXPECT_EQ(mx.Contains(t, true), c.vx != 0 || c.ax != 0);
        EXPECT_EQ(my.Contains(t, true), c.vy != 0 || c.ay != 0);

        ASSERT_TRUE(driver->RestoreSymbolicMotion(system));
        EXPECT_EQ(Components(coordinates).GetComponent(0).Node(), x.Node());
        EXPECT_EQ(Components(coordinates).GetComponent(1).Node(), y.Node());
        EXPECT_FALSE(driver->RestoreSymbolicMotion(system));
    }
}

TEST_F(DriversTest, MotorAddsTwoEquationsAndTwoInitialConditions)
{
    const KRGObject distance = NewDistance();
    const SymScalar a = Var(L"a", 2.0);
    Motor* motor = AddMotor(distance, Int(3), a);
    SymScalarList equations, initial;
    EXPECT_EQ(motor->BuildEquations(system, SymScalarList(), 0, equations, initial), 0);
    const std::vector<SymScalar> e = Elements(equations), ic = Elements(initial);
    ASSERT_EQ(e.size(), 2u);
    ASSERT_EQ(ic.size(), 2u);
    const std::wstring S = motor->PositionFunctionName().AsString(), V = motor->VelocityFunctionName().AsString();

    // S'(t) = V(t); V'(t) = a, kept as written.
    EXPECT_EQ(AppliedName(Equation(e[0]).First()), S + L"'");
    EXPECT_EQ(AppliedName(Equation(e[0]).Second()), V);
    EXPECT_EQ(AppliedName(Equation(e[1]).First()), V + L"'");
    EXPECT_EQ(Equation(e[1]).Second().Node(), a.Node());
    for (const SymScalar& equation : e)
    {
        EXPECT_FALSE(Equation(equation).Marked());
        EXPECT_FALSE(Equation(equation).Normalizable());
        EXPECT_EQ(Application(Equation(equation).First())->Operand().Node(), t.Node());
    }
    // S(0) = s; V(0) = 3.
    EXPECT_EQ(AppliedName(Equation(ic[0]).First()), S);
    EXPECT_EQ(Equation(ic[0]).Second().Node(), Quantity(distance).GetValueRef().Node());
    EXPECT_EQ(AppliedName(Equation(ic[1]).First()), V);
    EXPECT_EQ(Text(Equation(ic[1]).Second()), L"3");
    for (const SymScalar& condition : ic)
    {
        EXPECT_FALSE(Equation(condition).Marked());
        EXPECT_TRUE(Equation(condition).Normalizable());
        const SymScalar zero = Application(Equation(condition).First())->Operand();
        ASSERT_NE(dynamic_cast<RVInteger*>(zero.Node()), nullptr);
        EXPECT_TRUE(zero.IsZero());
    }
    // The time functions start at the initial numbers.
    EXPECT_DOUBLE_EQ(motor->TimeTerms()[0].CachedValue().value, 5.0);
    EXPECT_DOUBLE_EQ(motor->TimeTerms()[2].CachedValue().value, 3.0);
    EXPECT_EQ(Text(motor->TimeTerms()[1]), Text(Equation(e[0]).First()));
}

TEST_F(DriversTest, AppliedVelocityAddsFourEquationsAndFourConditionsInOrder)
{
    const KRGObject coordinates = NewCoordinates();
    AppliedVelocity* driver = AddVelocity(coordinates, SymVector(Int(0), Int(2)), SymVector(Int(5), Int(7)));
    SymScalarList equations, initial;
    EXPECT_EQ(driver->BuildEquations(system, SymScalarList(), 0, equations, initial), 0);
    const std::vector<SymScalar> e = Elements(equations), ic = Elements(initial);
    ASSERT_EQ(e.size(), 4u);
    ASSERT_EQ(ic.size(), 4u);
    const auto& n = driver->FunctionNames();
    const std::wstring X = n[0].AsString(), Y = n[1].AsString(), VX = n[2].AsString(), VY = n[3].AsString();

    const std::wstring left[] = {X + L"'", VX + L"'", Y + L"'", VY + L"'"};
    const std::wstring right[] = {VX, L"5", VY, L"7"};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(AppliedName(Equation(e[i]).First()), left[i]);
        if (i % 2 == 0)
        {
            EXPECT_EQ(AppliedName(Equation(e[i]).Second()), right[i]);
        }
        else
        {
            EXPECT_EQ(Text(Equation(e[i]).Second()), right[i]);
        }
    }
    const std::wstring conditions[] = {X, Y, VX, VY};
    const std::wstring starts[] = {L"x0", L"y0", L"0", L"2"};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(AppliedName(Equation(ic[i]).First()), conditions[i]);
        EXPECT_EQ(Text(Equation(ic[i]).Second()), starts[i]);
    }
    EXPECT_DOUBLE_EQ(driver->TimeTerms()[0].CachedValue().value, 1.0);
    EXPECT_DOUBLE_EQ(driver->TimeTerms()[4].CachedValue().value, 2.0);
    EXPECT_DOUBLE_EQ(driver->TimeTerms()[6].CachedValue().value, 2.0);
}

TEST_F(DriversTest, DriversYieldToAFreeCoordinateOnTheSameObject)
{
    const KRGObject distance = NewDistance();
    const KRGObject coordinates = NewCoordinates();
    Motor* motor = AddMotor(distance, Int(3), Int(2));
    AppliedVelocity* driver = AddVelocity(coordinates, SymVector(Int(1), Int(1)), SymVector(Int(0), Int(0)));
    system.RegisterDriver(new FreeConstraint(system, distance));
    system.RegisterDriver(new FreeConstraint(system, coordinates));
    const SymScalar s = Quantity(distance).GetValueRef();
    const SymScalar x = Components(coordinates).GetComponent(0);

    for (MechanicsObject* each : std::vector<MechanicsObject*>{motor, driver})
    {
        EXPECT_FALSE(each->ApplySymbolicMotion(system, false));
        EXPECT_FALSE(each->RestoreSymbolicMotion(system));
        SymScalarList equations, initial;
        EXPECT_EQ(each->BuildEquations(system, SymScalarList(), 0, equations, initial), 0);
        EXPECT_EQ(equations.Count(), 0);
        EXPECT_EQ(initial.Count(), 0);
    }
    EXPECT_EQ(Quantity(distance).GetValueRef().Node(), s.Node());
    EXPECT_EQ(Components(coordinates).GetComponent(0).Node(), x.Node());

    // The numeric steps still run, with the free coordinate's acceleration (0 here) unless
    // the system steps without accelerations.
    const double h = mechanics_step::kTimeStep;
    struct Case
    {
        bool withoutAcceleration;
        double expected;
    };
    for (const Case& c : {Case{false, 5.0 + 3 * h}, Case{true, 5.0 + 3 * h + h * h}})
    {
        SCOPED_TRACE(c.withoutAcceleration);
        ASSERT_TRUE(motor->ApplyNumericStep(system, c.withoutAcceleration));
        EXPECT_DOUBLE_EQ(Quantity(distance).GetValueRef().CachedValue().value, c.expected);
        ASSERT_TRUE(motor->RestoreNumericStep(system));
        EXPECT_DOUBLE_EQ(Quantity(distance).GetValueRef().CachedValue().value, 5.0);
    }
}

TEST_F(DriversTest, NumericStepsPutTheDrivenValuesOneStepAhead)
{
    const double h = mechanics_step::kTimeStep;
    const KRGObject distance = NewDistance();
    const KRGObject coordinates = NewCoordinates();
    Motor* motor = AddMotor(distance, Int(3), Int(2));
    AddVelocity(coordinates, SymVector(Int(0), Int(2)), SymVector(Int(4), Int(0)));

    system.ApplyNumericSteps(false);
    EXPECT_DOUBLE_EQ(Quantity(distance).GetValueRef().CachedValue().value, 5.0 + 3 * h + h * h);
    EXPECT_DOUBLE_EQ(Components(coordinates).GetComponent(0).CachedValue().value, 1.0 + 2 * h * h);
    EXPECT_DOUBLE_EQ(Components(coordinates).GetComponent(1).CachedValue().value, 2.0 + 2 * h);
    system.RestoreNumericSteps();
    EXPECT_DOUBLE_EQ(Quantity(distance).GetValueRef().CachedValue().value, 5.0);
    EXPECT_DOUBLE_EQ(Components(coordinates).GetComponent(0).CachedValue().value, 1.0);
    EXPECT_DOUBLE_EQ(Components(coordinates).GetComponent(1).CachedValue().value, 2.0);
    EXPECT_DOUBLE_EQ(motor->NumericVelocity().value, 3.0);
}

TEST_F(DriversTest, SavedStatesComeBackFiniteAndRestoreTheirKind)
{
    struct Case
    {
        const char* name;
        KRReal value;
        double finite;
    };
    const Case cases[] = {{"minus infinity", NonFinite(KRReal::MinusInfinity), -1.0},
                          {"plus infinity", NonFinite(KRReal::PlusInfinity), 1.0},
                          {"indeterminate", NonFinite(KRReal::Indeterminate), 0.0},
                          {"finite", KRReal(4.5), 4.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const KRGObject distance = NewDistance();
        const KRGObject coordinates = NewCoordinates();
        Motor* motor = AddMotor(distance, Int(1), Int(0));
        AppliedVelocity* driver = AddVelocity(coordinates, SymVector(Int(1), Int(0)), SymVector(Int(0), Int(0)));
        Quantity(distance).SetNumericValue(c.value);
        const KRReal both[2] = {c.value, KRReal(7.0)};
        Components(coordinates).SetNumericValues(both);

        motor->SaveNumericState();
        driver->SaveNumericState();
        const KRReal saved = Quantity(distance).GetValueRef().CachedValue();
        EXPECT_EQ(saved.kind, KRReal::Finite);
        EXPECT_EQ(saved.value, c.finite);
        EXPECT_EQ(Components(coordinates).GetComponent(0).CachedValue().kind, KRReal::Finite);
        EXPECT_EQ(Components(coordinates).GetComponent(0).CachedValue().value, c.finite);
        EXPECT_EQ(Components(coordinates).GetComponent(1).CachedValue().value, 7.0);

        motor->RestoreNumericState();
        driver->RestoreNumericState();
        EXPECT_EQ(Quantity(distance).GetValueRef().CachedValue(), c.value);
        EXPECT_EQ(Components(coordinates).GetComponent(0).CachedValue(), c.value);
        EXPECT_EQ(Components(coordinates).GetComponent(1).CachedValue().value, 7.0);
    }
}

TEST_F(DriversTest, FunctionNamesAreDrawnAfreshInListOrderAtEveryRefresh)
{
    Motor* motor = AddMotor(NewDistance(), Int(1), Int(0));
    AppliedVelocity* driver = AddVelocity(NewCoordinates(), SymVector(Int(0), Int(1)), SymVector(Int(0), Int(0)));
    for (int refresh = 0; refresh < 2; ++refresh)
    {
        SCOPED_TRACE(refresh);
        system.Refresh();
        EXPECT_EQ(motor->PositionFunctionName().AsString(), L"ww0");
        EXPECT_EQ(motor->VelocityFunctionName().AsString(), L"ww1");
        EXPECT_EQ(motor->VelocityPlaceholder().CachedValue().value, 1.0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(driver->FunctionNames()[i].AsString(), L"ww" + std::to_wstring(i + 2));
    }
    system.Settings().equation_prefix = L"q";
    system.Refresh();
    EXPECT_EQ(motor->PositionFunctionName().AsString(), L"q0");
    EXPECT_EQ(driver->FunctionNames()[3].AsString(), L"q5");
}

TEST_F(DriversTest, SubstitutionStillFindsThePlaceholderAfterARefresh)
{
    const KRGObject distance = NewDistance();
    Motor* motor = AddMotor(distance, Int(3), Int(0));
    ASSERT_TRUE(motor->ApplySymbolicMotion(system, false));
    SymScalar result = Quantity(distance).GetValueRef();
    motor->RestoreSymbolicMotion(system);
    system.Refresh();
    system.SubstituteInitialVelocities(result);
    EXPECT_FALSE(result.Contains(motor->VelocityPlaceholder(), true));
}

TEST_F(DriversTest, DriversOnObjectsWithoutTheirPartDoNothing)
{
    const KRGObject point = NewPoint(1, 1);
    const KRGObject distance = NewDistance();
    Motor* motor = AddMotor(point, Int(3), Int(2));
    AppliedVelocity* driver = AddVelocity(distance, SymVector(Int(1), Int(1)), SymVector(Int(1), Int(1)));
    const SymScalar s = Quantity(distance).GetValueRef();
    for (MechanicsObject* each : std::vector<MechanicsObject*>{motor, driver})
    {
        EXPECT_FALSE(each->ApplySymbolicMotion(system, false));
        EXPECT_FALSE(each->RestoreSymbolicMotion(system));
        EXPECT_FALSE(each->ApplyNumericStep(system, false));
        EXPECT_FALSE(each->RestoreNumericStep(system));
        each->SaveNumericState();
        each->RestoreNumericState();
        SymScalarList equations, initial;
        EXPECT_EQ(each->BuildEquations(system, SymScalarList(), 0, equations, initial), 0);
        EXPECT_EQ(equations.Count() + initial.Count(), 0);
    }
    EXPECT_EQ(Quantity(distance).GetValueRef().Node(), s.Node());
    EXPECT_DOUBLE_EQ(Quantity(distance).GetValueRef().CachedValue().value, 5.0);
}

TEST_F(DriversTest, VelocitiesWithVariablesGoThroughTheirVertices)
{
    Motor* motor = AddMotor(NewDistance(), Var(L"k", 3.0) * Int(2), Int(1));
    ASSERT_TRUE(motor->ValueVertex());
    VariableEngine& variables = engine.Variables();
    EXPECT_DOUBLE_EQ(variables.GetExpressionValue(motor->ValueVertex()).value, 6.0);
    SetReferencedScalarValue(motor->ValueVertex(), KRReal(8.0));
    motor->Update(variables);
    EXPECT_DOUBLE_EQ(motor->NumericVelocity().value, 8.0);
    EXPECT_DOUBLE_EQ(motor->GetVelocity().CachedValue().value, 8.0);
    EXPECT_DOUBLE_EQ(motor->VelocityPlaceholder().CachedValue().value, 8.0);
    EXPECT_DOUBLE_EQ(motor->NumericAcceleration().value, 1.0);

    // A constant replacement takes effect at once; one with variables waits.
    motor->SetAcceleration(Int(4));
    EXPECT_DOUBLE_EQ(motor->NumericAcceleration().value, 4.0);
    motor->SetVelocity(Var(L"k", 3.0) * Int(5));
    EXPECT_DOUBLE_EQ(motor->NumericVelocity().value, 8.0);
    motor->RefreshNumeric();
    EXPECT_DOUBLE_EQ(motor->NumericVelocity().value, 15.0);

    AppliedVelocity* driver =
        AddVelocity(NewCoordinates(), SymVector(Var(L"k", 3.0), Int(1)), SymVector(Int(0), Var(L"g", -2.0)));
    ASSERT_TRUE(driver->ValueVertex());
    SetReferencedScalarValue(driver->ValueVertex(), KRReal(9.0));
    driver->Update(variables);
    EXPECT_DOUBLE_EQ(driver->NumericVelocity().x.value, 9.0);
    EXPECT_DOUBLE_EQ(driver->NumericVelocity().y.value, 1.0);
    EXPECT_DOUBLE_EQ(driver->GetVelocity().GetX().CachedValue().value, 9.0);
    EXPECT_DOUBLE_EQ(driver->NumericAcceleration().y.value, -2.0);
}

TEST_F(DriversTest, TheSystemCollectsTheDriversEquationsAndModes)
{
    const KRGObject distance = NewDistance();
    AddMotor(distance, Int(3), Int(0));
    AddVelocity(NewCoordinates(), SymVector(Int(0), Int(2)), SymVector(Int(0), Int(0)));
    EXPECT_TRUE(system.HasPrescribedMotion());
    const SymScalar all = system.GetEquations();
    const auto* list = dynamic_cast<const NaryRValue*>(all.Node());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Operands().Count(), 12);

    const SymScalar s = Quantity(distance).GetValueRef();
    system.EnterDriverMode();
    EXPECT_TRUE(Quantity(distance).GetValueRef().Contains(t, true));
    system.LeaveDriverMode();
    EXPECT_EQ(Quantity(distance).GetValueRef().Node(), s.Node());
}

TEST_F(DriversTest, DriversGoWithTheirDrivenObject)
{
    const KRGObject distance = NewDistance();
    Motor motor(system, distance, Int(1), Int(0));
    EXPECT_FALSE(motor.spread_deletion());
    distance->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(motor.spread_deletion());
    EXPECT_TRUE(motor.is_marked());
    EXPECT_TRUE(motor.PrescribesMotion());
    EXPECT_EQ(motor.type_code(), 101);
    AppliedVelocity driver(system, NewCoordinates(), SymVector(Int(0), Int(0)), SymVector(Int(0), Int(0)));
    EXPECT_EQ(driver.type_code(), 125);
    EXPECT_TRUE(driver.PrescribesMotion());
}

} // namespace

}  // namespace file_DriversTest
