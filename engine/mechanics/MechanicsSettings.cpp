#include "engine/mechanics/MechanicsSettings.h"

#include "engine/core/Builders.h"
#include "engine/solver/VariableEngine.h"

const MechanicsUnitSystem* MechanicsSettings::UnitSystem(int code)
{
    static const MechanicsUnitSystem table[kUnitSystemCount] = {
        {L"SI (m/kg/sec)", KRReal(9.80665), false},
        {L"CGS (cm/kg/sec)", KRReal(980.665), false},
        {L"FPS (ft/lbs/sec)", KRReal(32.174), true},
        {L"IPS (in/lbs/sec)", KRReal(386.088), true},
        {L"", KRReal(9.80665), false},
    };
    if (code < 0 || code >= kUnitSystemCount)
        return nullptr;
    return &table[code];
}

bool MechanicsSettings::ApplyUnitSystem(int code)
{
    const MechanicsUnitSystem* system = UnitSystem(code);
    if (!system || code == kFreeUnitSystem)
        return false;
    gravity.symbolic_value = SymScalar(system->gravity);
    gravity.numeric_value = system->gravity;
    gravity.expression_vertex = KRGObject();
    gravitational_units = system->weights ? 1 : 0;
    return true;
}

SymVector MechanicsSettings::WeightVector(SymScalar v) const
{
    if (angle_to_horizontal.symbolic_value.IsZero())
        return SymVector(SymScalar(0), SymScalar(0), false);
    SymScalar force = gravitational_units ? -v : (-v) * gravity.symbolic_value;
    force = force * sin(angle_to_horizontal.symbolic_value, false);
    return SymVector(SymScalar(0), force, false);
}

s_vector MechanicsSettings::NumericWeightVector(KRReal v) const
{
    const KRReal s = sin(angle_to_horizontal.symbolic_value.CachedValue());
    const KRReal force = gravitational_units ? -v : (-v) * gravity.symbolic_value.CachedValue();
    return s_vector(KRReal(0.0), force * s);
}

SymScalar MechanicsSettings::InertialValue(SymScalar v) const
{
    if (gravitational_units)
        return v / gravity.symbolic_value;
    return v;
}

KRReal MechanicsSettings::NumericInertialValue(KRReal v) const
{
    if (gravitational_units)
        return v * gravity.symbolic_value.CachedValue().Reciprocal();
    return v;
}

void MechanicsSettings::UpdateNumericValues(const VariableEngine& engine)
{
    for (MechanicsParameter* parameter : {&gravity, &time, &angle_to_horizontal})
        if (parameter->expression_vertex)
            parameter->numeric_value = engine.GetExpressionValue(parameter->expression_vertex);
}

void MechanicsSettings::ReevaluateReals()
{
    gravity.symbolic_value.ReevaluateReals();
    time.symbolic_value.ReevaluateReals();
    angle_to_horizontal.symbolic_value.ReevaluateReals();
}
