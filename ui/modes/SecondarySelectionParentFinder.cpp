#include "ui/modes/SecondarySelectionParentFinder.h"

#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"

void SecondarySelectionParentFinder::VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle)
{
    if (!document_ || !IsSelected(handle))
        return;
    const std::shared_ptr<ktDoc::ItemLookup> lookup = document_->CreateItemLookup();
    if (!lookup)
        return;
    std::vector<std::weak_ptr<ktItem>> parents;
    item.GetReferencedItems(parents, *lookup);
    for (const std::weak_ptr<ktItem>& parent : parents)
        if (std::shared_ptr<ktItem> held = parent.lock())
            items_.push_back(std::move(held));
}

std::vector<std::weak_ptr<ktItem>> SecondarySelectionParentFinder::GetItems() const
{
    return std::vector<std::weak_ptr<ktItem>>(items_.begin(), items_.end());
}

bool SecondarySelectionParentFinder::IsSelected(const std::weak_ptr<ktItem>& handle) const
{
    const std::shared_ptr<ktItem> selected = selected_.lock();
    return selected && selected == handle.lock();
}
