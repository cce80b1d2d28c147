#include "ui/rendering/ktPolygonImages.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktInputValidation.h"
#include "ui/rendering/ktLineCacheImages.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/pen.h>

namespace file_ktPolygonImages
{
// Keeps the context's pen and brush and puts them back when it goes.
class SavedPenAndBrush
{
public:
    explicit SavedPenAndBrush(vnDC& dc) : dc_(dc)
    {
        if (wxDC* target = dc.GetDC())
        {
            pen_ = target->GetPen();
            brush_ = target->GetBrush();
        }
    }
    ~SavedPenAndBrush()
    {
        dc_.SetBrush(wxNullBrush);
        dc_.SetPen(wxNullPen);
        dc_.SetPen(pen_);
        dc_.SetBrush(brush_);
    }
    SavedPenAndBrush(const SavedPenAndBrush&) = delete;
    SavedPenAndBrush& operator=(const SavedPenAndBrush&) = delete;

private:
    vnDC& dc_;
    wxPen pen_;
    wxBrush brush_;
};

void FillDevicePolygon(vnDC& dc, const std::vector<s_point>& device)
{
    dc.DrawFilledPolygon(static_cast<int>(device.size()), device.data(), 0, 0, true, wxODDEVEN_RULE);
}

// The n-gon's corners in index order up to its last one; empty without an engine n-gon.
std::vector<s_point> NgonCorners(const ktNgon& item)
{
    std::vector<s_point> corners;
    const KRGObject engine = item.GetEngineObject();
    if (!engine || engine->type_code() != graph_type::gngon)
        return corners;
    const auto* ngon = dynamic_cast<const gngon*>(engine.Get());
    if (!ngon)
        return corners;
    const auto* symbolic = dynamic_cast<const SymGNgon*>(ngon);
    const std::int32_t last = symbolic ? symbolic->HighestRealisedIndex() : ngon->corner_count() - 1;
    for (std::int32_t i = 0; i <= last; ++i)
        if (const gobject* corner = ngon->find_point(i))
            corners.push_back(corner->point());
    return corners;
}

// The part flag a target id stands for; the whole item for any other id.
bool IsPartSelected(const ktPolyLineCollection& item, int targetId)
{
    switch (targetId)
    {
    case ktPolyLineTarget::Figure:
        return item.GetEngineObject().IsSelected();
    case ktPolyLineTarget::Label:
        return item.IsCountEdgeSelected();
    case ktPolyLineTarget::Grip:
        return item.IsGripSelected();
    default:
        return item.IsCountEdgeSelected() || item.IsGripSelected();
    }
}

// The dotted grip between the two chain points the item names, and the drag point.
void DrawGrip(vnDC& dc, const ktZoom& zoom, ktPolyLineCollection& item, int charWidth)
{
    s_point g0;
    s_point g1;
    if (!item.GetAttachmentSegment(g0, g1))
        return;
    const s_vector d = g1 - g0;
    s_vector n(-d.y, d.x);
    n.normalize();
    const s_vector half = KRReal(0.5) * n;
    ktDisplayProperties& properties = item.GetDisplayProperties();
    wxPen pen = CreateZoomedPen(properties, item.GetDisplayKind(), &zoom);
    wxPen dotted = pen;
    dotted.SetStyle(wxPENSTYLE_DOT);
    dc.SetPen(dotted);
    // Half a world unit on each side: the ticks grow and shrink with the zoom.
    dc.DrawLine(zoom.WorldToScreenPixel(g0 + half), zoom.WorldToScreenPixel(g0 - half));
    dc.DrawLine(zoom.WorldToScreenPixel(g1 + half), zoom.WorldToScreenPixel(g1 - half));
    dc.SetPen(pen);
    dc.SetBrush(wxBrush(pen.GetColour(), wxBRUSHSTYLE_SOLID));
    const int radius = charWidth / 2;
    for (const double share : {0.35, 0.5, 0.65})
        dc.DrawCircle(zoom.WorldToScreenPixel(g0 + KRReal(share) * d), radius);
    if (item.IsGripSelected() && item.hasDragPoint)
        dc.DrawCircle(zoom.WorldToScreenPixel(item.dragPoint), radius);
}
} // namespace file_ktPolygonImages

// ---------------------------------------------------------------------------------------
// Polygons

void DrawPolygonPoints(vnDC* dc, const ktZoom* zoom, ktItem& item, const std::vector<s_point>& points)
{
    if (!dc || !zoom || points.empty())
        return;
    std::vector<s_point> device;
    device.reserve(points.size());
    for (const s_point& point : points)
        device.push_back(zoom->WorldToScreen(point));
    const file_ktPolygonImages::SavedPenAndBrush saved(*dc);
    dc->recorder.SetCurrentTarget(ktPolygonTarget::Fill);
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    dc->SetPen(CreateZoomedPen(properties, item.GetDisplayKind(), zoom));
    dc->SetBrush(properties.CreateBrush(item.GetDisplayKind()));
    file_ktPolygonImages::FillDevicePolygon(*dc, device);
}

void ktPolygonImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    const std::shared_ptr<ktPolygon> polygon = std::dynamic_pointer_cast<ktPolygon>(item.lock());
    if (!polygon)
        return;
    std::vector<s_point> outline;
    ktLineCacheGraphDrawTarget arcs(dc, zoom, 0);
    polygon->GetOutlinePoints(outline, arcs);
    DrawPolygonPoints(dc, zoom, *polygon, outline);
}

bool ktPolygonImage::DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                 const ktItem::ItemLookup* /*lookup*/, const SymScalar& variable,
                                 const KRReal& value)
{
    if (!dc || !zoom)
        return false;
    const std::shared_ptr<ktPolygon> polygon = std::dynamic_pointer_cast<ktPolygon>(item.lock());
    if (!polygon)
        return false;
    const KRGObject engine = polygon->GetEngineObject();
    if (!engine || engine->type_code() != graph_type::gcurvilinear_polygon)
        return false;
    const auto* curvilinear = dynamic_cast<const gcurvilinear_polygon*>(engine.Get());
    std::vector<s_point> outline;
    if (!curvilinear || !curvilinear->EvaluateOutlineAt(variable, value, outline))
        return false;
    DrawPolygonPoints(dc, zoom, *polygon, outline);
    return true;
}

// ---------------------------------------------------------------------------------------
// Poly-line collections

bool ktPolyLineCollectionImage::GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width,
                                             wxColour* colour)
{
    const std::shared_ptr<ktPolyLineCollection> collection =
        std::dynamic_pointer_cast<ktPolyLineCollection>(item.lock());
    if (!collection)
        return false;
    if (file_ktPolygonImages::IsPartSelected(*collection, targetId))
        return HighlightOfKind(DisplayKind::Selection, width, colour);
    return HighlightOfKind(collection->selectionIndex, width, colour);
}

std::shared_ptr<ktItemTarget> ktPolyLineCollectionImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                  const wxRect& targetRect, int targetId)
{
    const std::shared_ptr<ktPolyLineCollection> collection =
        std::dynamic_pointer_cast<ktPolyLineCollection>(item.lock());
    if (!collection)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, targetRect, collection->GetCountText());
    return std::make_shared<ktPolyLineCollectionItemTarget>(item, targetId, std::move(request));
}

void ktPolyLineCollectionImage::DrawPolyLineCollection(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    const std::shared_ptr<ktPolyLineCollection> collection =
        std::dynamic_pointer_cast<ktPolyLineCollection>(item.lock());
    if (!collection)
        return;
    // Also false for a count that is not a number.
    if (!(collection->GetCountValue().value > 1.0))
        return;
    const ktResult result = collection->GetCountResult();
    vnMathStyle style = MakeItemMathStyle(*collection, zoom);
    style.mode = collection->GetValueMode() == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
    const int flags = GetResultFlags();
    // Measured once: the size is stored for the label's placement, then drawn as measured.
    const ktMeasuredResult measured = resultImage.MeasureResultLine(dc, result, style, flags);
    const wxSize size = measured.GetSize();
    const s_vector worldSize = zoom->ScreenVectorToWorld(s_vector(size.x, size.y));
    collection->offset = s_vector(fabs(worldSize.x), fabs(worldSize.y));
    const int charWidth = GetItemCharWidth(dc, zoom, *collection);
    collection->gripLength = zoom->PixelsToWorldLength(4 * charWidth);

    const file_ktPolygonImages::SavedPenAndBrush saved(*dc);
    dc->recorder.SetCurrentTarget(ktPolyLineTarget::Label);
    const s_point at = zoom->WorldToScreen(collection->GetAttachmentPoint(0));
    resultImage.DrawMeasuredResultAt(dc, result, measured, at, style, flags);

    dc->recorder.SetCurrentTarget(ktPolyLineTarget::Grip);
    file_ktPolygonImages::DrawGrip(*dc, *zoom, *collection, charWidth);
}

void ktNgonImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    const std::shared_ptr<ktNgon> ngon = std::dynamic_pointer_cast<ktNgon>(item.lock());
    if (!ngon)
        return;
    const std::vector<s_point> corners = file_ktPolygonImages::NgonCorners(*ngon);
    if (corners.size() >= 3)
    {
        std::vector<s_point> device;
        device.reserve(corners.size());
        for (const s_point& corner : corners)
            device.push_back(zoom->WorldToScreen(corner));
        const file_ktPolygonImages::SavedPenAndBrush saved(*dc);
        dc->recorder.SetCurrentTarget(ktPolyLineTarget::Figure);
        // The sides are segment items of their own: the fill has no outline.
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->SetBrush(ngon->GetDisplayProperties().CreateBrush(ngon->GetDisplayKind()));
        file_ktPolygonImages::FillDevicePolygon(*dc, device);
    }
    DrawPolyLineCollection(dc, zoom, item);
}

int ktNgonImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag)
{
    return ValidateInDocument(ktCheckedInput::Count, view, item, value, flag);
}

void ktCurveApproximationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    DrawPolyLineCollection(dc, zoom, item);
}

int ktCurveApproximationImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value,
                                             int flag)
{
    return ValidateInDocument(ktCheckedInput::Count, view, item, value, flag);
}

// ---------------------------------------------------------------------------------------
// ktPolyLineCollectionItemTarget

bool ktPolyLineCollectionItemTarget::IsSelected() const
{
    const std::shared_ptr<ktPolyLineCollection> collection =
        std::dynamic_pointer_cast<ktPolyLineCollection>(item.lock());
    return collection && file_ktPolygonImages::IsPartSelected(*collection, targetId);
}

void ktPolyLineCollectionItemTarget::SetSelected(bool on)
{
    const std::shared_ptr<ktPolyLineCollection> collection =
        std::dynamic_pointer_cast<ktPolyLineCollection>(item.lock());
    if (!collection)
        return;
    switch (targetId)
    {
    case ktPolyLineTarget::Figure:
        collection->GetEngineObject().SetSelected(on);
        break;
    case ktPolyLineTarget::Label:
        collection->SetCountEdgeSelected(on);
        break;
    case ktPolyLineTarget::Grip:
        collection->SetGripSelected(on);
        break;
    default:
        // All three parts, and the members with them.
        collection->SetSelected(on);
        break;
    }
}

std::shared_ptr<ktEditRequest> ktPolyLineCollectionItemTarget::GetEditRequest(ktDoc* /*document*/)
{
    if (targetId == 0 || targetId == ktPolyLineTarget::Label)
        return request_;
    return nullptr;
}
