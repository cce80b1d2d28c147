// The transformations' engine objects and their lists of transformed and image items.

#include "document/items/ktTransform.h"

#include "document/evaluation/ktResult.h"
#include "engine/core/SymScalar.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/Transformations.h"

bool ktTransform::SetEngineObject(const KRGObject& object)
{
    // A refusal answers false, so that the item set does not file the item under an object it
    // did not take.
    if (!object || object->type_code() != GetTransformTypeCode())
        return false;
    engineObject = object;
    return true;
}

void ktTransform::SetSources(const ktTransformEntries& entries)
{
    if (&entries != &sources_)
        sources_ = entries;
}

void ktTransform::SetCopies(const ktTransformEntries& entries)
{
    if (&entries != &copies_)
        copies_ = entries;
}

void ktTransform::AppendPair(const std::weak_ptr<ktItem>& source, const std::weak_ptr<ktItem>& copy,
                             bool explicitTransform)
{
    sources_.push_back({source, explicitTransform});
    copies_.push_back({copy, explicitTransform});
}

void ktDilation::GetFactorValue(ktResult& result) const
{
    if (valueMode != ktValueMode::Real)
    {
        result = ktResult(value, ktResultStatus::Complete);
        return;
    }
    const auto* dilation = dynamic_cast<const gdilatation*>(engineObject.Get());
    if (!dilation)
    {
        result = ktResult();
        return;
    }
    result = ktResult(ktValue(SymExpression(SymScalar(dilation->parameter)), 0), ktResultStatus::Complete);
}

wxString ktDilation::GetFactorText() const
{
    ktResult result;
    GetFactorValue(result);
    const SymExpression expression = result.currentValue.GetExpression(0);
    return expression.IsEmpty() ? wxString() : wxString(expression.AsString(15));
}

int ktDilation::GetTransformTypeCode() const
{
    return graph_type::gdilatation;
}

int ktReflection::GetTransformTypeCode() const
{
    return graph_type::greflection;
}

int ktRotation::GetTransformTypeCode() const
{
    return graph_type::grotation;
}

int ktTranslation::GetTransformTypeCode() const
{
    return graph_type::gtranslation;
}
