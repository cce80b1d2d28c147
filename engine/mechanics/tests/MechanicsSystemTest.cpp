#include "engine/mechanics/MechanicsSystem.h"

#include "engine/algebra/SymMatrix.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/NameSpace.h"
#include "engine/core/RValueFamilies.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuator.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/mechanics/tests/EquationReading.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <numbers>

namespace file_MechanicsSystemTest {

using namespace algebra_building;
using equation_reading::Number;

namespace {

constexpr double kPi = std::numbers::pi;

int OperandCount(const SymScalar& list)
{
    const auto* node = dynamic_cast<const NaryRValue*>(list.Node());
    return node ? node->Operands().Count() : -1;
}

// A driver that does nothing but what a test asks of it.
class DriverDouble : public MechanicsObject
{
public:
    enum class Throw
    {
        Never,
        OnApplyMotion,
        OnBuildEquations,
    };

    int type_code() const override { return mechanics_type::Motor; }
    void Attach(VariableEngine&) override {}
    bool ApplySymbolicMotion(MechanicsSystem&, bool) override
    {
        if (throwAt == Throw::OnApplyMotion)
            throw AlgebraCancel::Exception();
        return false;
    }
    int BuildEquations(MechanicsSystem&, const SymScalarList&, int, SymScalarList&, SymScalarList&) override
    {
        if (throwAt == Throw::OnBuildEquations)
            throw AlgebraCancel::Exception();
        return 0;
    }
    bool ApplyNumericStep(MechanicsSystem& system, bool) override
    {
        if (reenter)
            reentered = system.EvaluateNumeric() ? 1 : 0;
        return false;
    }
    void AssignFunctionNames(Corvane& engine) override { name = engine.NewVariableName(26, false); }

    Throw throwAt = Throw::Never;
    bool reenter = false;
    int reentered = -1;
    KRName name;
};

class RemovalRecorder : public KRGObjectNotificationHandler
{
public:
    void notify(const KRGObject& object) override { removed.push_back(object.Get()); }
    std::vector<const gobject*> removed;
};

struct MechanicsSystemTest : ::testing::Test
{
    Corvane engine;
    MechanicsSystem system{engine};

    struct FreePoint
    {
        KRGObject point;
        KRGObject coordinates;
        FreeConstraint* free;
    };

    KRGObject Add(gobject* object)
    {
        KRGObject held(object);
        EXPECT_TRUE(engine.Solver().add(object));
        object->AttachSymbolic(engine.Variables());
        return held;
    }
    // A point held at (x, y) by a coordinates constraint, made a free coordinate.
    FreePoint AddFreePoint(double x, double y)
    {
        const KRGObject point = engine.AddPoint(Real(x), Real(y), false);
        const KRGObject coordinates = Add(new SymCoordinates(point.Get(), SymVector(Real(x), Real(y))));
        auto* free = new FreeConstraint(system, coordinates);
        system.RegisterDriver(free);
        engine.ResolveConstraints();
        return {point, coordinates, free};
    }
    MassObject* AddMass(const KRGObject& point, double m)
    {
        auto* mass = new MassObject(point.Get(), Real(m), KRReal(m));
        system.RegisterForce(mass);
        return mass;
    }
    void SetUnits(int code, const SymScalar& angle)
    {
        system.Settings().ApplyUnitSystem(code);
        system.Settings().angle_to_horizontal.symbolic_value = angle;
        system.Settings().ReevaluateReals();
    }
    SymPoint Position(const KRGObject& point) { return GetSymGeomObj(point.Get())->GetPoint(); }
    // The figure as the system must leave it.
    void ExpectLeftAsFound(const FreePoint& p, double x, double y)
    {
        EXPECT_EQ(Text(Position(p.point).GetX()), Text(Real(x)));
        EXPECT_EQ(Text(Position(p.point).GetY()), Text(Real(y)));
        EXPECT_FALSE(system.InDriverMode());
        EXPECT_EQ(system.Settings().use_second_time, 0);
        EXPECT_EQ(engine.Context().LockCount(), 0);
    }
};

// ---------------------------------------------------------------------------------------
// Settings

TEST(MechanicsSettingsUnits, FixedSystemsFillGravityAndTheWeightConvention)
{
    struct Case
    {
        int code;
        double g;
        bool weights;
    };
    const Case cases[] = {{0, 9.80665, false}, {1, 980.665, false}, {2, 32.174, true}, {3, 386.088, true}};
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.code);
        MechanicsSettings settings;
        ASSERT_TRUE(settings.ApplyUnitSystem(item.code));
        settings.ReevaluateReals();
        EXPECT_EQ(settings.gravity.symbolic_value.CachedValue().value, item.g);
        EXPECT_EQ(settings.gravitational_units != 0, item.weights);
        const double mass = settings.NumericInertialValue(KRReal(2.0)).value;
        EXPECT_DOUBLE_EQ(mass, item.weights ? 2.0 / item.g : 2.0);
    }
    EXPECT_EQ(std::wstring(MechanicsSettings::UnitSystem(3)->label), L"IPS (in/lbs/sec)");
}

TEST(MechanicsSettingsUnits, TheFreeChoiceAndUnknownCodesKeepTheValues)
{
    for (int code : {4, -1, 5, 1000})
    {
        SCOPED_TRACE(code);
        MechanicsSettings settings;
        settings.gravity.symbolic_value = Real(7.5);
        settings.gravitational_units = 1;
        EXPECT_FALSE(settings.ApplyUnitSystem(code));
        EXPECT_EQ(Text(settings.gravity.symbolic_value), Text(Real(7.5)));
        EXPECT_EQ(settings.gravitational_units, 1);
    }
}

TEST_F(MechanicsSystemTest, TheTimeSymbolIsTheOffsetWhileSolving)
{
    MechanicsSettings& settings = system.Settings();
    EXPECT_EQ(Text(settings.GetTimeSymbol()), L"t");
    settings.use_second_time = 1;
    EXPECT_EQ(Text(settings.GetTimeSymbol()), Text(settings.GetTimeOffsetSymbol()));
    EXPECT_NE(Text(settings.GetTimeSymbol()), L"t");
}

// ---------------------------------------------------------------------------------------
// Accelerations

TEST_F(MechanicsSystemTest, FreePointUnderGravityInCgsUnits)
{
    const FreePoint p = AddFreePoint(1, 2);
    AddMass(p.point, 2);
    SetUnits(1, Real(kPi / 6));

    // The steps of the evaluation up to the solve.
    SymScalarList coordinates, results;
    system.Resolve();
    p.free->SubstituteDummies(system, 0, coordinates);
    system.Resolve();
    gob_list_iterator walk(system.Forces());
    while (gobject* force = walk.next())
        static_cast<ForceObject*>(force)->StoreSymbolicGeometry();
    DenseMatrix m(0, 0), b(0, 0);
    system.FillMassMatrix(coordinates, m);
    system.FillForceColumn(coordinates, b);
    const double inertia[2][2] = {{-2, 0}, {0, -2}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(Number(m.Get(i, j)), inertia[i][j], 1e-12) << i << "," << j;
    EXPECT_NEAR(Number(b.Get(0, 0)), 0.0, 1e-9);
    EXPECT_NEAR(Number(b.Get(1, 0)), -980.665, 1e-9);
    ASSERT_TRUE(system.SolveAccelerations(coordinates, results));
    ASSERT_EQ(results.Count(), 2);
    EXPECT_NEAR(Number(results.CopyAt(0)), 0.0, 1e-9);
    EXPECT_NEAR(Number(results.CopyAt(1)), -490.3325, 1e-9);
    p.free->RestoreCoordinates(system);
    system.Resolve();

    // The whole evaluation, symbolic and numeric.
    ASSERT_TRUE(system.Evaluate());
    const SymVector a = p.free->VectorAcceleration();
    EXPECT_NEAR(Number(a.GetX()), 0.0, 1e-9);
    EXPECT_NEAR(Number(a.GetY()), -490.3325, 1e-9);
    EXPECT_EQ(OperandCount(system.Equations()), 4);
    EXPECT_FALSE(system.SymbolicStale());
    ExpectLeftAsFound(p, 1, 2);
    ASSERT_TRUE(system.EvaluateNumeric());
    // The numeric solve differences the figure over one time step.
    const s_vector numeric = system.GetAccelerationValue(*p.free);
    EXPECT_NEAR(numeric.x.value, 0.0, 1e-6);
    EXPECT_NEAR(numeric.y.value, -490.3325, 1e-6);
    ExpectLeftAsFound(p, 1, 2);
}

TEST_F(MechanicsSystemTest, AFreeDistanceWithoutForcesDoesNotAccelerate)
{
    // The last point added is planned first: it stays where it is.
    const KRGObject moving = engine.AddPoint(Real(3), Real(4), true);
    const KRGObject fixed = engine.AddPoint(Real(0), Real(0), true);
    const KRGObject distance = Add(new SymDistance(fixed.Get(), moving.Get(), Real(5), true));
    auto* free = new FreeConstraint(system, distance);
    system.RegisterDriver(free);
    AddMass(moving, 2);
    SetUnits(0, Int(0));
    ASSERT_TRUE(system.Evaluate());
    EXPECT_NEAR(Number(free->ScalarAcceleration()), 0.0, 1e-12);
    EXPECT_EQ(Text(dynamic_cast<QuantitativeSymEdge*>(distance.Get())->GetValue()), Text(Real(5)));

    // Upright, gravity pulls along the distance's direction (3, 4) / 5.
    SetUnits(0, Real(kPi / 2));
    system.Refresh();
    ASSERT_TRUE(system.Evaluate());
    EXPECT_NEAR(Number(free->ScalarAcceleration()), -9.80665 * 0.8, 1e-9);
}

TEST_F(MechanicsSystemTest, ASingularMassMatrixSolvesNothing)
{
    // The free point carries a force but no mass: its coordinates move no mass.
    const FreePoint p = AddFreePoint(1, 2);
    system.RegisterForce(new AppliedForce(p.point.Get(), SymVector(Int(0), Int(-5))));
    EXPECT_FALSE(system.Evaluate());
    EXPECT_EQ(OperandCount(system.Equations()), 0);
    EXPECT_EQ(OperandCount(system.GetEquations()), 0);
    EXPECT_TRUE(p.free->VectorAcceleration().GetX().IsZero());
    EXPECT_TRUE(p.free->VectorAcceleration().GetY().IsZero());
    EXPECT_TRUE(p.free->Dummies().empty());
    ExpectLeftAsFound(p, 1, 2);
}

TEST_F(MechanicsSystemTest, NoFreeCoordinateGivesNoEquations)
{
    EXPECT_FALSE(system.Evaluate());
    EXPECT_FALSE(system.EvaluateNumeric());
    EXPECT_FALSE(system.NumericDone());
    EXPECT_EQ(OperandCount(system.GetEquations()), 0);
    EXPECT_FALSE(system.IsDynamic());
}

TEST_F(MechanicsSystemTest, ZeroGravityWithWeightsGivesNonFiniteMassesNotACrash)
{
    const FreePoint p = AddFreePoint(1, 2);
    AddMass(p.point, 2);
    system.Settings().gravity.symbolic_value = Real(0);
    system.Settings().gravitational_units = 1;
    system.Settings().ReevaluateReals();
    EXPECT_FALSE(system.Settings().NumericInertialValue(KRReal(2.0)).IsWithinRange());
    system.Evaluate();
    system.EvaluateNumeric();
    ExpectLeftAsFound(p, 1, 2);
}

// ---------------------------------------------------------------------------------------
// Leaving the figure as found

TEST_F(MechanicsSystemTest, ACancelLeavesTheFigureAsFound)
{
    struct Case
    {
        const char* what;
        DriverDouble::Throw at;
    };
    const Case cases[] = {
        {"while entering driver mode", DriverDouble::Throw::OnApplyMotion},
        {"while building the equations", DriverDouble::Throw::OnBuildEquations},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        Corvane figure;
        MechanicsSystem mechanics(figure);
        const KRGObject point = figure.AddPoint(Real(1), Real(2), false);
        const KRGObject coordinates(new SymCoordinates(point.Get(), SymVector(Real(1), Real(2))));
        ASSERT_TRUE(figure.Solver().add(coordinates.Get()));
        coordinates->AttachSymbolic(figure.Variables());
        figure.ResolveConstraints();
        const SymScalar x = dynamic_cast<VectorSymEdge&>(*coordinates).GetComponent(0);
        auto* free = new FreeConstraint(mechanics, coordinates);
        mechanics.RegisterDriver(free);
        auto* driver = new DriverDouble;
        driver->throwAt = item.at;
        mechanics.RegisterDriver(driver);
        mechanics.RegisterForce(new MassObject(point.Get(), Real(2), KRReal(2.0)));
        EXPECT_THROW(mechanics.Evaluate(), AlgebraCancel::Exception);
        EXPECT_EQ(Text(GetSymGeomObj(point.Get())->GetPoint().GetX()), Text(Real(1)));
        EXPECT_EQ(dynamic_cast<VectorSymEdge&>(*coordinates).GetComponent(0).Node(), x.Node());
        EXPECT_TRUE(free->Dummies().empty());
        EXPECT_FALSE(mechanics.InDriverMode());
        EXPECT_EQ(mechanics.Settings().use_second_time, 0);
        EXPECT_EQ(figure.Context().LockCount(), 0);
        // Nothing is left to stand in the way of the next evaluation.
        driver->throwAt = DriverDouble::Throw::Never;
        EXPECT_TRUE(mechanics.Evaluate());
    }
}

// ---------------------------------------------------------------------------------------
// Latch, names and removal

TEST_F(MechanicsSystemTest, RegisteringAForceOpensTheNumericLatch)
{
    const FreePoint p = AddFreePoint(0, 0);
    AddMass(p.point, 1);
    system.EnsureNumeric();
    EXPECT_TRUE(system.NumericDone());
    EXPECT_FALSE(system.EvaluateNumeric());
    AddMass(p.point, 3);
    EXPECT_FALSE(system.NumericDone());
    EXPECT_TRUE(system.NumericStale());
    system.EnsureNumeric();
    EXPECT_TRUE(system.NumericDone());
    EXPECT_FALSE(system.NumericStale());
    EXPECT_NEAR(p.free->NumericVectorAcceleration().y.value, -9.80665, 1e-9);
}

TEST_F(MechanicsSystemTest, ReentrantNumericEvaluationIsRefused)
{
    const FreePoint p = AddFreePoint(0, 0);
    AddMass(p.point, 1);
    auto* driver = new DriverDouble;
    driver->reenter = true;
    system.RegisterDriver(driver);
    EXPECT_TRUE(system.EvaluateNumeric());
    EXPECT_EQ(driver->reentered, 0);
    system.SetNumericInhibit(true);
    system.Refresh();
    EXPECT_FALSE(system.EvaluateNumeric());
}

TEST_F(MechanicsSystemTest, FunctionNamesAreDrawnAfreshInRegistrationOrder)
{
    auto* first = new DriverDouble;
    auto* second = new DriverDouble;
    system.RegisterDriver(first);
    system.RegisterDriver(second);
    system.AssignFunctionNames();
    const KRName a = first->name, b = second->name;
    system.AssignFunctionNames();
    EXPECT_EQ(first->name.AsString(), a.AsString());
    EXPECT_EQ(second->name.AsString(), b.AsString());
    EXPECT_NE(a.AsString(), b.AsString());
    EXPECT_FALSE(a.AsString().empty());
}

TEST_F(MechanicsSystemTest, RemovingAPointRemovesWhatReferencesIt)
{
    const FreePoint p = AddFreePoint(0, 0);
    const KRGObject q = engine.AddPoint(Real(3), Real(4), true);
    MassObject* massOnP = AddMass(p.point, 1);
    MassObject* massOnQ = AddMass(q, 1);
    auto* spring = new SpringDamperActuatorForceObject(
        p.point.Get(), q.Get(),
        new SpringDamperActuator(new Spring(Real(2), KRReal(2.0), Real(6), KRReal(6.0)), nullptr, nullptr));
    system.RegisterForce(spring);
    const KRName name(L"Mp");
    massOnP->set_name(name);
    engine.Solver().names->Reserve(name, nullptr);
    ASSERT_TRUE(engine.Solver().names->IsUsed(name));
    system.EnsureNumeric();

    RemovalRecorder recorder;
    system.RemoveObject(p.point.Get(), &recorder);
    const std::vector<const gobject*> expected = {massOnP, spring};
    EXPECT_EQ(recorder.removed, expected);
    EXPECT_EQ(system.Forces().Count(), 1);
    EXPECT_EQ(gob_list_iterator(system.Forces()).next(), massOnQ);
    // The free coordinate goes with its constraint, which the engine reports on its own.
    EXPECT_EQ(system.Drivers().Count(), 1);
    recorder.removed.clear();
    system.RemoveObject(p.coordinates.Get(), &recorder);
    EXPECT_EQ(recorder.removed, std::vector<const gobject*>{p.free});
    EXPECT_EQ(system.Drivers().Count(), 0);
    EXPECT_FALSE(engine.Solver().names->IsUsed(name));
    EXPECT_FALSE(p.point->is_marked());
    EXPECT_TRUE(system.SymbolicStale());
    EXPECT_FALSE(system.NumericDone());
}

TEST_F(MechanicsSystemTest, RemovingTheSelectionDoesNotCascade)
{
    const FreePoint p = AddFreePoint(0, 0);
    MassObject* mass = AddMass(p.point, 1);
    mass->set_view_flag(view_flag::Selected, true);
    RemovalRecorder recorder;
    system.RemoveFlaggedObjects(&recorder);
    EXPECT_EQ(recorder.removed, std::vector<const gobject*>{mass});
    EXPECT_EQ(system.Drivers().Count(), 1);
    EXPECT_EQ(system.FindFreeConstraint(p.coordinates.Get()), p.free);
    EXPECT_EQ(system.CountFreeCoordinates(), 2);
}

} // namespace

namespace {

TEST_F(MechanicsSystemTest, RatesAreTheTimeDerivativesAtTheCurrentTime)
{
    const SymScalar t = system.Settings().time.symbolic_value;
    const SymScalar position = Pow(t, Int(2)) * Real(3) + t;
    SymScalar velocity, acceleration;
    system.GetExpressionRates(position, velocity, acceleration);
    // At t = 0: 6 t + 1 and 6.
    EXPECT_NEAR(Number(velocity), 1.0, 1e-12) << Text(velocity);
    EXPECT_NEAR(Number(acceleration), 6.0, 1e-12) << Text(acceleration);
    KRReal v, a;
    system.GetNumericExpressionRates(position, v, a);
    EXPECT_NEAR(v.value, 1.0, 1e-12);
    EXPECT_NEAR(a.value, 6.0, 1e-12);
    EXPECT_FALSE(system.InDriverMode());
    EXPECT_EQ(system.Settings().use_second_time, 0);
    EXPECT_EQ(engine.Context().LockCount(), 0);
}

} // namespace

namespace {

TEST_F(MechanicsSystemTest, DetachedResultsShareNoNodeWithTheFigure)
{
    const SymScalar t = system.Settings().time.symbolic_value;
    const SymScalar result = Var(L"a", 2.0) * t + Int(1);
    SymScalar kept = result;
    system.DetachResult(kept);
    EXPECT_EQ(kept.Node(), result.Node());
    system.Settings().detach_results = true;
    system.DetachResult(kept);
    EXPECT_NE(kept.Node(), result.Node());
    EXPECT_EQ(Text(kept), Text(result));
}

} // namespace

namespace {

// A (0, 0) held by coordinates that move at the velocity (1, 2), B (4, 3) held: the distance
// |AB| = sqrt((4 - t)^2 + (3 - 2 t)^2) has d^2 = 25 - 20 t + 5 t^2, so at t = 0 its rate is
// (-20 + 10 t) / (2 d) = -2 and, from d d'' + d'^2 = 5, its acceleration (5 - 4) / 5 = 0.2. A
// third point C (4, -1) held at the distances sqrt 17 from A and 4 from B is built from both,
// which makes the context know the distance AB while planning: the rates must still be those
// of the moving figure.
TEST_F(MechanicsSystemTest, DistanceRatesFollowAnAppliedVelocityWhateverThePlanKnows)
{
    for (const bool built : {false, true})
    {
        SCOPED_TRACE(built ? "with a point built from both" : "two points alone");
        Corvane facade;
        MechanicsSystem mechanics{facade};
        const KRGObject a = facade.AddPoint(Real(0), Real(0), false);
        const KRGObject b = facade.AddPoint(Real(4), Real(3), false);
        const KRGObject holdA = facade.AddCoordinates(a, Real(0), Real(0));
        ASSERT_TRUE(holdA);
        ASSERT_TRUE(facade.AddCoordinates(b, Real(4), Real(3)));
        if (built)
        {
            const KRGObject c = facade.AddPoint(Real(4.1), Real(-0.9), false);
            ASSERT_TRUE(facade.AddDistance(a, c, Real(std::sqrt(17.0))));
            ASSERT_TRUE(facade.AddDistance(b, c, Real(4)));
        }
        mechanics.RegisterDriver(
            new AppliedVelocity(mechanics, holdA, SymVector(Int(1), Int(2)), SymVector(Int(0), Int(0))));
        ASSERT_EQ(facade.ResolveConstraints(), 0);
        // A measurement before the rates, as a document's distance measure makes one.
        EXPECT_NEAR(Number(facade.MeasureDistance(a, b)), 5.0, 1e-12);

        SymScalar velocity, acceleration;
        mechanics.GetDistanceKinematics(a, b, velocity, acceleration);
        EXPECT_NEAR(Number(velocity), -2.0, 1e-9) << Text(velocity);
        EXPECT_NEAR(Number(acceleration), 0.2, 1e-9) << Text(acceleration);
        KRReal v, w;
        mechanics.GetDistanceKinematicsValue(a, b, v, w);
        EXPECT_NEAR(v.value, -2.0, 1e-9);
        EXPECT_NEAR(w.value, 0.2, 1e-9);
        // The figure is back as it was, and a plain measurement still answers 5.
        EXPECT_FALSE(mechanics.InDriverMode());
        EXPECT_EQ(facade.Context().LockCount(), 0);
        EXPECT_NEAR(Number(facade.MeasureDistance(a, b)), 5.0, 1e-12);
    }
}

} // namespace

}  // namespace file_MechanicsSystemTest
