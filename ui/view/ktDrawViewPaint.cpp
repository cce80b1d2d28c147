// The members of ktDrawView that paint the figure: the main paint, the item painting visitor,
// the background and page boundary, the printed page and the immediate repaint.

#include "document/display/ktPropertyMask.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktDistance.h"
#include "document/items/ktFunction.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLine.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPolygon.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/AlgebraCancel.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/PageSetup.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewVisitors.h"
#include "ui/view/ktOutputWindowFactory.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace file_ktDrawViewPaint
{
// How a printed figure is brought onto its page: a point p of the drawing goes to
// scale * p + (dx, dy).
struct PageFit
{
    double scale = 1.0;
    double dx = 0.0;
    double dy = 0.0;

    // The rectangle of the drawing that lands on the given one.
    wxRect Unmapped(const wxRect& landed) const
    {
        const auto along = [this](int from, double offset) { return (from - offset) / scale; };
        const double left = std::floor(along(landed.x, dx));
        const double top = std::floor(along(landed.y, dy));
        const double right = std::ceil(along(landed.x + landed.width, dx));
        const double bottom = std::ceil(along(landed.y + landed.height, dy));
        return wxRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                      static_cast<int>(bottom - top));
    }
};

// How far, in the pixels the page is drawn in, ink stands beyond a figure's geometry: a point's
// dot, a pen's half width.
constexpr int kPrintInkMargin = 6;

// A figure inside the target stays as it is. One that reaches past it is scaled down, when it
// is larger, to fit, and moved, as little as takes, to lie inside: never cut at an edge.
PageFit FitOnto(const wxRect& extent, const wxRect& target)
{
    PageFit fit;
    if (extent.width <= 0 || extent.height <= 0 || target.width <= 0 || target.height <= 0 ||
        target.Contains(extent))
        return fit;
    fit.scale = std::min({1.0, static_cast<double>(target.width) / extent.width,
                          static_cast<double>(target.height) / extent.height});
    const auto offset = [&fit](int from, int size, int start, int room) {
        const double fitted = size * fit.scale;
        const double centre = from + size / 2.0;
        const double placed = std::clamp(centre - fitted / 2, static_cast<double>(start), start + room - fitted);
        return placed - fit.scale * from;
    };
    fit.dx = offset(extent.x, extent.width, target.x, target.width);
    fit.dy = offset(extent.y, extent.height, target.y, target.height);
    return fit;
}

// The kind of the hide/show tool's mode.
constexpr int kHideShowModeKind = 22;
// A hidden item in the hide/show tool keeps this share of its opacity, in percent.
constexpr int kFadedOpacity = 40;
// Beyond this many items reached by a change of marks, the whole figure is painted again:
// a part that large saves little.
constexpr std::size_t kMostItemsRepaintedInPart = 64;
// How far past its recorded shapes an item's paint may reach: its highlight's widened pen, the
// anti-aliased edge, the overhang of a label's glyphs beyond the text's box.
constexpr int kUnrecordedReach = 16;

// The colour's opacity cut to the faded share: an opaque colour gets alpha 102.
wxColour Faded(const wxColour& colour)
{
    if (!colour.IsOk())
        return colour;
    const int transparency = 100 - colour.Alpha() * 100 / 255;
    const int faded = 100 - (100 - (100 - kFadedOpacity)) * (100 - transparency) / 100;
    return wxColour(colour.Red(), colour.Green(), colour.Blue(), static_cast<unsigned char>(TransparencyToAlpha(faded)));
}

// The record as the hide/show tool shows a hidden item: its own kind's transparency and its
// four colours faded.
ktDisplayProperties FadedRecord(const ktDisplayProperties& record, ktDisplayKind kind)
{
    ktDisplayProperties faded = record;
    const int t = record.GetTransparency(kind);
    faded.SetTransparency(static_cast<int>(100 - (100 - t) * (kFadedOpacity / 100.0)));
    faded.SetFillColour(Faded(record.GetFillColour(kind)));
    faded.SetTextColour(Faded(record.GetTextColour(kind)));
    faded.SetLineColour(Faded(record.GetLineColour(kind)));
    faded.SetPointColour(Faded(record.GetPointColour(kind)));
    return faded;
}

// Puts the item's own record back however the drawing ends: a faded copy must never stay in
// the document, which would save it.
class RecordRestore
{
public:
    RecordRestore(ktItem& item, const ktDisplayProperties& kept) : item_(item), kept_(kept) {}
    ~RecordRestore() { item_.SetDisplayProperties(kept_); }
    RecordRestore(const RecordRestore&) = delete;
    RecordRestore& operator=(const RecordRestore&) = delete;

private:
    ktItem& item_;
    ktDisplayProperties kept_;
};

// Switches the context's drawing off for the record pass and back on however it ends.
class DrawingOff
{
public:
    explicit DrawingOff(vnDC* dc) : dc_(dc) { dc_->drawing = false; }
    ~DrawingOff() { dc_->drawing = true; }
    DrawingOff(const DrawingOff&) = delete;
    DrawingOff& operator=(const DrawingOff&) = delete;

private:
    vnDC* dc_;
};

// The view prints while it lives: its own transform, the printing flag.
class PrintingScope
{
public:
    PrintingScope(bool& printing, ktDrawView& view) : printing_(printing), view_(view) { printing_ = true; }
    ~PrintingScope()
    {
        view_.EndPrintTransform();
        printing_ = false;
    }
    PrintingScope(const PrintingScope&) = delete;
    PrintingScope& operator=(const PrintingScope&) = delete;

private:
    bool& printing_;
    ktDrawView& view_;
};

// The rectangle grown by the reach on every side; a box of no width or height (a one-pixel line
// recorded with pen width 0) still covers its line.
wxRect Reached(const wxRect& rect, int reach)
{
    return wxRect(rect.x - reach, rect.y - reach, std::max(rect.width, 1) + 2 * reach,
                  std::max(rect.height, 1) + 2 * reach);
}

// Whether the item's shapes filed by the last record pass, grown by the reach, miss the area;
// never for an item without shapes, which may draw what it does not record.
bool OutsideArea(ktDrawView& view, const std::weak_ptr<ktItem>& item, const wxRect& area, int reach)
{
    wxRect bounds;
    if (!view.GetShapeCache().GetItemBounds(item, bounds) || (bounds.width <= 0 && bounds.height <= 0))
        return false;
    return !Reached(bounds, reach).Intersects(area);
}

// The rectangle's last pixel column and row.
int RightOf(const wxRect& rect)
{
    return rect.x + rect.width - 1;
}

int BottomOf(const wxRect& rect)
{
    return rect.y + rect.height - 1;
}
// Filled regions (polygons and the area marks of their measurements) lie under the rest of
// the figure: the draw pass paints them first, each layer in drawing order, so that no fill
// covers a label, a value or a marker drawn before it.
bool PaintedUnderneath(const ktItem& item)
{
    return dynamic_cast<const ktPolygon*>(&item) != nullptr ||
           dynamic_cast<const ktAreaPerimeterMeasure*>(&item) != nullptr;
}

// One walk of the drawing order: a filled region is painted as the walk meets it, every other
// item is kept, in that order, and painted once the walk is over. The same paint as a walk for
// each layer, with one walk of a big figure fewer.
class LayerVisitor : public ktItemVisitor
{
public:
    explicit LayerVisitor(ktItemVisitor& painter) : painter_(painter) {}

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override
    {
        if (PaintedUnderneath(item))
            item.Accept(painter_, handle);
        else
            over_.push_back(handle);
    }

    // The items kept, as a second walk would meet them: one gone from the document, or whose
    // parent went, is left out.
    void PaintOver()
    {
        for (const std::weak_ptr<ktItem>& handle : over_)
        {
            const std::shared_ptr<ktItem> held = handle.lock();
            if (held && !held->HasMissingParent())
                held->Accept(painter_, handle);
        }
    }

private:
    ktItemVisitor& painter_;
    std::vector<std::weak_ptr<ktItem>> over_;
};

void PaintInLayers(ktDoc& document, ktItemVisitor& painter)
{
    LayerVisitor layers(painter);
    document.VisitItems(layers, ktDoc::VisitOrder::Drawing);
    layers.PaintOver();
}

// Function graphs are sampled over the x range and searched from the centre of the view that
// last published them (the values are the process's, shared by every view): each paint
// publishes its own view's before it draws, so a graph sampled in that paint spans this window
// and not another's, or none at all before any window has painted.
void PublishCurveViewValues(ktDrawView& view, const wxWindow& canvas, const ktZoom* zoom)
{
    view.PublishXRanges();
    if (!zoom)
        return;
    ktCurveViewValues values = ktFunction::GetViewValues();
    const wxSize client = canvas.GetClientSize();
    values.referencePoint = zoom->ScreenToWorld(wxPoint(client.x / 2, client.y / 2));
    ktFunction::SetViewValues(values);
}
} // namespace file_ktDrawViewPaint

// --- the item painting visitor ---

ktDrawView::DrawVisitor::DrawVisitor(ktDrawView* view, vnDC* context, bool recordPass, bool hideShow)
    : ImageVisitor(view), recordPass(recordPass), context(context), zoom(view ? view->GetZoom() : nullptr),
      itemLookup(view ? view->GetItemLookup() : nullptr), hideShow(hideShow)
{
}

void ktDrawView::DrawVisitor::VisitImage(const std::weak_ptr<ktItem>& item, ktItemImage* image)
{
    DrawItem(item, image);
}

void ktDrawView::DrawVisitor::DrawItem(const std::weak_ptr<ktItem>& item, ktItemImage* image)
{
    using namespace file_ktDrawViewPaint;
    ktDrawView* view = GetView();
    if (!view || !itemLookup || !zoom || !image)
        return;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return;
    if (selectedItemsOnly && !held->IsSelected())
        return;
    if (area && !recordPass && OutsideArea(*view, item, *area, areaReach))
        return;
    const bool visible = held->IsVisible(*itemLookup, showHidden);
    if (!visible && (!hideShow || dynamic_cast<ktIncidence*>(held.get())))
        return;
    // A pass refreshes the output window's entries, a pass without context nothing else.
    if (wxWindow* output = refreshesOutput ? view->GetOutputWindow() : nullptr; output && HasOutputWindowFactory())
        for (int index = 0; index < held->GetResultCount(); ++index)
            GetOutputWindowFactory().RefreshEntry(*output, item, index);
    if (!context)
        return;
    if (!recordPass && !selectedItemsOnly)
        view->DrawHighlights(context, item, image);
    try
    {
        const ItemDrawScope scope(context, view, item, recordPass);
        if (visible)
        {
            image->DrawWithContext(context, zoom, item, itemLookup.get());
            return;
        }
        const ktDisplayProperties kept = held->GetDisplayProperties();
        const RecordRestore restore(*held, kept);
        held->SetDisplayProperties(FadedRecord(kept, held->GetDisplayKind()));
        image->DrawWithContext(context, zoom, item, itemLookup.get());
    }
    catch (const AlgebraException&)
    {
        // An expression that cannot be evaluated at this position: the item is left out of
        // this paint, and the paint goes on.
    }
}

void ktDrawView::DrawVisitor::FixAttachment(ktItem& item)
{
    auto* attached = dynamic_cast<ktAttachedItem*>(&item);
    if (attached && attached->GetPlacementMode() == 1)
        attached->SetPlacementMode(0, true);
}

void ktDrawView::DrawVisitor::VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation& item,
                                                          const std::weak_ptr<ktItem>& handle)
{
    ImageVisitor::VisitCircleRadiusAnnotation(item, handle);
    FixAttachment(item);
}

void ktDrawView::DrawVisitor::VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item,
                                                       const std::weak_ptr<ktItem>& handle)
{
    ImageVisitor::VisitCircleRadiusMeasure(item, handle);
    FixAttachment(item);
}

void ktDrawView::DrawVisitor::VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item,
                                                          const std::weak_ptr<ktItem>& handle)
{
    ImageVisitor::VisitCircleRadiusConstraint(item, handle);
    FixAttachment(item);
}

void ktDrawView::DrawVisitor::VisitDistanceAnnotation(ktDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    ImageVisitor::VisitDistanceAnnotation(item, handle);
    FixAttachment(item);
}

void ktDrawView::DrawVisitor::VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    ImageVisitor::VisitDistanceConstraint(item, handle);
    FixAttachment(item);
}

void ktDrawView::DrawVisitor::VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    ImageVisitor::VisitDistanceMeasure(item, handle);
    FixAttachment(item);
}

void ktDrawView::DrawVisitor::VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle)
{
    if (GetView() && GetView()->IsGraphDocument())
        return;
    ImageVisitor::VisitIncidence(item, handle);
}

void ktDrawView::DrawVisitor::VisitPerpendicularConstraint(ktPerpendicularConstraint& item,
                                                           const std::weak_ptr<ktItem>& handle)
{
    if (GetView() && GetView()->IsGraphDocument())
        return;
    ImageVisitor::VisitPerpendicularConstraint(item, handle);
}

void ktDrawView::DrawVisitor::VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle)
{
    const ktDisplayProperties& record = item.GetDisplayProperties();
    if (hideShow && !record.GetVisible(DisplayKind::Axes) && !record.GetVisible(DisplayKind::MajorGrid))
        return;
    ImageVisitor::VisitLineAxis(item, handle);
}

ktDrawView::ItemDrawScope::ItemDrawScope(vnDC* context, ktDrawView* view, std::weak_ptr<ktItem> item, bool recordPass)
    : context_(context), view_(view), item_(std::move(item)), recordPass_(recordPass)
{
    if (recordPass_ && context_)
        context_->BeginRecording(0);
}

ktDrawView::ItemDrawScope::~ItemDrawScope()
{
    if (!recordPass_ || !context_)
        return;
    if (context_->EndRecording() == 0 && view_)
        view_->GetShapeCache().Set(item_, context_->recorder);
}

// --- the paint ---

void ktDrawView::Draw(vnDC* dc)
{
    DrawFigure(dc);
    DrawModeOverlay(dc);
}

void ktDrawView::DrawModeOverlay(vnDC* dc)
{
    ktDoc* document = GetDoc();
    if (!dc || !document || document->opening || overlaySuppressed_)
        return;
    const std::shared_ptr<Mode> mode = GetMode();
    if (mode && (!mode->HasPointerOverlay() || mouseInside_))
        mode->DrawOverlay(dc, GetZoom());
}

bool ktDrawView::HasPointerOverlay() const
{
    const std::shared_ptr<Mode> mode = GetMode();
    return mode && mode->HasPointerOverlay();
}

void ktDrawView::DrawFigure(vnDC* dc)
{
    using namespace file_ktDrawViewPaint;
    ktDoc* document = GetDoc();
    if (!dc || !document || document->opening)
        return;
    ktZoom* zoom = GetZoom();
    if (zoom && !zoom->IsResolutionKnown() && dc->GetDC())
    {
        // The first undoable step is one the user makes after seeing the figure.
        document->ClearUndoHistory();
        // One figure millimetre spans the same pixels on screens of any resolution; the
        // transform tells its listeners (the frame among them) of the new zoom.
        zoom->SetResolutionFromDC(*dc->GetDC());
        // The paper as it lies (a landscape page is wider than tall), its centre in the
        // middle of the window.
        const wxSize paper = document->GetPageSetupData().GetOrientedPaperSize();
        zoom->KeepOriginAt(s_point(paper.x / 2.0, paper.y / 2.0));
        CentreWorldOrigin();
        UpdateScrollRange();
    }
    if (framePage_ && canvas_)
        PublishCurveViewValues(*this, *canvas_, zoom);
    if (updateScrollRangeAtNextPaint_)
    {
        UpdateScrollRange();
        updateScrollRangeAtNextPaint_ = false;
    }
    if (wxDC* target = dc->GetDC())
        PaintBackground(target, backgroundRecord_);
    // Before the record pass: axes the switch brings in are picked like any item.
    SyncAxesHiddenFlag();
    const std::shared_ptr<Mode> mode = GetMode();
    const bool hideShow = mode && mode->GetKind() == kHideShowModeKind;
    if (canvas_)
    {
        shapeCache_.Clear();
        const DrawingOff off(dc);
        DrawVisitor record(this, dc, true, hideShow);
        record.selectedItemsOnly = selectedItemsOnly_;
        document->VisitItems(record, ktDoc::VisitOrder::Drawing);
    }
    if (wxDC* target = dc->GetDC())
    {
        DrawGrid(target, false);
        DrawPageBoundary(target, backgroundRecord_);
    }
    if (canvas_)
    {
        DrawVisitor draw(this, dc, false, hideShow);
        draw.selectedItemsOnly = selectedItemsOnly_;
        // The record pass refreshed every entry it met; the draw pass meets no other item.
        draw.refreshesOutput = false;
        // On the screen, an item whose shapes the record pass just filed lie wholly off the
        // canvas draws nothing the user sees: on a big figure most of the paint. Prints and
        // exports paint in a transform of their own and draw every item.
        const wxRect visible = dc->clipRect;
        if (GetZoom() == canvas_->GetZoom() && !visible.IsEmpty())
        {
            draw.area = &visible;
            draw.areaReach = kUnrecordedReach;
        }
        PaintInLayers(*document, draw);
    }
}

bool ktDrawView::RecordFigurePart(vnDC* dc, const std::vector<std::shared_ptr<ktItem>>& changed, int margin,
                                  wxRect& area)
{
    using namespace file_ktDrawViewPaint;
    area = wxRect();
    ktDoc* document = GetDoc();
    wxDC* target = dc ? dc->GetDC() : nullptr;
    ktDoc::ItemSet* set = document ? document->GetItemSet() : nullptr;
    const std::shared_ptr<ktItem::ItemLookup> lookup = GetItemLookup();
    if (!target || !set || document->opening || !canvas_ || !lookup)
        return false;
    // What a change of marks can reach: the item's own picture and, through visibility that
    // follows the referenced items' (an incidence shows while one of its items is selected),
    // everything built on it.
    std::map<const ktItem*, std::vector<std::shared_ptr<ktItem>>> dependents;
    std::vector<std::weak_ptr<ktItem>> referenced;
    for (const std::shared_ptr<ktItem>& item : set->GetItems())
    {
        referenced.clear();
        item->GetReferencedItems(referenced, *lookup);
        for (const std::weak_ptr<ktItem>& handle : referenced)
            if (const std::shared_ptr<ktItem> parent = handle.lock())
                dependents[parent.get()].push_back(item);
    }
    std::vector<std::shared_ptr<ktItem>> reached;
    std::set<const ktItem*> seen;
    for (const std::shared_ptr<ktItem>& item : changed)
        if (item && seen.insert(item.get()).second)
            reached.push_back(item);
    for (std::size_t next = 0; next < reached.size(); ++next)
    {
        if (reached.size() > kMostItemsRepaintedInPart || reached[next]->HasMissingParent())
            return false;
        if (const auto found = dependents.find(reached[next].get()); found != dependents.end())
            for (const std::shared_ptr<ktItem>& dependent : found->second)
                if (seen.insert(dependent.get()).second)
                    reached.push_back(dependent);
    }
    if (reached.size() > kMostItemsRepaintedInPart)
        return false;

    // The shapes as the last paint recorded them, then as these items draw now; the cache then
    // holds what a whole paint would have recorded.
    wxRect bounds;
    wxRect shapes;
    const auto include = [&](const std::shared_ptr<ktItem>& item) {
        if (shapeCache_.GetItemBounds(item, shapes) && (shapes.width > 0 || shapes.height > 0))
            bounds = bounds.IsEmpty() ? Reached(shapes, 0) : bounds.Union(Reached(shapes, 0));
    };
    for (const std::shared_ptr<ktItem>& item : reached)
        include(item);
    const std::shared_ptr<Mode> mode = GetMode();
    const bool hideShow = mode && mode->GetKind() == kHideShowModeKind;
    {
        const DrawingOff off(dc);
        DrawVisitor record(this, dc, true, hideShow);
        record.selectedItemsOnly = selectedItemsOnly_;
        for (const std::shared_ptr<ktItem>& item : reached)
        {
            shapeCache_.Remove(item);
            item->Accept(record, item);
        }
    }
    for (const std::shared_ptr<ktItem>& item : reached)
        include(item);
    if (bounds.IsEmpty())
        return true;
    area = Reached(bounds, margin).Intersect(wxRect(wxPoint(0, 0), canvas_->GetClientSize()));
    if (area.IsEmpty())
        area = wxRect();
    return true;
}

void ktDrawView::DrawFigurePart(vnDC* dc, const wxRect& area)
{
    using namespace file_ktDrawViewPaint;
    ktDoc* document = GetDoc();
    wxDC* target = dc ? dc->GetDC() : nullptr;
    if (!target || !document || document->opening || !canvas_)
        return;
    const std::shared_ptr<Mode> mode = GetMode();
    const bool hideShow = mode && mode->GetKind() == kHideShowModeKind;
    // The whole paint's steps after its record pass, in its order.
    PaintBackground(target, backgroundRecord_);
    DrawGrid(target, false);
    DrawPageBoundary(target, backgroundRecord_);
    DrawVisitor draw(this, dc, false, hideShow);
    draw.selectedItemsOnly = selectedItemsOnly_;
    draw.area = &area;
    draw.areaReach = kUnrecordedReach;
    PaintInLayers(*document, draw);
}

void ktDrawView::OnDraw(wxDC* dc)
{
    vnDC context(dc);
    if (const ktZoom* zoom = GetZoom())
        context.clipRect = zoom->WorldRegionToPixelRect(zoom->GetVisibleRegion());
    Draw(&context);
}

void ktDrawView::PaintBackground(wxDC* dc, const ktDisplayProperties& background)
{
    if (!dc)
        return;
    dc->SetBackground(background.CreateBrush(DisplayKind::Background));
    dc->Clear();
}

void ktDrawView::DrawPageBoundary(wxDC* dc, const ktDisplayProperties& background)
{
    using file_ktDrawViewPaint::BottomOf;
    using file_ktDrawViewPaint::RightOf;
    wxRect page;
    wxRect printable;
    if (!dc || !background.GetVisible(DisplayKind::PageBoundary) || !GetPageRects(page, printable))
        return;
    dc->SetPen(background.CreatePen(DisplayKind::PageBoundary));
    const int left = page.x;
    const int top = page.y;
    const int right = RightOf(page);
    const int bottom = BottomOf(page);
    dc->DrawLine(left, top, right, top);
    dc->DrawLine(right, top, right, bottom);
    dc->DrawLine(right, bottom, left, bottom);
    dc->DrawLine(left, bottom, left, top);
    // The printable area's edges only where the margins leave them apart from the paper's.
    if (printable.x != left)
        dc->DrawLine(printable.x, printable.y, printable.x, BottomOf(printable));
    if (RightOf(printable) != right)
        dc->DrawLine(RightOf(printable), printable.y, RightOf(printable), BottomOf(printable));
    if (printable.y != top)
        dc->DrawLine(printable.x, printable.y, RightOf(printable), printable.y);
    if (BottomOf(printable) != bottom)
        dc->DrawLine(printable.x, BottomOf(printable), RightOf(printable), BottomOf(printable));
}

void ktDrawView::PrintDrawingResolution(const wxPrintout& printout, int& ppiX, int& ppiY)
{
    printout.GetPPIScreen(&ppiX, &ppiY);
    if (ppiX <= 0 || ppiY <= 0)
        printout.GetPPIPrinter(&ppiX, &ppiY);
}

void ktDrawView::RenderPrintPage(wxDC* dc, double userScale, wxPrintout* printout)
{
    if (!dc || !printout)
        return;
    const file_ktDrawViewPaint::PrintingScope printing(printing_, *this);
    int ppiX = 0;
    int ppiY = 0;
    PrintDrawingResolution(*printout, ppiX, ppiY);
    int printerX = 0;
    int printerY = 0;
    printout->GetPPIPrinter(&printerX, &printerY);
    if (ppiY <= 0)
        return;
    if (ppiX <= 0)
        ppiX = ppiY;
    if (printerY <= 0)
        printerY = ppiY;
    PreparePrintTransform(ppiX, ppiY);
    dc->SetUserScale(userScale, userScale);
    ktDoc* document = GetDoc();
    ktZoom* zoom = GetZoom();
    if (!document || !zoom)
        return;
    document->InvalidateCurveCache();
    // The page's view origin lies on the paper's corner, wherever the printer's printable
    // area begins: the figure sits on the paper as it sits on the screen's page.
    const wxRect paperPixels = printout->GetPaperRectPixels();
    wxPoint corner = paperPixels.GetTopLeft();
    if (paperPixels.IsEmpty())
    {
        int pageWidth = 0;
        int pageHeight = 0;
        printout->GetPageSizePixels(&pageWidth, &pageHeight);
        // The page is in printer pixels, whatever resolution the page is drawn at.
        const double printerPixelsPerMillimetre = printerY / ktZoom::kMillimetresPerInch;
        const wxSize paper = document->GetPageSetupData().GetOrientedPaperSize();
        corner = wxPoint(-(static_cast<int>(std::lround(paper.x * printerPixelsPerMillimetre)) - pageWidth) / 2,
                         -(static_cast<int>(std::lround(paper.y * printerPixelsPerMillimetre)) - pageHeight) / 2);
    }
    // The corner is in printer pixels whatever device draws the page (a preview's is smaller
    // than the paper): printer pixels to millimetres, which are view units.
    const double printerPerMillimetreX = (printerX > 0 ? printerX : printerY) / ktZoom::kMillimetresPerInch;
    const double printerPerMillimetreY = printerY / ktZoom::kMillimetresPerInch;
    zoom->Pan(s_vector(corner.x / printerPerMillimetreX, corner.y / printerPerMillimetreY));
    vnDC context(dc);
    shapeCache_.Clear();
    // The printer's page in the pixels the page is drawn in.
    int pageWidth = 0;
    int pageHeight = 0;
    printout->GetPageSizePixels(&pageWidth, &pageHeight);
    const wxRect printerPage(0, 0,
                             static_cast<int>(std::lround(pageWidth * static_cast<double>(ppiX) /
                                                          (printerX > 0 ? printerX : ppiX))),
                             static_cast<int>(std::lround(pageHeight * static_cast<double>(ppiY) / printerY)));
    const wxPoint deviceOrigin = dc->GetDeviceOrigin();
    file_ktDrawViewPaint::PageFit fit;
    // Where the figure's points and lines reach, before any shape is recorded: an item off the
    // page is recorded too, so that the figure brought onto the page is drawn whole.
    const wxRect reach = GetDrawingExtentPixels();
    // The first pass only records (on screen too): drawing in both would print every item
    // and the grid twice, and semi-transparent fills darker than they are.
    for (const bool recordPass : {true, false})
    {
        DrawVisitor visitor(this, &context, recordPass, false);
        wxRect page;
        wxRect printable;
        const bool hasPage = GetPageRects(page, printable);
        if (!recordPass)
        {
            // The record pass placed every item's shapes: the figure's reach is known.
            const wxRect target =
                hasPage && printerPage.Intersects(printable) ? printerPage.Intersect(printable) : printerPage;
            // A point's dot and a line's pen stand a little beyond the geometry.
            const wxRect extent = GetDrawingExtentPixels();
            if (extent.width > 0 && extent.height > 0)
                fit = file_ktDrawViewPaint::FitOnto(RectInflated(extent, file_ktDrawViewPaint::kPrintInkMargin), target);
            dc->SetUserScale(userScale * fit.scale, userScale * fit.scale);
            dc->SetDeviceOrigin(deviceOrigin.x + static_cast<int>(std::lround(fit.dx * userScale)),
                                deviceOrigin.y + static_cast<int>(std::lround(fit.dy * userScale)));
        }
        if (hasPage)
        {
            context.PushClippingRect(fit.Unmapped(printable));
            const wxRect shown = recordPass && reach.width > 0 && reach.height > 0
                                     ? page.Union(RectInflated(reach, file_ktDrawViewPaint::kPrintInkMargin))
                                     : fit.Unmapped(page);
            zoom->SetVisibleRegion(shown);
            // The context leaves out what lies outside its rectangle, by default the page
            // drawn at its own size.
            context.clipRect = shown;
        }
        if (recordPass)
            context.drawing = false;
        else
            DrawGrid(dc, true);
        if (recordPass)
            document->VisitItems(visitor, ktDoc::VisitOrder::Drawing);
        else
            file_ktDrawViewPaint::PaintInLayers(*document, visitor);
        context.drawing = true;
        if (hasPage)
            context.PopClippingRect();
    }
    // A device drawn on again (the preview's) starts from where it was.
    dc->SetUserScale(userScale, userScale);
    dc->SetDeviceOrigin(deviceOrigin.x, deviceOrigin.y);
    document->InvalidateCurveCache();
    shapeCache_.Clear();
}

void ktDrawView::PaintNow()
{
    using namespace file_ktDrawViewPaint;
    ktDoc* document = GetDoc();
    ktZoom* zoom = GetZoom();
    // Before the first paint the transform has no resolution: that paint records everything.
    if (!canvas_ || !document || document->opening || !zoom || !zoom->IsResolutionKnown())
        return;
    // Only the shapes are needed at once; a paint event cannot be made outside the toolkit's
    // own, so the shapes are recorded over a context that measures as the canvas's does, and
    // the canvas is painted when the toolkit next asks.
    wxBitmap bitmap(1, 1);
    wxMemoryDC memory(bitmap);
    wxGCDCEx target(memory);
    const std::shared_ptr<vnDC> context = canvas_->CreateDrawingContext(&target, true, true);
    context->clipRect = zoom->WorldRegionToPixelRect(zoom->GetVisibleRegion());
    PublishCurveViewValues(*this, *canvas_, zoom);
    shapeCache_.Clear();
    const DrawingOff off(context.get());
    const std::shared_ptr<Mode> mode = GetMode();
    DrawVisitor record(this, context.get(), true, mode && mode->GetKind() == kHideShowModeKind);
    record.selectedItemsOnly = selectedItemsOnly_;
    document->VisitItems(record, ktDoc::VisitOrder::Drawing);
    canvas_->Refresh(false);
}

void ktDrawView::ForgetEnvelopeTrace(const std::weak_ptr<ktItem>& envelope)
{
    if (canvas_)
        canvas_->ForgetEnvelopeTrace(envelope);
}
