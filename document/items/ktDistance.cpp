#include "document/items/ktDistance.h"

#include "document/items/ktTwoPointAttachment.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphTypeSets.h"

#include <memory>

namespace
{
inline constexpr ktPropertyMask kDistanceProperties = DisplayFlag::HideSymbol | DisplayFlag::NumberFormatGroup;

// The codes KRGObject::as_line accepts; the ends of an edge are not counted handles, so the
// test is made on the codes rather than through a new handle.
bool IsLineHandle(const gobject* object)
{
    return object && graph_type::IsLineHandleCode(object->type_code());
}
} // namespace

// ---------------------------------------------------------------------------------------
// ktDistance

ktDistance::ktDistance(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second)
{
    SetParent(first, 0);
    SetParent(second, 1);
    InstallPlacement();
}

void ktDistance::InstallPlacement()
{
    SetBehavior(CreateTwoPointAttachment(GetParent(0), GetParent(1)));
}

ktTwoPointAttachment* ktDistance::GetTwoPointAttachment() const
{
    return dynamic_cast<ktTwoPointAttachment*>(GetBehavior().get());
}

void ktDistance::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktAttachedItem::GetApplicableProperties(added, permitted);
    added |= kDistanceProperties;
}

SymExpression ktDistance::GetSymbolicResult(int index) const
{
    if (index < 0 || index >= GetSymbolicResultCount())
        return SymExpression();
    ktResult result;
    GetValue(result);
    return result.currentValue.GetExpression(0);
}

s_point ktDistance::GetEndLocation(int index) const
{
    s_point point(0.0, 0.0);
    if (const ktTwoPointAttachment* placement = GetTwoPointAttachment())
        placement->GetBasePoint(*this, point, index);
    return point;
}

bool ktDistance::IsBetween(const KRGObject& a, const KRGObject& b) const
{
    const KRGObject first = GetParentEngineObject(0);
    const KRGObject second = GetParentEngineObject(1);
    if (!first || !second)
        return false;
    return (first == a && second == b) || (first == b && second == a);
}

KRGObject ktDistance::GetParentEngineObject(int index) const
{
    const std::shared_ptr<ktItem> parent = LockParent(index);
    return parent ? parent->GetEngineObject() : KRGObject();
}

void ktDistance::SetClampNormal(bool on)
{
    if (ktTwoPointAttachment* placement = GetTwoPointAttachment())
        placement->clampNormal = on;
}

void ktDistance::SetClearanceGap(KRReal gap)
{
    if (ktTwoPointAttachment* placement = GetTwoPointAttachment())
        placement->gap = gap;
}

KRReal ktDistance::NumericDistance() const
{
    return (GetEndLocation(0) - GetEndLocation(1)).length();
}

void ktDistance::MeasuredDistance(ktValue& value, Corvane* engine, bool& success) const
{
    success = false;
    value = ktValue();
    const KRGObject first = GetParentEngineObject(0);
    const KRGObject second = GetParentEngineObject(1);
    if (!first || !second || !engine)
        return;
    value.Assign(SymExpression(engine->MeasureDistance(first, second)));
    success = true;
}

// ---------------------------------------------------------------------------------------
// ktDistanceAnnotation

ktDistanceAnnotation::ktDistanceAnnotation(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                           const KRMUIObject& label)
    : ktAnnotationOf<ktDistance>(first, second)
{
    text = label;
}

void ktDistanceAnnotation::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktDistance::GetApplicableProperties(added, permitted);
    added &= ~DisplayFlag::NumberFormatGroup;
}

void ktDistanceAnnotation::GetValue(ktResult& result) const
{
    result = ktResult();
}

// ---------------------------------------------------------------------------------------
// ktDistanceConstraint

ktDistanceConstraint::ktDistanceConstraint(const KRGObject& constraint, const std::weak_ptr<ktItem>& first,
                                           const std::weak_ptr<ktItem>& second, const ktValue& given)
    : ktValuedConstraintOf<ktDistance, graph_type::gdistance>(first, second)
{
    Install(constraint, given);
}

bool ktDistanceConstraint::IsValuedConstraint() const
{
    if (!engineObject || engineObject->type_code() != graph_type::gdistance)
        return true;
    const auto* joined = dynamic_cast<const edge*>(engineObject.Get());
    return !(joined && IsLineHandle(joined->first_end) && IsLineHandle(joined->second_end));
}

ktValue ktDistanceConstraint::GetEffectiveValue() const
{
    return engineObject && engineObject->type_code() == graph_type::gdistance ? value : ktValue();
}

void ktDistanceConstraint::GetValue(ktResult& result) const
{
    result = ktResult(GetEffectiveValue(), ktResultStatus::Complete);
}

// ---------------------------------------------------------------------------------------
// ktDistanceMeasure and the system variable

ktDistanceMeasure::ktDistanceMeasure(const ktMeasurementArguments& arguments,
                                     std::initializer_list<std::weak_ptr<ktItem>> parents, ktValueMode mode,
                                     const std::optional<ktValue>& initialValue)
    : ktMeasurementOf<ktDistance>(arguments, parents, mode, initialValue)
{
    InstallPlacement();
}

void ktSystemVariableDistance::GetValue(ktResult& result) const
{
    result = ktResult();
}
