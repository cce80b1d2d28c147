#include "document/items/ktVectorCoefficient.h"

#include "document/items/ktAngleAttachment.h"
#include "document/items/ktLine.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/symgeom/SymEdges.h"

#include <memory>

// ---------------------------------------------------------------------------------------
// ktVectorCoefficient

ktVectorCoefficient::ktVectorCoefficient(const std::weak_ptr<ktItem>& vector)
{
    SetParent(vector, 0);
    InstallPlacement();
}

void ktVectorCoefficient::InstallPlacement()
{
    SetBehavior(std::make_shared<ktLineAngleAttachment>(0));
}

void ktVectorCoefficient::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktAttachedItem::GetApplicableProperties(added, permitted);
    added |= DisplayFlag::NumberFormatGroup;
    permitted &= ~DisplayFlag::LineGroup;
}

SymExpression ktVectorCoefficient::GetSymbolicResult(int index) const
{
    return ValueExpressionAt(*this, index);
}

std::shared_ptr<ktVector> ktVectorCoefficient::GetVector() const
{
    return std::dynamic_pointer_cast<ktVector>(LockParent(0));
}

KRGObject ktVectorCoefficient::GetVectorObject() const
{
    const std::shared_ptr<ktItem> parent = LockParent(0);
    return parent ? parent->GetEngineObject() : KRGObject();
}

bool ktVectorCoefficient::IsOnVector(const KRGObject& object) const
{
    const std::shared_ptr<ktVector> vector = GetVector();
    return object && vector && vector->GetEngineObject().Get() == object.Get();
}

wxString ktVectorCoefficient::GetValueText() const
{
    ktResult result;
    GetValue(result);
    const SymExpression expression = result.currentValue.GetExpression(0);
    return expression.IsEmpty() ? wxString() : wxString(expression.AsString(15));
}

SymExpression ktVectorCoefficient::NumericComponents() const
{
    s_point tail(0.0, 0.0);
    s_point head(0.0, 0.0);
    if (const std::shared_ptr<ktVector> vector = GetVector())
    {
        if (!vector->GetFirstPointLocation(tail) || !vector->GetSecondPointLocation(head))
            tail = head = s_point(0.0, 0.0);
    }
    const s_vector v = head - tail;
    return SymExpression(SymVector(SymScalar(v.x), SymScalar(v.y)));
}

void ktVectorCoefficient::MeasuredComponents(ktValue& value, Corvane* engine, bool& success) const
{
    success = false;
    value = ktValue();
    const KRGObject object = GetVectorObject();
    // The facade reads components from vectors only; of any other object it would answer the
    // caller's zeros as if they were measured.
    if (!engine || !object || object->type_code() != graph_type::gvector)
        return;
    SymScalar x, y;
    engine->MeasureCoordinates(object, x, y);
    value.Assign(SymExpression(SymVector(x, y)));
    success = true;
}

// ---------------------------------------------------------------------------------------
// ktVectorCoefficientAnnotation

ktVectorCoefficientAnnotation::ktVectorCoefficientAnnotation(const std::weak_ptr<ktItem>& vector,
                                                             const KRMUIObject& label)
    : ktAnnotationOf<ktVectorCoefficient>(vector)
{
    text = label;
}

void ktVectorCoefficientAnnotation::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktVectorCoefficient::GetApplicableProperties(added, permitted);
    added &= ~DisplayFlag::NumberFormatGroup;
}

// ---------------------------------------------------------------------------------------
// ktVectorCoefficientConstraint

ktVectorCoefficientConstraint::ktVectorCoefficientConstraint(const KRGObject& constraint,
                                                             const std::weak_ptr<ktItem>& vector,
                                                             const ktValue& given)
    : ktValuedConstraintOf<ktVectorCoefficient, graph_type::gvector_difference>(vector)
{
    Install(constraint, given);
}

bool ktVectorCoefficientConstraint::SetEngineObject(const KRGObject& object)
{
    // A refusal answers false, so that the document does not file the item under an object
    // it does not own.
    if (!object || object->type_code() != graph_type::gvector_difference)
        return false;
    // A numeric edge of the type (one the solver made for itself) carries no vector; the
    // value then stays as it was.
    if (const auto* edge = dynamic_cast<const SymVectorDifference*>(object.Get()))
        value.Assign(SymExpression(SymVector(edge->GetVector())));
    engineObject = object;
    return true;
}

// ---------------------------------------------------------------------------------------
// ktVectorCoefficientMeasure

ktVectorCoefficientMeasure::ktVectorCoefficientMeasure(const ktMeasurementArguments& arguments,
                                                       const std::weak_ptr<ktItem>& vector, ktValueMode mode,
                                                       const std::optional<ktValue>& initialValue)
    : ktMeasurementOf<ktVectorCoefficient>(arguments, {vector}, mode, initialValue)
{
    InstallPlacement();
}

void ktVectorCoefficientMeasure::GetValue(ktResult& result) const
{
    if (valueMode != ktValueMode::Real)
    {
        GetGenerator().GetDisplayResult(result, true);
        return;
    }
    result = ktResult(ktValue(NumericComponents(), 0), ktResultStatus::Complete);
    result.name = GetName();
    GetGenerator().GetSettings(result.settings, true);
}
