#include "engine/core/Builders.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/mechanics/MechanicsSettings.h"
#include "engine/solver/VariableEngine.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace file_MechanicsSettingsTest {

using namespace algebra_building;

namespace {

MechanicsSettings Settings(const SymScalar& g, const SymScalar& angle, bool gravitationalUnits)
{
    MechanicsSettings settings;
    settings.gravity.symbolic_value = g;
    settings.angle_to_horizontal.symbolic_value = angle;
    settings.gravitational_units = gravitationalUnits ? 1 : 0;
    return settings;
}

bool IsIntegerZero(const SymScalar& s)
{
    return s.Node() && s.Node()->TypeCode() == RVType::Integer && s.IsZero();
}

TEST(MechanicsSettings, LiteralZeroAngleGivesIntegerZeros)
{
    for (const bool units : {false, true})
    {
        SCOPED_TRACE(units);
        const MechanicsSettings settings = Settings(Real(9.81), Int(0), units);
        const SymVector weight = settings.WeightVector(Var(L"m", 2.0));
        EXPECT_TRUE(IsIntegerZero(weight.GetX()));
        EXPECT_TRUE(IsIntegerZero(weight.GetY()));
    }
}

TEST(MechanicsSettings, VariableAngleOfValueZeroIsNotShortCut)
{
    const MechanicsSettings settings = Settings(Real(9.81), Var(L"alpha", 0.0), false);
    const SymVector weight = settings.WeightVector(Var(L"m", 2.0));
    EXPECT_TRUE(IsIntegerZero(weight.GetX()));
    EXPECT_FALSE(IsIntegerZero(weight.GetY()));
    EXPECT_NEAR(weight.GetY().CachedValue().value, 0.0, 1e-12);
}

TEST(MechanicsSettings, WeightVectors)
{
    struct Case
    {
        const char* name;
        double g;
        double angle;
        bool units;
        double v;
        double y;
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {"masses, tilted plane", 9.81, pi / 6, false, 2.0, -9.81},
        {"weights, upright plane, g ignored", 9.81, pi / 2, true, 3.0, -3.0},
        {"weights, any g", 1.0e6, pi / 2, true, 3.0, -3.0},
        {"masses, upright plane", 10.0, pi / 2, false, 0.5, -5.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const MechanicsSettings settings = Settings(Real(c.g), Real(c.angle), c.units);
        const s_vector numeric = settings.NumericWeightVector(KRReal(c.v));
        EXPECT_EQ(numeric.x.value, 0.0);
        EXPECT_NEAR(numeric.y.value, c.y, 1e-9);
        const SymVector symbolic = settings.WeightVector(Real(c.v));
        EXPECT_TRUE(IsIntegerZero(symbolic.GetX()));
        EXPECT_NEAR(symbolic.GetY().CachedValue().value, c.y, 1e-9);
    }
}

TEST(MechanicsSettings, NumericWeightWithZeroAngleFormsTheProduct)
{
    const MechanicsSettings settings = Settings(Real(9.81), Int(0), false);
    EXPECT_EQ(settings.NumericWeightVector(KRReal(2.0)).y.value, 0.0);
    // An infinite mass at zero angle: an infinity times a value below 1e-12.
    const s_vector weight = settings.NumericWeightVector(KRReal().SetKind(KRReal::PlusInfinity));
    EXPECT_TRUE(weight.y.IsIndeterminate());
}

TEST(MechanicsSettings, InertialValues)
{
    const SymScalar m = Var(L"m", 19.62);
    const MechanicsSettings masses = Settings(Real(9.81), Real(1.0), false);
    EXPECT_EQ(masses.InertialValue(m).Node(), m.Node());
    const KRReal entered(19.62);
    EXPECT_EQ(masses.NumericInertialValue(entered).value, 19.62);
    const KRReal infinite = KRReal().SetKind(KRReal::MinusInfinity);
    EXPECT_EQ(masses.NumericInertialValue(infinite).kind, KRReal::MinusInfinity);

    const MechanicsSettings weights = Settings(Real(9.81), Real(1.0), true);
    EXPECT_NEAR(weights.NumericInertialValue(KRReal(19.62)).value, 2.0, 1e-12);
    EXPECT_NEAR(weights.InertialValue(m).CachedValue().value, 2.0, 1e-12);
    // Divided by the number 1 the value comes back as it was.
    const MechanicsSettings unitG = Settings(Int(1), Real(1.0), true);
    EXPECT_EQ(unitG.InertialValue(m).Node(), m.Node());
}

TEST(MechanicsSettings, InertialValueWithDegenerateGravity)
{
    struct Case
    {
        const char* name;
        KRReal g;
        double v;
        int kind;
    };
    const Case cases[] = {
        {"zero g, positive v", KRReal(0.0), 2.0, KRReal::PlusInfinity},
        {"zero g, negative v", KRReal(0.0), -2.0, KRReal::MinusInfinity},
        {"zero g, zero v", KRReal(0.0), 0.0, KRReal::Indeterminate},
        {"infinite g", KRReal().SetKind(KRReal::PlusInfinity), 2.0, KRReal::Finite},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const MechanicsSettings settings = Settings(SymScalar(c.g), Real(1.0), true);
        const KRReal inertial = settings.NumericInertialValue(KRReal(c.v));
        EXPECT_EQ(inertial.kind, c.kind);
        if (c.kind == KRReal::Finite)
        {
            EXPECT_EQ(inertial.value, 0.0);
        }
    }
}

TEST(MechanicsSettings, NumericOperationsReadTheCacheUntilReevaluated)
{
    SymScalar g = Var(L"g", 9.81);
    MechanicsSettings settings = Settings(g, Real(std::numbers::pi / 2), false);
    RVVariable::From(g.Node())->SetValue(KRReal(10.0));
    EXPECT_NEAR(settings.NumericWeightVector(KRReal(1.0)).y.value, -9.81, 1e-12);
    settings.ReevaluateReals();
    EXPECT_NEAR(settings.NumericWeightVector(KRReal(1.0)).y.value, -10.0, 1e-12);
}

TEST(MechanicsSettings, UpdateNumericValuesTakesAttachedVertices)
{
    MechanicsSettings settings = Settings(Real(9.81), Real(1.0), false);
    settings.gravity.numeric_value = KRReal(1.5);
    settings.time.numeric_value = KRReal(2.5);
    VariableEngine engine;
    settings.UpdateNumericValues(engine);
    EXPECT_EQ(settings.gravity.numeric_value.value, 1.5);
    EXPECT_EQ(settings.time.numeric_value.value, 2.5);

    KRGObject vertex;
    ASSERT_TRUE(engine.AddExpressionVertex(Var(L"k", 3.0) * Int(3), vertex, false));
    settings.gravity.expression_vertex = vertex;
    settings.UpdateNumericValues(engine);
    EXPECT_EQ(settings.gravity.numeric_value.value, 9.0);
    EXPECT_EQ(settings.time.numeric_value.value, 2.5);
}

} // namespace

}  // namespace file_MechanicsSettingsTest
