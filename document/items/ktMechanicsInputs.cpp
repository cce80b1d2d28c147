// The mass, the moment and the prescribed velocity/acceleration items, and the classification
// of the constraints a motion can be prescribed on.

#include "document/items/ktMechanicsInputs.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktAngle.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktPointAttachment.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktVectorCoefficient.h"
#include "engine/core/Builders.h"
#include "engine/core/Simplification.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/PointForces.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymEdges.h"

#include <memory>
#include <utility>

namespace file_ktMechanicsInputs {

// The object as the class its type code names; the handle's static type is not trusted.
template <class Object>
Object* AsInputObject(const KRGObject& object, int typeCode)
{
    if (!object || object->type_code() != typeCode)
        return nullptr;
    return dynamic_cast<Object*>(object.Get());
}

SymExpression DefiningScalar(const gobject& object, int typeCode)
{
    if (object.type_code() != typeCode)
        return SymExpression();
    const auto* mechanics = dynamic_cast<const MechanicsObject*>(&object);
    return mechanics ? SymExpression(mechanics->GetValue()) : SymExpression();
}

bool IsScalarExpression(const SymExpression& expression)
{
    return !expression.IsEmpty() && expression.Object()->Kind() == SymKind::Scalar;
}

// Points count: a typed (1, 2) reads as a point.
bool IsVectorExpression(const SymExpression& expression)
{
    if (expression.IsEmpty())
        return false;
    const int kind = expression.Object()->Kind();
    return kind == SymKind::Vector || kind == SymKind::Point;
}

template <class Item>
bool Is(const ktItem* item)
{
    return dynamic_cast<const Item*>(item) != nullptr;
}

} // namespace file_ktMechanicsInputs

// ---------------------------------------------------------------------------------------
// ktMass, ktMoment

MassObject* ktMass::GetMassObject() const
{
    return file_ktMechanicsInputs::AsInputObject<MassObject>(engineObject, mechanics_type::MassObject);
}

ktValue ktMass::GetValue() const
{
    GetValueExpression();
    return StoredValue();
}

SymExpression ktMass::ReadMechanicsValue(const gobject& object) const
{
    return file_ktMechanicsInputs::DefiningScalar(object, mechanics_type::MassObject);
}

MomentObject* ktMoment::GetMomentObject() const
{
    return file_ktMechanicsInputs::AsInputObject<MomentObject>(engineObject, mechanics_type::MomentObject);
}

ktValue ktMoment::GetValue() const
{
    GetValueExpression();
    return StoredValue();
}

SymExpression ktMoment::ReadMechanicsValue(const gobject& object) const
{
    return file_ktMechanicsInputs::DefiningScalar(object, mechanics_type::MomentObject);
}

// ---------------------------------------------------------------------------------------
// ktVelocityAcceleration

ktVelocityAcceleration::ktVelocityAcceleration(KRGObject object, const std::weak_ptr<ktItem>& constraint)
    : ktOnEngineObject<ktAttachedItem>(std::move(object))
{
    SetParent(constraint, 0);
    SetBehavior(std::make_shared<ktPointOffsetAttachment>());
}

bool ktVelocityAcceleration::GetValues(SymExpression& velocity, SymExpression& acceleration) const
{
    using namespace file_ktMechanicsInputs;
    if (const Motor* motor = AsInputObject<Motor>(engineObject, mechanics_type::Motor))
    {
        velocity = SymExpression(motor->GetVelocity());
        acceleration = SymExpression(motor->GetAcceleration());
        return true;
    }
    if (const auto* applied = AsInputObject<AppliedVelocity>(engineObject, mechanics_type::AppliedVelocity))
    {
        velocity = SymExpression(applied->GetVelocity());
        acceleration = SymExpression(applied->GetAcceleration());
        return true;
    }
    return false;
}

bool ktVelocityAcceleration::SetValues(const SymExpression& velocity, const SymExpression& acceleration)
{
    using namespace file_ktMechanicsInputs;
    // A value of the other shape would be read as 0: it is refused and the object keeps its
    // values.
    if (Motor* motor = AsInputObject<Motor>(engineObject, mechanics_type::Motor))
    {
        if (!IsScalarExpression(velocity) || !IsScalarExpression(acceleration))
            return false;
        motor->SetVelocity(velocity.Object()->AsScalar());
        motor->SetAcceleration(acceleration.Object()->AsScalar());
        return true;
    }
    if (auto* applied = AsInputObject<AppliedVelocity>(engineObject, mechanics_type::AppliedVelocity))
    {
        if (!IsVectorExpression(velocity) || !IsVectorExpression(acceleration))
            return false;
        applied->SetVelocity(velocity.Object()->AsVector());
        applied->SetAcceleration(acceleration.Object()->AsVector());
        return true;
    }
    return false;
}

void ktVelocityAcceleration::ReplacePoint(const KRGObject& oldObject, const KRGObject& newObject)
{
    using namespace file_ktMechanicsInputs;
    if (!oldObject || !newObject)
        return;
    if (Motor* motor = AsInputObject<Motor>(engineObject, mechanics_type::Motor))
    {
        if (motor->DrivenObject() == oldObject.Get())
            motor->SetDrivenObject(newObject);
    }
    else if (auto* applied = AsInputObject<AppliedVelocity>(engineObject, mechanics_type::AppliedVelocity))
    {
        if (applied->DrivenObject() == oldObject.Get())
            applied->SetDrivenObject(newObject);
    }
}

// ---------------------------------------------------------------------------------------
// The motion a constraint takes

bool IsAngularMotionConstraint(const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktItem> held = item.lock();
    if (file_ktMechanicsInputs::Is<ktAngleConstraint>(held.get()))
        return true;
    const auto* direction = dynamic_cast<const ktDirectionConstraint*>(held.get());
    return direction && direction->kind == ktDirectionKind::Direction;
}

bool IsLinearMotionConstraint(const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktMechanicsInputs;
    const std::shared_ptr<ktItem> held = item.lock();
    const ktItem* raw = held.get();
    if (Is<ktCircleRadiusConstraint>(raw) || Is<ktDistanceConstraint>(raw) || Is<ktPointProportional>(raw))
        return true;
    const auto* direction = dynamic_cast<const ktDirectionConstraint*>(raw);
    return direction && direction->kind == ktDirectionKind::Slope;
}

bool IsVectorMotionConstraint(const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktMechanicsInputs;
    const std::shared_ptr<ktItem> held = item.lock();
    return Is<ktCoordinateConstraint>(held.get()) || Is<ktVectorCoefficientConstraint>(held.get());
}

bool IsDrivenValueVariable(const KRGObject& edge, bool& degrees)
{
    degrees = false;
    if (!edge)
        return false;
    const int code = edge->type_code();
    const bool angular = code == graph_type::gangle || code == graph_type::gdirection;
    if (!angular && code != graph_type::gdistance && code != graph_type::gradius &&
        code != graph_type::ganimation && code != graph_type::gproportionalpoint)
        return false;
    auto* quantity = dynamic_cast<QuantitativeSymEdge*>(edge.Get());
    if (!quantity)
        return false;
    SymScalar value = quantity->GetValueRef();
    if (angular && GetDefaultAngleMode() == 1)
    {
        degrees = true;
        // A value typed in degrees is stored as pi d / 180: back in degrees the factors
        // cancel and d shows again.
        value = RadiansToDegrees(value);
        if (const std::unique_ptr<SymExpressionObject> simplified(value.Simplify(SimplifyOptions())); simplified)
            value = simplified->AsScalar();
    }
    const RValue* node = value.Node();
    return node && node->TypeCode() == RVType::Variable;
}
