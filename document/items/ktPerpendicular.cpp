#include "document/items/ktPerpendicular.h"

#include "document/evaluation/ktResult.h"
#include "document/items/ktLine.h"
#include "engine/solver/GraphTypeCodes.h"

#include <wx/pen.h>

namespace
{
bool SamePair(const gobject* first, const gobject* second, const KRGObject& a, const KRGObject& b)
{
    if (!first || !second || !a || !b)
        return false;
    return (a.Get() == first && b.Get() == second) || (a.Get() == second && b.Get() == first);
}
} // namespace

ktPerpendicular::ktPerpendicular(std::weak_ptr<ktItem> first, std::weak_ptr<ktItem> second)
    : firstLine(std::move(first)), secondLine(std::move(second))
{
    displayProperties.SetLineStyle(wxPENSTYLE_SOLID);
    displayProperties.SetLineWidth(1);
}

void ktPerpendicular::GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items, const ItemLookup&) const
{
    items.clear();
    items.push_back(firstLine);
    items.push_back(secondLine);
}

std::shared_ptr<ktLine> ktPerpendicular::GetFirstLine() const
{
    return std::dynamic_pointer_cast<ktLine>(firstLine.lock());
}

std::shared_ptr<ktLine> ktPerpendicular::GetSecondLine() const
{
    return std::dynamic_pointer_cast<ktLine>(secondLine.lock());
}

void ktPerpendicularAnnotation::GetAnnotationResult(ktResult& result) const
{
    result = ktResult();
}

bool ktPerpendicularAnnotation::IsBetween(const KRGObject& a, const KRGObject& b) const
{
    const std::shared_ptr<ktItem> first = firstLine.lock();
    const std::shared_ptr<ktItem> second = secondLine.lock();
    if (!first || !second)
        return false;
    return SamePair(first->GetEngineObject().Get(), second->GetEngineObject().Get(), a, b);
}

ktPerpendicularConstraint::ktPerpendicularConstraint(KRGObject edge, std::weak_ptr<ktItem> first,
                                                     std::weak_ptr<ktItem> second)
{
    engineObject = std::move(edge);
    firstLine = std::move(first);
    secondLine = std::move(second);
}

bool ktPerpendicularConstraint::IsBetween(const KRGObject& a, const KRGObject& b) const
{
    // A purged edge's end pointers are not followed.
    if (!engineObject || engineObject->type_code() != graph_type::gangle || engineObject->is_deleted())
        return false;
    const auto* angle = dynamic_cast<const edge*>(engineObject.Get());
    return angle && SamePair(angle->first_end, angle->second_end, a, b);
}
