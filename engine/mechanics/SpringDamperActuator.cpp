#include "engine/mechanics/SpringDamperActuator.h"

#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/solver/VariableEngine.h"

namespace {

SymScalar EvaluatedInSpringDamperActuator(const SymScalar& s)
{
    return s.Node() ? s.Node()->Evaluate() : s;
}

bool IsVariable(const SymScalar& s)
{
    return s.Node() && s.Node()->TypeCode() == RVType::Variable;
}

} // namespace

Spring::Spring(const SymScalar& naturalLength, const KRReal& numericNaturalLength, const SymScalar& stiffness,
               const KRReal& numericStiffness)
    : naturalLength_(naturalLength, numericNaturalLength), stiffness_(stiffness, numericStiffness)
{
}

void Spring::Attach(VariableEngine& engine)
{
    AttachCondition(engine);
    AttachValue(engine, stiffness_.value, MutableValueVertex());
    AttachValue(engine, naturalLength_.value, secondValueVertex_);
    Push(engine);
}

void Spring::Update(VariableEngine& engine)
{
    UpdateCondition(engine);
    if (ValueVertex())
        stiffness_.numeric = engine.GetExpressionValue(ValueVertex());
    if (secondValueVertex_)
        naturalLength_.numeric = engine.GetExpressionValue(secondValueVertex_);
}

void Spring::Push(VariableEngine& engine)
{
    PushCondition(engine);
    if (ValueVertex())
        SetReferencedScalarValue(ValueVertex(), stiffness_.numeric);
    if (secondValueVertex_)
        SetReferencedScalarValue(secondValueVertex_, naturalLength_.numeric);
}

void Spring::RefreshNumeric()
{
    EvaluateCondition();
    stiffness_.SetNumeric(stiffness_.Evaluate());
    naturalLength_.SetNumeric(naturalLength_.Evaluate());
}

SymScalar Spring::GetForce(const SymScalar& d) const
{
    return -stiffness_.value * (d - naturalLength_.value);
}

KRReal Spring::GetNumericForce(const KRReal& d) const
{
    return -stiffness_.numeric * (d - naturalLength_.numeric);
}

Damper::Damper(const SymScalar& coefficient, const KRReal& numericCoefficient)
    : coefficient_(coefficient, numericCoefficient)
{
}

SymScalar Damper::GetForce(const SymScalar& rate) const
{
    return -coefficient_.value * rate;
}

KRReal Damper::GetNumericForce(const KRReal& rate) const
{
    return -coefficient_.numeric * rate;
}

Actuator::Actuator(const SymScalar& force, const KRReal& numericForce, const SymScalar& distanceVariable,
                   const SymScalar& velocityVariable)
    : force_(force, numericForce), distance_(distanceVariable), velocity_(velocityVariable)
{
    force_.value = force_.value.Substitute(distance_, distance_, IntermediateVariables::Keep);
    force_.value = force_.value.Substitute(velocity_, velocity_, IntermediateVariables::Keep);
}

SymScalar Actuator::GetForce(const SymScalar& d, const SymScalar& rate) const
{
    SymScalar f = force_.value.Substitute(distance_, d, IntermediateVariables::Keep);
    f = f.Substitute(velocity_, rate, IntermediateVariables::Keep);
    return EvaluatedInSpringDamperActuator(f);
}

KRReal Actuator::GetNumericForce(const KRReal& d, const KRReal& rate) const
{
    SymScalar f = EvaluatedInSpringDamperActuator(force_.value.Substitute(distance_, SymScalar(d), IntermediateVariables::Keep));
    if (IsVariable(velocity_))
        return f.ValueAt(velocity_, rate);
    f.ReevaluateReals();
    return f.CachedValue();
}

SpringDamperActuator::SpringDamperActuator(Spring* spring, Damper* damper, Actuator* actuator)
    : spring_(spring), damper_(damper), actuator_(actuator), hasSpring_(spring != nullptr),
      hasDamper_(damper != nullptr), hasActuator_(actuator != nullptr)
{
}

void SpringDamperActuator::SetEnabled(bool spring, bool damper, bool actuator)
{
    hasSpring_ = spring && spring_;
    hasDamper_ = damper && damper_;
    hasActuator_ = actuator && actuator_;
}

std::array<MechanicsObject*, 3> SpringDamperActuator::Parts() const
{
    return {hasSpring_ ? spring_.Get() : nullptr, hasDamper_ ? damper_.Get() : nullptr,
            hasActuator_ ? actuator_.Get() : nullptr};
}

void SpringDamperActuator::Attach(VariableEngine& engine)
{
    AttachCondition(engine);
    for (MechanicsObject* part : Parts())
        if (part)
            part->Attach(engine);
}

void SpringDamperActuator::Update(VariableEngine& engine)
{
    UpdateCondition(engine);
    for (MechanicsObject* part : Parts())
        if (part)
            part->Update(engine);
}

void SpringDamperActuator::Push(VariableEngine& engine)
{
    PushCondition(engine);
    for (MechanicsObject* part : Parts())
        if (part)
            part->Push(engine);
}

void SpringDamperActuator::RefreshNumeric()
{
    EvaluateCondition();
    for (MechanicsObject* part : Parts())
        if (part)
            part->RefreshNumeric();
}

SymScalar SpringDamperActuator::GetForce(const SymScalar& d, const SymScalar& rate) const
{
    SymScalar force;
    if (hasSpring_)
        force = force + spring_->GetForce(d);
    if (hasDamper_)
        force = force + damper_->GetForce(rate);
    if (hasActuator_)
        force = force + actuator_->GetForce(d, rate);
    return force;
}

KRReal SpringDamperActuator::GetNumericForce(const KRReal& d, const KRReal& rate)
{
    RefreshNumeric();
    KRReal force(0.0);
    if (hasSpring_)
        force = force + spring_->GetNumericForce(d);
    if (hasDamper_)
        force = force + damper_->GetNumericForce(rate);
    if (hasActuator_)
        force = force + actuator_->GetNumericForce(d, rate);
    return force;
}

void SpringDamperActuator::SetSpringConstant(const SymScalar& k)
{
    if (hasSpring_)
        spring_->SetStiffness(k);
}

void SpringDamperActuator::SetSpringLength(const SymScalar& length)
{
    if (hasSpring_)
        spring_->SetNaturalLength(length);
}

void SpringDamperActuator::SetDamping(const SymScalar& c)
{
    if (hasDamper_)
        damper_->SetDampingCoefficient(c);
}

void SpringDamperActuator::SetActuatorForce(const SymScalar& f)
{
    if (hasActuator_)
        actuator_->SetForce(f);
}

void SpringDamperActuator::SetActuatorDistance(const SymScalar& x)
{
    if (hasActuator_)
        actuator_->SetDistanceVariable(x);
}

void SpringDamperActuator::SetActuatorVelocity(const SymScalar& v)
{
    if (hasActuator_)
        actuator_->SetVelocityVariable(v);
}
