#include "ui/modes/SecondarySelectionParentFinder.h"

#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktItem.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "engine/solver/GobList.h"
#include "engine/solver/PolygonVertices.h"
#include "ui/modes/SegmentFinder.h"

#include <algorithm>
#include <set>

void SecondarySelectionParentFinder::VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle)
{
    if (document_ && IsSelected(handle))
        AppendReferencedItems(item);
}

void SecondarySelectionParentFinder::VisitCurveApproximation(ktCurveApproximation& item,
                                                             const std::weak_ptr<ktItem>& handle)
{
    if (!document_ || !IsSelected(handle))
        return;
    // What it refers to as any item, the curve it follows, then the chain's member lists where
    // the document keeps any; each item once.
    AppendReferencedItems(item);
    AppendOnce(item.curve);
    for (const std::weak_ptr<ktItem>& point : item.pointMembers)
        AppendOnce(point);
    for (const std::weak_ptr<ktItem>& segment : item.segmentMembers)
        AppendOnce(segment);
}

void SecondarySelectionParentFinder::VisitPerimeterMeasure(ktPerimeterMeasure& item,
                                                           const std::weak_ptr<ktItem>& handle)
{
    if (!document_ || !IsSelected(handle))
        return;
    const std::shared_ptr<ktDoc::ItemLookup> lookup = document_->CreateItemLookup();
    if (!lookup)
        return;
    std::vector<std::weak_ptr<ktItem>> parents;
    item.GetReferencedItems(parents, *lookup);
    const std::shared_ptr<ktItem> parent = parents.size() == 1 ? parents.front().lock() : nullptr;
    const KRGObject object = parent && dynamic_cast<ktPolygon*>(parent.get()) ? parent->GetEngineObject() : KRGObject();
    const auto* polygon = dynamic_cast<const gcurvilinear_polygon*>(object.Get());
    if (!polygon)
    {
        AppendReferencedItems(item);
        return;
    }
    gob_list firsts;
    polygon->collect_sides(firsts);
    std::set<const gobject*> corners;
    gob_list_iterator walk(firsts);
    while (const gobject* corner = walk.next())
    {
        corners.insert(corner);
        Append(lookup->FindItem(corner));
    }
    SegmentFinder segments(std::move(corners));
    document_->VisitItems(segments, ktDoc::VisitOrder::Storage);
    // A side may already be among the corners' items (an approximation's piece): once only.
    for (const std::shared_ptr<ktItem>& side : segments.GetItems())
        AppendOnce(side);
}

void SecondarySelectionParentFinder::AppendReferencedItems(ktItem& item)
{
    const std::shared_ptr<ktDoc::ItemLookup> lookup = document_->CreateItemLookup();
    if (!lookup)
        return;
    std::vector<std::weak_ptr<ktItem>> parents;
    item.GetReferencedItems(parents, *lookup);
    for (const std::weak_ptr<ktItem>& parent : parents)
        Append(parent);
}

void SecondarySelectionParentFinder::Append(const std::weak_ptr<ktItem>& handle)
{
    if (std::shared_ptr<ktItem> held = handle.lock())
        items_.push_back(std::move(held));
}

void SecondarySelectionParentFinder::AppendOnce(const std::weak_ptr<ktItem>& handle)
{
    std::shared_ptr<ktItem> held = handle.lock();
    if (held && std::find(items_.begin(), items_.end(), held) == items_.end())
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
