// The members of ktDrawView that pick targets from the shapes of the last paint.

#include "document/model/ktDoc.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewVisitors.h"

namespace file_ktDrawViewPick
{
// The rectangle grown by the target's highlight width on every side, when it has one: a
// thick highlight is as easy to hit as it is wide.
wxRect WidenedByHighlight(const wxRect& rect, ktItemImage& image, const std::weak_ptr<ktItem>& item, int id)
{
    int width = 0;
    if (!image.GetHighlight(item, id, &width, nullptr))
        return rect;
    wxRect widened = rect;
    widened.Inflate(width, width);
    return widened;
}
// The item with the shapes of its last paint, when a pick may consider it: it still exists,
// it is visible (or hidden items count, flag 2) and it was painted. Null otherwise.
std::shared_ptr<ktItem> PickableItem(ktDrawView& view, const ktItem::ItemLookup& lookup, int flags,
                                     const std::weak_ptr<ktItem>& item, vnShapeRecorder& shapes)
{
    std::shared_ptr<ktItem> held = item.lock();
    if (!held || (!(flags & 2) && !held->IsVisible(lookup, false)))
        return nullptr;
    return view.GetShapeCache().GetShapes(item, shapes) ? held : nullptr;
}
} // namespace file_ktDrawViewPick

ktDrawView::PickItemTargetVisitor::PickItemTargetVisitor(ktDrawView* view, const wxRect& pick, int flags)
    : ImageVisitor(view), flags(flags), pick(pick), itemLookup(view ? view->GetItemLookup() : nullptr)
{
}

void ktDrawView::PickItemTargetVisitor::VisitImage(const std::weak_ptr<ktItem>& item, ktItemImage* image)
{
    ktDrawView* view = GetView();
    if (!view || !itemLookup || !image)
        return;
    vnShapeRecorder shapes;
    const std::shared_ptr<ktItem> held = file_ktDrawViewPick::PickableItem(*view, *itemLookup, flags, item, shapes);
    if (!held)
        return;
    bool reached = false;
    for (const int id : shapes.GetTargetIds())
    {
        const wxRect widened = file_ktDrawViewPick::WidenedByHighlight(pick, *image, item, id);
        if (!shapes.HitTest(widened, id))
            continue;
        const bool nearMiss = !shapes.HitTest(pick, id);
        const bool selected = held->IsSelected();
        const int category = image->GetPickPriority(*held, view->GetZoom(), widened);
        if ((flags & 1) && selected != bestSelected)
        {
            if (!selected)
                continue;
            reached = true;
        }
        else if (nearMiss != bestNearMiss)
        {
            if (nearMiss)
                continue;
            reached = true;
        }
        else
        {
            if (bestCategory != -1 && category >= bestCategory && !reached)
                continue;
            reached = true;
            if (category == bestCategory && !(id > bestTargetId || bestTargetId == -1))
                continue;
        }
        if (std::shared_ptr<ktItemTarget> target = image->GetTarget(item, shapes.GetTargetBounds(id), id))
        {
            bestTarget = std::move(target);
            bestItem = item;
            bestTargetId = id;
            bestCategory = category;
            bestSelected = selected;
            bestNearMiss = nearMiss;
        }
    }
}

ktDrawView::PickClosestItemsTargetVisitor::PickClosestItemsTargetVisitor(ktDrawView* view, const wxRect& square,
                                                                         int flags)
    : ImageVisitor(view), flags(flags), square(square), itemLookup(view ? view->GetItemLookup() : nullptr)
{
}

void ktDrawView::PickClosestItemsTargetVisitor::VisitImage(const std::weak_ptr<ktItem>& item, ktItemImage* image)
{
    ktDrawView* view = GetView();
    if (!view || !itemLookup || !image)
        return;
    vnShapeRecorder shapes;
    const std::shared_ptr<ktItem> held = file_ktDrawViewPick::PickableItem(*view, *itemLookup, flags, item, shapes);
    if (!held)
        return;
    for (const int id : shapes.GetTargetIds())
    {
        const wxRect widened = file_ktDrawViewPick::WidenedByHighlight(square, *image, item, id);
        if (!shapes.HitTestOutline(widened, id))
            continue;
        const int category = held->GetCategory();
        if (!(flags & 2) && lowestCategory != -1 && category > lowestCategory)
            continue;
        if (std::shared_ptr<ktItemTarget> target = image->GetTarget(item, shapes.GetTargetBounds(id), id))
        {
            targets.push_back(std::move(target));
            lowestCategory = category;
        }
    }
}

std::shared_ptr<ktItemTarget> ktDrawView::PickTarget(const wxPoint& position, int halfSize, int flags)
{
    PickItemTargetVisitor visitor(this, wxRect(position.x - halfSize, position.y - halfSize, 2 * halfSize, 2 * halfSize),
                                  flags);
    if (ktDoc* document = GetDoc())
        document->VisitItems(visitor, ktDoc::VisitOrder::ReverseDrawing);
    return visitor.bestTarget;
}

std::vector<std::shared_ptr<ktItemTarget>> ktDrawView::PickClosestTargets(const wxPoint& position, int size, int flags)
{
    PickClosestItemsTargetVisitor visitor(this, wxRect(position.x - size / 2, position.y - size / 2, size, size),
                                          flags);
    if (ktDoc* document = GetDoc())
    {
        {
            // Only which items are selected changes: a kept picture of the figure stays
            // usable unless the next paint finds the selection otherwise.
            const ktCanvas::SelectionChange selectionOnly(canvas_);
            document->ClearSelection();
        }
        if (const std::shared_ptr<Mode> mode = GetMode())
            mode->OnDocumentChanged();
        document->VisitItems(visitor, ktDoc::VisitOrder::Drawing);
    }
    return visitor.targets;
}
