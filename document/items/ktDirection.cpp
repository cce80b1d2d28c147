#include "document/items/ktDirection.h"

#include "document/items/ktAngleAttachment.h"
#include "document/items/ktLine.h"
#include "engine/facade/Corvane.h"

#include <wx/translation.h>

#include <memory>

namespace
{
inline constexpr ktPropertyMask kDirectionProperties = DisplayFlag::HideSymbol | DisplayFlag::NumberFormatGroup;
} // namespace

// ---------------------------------------------------------------------------------------
// ktDirection

ktDirection::ktDirection(const std::weak_ptr<ktItem>& line, ktDirectionKind directionKind) : kind(directionKind)
{
    SetParent(line, 0);
    InstallPlacement();
}

void ktDirection::InstallPlacement()
{
    SetBehavior(std::make_shared<ktLineAngleAttachment>(kind == ktDirectionKind::Direction ? 0 : 1));
}

wxString ktDirection::DirectionName() const
{
    return kind == ktDirectionKind::Slope ? wxGetTranslation("slope") : wxGetTranslation("direction");
}

void ktDirection::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktAttachedItem::GetApplicableProperties(added, permitted);
    added |= kDirectionProperties;
}

void ktDirection::Drag(const s_point& from, const s_point& to, int flags)
{
    if (flags != 1)
        return;
    if (IsOwnSelected())
    {
        vertexDrag = false;
        MoveBy(to - from, 1);
        return;
    }
    if (!vertexDrag)
        return;
    if (ktLineAngleAttachment* placement = GetLineAngleAttachment())
        placement->SlideAlongLine(*this, to - from);
}

void ktDirection::Notify(int code)
{
    if (code == 1 && IsOwnSelected())
        ktAttachedItem::Notify(code);
}

bool ktDirection::IsSelected() const
{
    return IsOwnSelected() || vertexDrag;
}

void ktDirection::SetSelected(bool selected)
{
    SetOwnSelected(selected);
    vertexDrag = selected;
}

SymExpression ktDirection::GetSymbolicResult(int index) const
{
    return ValueExpressionAt(*this, index);
}

ktLineAngleAttachment* ktDirection::GetLineAngleAttachment() const
{
    return dynamic_cast<ktLineAngleAttachment*>(GetBehavior().get());
}

void ktDirection::SetMarkerRadius(KRReal radius)
{
    if (ktLineAngleAttachment* placement = GetLineAngleAttachment())
        placement->arcRadius = radius;
}

bool ktDirection::GetNumericValue(KRReal& value) const
{
    const auto line = std::dynamic_pointer_cast<ktLine>(LockParent(0));
    if (!line)
        return false;
    const s_vector d = line->GetDirection();
    if (kind == ktDirectionKind::Slope)
        // A run below 1e-12 gives an infinity of the rise's sign through the reciprocal.
        value = d.y * d.x.Reciprocal();
    else if (kind == ktDirectionKind::Direction)
        value = vector_angle(d);
    return true;
}

void ktDirection::SetSlide(KRReal slide)
{
    if (ktLineAngleAttachment* placement = GetLineAngleAttachment())
        placement->slide = slide;
}

KRReal ktDirection::GetSlide() const
{
    const ktLineAngleAttachment* placement = GetLineAngleAttachment();
    return placement ? placement->slide : KRReal(0.0);
}

void ktDirection::SlideVertexTo(const s_point& point)
{
    if (ktLineAngleAttachment* placement = GetLineAngleAttachment())
        placement->SlideAlongLine(*this, point - GetAttachmentPoint(0));
}

bool ktDirection::GetAngleFrame(ktDirectionFrame& frame) const
{
    const ktLineAngleAttachment* placement = GetLineAngleAttachment();
    ktAngleFrame angleFrame;
    if (!placement || !placement->BuildAngleFrame(*this, angleFrame))
        return false;
    frame.firstRay = angleFrame.ray1;
    frame.secondRay = angleFrame.ray2;
    frame.vertex = angleFrame.vertex;
    return true;
}

void ktDirection::MeasuredDirection(ktValue& value, Corvane* engine, bool& success) const
{
    success = false;
    value = ktValue();
    const std::shared_ptr<ktItem> line = LockParent(0);
    if (!line || !engine)
        return;
    const KRGObject object = line->GetEngineObject();
    if (!object)
        return;
    if (kind == ktDirectionKind::Slope)
    {
        value.Assign(SymExpression(engine->MeasureSlope(object)));
    }
    else if (kind == ktDirectionKind::Direction)
    {
        value.Assign(SymExpression(engine->MeasureDirection(object, false)));
        value.SetMode(true);
    }
    success = true;
}

// ---------------------------------------------------------------------------------------
// ktDirectionAnnotation

ktDirectionAnnotation::ktDirectionAnnotation(const std::weak_ptr<ktItem>& line, ktDirectionKind directionKind,
                                             const KRMUIObject& label)
    : ktAnnotationOf<ktDirection>(line, directionKind)
{
    text = label;
}

void ktDirectionAnnotation::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktDirection::GetApplicableProperties(added, permitted);
    added &= ~DisplayFlag::NumberFormatGroup;
}

void ktDirectionAnnotation::GetValue(ktResult& result) const
{
    result = ktResult();
}

wxString ktDirectionAnnotation::GetLabelText() const
{
    return text ? wxString(text->ToLinearText()) : wxString();
}

// ---------------------------------------------------------------------------------------
// ktDirectionConstraint

ktDirectionConstraint::ktDirectionConstraint(const KRGObject& constraint, const std::weak_ptr<ktItem>& line,
                                             ktDirectionKind directionKind, const ktValue& given)
    : ktValuedConstraintOf<ktDirection, graph_type::gdirection>(line, directionKind)
{
    Install(constraint, given);
    MarkAngle(value);
}

bool ktDirectionConstraint::SetEngineObject(const KRGObject& object)
{
    if (!ktValuedConstraintOf<ktDirection, graph_type::gdirection>::SetEngineObject(object))
        return false;
    MarkAngle(value);
    return true;
}

// ---------------------------------------------------------------------------------------
// ktDirectionMeasure

ktDirectionMeasure::ktDirectionMeasure(const ktMeasurementArguments& arguments,
                                       std::initializer_list<std::weak_ptr<ktItem>> parents,
                                       ktDirectionKind directionKind, ktValueMode mode,
                                       const std::optional<ktValue>& initialValue)
    : ktMeasurementOf<ktDirection>(arguments, parents, mode, initialValue)
{
    kind = directionKind;
    if (kind == ktDirectionKind::Direction)
        GetGenerator().GetEvaluation().SetAngleMode(true);
    InstallPlacement();
}

void ktDirectionMeasure::GetValue(ktResult& result) const
{
    ktMeasurementOf<ktDirection>::GetValue(result);
    MarkAngle(result.currentValue);
}

void ktDirectionMeasure::GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow)
{
    ktMeasurementOf<ktDirection>::GetExactResult(result, engine, context, computeNow);
    MarkAngle(result.currentValue);
}

KRReal ktDirectionMeasure::GetNumericValue() const
{
    KRReal value(0.0);
    GetNumericValue(value);
    return value;
}

void ktSystemVariableDirection::GetValue(ktResult& result) const
{
    result = ktResult();
}
