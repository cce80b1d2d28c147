#include "document/items/ktSpringDamperActuatorValues.h"

#include "engine/core/KRName.h"
#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/SpringDamperActuator.h"

#include <string>

namespace file_ktSpringDamperActuatorValues {

// The facade's name kinds of the defaults: the spring's constant k, its length L, the
// damper's coefficient c and the actuator's force.
constexpr unsigned kConstantNameKind = 23;
constexpr unsigned kLengthNameKind = 25;
constexpr unsigned kCoefficientNameKind = 24;
constexpr unsigned kForceNameKind = 9;

SymScalar FreshVariable(Corvane& engine, unsigned kind, double value)
{
    return SymScalar(engine.NewVariableName(kind, true), KRReal(value), false);
}

void MarkExcluded(const SymScalar& scalar)
{
    if (RVVariable* variable = RVVariable::From(scalar.Node()))
        variable->SetExcluded(true);
}

} // namespace file_ktSpringDamperActuatorValues

void ktSpringDamperActuatorValues::SetSpring(const SymScalar& constant, const SymScalar& length, bool enabled)
{
    springConstant = constant;
    springLength = length;
    springEnabled = enabled;
}

bool ktSpringDamperActuatorValues::GetSpring(SymScalar& constant, SymScalar& length) const
{
    constant = springConstant;
    length = springLength;
    return springEnabled;
}

void ktSpringDamperActuatorValues::SetDamper(const SymScalar& coefficient, bool enabled)
{
    damperCoefficient = coefficient;
    damperEnabled = enabled;
}

bool ktSpringDamperActuatorValues::GetDamper(SymScalar& coefficient) const
{
    coefficient = damperCoefficient;
    return damperEnabled;
}

void ktSpringDamperActuatorValues::SetActuator(const SymScalar& force, const SymScalar& distance,
                                               const SymScalar& velocity, bool enabled)
{
    actuatorForce = force;
    actuatorDistance = distance;
    actuatorVelocity = velocity;
    actuatorEnabled = enabled;
    file_ktSpringDamperActuatorValues::MarkExcluded(actuatorDistance);
    file_ktSpringDamperActuatorValues::MarkExcluded(actuatorVelocity);
}

bool ktSpringDamperActuatorValues::GetActuator(SymScalar& force, SymScalar& distance, SymScalar& velocity) const
{
    force = actuatorForce;
    distance = actuatorDistance;
    velocity = actuatorVelocity;
    return actuatorEnabled;
}

void ktSpringDamperActuatorValues::SetDefaultSpring(Corvane* engine, bool enabled)
{
    using namespace file_ktSpringDamperActuatorValues;
    if (!engine)
        return;
    const SymScalar constant = FreshVariable(*engine, kConstantNameKind, 1.0);
    const SymScalar length = FreshVariable(*engine, kLengthNameKind, 1.0);
    SetSpring(constant, length, enabled);
}

void ktSpringDamperActuatorValues::SetDefaultDamper(Corvane* engine, bool enabled)
{
    using namespace file_ktSpringDamperActuatorValues;
    if (!engine)
        return;
    SetDamper(FreshVariable(*engine, kCoefficientNameKind, 1.0), enabled);
}

void ktSpringDamperActuatorValues::SetDefaultActuator(Corvane* engine, bool enabled)
{
    using namespace file_ktSpringDamperActuatorValues;
    if (!engine)
        return;
    const SymScalar force = FreshVariable(*engine, kForceNameKind, 1.0);
    const SymScalar distance(std::wstring(L"_d"), KRReal(0.0), false);
    const SymScalar velocity(std::wstring(L"_v"), KRReal(0.0), false);
    SetActuator(force, distance, velocity, enabled);
}

void ktSpringDamperActuatorValues::SetDefaults(Corvane* engine)
{
    SetDefaultSpring(engine, false);
    SetDefaultDamper(engine, false);
    SetDefaultActuator(engine, false);
}

RefCountHandle<SpringDamperActuator> ktSpringDamperActuatorValues::CreateEngineObject() const
{
    SymScalar constant, length;
    GetSpring(constant, length);
    RefCountHandle<Spring> spring(new Spring(length, length.CachedValue(), constant, constant.CachedValue()));
    SymScalar coefficient;
    GetDamper(coefficient);
    RefCountHandle<Damper> damper(new Damper(coefficient, coefficient.CachedValue()));
    SymScalar force, distance, velocity;
    GetActuator(force, distance, velocity);
    RefCountHandle<Actuator> actuator(new Actuator(force, force.CachedValue(), distance, velocity));

    RefCountHandle<SpringDamperActuator> law(new SpringDamperActuator(spring.Get(), damper.Get(), actuator.Get()));
    law->SetEnabled(springEnabled, damperEnabled, actuatorEnabled);
    return law;
}
