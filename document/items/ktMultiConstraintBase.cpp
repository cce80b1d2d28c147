#include "document/items/ktMultiConstraintBase.h"

#include <algorithm>

ktMultiConstraintBase::ktMultiConstraintBase(KRGObject first)
{
    if (first)
        edges.push_back(std::move(first));
}

void ktMultiConstraintBase::GetEdges(std::vector<KRGObject>& list, bool append) const
{
    if (!append)
        list.clear();
    list.insert(list.end(), edges.begin(), edges.end());
}

void ktMultiConstraintBase::SetEdges(const std::vector<KRGObject>& newEdges)
{
    edges = newEdges;
}

void ktMultiConstraintBase::GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items,
                                               const ItemLookup& lookup) const
{
    items.clear();
    std::vector<std::weak_ptr<ktItem>> ends;
    for (const KRGObject& member : edges)
    {
        ends.clear();
        AddItemsOfEdgeEnds(member.Get(), ends, lookup);
        for (const auto& end : ends)
        {
            const bool known = std::any_of(items.begin(), items.end(), [&](const std::weak_ptr<ktItem>& item) {
                return !item.owner_before(end) && !end.owner_before(item);
            });
            if (!known)
                items.push_back(end);
        }
    }
}

bool ktMultiConstraintBase::IsSelected() const
{
    return std::any_of(edges.begin(), edges.end(), [](const KRGObject& member) { return member.IsSelected(); });
}

void ktMultiConstraintBase::SetSelected(bool selected)
{
    for (KRGObject& member : edges)
        member.SetSelected(selected);
}
