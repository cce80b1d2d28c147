#pragma once

// Finds the items one selected item stands on (its parents, through the document's item
// lookup), for the selection mode to highlight while the item is selected. Run over every item
// of the document; only the visit of the selected item itself does work, and an item that has
// gone is passed over. The special visits of item kinds whose parents are more than their
// referenced items are added beside the generic one.

#include "document/items/ktItemVisitor.h"

#include <memory>
#include <vector>

class ktDoc;
class ktItem;

class SecondarySelectionParentFinder : public ktItemVisitor
{
public:
    SecondarySelectionParentFinder(ktDoc* document, std::weak_ptr<ktItem> selected)
        : document_(document), selected_(std::move(selected))
    {
    }

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;

    // The parents found, in the item's order; those gone by now are left out.
    std::vector<std::weak_ptr<ktItem>> GetItems() const;

private:
    bool IsSelected(const std::weak_ptr<ktItem>& handle) const;

    ktDoc* document_;
    std::weak_ptr<ktItem> selected_;
    std::vector<std::shared_ptr<ktItem>> items_;
};
