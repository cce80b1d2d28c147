#include "document/items/ktCircleRadius.h"

#include "document/items/ktFrameAttachment.h"
#include "engine/facade/Corvane.h"

#include <memory>

namespace
{
inline constexpr ktPropertyMask kRadiusProperties = DisplayFlag::HideSymbol | DisplayFlag::NumberFormatGroup;
}

// ---------------------------------------------------------------------------------------
// ktCircleRadius

ktCircleRadius::ktCircleRadius(const std::weak_ptr<ktItem>& circle)
{
    SetParent(circle, 0);
    InstallPlacement();
}

void ktCircleRadius::InstallPlacement()
{
    SetBehavior(std::make_shared<ktCircleCenterRadiusAttachment>());
}

void ktCircleRadius::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktAttachedItem::GetApplicableProperties(added, permitted);
    added |= kRadiusProperties;
}

SymExpression ktCircleRadius::GetSymbolicResult(int index) const
{
    if (index < 0 || index >= GetSymbolicResultCount())
        return SymExpression();
    ktResult result;
    GetValue(result);
    return result.currentValue.GetExpression(0);
}

ktCircleCenterRadiusAttachment* ktCircleRadius::GetCenterRadiusAttachment() const
{
    return dynamic_cast<ktCircleCenterRadiusAttachment*>(GetBehavior().get());
}

s_point ktCircleRadius::GetEndLocation(int index) const
{
    s_point point(0.0, 0.0);
    if (const ktCircleCenterRadiusAttachment* placement = GetCenterRadiusAttachment())
        placement->GetBasePoint(*this, point, index);
    return point;
}

KRReal ktCircleRadius::NumericRadius() const
{
    return (GetEndLocation(1) - GetEndLocation(0)).length();
}

void ktCircleRadius::MeasuredRadius(ktValue& value, Corvane* engine, bool& success) const
{
    success = false;
    value = ktValue();
    const std::shared_ptr<ktItem> circle = LockParent(0);
    if (!circle || !engine)
        return;
    const KRGObject object = circle->GetEngineObject();
    if (!object)
        return;
    value.Assign(SymExpression(engine->MeasureRadius(object)));
    success = true;
}

// ---------------------------------------------------------------------------------------
// ktCircleRadiusAnnotation

ktCircleRadiusAnnotation::ktCircleRadiusAnnotation(const std::weak_ptr<ktItem>& circle, const KRMUIObject& label)
    : ktAnnotationOf<ktCircleRadius>(circle)
{
    text = label;
}

void ktCircleRadiusAnnotation::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktCircleRadius::GetApplicableProperties(added, permitted);
    added &= ~DisplayFlag::NumberFormatGroup;
}

void ktCircleRadiusAnnotation::GetValue(ktResult& result) const
{
    result = ktResult();
}

wxString ktCircleRadiusAnnotation::GetLabelText() const
{
    return text ? wxString(text->ToLinearText()) : wxString();
}

// ---------------------------------------------------------------------------------------
// ktCircleRadiusConstraint and ktCircleRadiusMeasure

ktCircleRadiusConstraint::ktCircleRadiusConstraint(const KRGObject& constraint, const std::weak_ptr<ktItem>& circle,
                                                   const ktValue& given)
    : ktValuedConstraintOf<ktCircleRadius, graph_type::gradius>(circle)
{
    Install(constraint, given);
}

ktCircleRadiusMeasure::ktCircleRadiusMeasure(const ktMeasurementArguments& arguments,
                                             std::initializer_list<std::weak_ptr<ktItem>> parents, ktValueMode mode,
                                             const std::optional<ktValue>& initialValue)
    : ktMeasurementOf<ktCircleRadius>(arguments, parents, mode, initialValue)
{
    InstallPlacement();
}

void ktSystemVariableCircleRadius::GetValue(ktResult& result) const
{
    result = ktResult();
}
