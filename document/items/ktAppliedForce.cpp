#include "document/items/ktAppliedForce.h"

#include "document/evaluation/ktResult.h"
#include "document/items/ktPointAttachment.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/PointForces.h"

#include <utility>

namespace
{
// The object as the class its type code names; the handle's static type is not trusted.
template <class Object>
Object* AsMechanicsObject(const KRGObject& object, int typeCode)
{
    if (!object || object->type_code() != typeCode)
        return nullptr;
    return dynamic_cast<Object*>(object.Get());
}

SymExpression ScalarValue(const gobject& object)
{
    const auto* mechanics = dynamic_cast<const MechanicsObject*>(&object);
    return mechanics ? SymExpression(mechanics->GetValue()) : SymExpression();
}
} // namespace

// ---------------------------------------------------------------------------------------
// ktAppliedLoad

ktAppliedLoad::ktAppliedLoad(KRGObject mechanicsObject, const std::weak_ptr<ktItem>& point)
    : ktOnEngineObject<ktAttachedItem>(std::move(mechanicsObject))
{
    SetParent(point, 0);
    SetBehavior(std::make_shared<ktPointAttachment>());
}

SymExpression ktAppliedLoad::GetValueExpression() const
{
    if (engineObject)
    {
        SymExpression read = ReadMechanicsValue(*engineObject);
        if (!read.IsEmpty())
            value.Assign(read);
    }
    return value.GetExpression(0);
}

wxString ktAppliedLoad::GetValueText() const
{
    const SymExpression expression = GetValueExpression();
    return expression.IsEmpty() ? wxString() : wxString(expression.AsString(15));
}

void ktAppliedLoad::GetValue(ktResult& result) const
{
    result = ktResult(value, ktResultStatus::Complete);
}

// ---------------------------------------------------------------------------------------
// ktAppliedForce

AppliedForce* ktAppliedForce::GetForceObject() const
{
    return AsMechanicsObject<AppliedForce>(engineObject, mechanics_type::AppliedForce);
}

AppliedForceAlongVector* ktAppliedForce::GetForceAlongVectorObject() const
{
    return AsMechanicsObject<AppliedForceAlongVector>(engineObject, mechanics_type::AppliedForceAlongVector);
}

FrictionForce* ktAppliedForce::GetFrictionObject() const
{
    return AsMechanicsObject<FrictionForce>(engineObject, mechanics_type::FrictionForce);
}

SymExpression ktAppliedForce::ReadMechanicsValue(const gobject& object) const
{
    switch (object.type_code())
    {
    case mechanics_type::AppliedForce:
        if (const AppliedForce* force = GetForceObject())
            return SymExpression(force->Force());
        return SymExpression();
    case mechanics_type::AppliedForceAlongVector:
    case mechanics_type::FrictionForce:
        return ScalarValue(object);
    default:
        return SymExpression();
    }
}

// ---------------------------------------------------------------------------------------
// ktAppliedTorque

AppliedTorque* ktAppliedTorque::GetTorqueObject() const
{
    return AsMechanicsObject<AppliedTorque>(engineObject, mechanics_type::AppliedTorque);
}

SymExpression ktAppliedTorque::ReadMechanicsValue(const gobject& object) const
{
    return object.type_code() == mechanics_type::AppliedTorque ? ScalarValue(object) : SymExpression();
}
