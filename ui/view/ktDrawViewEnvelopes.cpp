// The members of ktDrawView that trace envelopes: the painting visitor's envelope visit, the
// sweep over the trace parameter, the visitor that draws the traced items at one value, and
// the trace image that lets a pan move the trace instead of sweeping again.

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "document/model/ktDoc.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktEnvelopeBufferSet.h"
#include "ui/rendering/ktEnvelopeImageBuffer.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktLineCacheImages.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewVisitors.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include <memory>
#include <utility>
#include <vector>

namespace file_ktDrawViewEnvelopes
{
// Counts above this come from a damaged or hostile document: tracing them would freeze the
// program, so they are refused.
constexpr double kMaxTraceCount = 100000.0;
// A hidden envelope in the hide/show tool keeps this share of its opacity, in percent.
constexpr int kFadedOpacity = 40;
// The measured bounds come from the drawn coordinates; a pen reaches this far beyond them.
constexpr int kPenMargin = 3;

// The channel blended over white by the alpha, truncated.
int OverWhite(int channel, int alpha)
{
    return (channel * alpha + 255 * (255 - alpha)) / 255;
}

wxColour BlendOverWhite(const wxColour& colour, int alpha)
{
    if (!colour.IsOk())
        return colour;
    return wxColour(static_cast<unsigned char>(OverWhite(colour.Red(), alpha)),
                    static_cast<unsigned char>(OverWhite(colour.Green(), alpha)),
                    static_cast<unsigned char>(OverWhite(colour.Blue(), alpha)), wxALPHA_OPAQUE);
}

// The traced items drawn in opaque colours for the sweep, their own records put back however
// the sweep ends: a blended record left in the document would be saved with it. Items that
// went during the sweep are passed over.
class TraceColours
{
public:
    TraceColours(const std::vector<std::weak_ptr<ktItem>>& traced, int alpha)
    {
        for (const std::weak_ptr<ktItem>& handle : traced)
        {
            const std::shared_ptr<ktItem> item = handle.lock();
            if (!item)
                continue;
            const ktDisplayProperties kept = item->GetDisplayProperties();
            const ktDisplayKind kind = item->GetDisplayKind();
            ktDisplayProperties blended = kept;
            blended.SetFillColour(BlendOverWhite(kept.GetFillColour(kind), alpha));
            blended.SetTextColour(BlendOverWhite(kept.GetTextColour(kind), alpha));
            blended.SetLineColour(BlendOverWhite(kept.GetLineColour(kind), alpha));
            blended.SetPointColour(BlendOverWhite(kept.GetPointColour(kind), alpha));
            kept_.emplace_back(handle, kept);
            item->SetDisplayProperties(blended);
        }
    }
    ~TraceColours()
    {
        for (const auto& [handle, kept] : kept_)
            if (const std::shared_ptr<ktItem> item = handle.lock())
                item->SetDisplayProperties(kept);
    }
    TraceColours(const TraceColours&) = delete;
    TraceColours& operator=(const TraceColours&) = delete;

private:
    std::vector<std::pair<std::weak_ptr<ktItem>, ktDisplayProperties>> kept_;
};

// The transform's visible region, put back however the trace ends.
class VisibleRegionKeeper
{
public:
    explicit VisibleRegionKeeper(ktZoom& zoom) : zoom_(zoom), kept_(zoom.GetVisibleRegion()) {}
    ~VisibleRegionKeeper() { zoom_.RestoreVisibleRegion(kept_); }
    VisibleRegionKeeper(const VisibleRegionKeeper&) = delete;
    VisibleRegionKeeper& operator=(const VisibleRegionKeeper&) = delete;

private:
    ktZoom& zoom_;
    s_region kept_;
};

// One recording on the tracing context, closed however the sweep ends.
class Recording
{
public:
    explicit Recording(vnDC& context) : context_(context) { context_.BeginRecording(0); }
    ~Recording() { context_.EndRecording(); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

private:
    vnDC& context_;
};

// A shape of a stored trace as it lies moved by an offset: the stored shape stays where it
// is, so the image keeps its shapes relative to its corner however often it is reused.
class MovedShape : public vnShapeSet::Shape
{
public:
    MovedShape(std::shared_ptr<const vnShapeSet::Shape> shape, int dx, int dy)
        : shape_(std::move(shape)), dx_(dx), dy_(dy)
    {
    }
    wxRect GetBounds() const override
    {
        wxRect bounds = shape_->GetBounds();
        if (bounds.width > 0 && bounds.height > 0)
            bounds.Offset(dx_, dy_);
        return bounds;
    }
    bool HitTest(const wxRect& pick, bool outlineOnly) const override
    {
        wxRect moved = pick;
        moved.Offset(-dx_, -dy_);
        return shape_->HitTest(moved, outlineOnly);
    }
    void Draw(vnDC* dc, const wxColour& colour, int widen) const override
    {
        wxDC* target = dc ? dc->GetDC() : nullptr;
        if (!target)
            return;
        const wxPoint origin = target->GetDeviceOrigin();
        target->SetDeviceOrigin(origin.x + dx_, origin.y + dy_);
        shape_->Draw(dc, colour, widen);
        target->SetDeviceOrigin(origin.x, origin.y);
    }
    void Offset(int dx, int dy) override
    {
        dx_ += dx;
        dy_ += dy;
    }

private:
    std::shared_ptr<const vnShapeSet::Shape> shape_;
    int dx_;
    int dy_;
};

// A recorder whose shapes are those of the source moved by (dx, dy), the source untouched.
vnShapeRecorder MovedCopy(const vnShapeRecorder& source, int dx, int dy)
{
    vnShapeRecorder copy;
    for (const int id : source.GetTargetIds())
    {
        vnShapeSet shapes;
        source.LoadShapes(shapes, id);
        vnShapeSet moved;
        for (const std::shared_ptr<vnShapeSet::Shape>& shape : shapes)
            moved.Add(std::make_shared<MovedShape>(shape, dx, dy));
        copy.FileShapes(moved, id);
    }
    return copy;
}

// Whether the parameter is one of the document's variables, by name.
bool IsDocumentVariable(ktDoc& document, const SymScalar& parameter)
{
    const RVVariable* variable = RVVariable::From(parameter.Node());
    if (!variable)
        return false;
    return document.GetVariableContainer().GetEntries().count(variable->Name().AsString()) != 0;
}

// The values the sweep may take: a finite increment above 0 over a finite range, and a
// finite count of at least 1 and at most kMaxTraceCount. Otherwise 0, and nothing is traced.
long long TraceValueLimit(const KRReal& start, const KRReal& end, const KRReal& count, const KRReal& increment)
{
    if (!start.IsFinite() || !end.IsFinite() || !count.IsFinite() || !increment.IsFinite())
        return 0;
    if (!(increment.value > 0.0) || !(count.value >= 1.0) || count.value > kMaxTraceCount)
        return 0;
    // Rounding may let one value more than the count through, never more.
    return static_cast<long long>(count.value) + 1;
}

// The rectangle twice the size of the given one about the same centre.
wxRect Doubled(const wxRect& rect)
{
    return wxRect(rect.x - rect.width / 2, rect.y - rect.height / 2, rect.width * 2, rect.height * 2);
}
} // namespace file_ktDrawViewEnvelopes

// --- the envelope visit ---

void ktDrawView::DrawVisitor::VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDrawViewEnvelopes;
    ktDrawView* view = GetView();
    if (!view || !itemLookup || !zoom || !context)
        return;
    if (!hideShow && !item.IsVisible(*itemLookup, showHidden))
        return;
    if (selectedItemsOnly && !item.IsSelected())
        return;
    // The envelope's own renderer only highlights; a view without one draws no highlight.
    ktItemImage* image = view->GetItemImage(handle);
    const std::shared_ptr<ktEnvelopeBufferSet> buffers = context->GetEnvelopeBuffers();
    if (!buffers)
    {
        if (!recordPass && image)
            view->DrawHighlights(context, handle, image);
        wxRect none(0, 0, 0, 0);
        DrawEnvelope(item, handle, none, false, false);
        return;
    }
    if (const auto stored = std::dynamic_pointer_cast<ktEnvelopeImageBuffer>(buffers->Find(handle)))
    {
        const s_region& visible = zoom->GetVisibleRegion();
        if (stored->region.contains(visible.GetTopLeft()) && stored->region.contains(visible.GetBottomRight()))
        {
            const wxPoint at = zoom->WorldToScreenPixel(stored->anchor);
            stored->SetPixelOrigin(at);
            if (recordPass)
                view->GetShapeCache().Set(handle, MovedCopy(stored->shapes, at.x, at.y));
            else if (image)
                view->DrawHighlights(context, handle, image);
            stored->DrawMultiplied(context, at.x, at.y);
            return;
        }
    }
    wxRect bounds(0, 0, 0, 0);
    DrawEnvelope(item, handle, bounds, true, true);
    DrawEnvelope(item, handle, bounds, false, true);
}

void ktDrawView::DrawVisitor::DrawEnvelope(ktEnvelope& envelope, const std::weak_ptr<ktItem>& handle, wxRect& bounds,
                                           bool measure, bool useImage)
{
    using namespace file_ktDrawViewEnvelopes;
    ktDrawView* view = GetView();
    ktDoc* document = view ? view->GetDoc() : nullptr;
    if (!document || !zoom || !context)
        return;
    SymScalar parameter;
    KRReal start(0.0);
    KRReal end(0.0);
    KRReal count(0.0);
    envelope.GetTraceParameters(parameter, start, end, count);
    const KRReal increment = envelope.GetStepSize();
    if (!IsDocumentVariable(*document, parameter))
        return;
    const long long valueLimit = TraceValueLimit(start, end, count, increment);
    if (valueLimit == 0)
        return;

    const ktDisplayKind kind = envelope.GetDisplayKind();
    const ktDisplayProperties& record = envelope.GetDisplayProperties();
    int transparency = record.GetTransparency(kind);
    if (hideShow && !record.GetVisible(kind))
        transparency = 100 - (100 - transparency) * kFadedOpacity / 100;
    const TraceColours colours(envelope.GetTracedItems(), TransparencyToAlpha(transparency));

    const wxRect window = zoom->WorldRegionToPixelRect(zoom->GetVisibleRegion());
    const wxRect traced = Doubled(window);
    const VisibleRegionKeeper keeper(*zoom);

    std::shared_ptr<ktEnvelopeImageBuffer> picture;
    vnDC* target = context;
    bool tooLarge = false;
    if (useImage)
    {
        picture = std::make_shared<ktEnvelopeImageBuffer>();
        zoom->SetVisibleRegion(traced);
        // Nothing measured leaves nothing to draw either.
        tooLarge = !measure && (bounds.width <= 0 || bounds.height <= 0 || !traced.Contains(bounds));
        const bool sized = !measure && !tooLarge;
        vnDC& drawn = picture->Begin(sized ? bounds.GetSize() : wxSize(1, 1), wxWHITE_BRUSH);
        if (!drawn.GetDC())
            return;
        if (sized)
            drawn.SetDeviceOrigin(-bounds.x, -bounds.y);
        drawn.clipRect = traced;
        drawn.clipToVisible = true;
        target = &drawn;
    }
    else if (context->clipRect.width > 0 && context->clipRect.height > 0)
        zoom->SetVisibleRegion(context->clipRect);

    if (!tooLarge)
    {
        if (Corvane* engine = document->GetEngine())
            engine->ConsolidateVariables(parameter);
        view->CountEnvelopeSweep();
        // On an image the trace's shapes are always recorded: they are stored with it.
        const bool record = useImage || recordPass;
        std::unique_ptr<Recording> recording = useImage ? std::make_unique<Recording>(*target) : nullptr;
        const ItemDrawScope scope(useImage ? nullptr : target, view, handle, recordPass);
        for (long long index = 0; index < valueLimit; ++index)
        {
            const KRReal value = start + increment * KRReal(static_cast<double>(index));
            if (!(value <= end))
                break;
            DrawEnvelopeVisitor visitor(view, target, record, parameter, value);
            for (const std::weak_ptr<ktItem>& traced : envelope.GetTracedItems())
                if (const std::shared_ptr<ktItem> item = traced.lock())
                {
                    try
                    {
                        item->Accept(visitor, traced);
                    }
                    catch (const AlgebraException&)
                    {
                        // A value at which the item cannot be evaluated leaves a gap in the
                        // family; the sweep goes on.
                    }
                }
        }
    }
    if (!useImage)
        return;

    wxDC* drawnDC = target->GetDC();
    if (measure)
    {
        if (!tooLarge && drawnDC && drawnDC->MaxX() > drawnDC->MinX() && drawnDC->MaxY() > drawnDC->MinY())
        {
            bounds = wxRect(wxPoint(drawnDC->MinX(), drawnDC->MinY()), wxPoint(drawnDC->MaxX(), drawnDC->MaxY()));
            // Cut to the traced area: nothing beyond it can be shown before the view is
            // panned beyond it, which traces anew.
            bounds.Inflate(kPenMargin);
            bounds.Intersect(traced);
        }
        picture->Finish();
        return;
    }
    const vnShapeRecorder shapes = target->recorder;
    picture->Finish();
    const wxPoint corner = tooLarge ? wxPoint(0, 0) : bounds.GetPosition();
    picture->shapes = MovedCopy(shapes, -corner.x, -corner.y);
    picture->pixelRect = wxRect(corner, picture->GetSize());
    picture->anchor = zoom->ScreenToWorld(corner);
    picture->region = zoom->PixelRectToWorldRegion(traced);
    picture->DrawMultiplied(context, corner.x, corner.y);
    if (recordPass)
        view->GetShapeCache().Set(handle, MovedCopy(picture->shapes, corner.x, corner.y));
    if (const std::shared_ptr<ktEnvelopeBufferSet> buffers = context->GetEnvelopeBuffers())
        buffers->Store(picture, handle);
}

// --- the traced items at one value ---

ktDrawView::DrawEnvelopeVisitor::DrawEnvelopeVisitor(ktDrawView* view, vnDC* context, bool recordPass,
                                                     const SymScalar& parameter, const KRReal& value)
    : ImageVisitor(view), parameter(parameter), value(value), recordPass(recordPass), context(context),
      zoom(view ? view->GetZoom() : nullptr), itemLookup(view ? view->GetItemLookup() : nullptr)
{
}

void ktDrawView::DrawEnvelopeVisitor::VisitImage(const std::weak_ptr<ktItem>& item, ktItemImage* image)
{
    DrawTracedItem(item, image, KRReal(0.0), KRReal(0.0));
}

void ktDrawView::DrawEnvelopeVisitor::VisitFunction(ktFunction& item, const std::weak_ptr<ktItem>& handle)
{
    ktDrawView* view = GetView();
    ktItemImage* image = view ? view->GetItemImage(handle) : nullptr;
    if (!image || !itemLookup)
        return;
    KRReal domainStart(0.0);
    KRReal domainEnd(0.0);
    if (item.HasRestrictedDomain())
    {
        const KRRealRange domain = item.GetDomain();
        domainStart = domain.lower;
        domainEnd = domain.upper;
    }
    if (auto* graph = dynamic_cast<ktFunctionImage*>(image); graph && !item.IsCacheValid())
        graph->DrawGraph(context, zoom, handle, domainStart, domainEnd);
    if (item.IsVisible(*itemLookup, true))
        DrawTracedItem(handle, image, domainStart, domainEnd);
}

void ktDrawView::DrawEnvelopeVisitor::DrawTracedItem(const std::weak_ptr<ktItem>& item, ktItemImage* image,
                                                     const KRReal& domainStart, const KRReal& domainEnd)
{
    ktDrawView* view = GetView();
    if (!view || !itemLookup || !zoom || !image || !context)
        return;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held || !held->IsVisible(*itemLookup, true))
        return;
    const ItemDrawScope scope(context, view, item, recordPass);
    if (auto* curve = dynamic_cast<ktLineCacheItemImage*>(image))
        curve->DrawCurveAtVariableValue(context, zoom, item, itemLookup.get(), parameter, value, domainStart,
                                        domainEnd);
    else
        image->DrawDragged(context, zoom, item, itemLookup.get(), parameter, value);
}
