// The members of ktDrawView that find an item's renderer, redraw its highlights and hide
// envelopes while the user drags.

#include "document/items/ktEnvelope.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewVisitors.h"

namespace file_ktDrawViewImages
{
// Sets the item's emphasis for as long as it lives and puts the earlier value back when it
// goes, also when the renderer it brackets throws.
class EmphasisScope
{
public:
    explicit EmphasisScope(std::shared_ptr<ktItem> item) : item_(std::move(item))
    {
        if (item_)
        {
            before_ = item_->emphasised;
            item_->emphasised = true;
        }
    }
    ~EmphasisScope()
    {
        if (item_)
            item_->emphasised = before_;
    }
    EmphasisScope(const EmphasisScope&) = delete;
    EmphasisScope& operator=(const EmphasisScope&) = delete;

private:
    std::shared_ptr<ktItem> item_;
    bool before_ = false;
};

// Hides the envelopes that ask for it while a drag runs, and shows them again after it.
class HideEnvelopeOnDragVisitor : public ktItemVisitor
{
public:
    HideEnvelopeOnDragVisitor(ktDrawView* view, bool dragging) : view_(view), dragging_(dragging) {}

    void VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle) override
    {
        if (!item.GetDisplayProperties().GetHideDuringDrag(item.GetDisplayKind()))
            return;
        item.shown = !dragging_;
        // The figure moved while the envelope was hidden: its trace is of the old figure.
        if (!dragging_)
            if (ktCanvas* canvas = view_->GetCanvas())
                canvas->ForgetEnvelopeTrace(handle);
    }

private:
    ktDrawView* view_;
    bool dragging_;
};
} // namespace file_ktDrawViewImages

void ktDrawView::ImageVisitor::VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle)
{
    if (!view_)
        return;
    if (ktItemImage* image = view_->GetRenderers().Find(item))
        VisitImage(handle, image);
}

void ktDrawView::ImageVisitor::VisitReactionForceMeasure(ktReactionForceMeasure& item,
                                                         const std::weak_ptr<ktItem>& handle)
{
    if (!view_)
        return;
    ktItemImage* image = view_->GetRenderers().Find(item);
    if (!image)
        return;
    const file_ktDrawViewImages::EmphasisScope emphasis(item.GetParent(0).lock());
    VisitImage(handle, image);
}

void ktDrawView::GetItemImageVisitor::VisitImage(const std::weak_ptr<ktItem>& visited, ktItemImage* found)
{
    if (!visited.owner_before(item) && !item.owner_before(visited))
        image = found;
}

void ktDrawView::HighlightVisitor::VisitImage(const std::weak_ptr<ktItem>& item, ktItemImage* image)
{
    if (mode != kDrawMode || !GetView() || !context || !image)
        return;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return;
    if ((filter == SelectedItems && !held->IsSelected()) || (filter == UnselectedItems && held->IsSelected()))
        return;
    // Read in place: every item of every paint comes here, mostly to find it has no highlight.
    // Drawing the highlight records nothing, so the cache stays as it is.
    const vnShapeRecorder* filed = GetView()->GetShapeCache().FindShapes(item);
    if (!filed)
        return;
    const vnShapeRecorder& shapes = *filed;
    for (const int id : shapes.GetTargetIds())
    {
        int width = 0;
        wxColour colour;
        if (!image->GetHighlight(item, id, &width, &colour))
            continue;
        if (id == kWholeItemTarget)
        {
            // The recorder reads that id as every target: the whole-item shapes alone are
            // drawn, or every other target would be drawn twice.
            vnShapeSet own;
            shapes.LoadShapes(own, id);
            own.Draw(context, colour, width);
        }
        else
            shapes.DrawTarget(context, colour, width, id);
        drew = true;
    }
}

ktItemImage* ktDrawView::GetItemImage(const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return nullptr;
    GetItemImageVisitor visitor(this, item);
    held->Accept(visitor, item);
    return visitor.image;
}

std::shared_ptr<ktItem::ItemLookup> ktDrawView::GetItemLookup() const
{
    ktDoc* document = GetDoc();
    if (!document)
        return nullptr;
    return document->CreateItemLookup();
}

void ktDrawView::DrawHighlights(vnDC* dc, const std::weak_ptr<ktItem>& item, ktItemImage* image)
{
    // The selection and the pointer's highlight belong to the screen, never to the paper.
    if (!dc || !image || dc->recorder.IsRecording() || printing_)
        return;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return;
    // An item is either selected or not, so one visit of either kind draws what a visit for
    // each side would; every item of every paint comes here.
    HighlightVisitor highlights(this, HighlightVisitor::kDrawMode, dc, HighlightVisitor::AllItems);
    held->Accept(highlights, item);
}

void ktDrawView::DrawHighlighted(vnDC* dc, const std::weak_ptr<ktItem>& item)
{
    DrawHighlights(dc, item, GetItemImage(item));
}

void ktDrawView::HideEnvelopesDuringDrag(bool dragging)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    file_ktDrawViewImages::HideEnvelopeOnDragVisitor visitor(this, dragging);
    document->VisitItems(visitor, ktDoc::VisitOrder::Storage);
}
