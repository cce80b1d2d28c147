#include "engine/core/Builders.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/mechanics/tests/MechanicsTestFigure.h"
#include "engine/solver/VariableEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace file_MechanicsValuesTest {

using namespace algebra_building;

namespace {

struct MechanicsValuesTest : MechanicsFigure
{
    VariableEngine engine;
};

TEST_F(MechanicsValuesTest, ConstantForceMakesNoValueVertex)
{
    KRGObject p = Point(0, 0);
    AppliedForce constant(p.Get(), SymVector(Real(1), Real(2)));
    constant.Attach(engine);
    EXPECT_FALSE(constant.ValueVertex());
    EXPECT_FALSE(constant.SecondValueVertex());
    EXPECT_EQ(constant.GetNumericVector().y.value, 2.0);

    AppliedForce variable(p.Get(), SymVector(Var(L"fx", 3.0), Real(2)));
    variable.Attach(engine);
    EXPECT_TRUE(variable.ValueVertex());
    EXPECT_FALSE(variable.SecondValueVertex());
}

TEST_F(MechanicsValuesTest, AppliedForceKeepsItsNumbersInStep)
{
    KRGObject p = Point(0, 0);
    AppliedForce force(p.Get(), SymVector(Var(L"fx", 3.0), Var(L"fy", 4.0)));
    force.Attach(engine);
    ASSERT_TRUE(force.ValueVertex());
    ASSERT_TRUE(force.SecondValueVertex());
    // Push handed the numeric force to the vertices.
    EXPECT_EQ(engine.GetExpressionValue(force.ValueVertex()).value, 3.0);
    EXPECT_EQ(engine.GetExpressionValue(force.SecondValueVertex()).value, 4.0);
    SetReferencedScalarValue(force.ValueVertex(), KRReal(-1.0));
    SetReferencedScalarValue(force.SecondValueVertex(), KRReal(6.0));
    force.Update(engine);
    EXPECT_EQ(force.GetNumericForce(Settings()).x.value, -1.0);
    EXPECT_EQ(force.GetNumericForce(Settings()).y.value, 6.0);
    EXPECT_EQ(force.GetForce(Settings()).GetY().CachedValue().value, 6.0);
}

TEST_F(MechanicsValuesTest, MassValueGoesThroughItsVertex)
{
    KRGObject p = Point(0, 0);
    MassObject mass(p.Get(), Var(L"m", 2.0) * Int(3), KRReal(6.0));
    // Through the graph's symbolic protocol, as the facade drives every object.
    gobject& object = mass;
    object.AttachSymbolic(engine);
    ASSERT_TRUE(mass.ValueVertex());
    EXPECT_EQ(engine.GetExpressionValue(mass.ValueVertex()).value, 6.0);
    SetReferencedScalarValue(mass.ValueVertex(), KRReal(9.0));
    object.UpdateSymbolic(engine);
    EXPECT_EQ(mass.GetNumericValue().value, 9.0);
    EXPECT_EQ(mass.GetValue().CachedValue().value, 9.0);

    // Without a vertex Update evaluates the value.
    MassObject constant(p.Get(), Real(2) * Real(4), KRReal(0.0));
    constant.Attach(engine);
    EXPECT_FALSE(constant.ValueVertex());
    constant.Update(engine);
    EXPECT_EQ(constant.GetNumericValue().value, 8.0);
}

TEST_F(MechanicsValuesTest, VisibilityConditionIsCarriedLikeATwin)
{
    KRGObject a = Point(0, 0), b = Point(3, 4);
    SpringDamperActuatorForceObject element(a.Get(), b.Get(), new SpringDamperActuator(nullptr, nullptr, nullptr));
    gobject& object = element;
    EXPECT_TRUE(object.IsVisible());
    object.SetVisibilityCondition(Var(L"shown", 0.0));
    object.AttachSymbolic(engine);
    EXPECT_TRUE(object.HasExpressionVertex());
    object.UpdateSymbolic(engine);
    // Push pinned the condition's vertex to the visible value.
    EXPECT_TRUE(object.IsVisible());
    object.ClearVisibilityCondition();
    EXPECT_TRUE(object.IsVisible());
    // A law without parts gives the zero force.
    element.StoreSymbolicGeometry();
    EXPECT_TRUE(element.GetForce(Settings()).IsZero());
    EXPECT_EQ(element.GetNumericForce(Settings()).value, 0.0);
}

TEST_F(MechanicsValuesTest, ValueSettersTakeConstantsAtOnce)
{
    KRGObject p = Point(0, 0), l = PolarLine(0.1);
    MassObject mass(p.Get(), Real(1), KRReal(1.0));
    AppliedTorque torque(l.Get(), Real(1), KRReal(1.0));
    MomentObject moment(l.Get(), Real(1), KRReal(1.0));
    mass.SetMass(Real(5));
    torque.SetTorque(Real(5));
    moment.SetMoment(Real(5));
    for (const MechanicsObject* object : {static_cast<const MechanicsObject*>(&mass),
                                          static_cast<const MechanicsObject*>(&torque),
                                          static_cast<const MechanicsObject*>(&moment)})
        EXPECT_EQ(object->GetNumericValue().value, 5.0);
    mass.SetMass(Var(L"w", 7.0));
    EXPECT_EQ(mass.GetNumericValue().value, 5.0);
    mass.RefreshNumeric();
    EXPECT_EQ(mass.GetNumericValue().value, 7.0);
}

TEST_F(MechanicsValuesTest, StiffnessChangedToAConstantIsNumericAtOnce)
{
    Spring* spring = new Spring(Real(2), KRReal(2.0), Real(6), KRReal(6.0));
    KRGObject law(new SpringDamperActuator(spring, nullptr, nullptr));
    auto& sda = static_cast<SpringDamperActuator&>(*law);
    sda.Attach(engine);
    sda.SetSpringConstant(Real(8));
    EXPECT_EQ(spring->Stiffness().numeric.value, 8.0);
    sda.SetSpringConstant(Var(L"k", 3.0) * Int(2));
    EXPECT_EQ(spring->Stiffness().numeric.value, 8.0);
    // The next update: the system attaches again and refreshes.
    sda.Attach(engine);
    ASSERT_TRUE(spring->ValueVertex());
    EXPECT_FALSE(spring->SecondValueVertex());
    SetReferencedScalarValue(spring->ValueVertex(), KRReal(6.0));
    sda.Update(engine);
    EXPECT_EQ(spring->Stiffness().numeric.value, 6.0);
    // The law's numeric force refreshes from the expressions themselves.
    EXPECT_NEAR(sda.GetNumericForce(KRReal(5.0), KRReal(0.0)).value, -18.0, 1e-12);
    // Setters of missing parts change nothing.
    sda.SetDamping(Real(100));
    sda.SetActuatorForce(Real(100));
    EXPECT_FALSE(sda.HasDamper());
    EXPECT_NEAR(sda.GetNumericForce(KRReal(5.0), KRReal(0.0)).value, -18.0, 1e-12);
}

TEST_F(MechanicsValuesTest, LawTerms)
{
    const SymScalar x = Var(L"x", 1.0), v = Var(L"v", 1.0);
    struct Case
    {
        const char* name;
        bool spring, damper, actuator;
        double d;
        double expected;
    };
    // k = 6, L0 = 2, c = 4, f = 2x + v.
    const Case cases[] = {
        {"spring", true, false, false, 5.0, -18.0},   {"damper alone", false, true, false, 5.0, 0.0},
        {"actuator", false, false, true, 3.0, 6.0},   {"all three", true, true, true, 3.0, 0.0},
        {"none", false, false, false, 3.0, 0.0},      {"spring at rest", true, false, false, 2.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject law(new SpringDamperActuator(
            c.spring ? new Spring(Real(2), KRReal(2.0), Real(6), KRReal(6.0)) : nullptr,
            c.damper ? new Damper(Real(4), KRReal(4.0)) : nullptr,
            c.actuator ? new Actuator(Int(2) * x + v, KRReal(3.0), x, v) : nullptr));
        auto& sda = static_cast<SpringDamperActuator&>(*law);
        EXPECT_NEAR(sda.GetNumericForce(KRReal(c.d), KRReal(0.0)).value, c.expected, 1e-12);
        // Symbolically, at the same d and a zero rate.
        EXPECT_NEAR(Number(sda.GetForce(Real(c.d), Int(0))), c.expected, 1e-12);
    }
}

TEST_F(MechanicsValuesTest, SymbolicLawTerms)
{
    const SymScalar d = Var(L"d", 5.0), rate = Var(L"r", 2.0), L0 = Var(L"L", 5.0);
    // A spring at its natural length: the zero force.
    Spring spring(L0, KRReal(5.0), Var(L"k", 6.0), KRReal(6.0));
    EXPECT_TRUE(Evaluated(spring.GetForce(L0)).IsZero());
    Damper damper(Var(L"c", 4.0), KRReal(4.0));
    EXPECT_NEAR(Number(damper.GetForce(rate)), -8.0, 1e-12);
    // An actuator without x or v gives its expression unchanged.
    const SymScalar x = Var(L"x", 1.0), v = Var(L"v", 1.0);
    Actuator plain(Var(L"F", 7.0), KRReal(7.0), x, v);
    EXPECT_EQ(Text(plain.GetForce(d, rate)), Text(Var(L"F", 7.0)));
    Actuator actuator(x * v, KRReal(1.0), x, v);
    EXPECT_NEAR(Number(actuator.GetForce(d, rate)), 10.0, 1e-12);
    EXPECT_NEAR(actuator.GetNumericForce(KRReal(5.0), KRReal(2.0)).value, 10.0, 1e-12);
}

TEST_F(MechanicsValuesTest, DamperInTimeUsesTheRateOfTheKeptDistance)
{
    // B = (t, 0) moving away from A = (0, 0) at unit speed: the damper gives -c.
    MechanicsSettings settings = Settings();
    KRGObject a = Point(0, 0), b = Point(settings.time.symbolic_value + Real(1), Real(0));
    SpringDamperActuatorForceObject damper(a.Get(), b.Get(),
                                           new SpringDamperActuator(nullptr, new Damper(Real(4), KRReal(4.0)), nullptr));
    damper.StoreSymbolicGeometry();
    EXPECT_NEAR(Number(damper.GetForce(settings)), -4.0, 1e-12);
    // The second time symbol is the one differentiated in while it is chosen.
    settings.second_time = Var(L"tau", 0.0);
    settings.use_second_time = 1;
    EXPECT_NEAR(Number(damper.GetForce(settings)), 0.0, 1e-12);
}

TEST_F(MechanicsValuesTest, ForceObjectsForwardToTheirLaw)
{
    KRGObject a = Point(0, 0), b = Point(3, 4);
    Spring* spring = new Spring(Var(L"L", 2.0), KRReal(2.0), Var(L"k", 6.0), KRReal(6.0));
    SpringDamperActuatorForceObject element(a.Get(), b.Get(), new SpringDamperActuator(spring, nullptr, nullptr));
    element.Attach(engine);
    ASSERT_TRUE(spring->ValueVertex());
    ASSERT_TRUE(spring->SecondValueVertex());
    EXPECT_EQ(engine.GetExpressionValue(spring->SecondValueVertex()).value, 2.0);
    SetReferencedScalarValue(spring->SecondValueVertex(), KRReal(1.0));
    element.Update(engine);
    EXPECT_EQ(spring->NaturalLength().numeric.value, 1.0);
    element.StoreNumericGeometry();
    EXPECT_NEAR(element.StoredNumericGeometry().value, 5.0, 1e-12);
    // The numeric force refreshes the law from its expressions first: L0 = 2 again.
    EXPECT_NEAR(element.GetNumericForce(Settings()).value, -18.0, 1e-12);
}

TEST_F(MechanicsValuesTest, NonFiniteValuesFollowTheNumberRules)
{
    const KRReal inf = KRReal().SetKind(KRReal::PlusInfinity);
    struct Case
    {
        const char* name;
        KRReal k;
        KRReal d;
        int kind;
    };
    const Case cases[] = {{"infinite stiffness", inf, KRReal(5.0), KRReal::MinusInfinity},
                          {"infinite distance", KRReal(6.0), inf, KRReal::MinusInfinity},
                          {"infinite stiffness at rest", inf, KRReal(2.0), KRReal::Indeterminate}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject law(new SpringDamperActuator(new Spring(Real(2), KRReal(2.0), SymScalar(c.k), c.k),
                                               new Damper(Real(1), KRReal(1.0)), nullptr));
        KRReal force;
        EXPECT_NO_THROW(force = static_cast<SpringDamperActuator&>(*law).GetNumericForce(c.d, KRReal(0.0)));
        EXPECT_EQ(force.kind, c.kind);
    }
    KRGObject p = Point(0, 0), l = PolarLine(0.3);
    MassObject mass(p.Get(), SymScalar(inf), inf);
    EXPECT_TRUE(mass.GetNumericForce(Settings()).y.IsInfinite());
    MomentObject moment(l.Get(), SymScalar(inf), inf);
    EXPECT_TRUE(moment.GetNumericForce(Settings()).IsIndeterminate());
}

} // namespace

}  // namespace file_MechanicsValuesTest
