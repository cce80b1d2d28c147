#include "document/items/ktItemRow.h"

void AddItemsOfEdgeEnds(const gobject* object, std::vector<std::weak_ptr<ktItem>>& items,
                        const ktItem::ItemLookup& lookup)
{
    const auto* joining = dynamic_cast<const edge*>(object);
    if (!joining)
        return;
    for (const gobject* end : {joining->first_end, joining->second_end})
        if (end)
            items.push_back(lookup.FindItem(end));
}
