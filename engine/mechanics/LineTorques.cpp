#include "engine/mechanics/LineTorques.h"

#include "engine/core/Builders.h"
#include "engine/mechanics/MechanicsSettings.h"
#include "engine/symgeom/SymBasicGeomObj.h"

SymScalar CurrentLineAngle(const gobject* line)
{
    const SymBasicGeomObj* part = SymbolicLinePart(line);
    return part ? SymDirectionAngle(part->GetVector()) : SymScalar();
}

LineTorque::LineTorque(gobject* line) : line_(line) {}

SymScalar LineTorque::GetGeneralizedForce(const SymScalar& q, const MechanicsSettings& settings) const
{
    return GetForce(settings) * RateOf(CurrentLineAngle(line_.Get()), q);
}

KRReal LineTorque::GetNumericWork(const MechanicsSettings& settings) const
{
    if (!line_)
        return KRReal(0.0);
    return GetNumericForce(settings) * AngleStep(numericAngle_, line_angle(line_->line()));
}

void LineTorque::StoreSymbolicGeometry()
{
    angle_ = CurrentLineAngle(line_.Get());
}

void LineTorque::StoreNumericGeometry()
{
    numericAngle_ = line_ ? line_angle(line_->line()) : KRReal(0.0);
}

void LineTorque::SubstituteInGeometry(const SymScalar& variable, const SymScalar& value)
{
    angle_ = angle_.Substitute(variable, value, IntermediateVariables::Keep);
}

SymScalar LineTorque::GetInertiaTerm(const MechanicsSettings& settings, const SymScalar& qi,
                                     const SymScalar& qj) const
{
    return GetInertiaVector(settings, qj) * RateOf(CurrentLineAngle(line_.Get()), qi);
}

SymScalar LineTorque::GetInertiaVector(const MechanicsSettings& settings, const SymScalar& q) const
{
    (void)settings, (void)q;
    return SymScalar();
}

SymScalar AppliedTorque::GetForce(const MechanicsSettings& settings) const
{
    (void)settings;
    return Value().value;
}

KRReal AppliedTorque::GetNumericForce(const MechanicsSettings& settings) const
{
    (void)settings;
    return Value().numeric;
}

SymScalar MomentObject::GetForce(const MechanicsSettings& settings) const
{
    const SymScalar& t = settings.GetTimeSymbol();
    return -settings.InertialValue(Value().value) * RateOf(RateOf(StoredAngle(), t), t);
}

KRReal MomentObject::GetNumericForce(const MechanicsSettings& settings) const
{
    return -settings.NumericInertialValue(Value().numeric) * KRReal(0.0);
}

SymScalar MomentObject::GetInertiaVector(const MechanicsSettings& settings, const SymScalar& q) const
{
    return -settings.InertialValue(Value().value) * RateOf(CurrentLineAngle(Line().Get()), q);
}
