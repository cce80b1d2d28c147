// The transformations' engine objects and their lists of transformed and image items.

#include "document/items/ktTransform.h"

#include "engine/solver/GraphTypeCodes.h"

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
