#include "document/items/ktCoordinate.h"

#include "document/items/ktPoint.h"
#include "document/items/ktPointAttachment.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/symgeom/SymEdges.h"

#include <memory>

// ---------------------------------------------------------------------------------------
// ktCoordinate

ktCoordinate::ktCoordinate(const std::weak_ptr<ktItem>& point)
{
    SetParent(point, 0);
    InstallPlacement();
}

void ktCoordinate::InstallPlacement()
{
    SetBehavior(std::make_shared<ktPointAttachment>());
}

void ktCoordinate::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktAttachedItem::GetApplicableProperties(added, permitted);
    added |= DisplayFlag::NumberFormatGroup;
    permitted &= ~DisplayFlag::LineGroup;
}

SymExpression ktCoordinate::GetSymbolicResult(int index) const
{
    return ValueExpressionAt(*this, index);
}

std::shared_ptr<ktPoint> ktCoordinate::GetPointItem() const
{
    return std::dynamic_pointer_cast<ktPoint>(LockParent(0));
}

bool ktCoordinate::IsOnPoint(const KRGObject& object) const
{
    const std::shared_ptr<ktPoint> point = GetPointItem();
    return point && point->GetEngineObject() == object;
}

KRReal ktCoordinate::GetPointSize() const
{
    const std::shared_ptr<ktPoint> point = GetPointItem();
    return point ? KRReal(point->displayProperties.GetPointSize(point->GetDisplayKind())) : KRReal(0.0);
}

SymExpression ktCoordinate::NumericCoordinates() const
{
    s_point position(0.0, 0.0);
    if (const std::shared_ptr<ktPoint> point = GetPointItem())
        position = point->GetPosition();
    return SymExpression(SymPoint(SymScalar(position.x), SymScalar(position.y)));
}

void ktCoordinate::MeasuredCoordinates(ktValue& value, Corvane* engine, bool& success) const
{
    success = false;
    value = ktValue();
    const std::shared_ptr<ktItem> parent = LockParent(0);
    if (!parent || !engine)
        return;
    const KRGObject object = parent->GetEngineObject();
    if (!object)
        return;
    SymScalar x, y;
    engine->MeasureCoordinates(object, x, y);
    value.Assign(SymExpression(SymPoint(x, y)));
    success = true;
}

// ---------------------------------------------------------------------------------------
// ktCoordinateAnnotation

ktCoordinateAnnotation::ktCoordinateAnnotation(const std::weak_ptr<ktItem>& point, const KRMUIObject& label)
    : ktAnnotationOf<ktCoordinate>(point)
{
    text = label;
}

void ktCoordinateAnnotation::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktCoordinate::GetApplicableProperties(added, permitted);
    added &= ~DisplayFlag::NumberFormatGroup;
}

void ktCoordinateAnnotation::GetValue(ktResult& result) const
{
    result = ktResult();
}

wxString ktCoordinateAnnotation::GetLabelText() const
{
    return text ? wxString(text->ToLinearText()) : wxString();
}

// ---------------------------------------------------------------------------------------
// ktCoordinateConstraint

ktCoordinateConstraint::ktCoordinateConstraint(const KRGObject& constraint, const std::weak_ptr<ktItem>& point,
                                               const ktValue& given)
    : ktValuedConstraintOf<ktCoordinate, graph_type::gcoordinates>(point)
{
    Install(constraint, given);
}

bool ktCoordinateConstraint::SetEngineObject(const KRGObject& object)
{
    if (!object || object->type_code() != graph_type::gcoordinates)
        return false;
    // A numeric edge of the type (one the solver made for itself) carries no target point;
    // the value then stays as it was.
    if (const auto* edge = dynamic_cast<const SymCoordinates*>(object.Get()))
        value.Assign(SymExpression(SymPoint(edge->GetVector())));
    engineObject = object;
    return true;
}

// ---------------------------------------------------------------------------------------
// ktCoordinateMeasure

ktCoordinateMeasure::ktCoordinateMeasure(const ktMeasurementArguments& arguments,
                                         std::initializer_list<std::weak_ptr<ktItem>> parents, ktValueMode mode,
                                         const std::optional<ktValue>& initialValue)
    : ktMeasurementOf<ktCoordinate>(arguments, parents, mode, initialValue)
{
    InstallPlacement();
}

void ktCoordinateMeasure::GetValue(ktResult& result) const
{
    if (valueMode == ktValueMode::Symbolic)
    {
        GetGenerator().GetDisplayResult(result, true);
        return;
    }
    result = ktResult(ktValue(NumericCoordinates(), 0), ktResultStatus::Complete);
    result.name = GetName();
    GetGenerator().GetSettings(result.settings, true);
}

void ktSystemVariableCoordinate::GetValue(ktResult& result) const
{
    result = ktResult();
}
