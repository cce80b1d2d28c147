// The spring-damper-actuator items: the linear kind between two points, the rotational kind
// between two lines, and what both read from and write into their force object's law.

#include "document/items/ktMechanicsInputs.h"

#include "document/evaluation/ktResult.h"
#include "document/items/ktSpringDamperActuatorAttachment.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"

#include <utility>

namespace file_ktSpringDamperActuator {

template <class Object>
Object* AsForceObject(const KRGObject& object, int typeCode)
{
    if (!object || object->type_code() != typeCode)
        return nullptr;
    return dynamic_cast<Object*>(object.Get());
}

template <class Force>
bool ApplyLaw(Force* force, const ktSpringDamperActuatorValues& values)
{
    if (!force)
        return false;
    const RefCountHandle<SpringDamperActuator> law = values.CreateEngineObject();
    if (!law)
        return false;
    force->ReplaceLaw(law.Get());
    return true;
}

template <class Force>
void ReadLaw(const Force* force, ktSpringDamperActuatorValues& values)
{
    if (!force)
        return;
    const SpringDamperActuator& law = force->Law();
    if (law.HasSpring() && law.GetSpring())
        values.SetSpring(law.GetSpring()->Stiffness().value, law.GetSpring()->NaturalLength().value, true);
    if (law.HasDamper() && law.GetDamper())
        values.SetDamper(law.GetDamper()->GetValue(), true);
    if (law.HasActuator() && law.GetActuator())
    {
        const Actuator& actuator = *law.GetActuator();
        values.SetActuator(actuator.Force().value, actuator.DistanceVariable(), actuator.VelocityVariable(), true);
    }
}

} // namespace file_ktSpringDamperActuator

// ---------------------------------------------------------------------------------------
// ktSpringDamperActuator

ktSpringDamperActuator::ktSpringDamperActuator(KRGObject object, const std::weak_ptr<ktItem>& first,
                                               const std::weak_ptr<ktItem>& second,
                                               const ktSpringDamperActuatorValues& values)
    : ktOnEngineObject<ktAttachedItem>(std::move(object))
{
    (void)values;
    SetParent(first, 0);
    SetParent(second, 1);
}

SpringDamperActuatorForceObject* ktSpringDamperActuator::GetForceObject() const
{
    return file_ktSpringDamperActuator::AsForceObject<SpringDamperActuatorForceObject>(
        engineObject, mechanics_type::SpringDamperActuatorForceObject);
}

s_point ktSpringDamperActuator::GetPartPosition(int part, int pointIndex) const
{
    const std::shared_ptr<ktAttachedItemBehavior> placement = GetBehavior();
    if (!placement)
        return s_point(0.0, 0.0);
    if (const auto* composite = dynamic_cast<const ktSpringDamperActuatorAttachment*>(placement.get()))
    {
        const ktAttachedItemBehavior* sub = composite->GetSubBehavior(part);
        return sub ? sub->GetPosition(*this, pointIndex) : s_point(0.0, 0.0);
    }
    return placement->GetPosition(*this, pointIndex);
}

void ktSpringDamperActuator::SetPartPosition(const s_point& position, int part, int pointIndex)
{
    const std::shared_ptr<ktAttachedItemBehavior> placement = GetBehavior();
    if (!placement)
        return;
    if (const auto* composite = dynamic_cast<const ktSpringDamperActuatorAttachment*>(placement.get()))
    {
        if (ktAttachedItemBehavior* sub = composite->GetSubBehavior(part))
            sub->SetPosition(*this, position, pointIndex);
        return;
    }
    placement->SetPosition(*this, position, pointIndex);
}

void ktSpringDamperActuator::GetValueResult(ktResult& result) const
{
    result = ktResult(value, ktResultStatus::Complete);
}

bool ktSpringDamperActuator::IsBetween(const KRGObject& a, const KRGObject& b) const
{
    if (!a || !b)
        return false;
    const std::shared_ptr<ktItem> first = LockParent(0);
    const std::shared_ptr<ktItem> second = LockParent(1);
    if (!first || !second)
        return false;
    const gobject* p = first->GetEngineObject().Get();
    const gobject* q = second->GetEngineObject().Get();
    if (!p || !q)
        return false;
    return (p == a.Get() && q == b.Get()) || (p == b.Get() && q == a.Get());
}

// ---------------------------------------------------------------------------------------
// ktSpringDamperActuatorLinear

ktSpringDamperActuatorLinear::ktSpringDamperActuatorLinear()
{
    SetBehavior(std::make_shared<ktSpringDamperActuatorLinearAttachment>());
}

ktSpringDamperActuatorLinear::ktSpringDamperActuatorLinear(KRGObject object, const std::weak_ptr<ktItem>& first,
                                                           const std::weak_ptr<ktItem>& second,
                                                           const ktSpringDamperActuatorValues& values)
    : ktSpringDamperActuator(std::move(object), first, second, values)
{
    SetBehavior(std::make_shared<ktSpringDamperActuatorLinearAttachment>());
}

bool ktSpringDamperActuatorLinear::ApplyValues(const ktSpringDamperActuatorValues& values)
{
    return file_ktSpringDamperActuator::ApplyLaw(GetForceObject(), values);
}

void ktSpringDamperActuatorLinear::ReadValues(ktSpringDamperActuatorValues& values) const
{
    file_ktSpringDamperActuator::ReadLaw(GetForceObject(), values);
}

// ---------------------------------------------------------------------------------------
// ktSpringDamperActuatorRotational

ktSpringDamperActuatorRotational::ktSpringDamperActuatorRotational()
{
    SetBehavior(std::make_shared<ktSpringDamperActuatorRotationalAttachment>(angleSides));
}

ktSpringDamperActuatorRotational::ktSpringDamperActuatorRotational(KRGObject object,
                                                                   const std::weak_ptr<ktItem>& first,
                                                                   const std::weak_ptr<ktItem>& second,
                                                                   const ktSpringDamperActuatorValues& values,
                                                                   const vnAngleQuadrant& sides)
    : ktSpringDamperActuator(std::move(object), first, second, values), angleSides(sides)
{
    SetBehavior(std::make_shared<ktSpringDamperActuatorRotationalAttachment>(angleSides));
}

RotationalSpringDamperActuatorForceObject* ktSpringDamperActuatorRotational::GetRotationalForceObject() const
{
    return file_ktSpringDamperActuator::AsForceObject<RotationalSpringDamperActuatorForceObject>(
        engineObject, mechanics_type::RotationalSpringDamperActuatorForceObject);
}

bool ktSpringDamperActuatorRotational::ApplyValues(const ktSpringDamperActuatorValues& values)
{
    return file_ktSpringDamperActuator::ApplyLaw(GetRotationalForceObject(), values);
}

void ktSpringDamperActuatorRotational::ReadValues(ktSpringDamperActuatorValues& values) const
{
    file_ktSpringDamperActuator::ReadLaw(GetRotationalForceObject(), values);
}
