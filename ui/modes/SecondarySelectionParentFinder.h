#pragma once

// Finds the items one selected item stands on (its parents, through the document's item
// lookup), for the selection mode to highlight while the item is selected. Run over every item
// of the document; only the visit of the selected item itself does work, and an item that has
// gone is passed over. Two kinds stand on more than their referenced items: a curve
// approximation also on the members of its chain, and a polygon's perimeter on the items at
// the polygon's corners and the segments between them (in place of the polygon itself).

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
    void VisitCurveApproximation(ktCurveApproximation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>& handle) override;

    // The parents found, in the item's order; those gone by now are left out.
    std::vector<std::weak_ptr<ktItem>> GetItems() const;

private:
    bool IsSelected(const std::weak_ptr<ktItem>& handle) const;
    void AppendReferencedItems(ktItem& item);
    void Append(const std::weak_ptr<ktItem>& handle);
    void AppendOnce(const std::weak_ptr<ktItem>& handle);

    ktDoc* document_;
    std::weak_ptr<ktItem> selected_;
    std::vector<std::shared_ptr<ktItem>> items_;
};
