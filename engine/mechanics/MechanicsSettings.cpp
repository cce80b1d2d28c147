#include "engine/mechanics/MechanicsSettings.h"

#include "engine/core/Builders.h"
#include "engine/solver/VariableEngine.h"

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
