#include "ui/rendering/ktPointImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktPoint.h"
#include "engine/solver/CircVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

int GetPointMarkRadius(ktItem& item, const ktZoom* zoom)
{
    const int size = item.GetDisplayProperties().GetPointSize(DisplayKind::Point);
    return ScaleToZoom(size, GetUsableZoomFactor(zoom));
}

void DrawPointMark(vnDC* dc, const ktZoom* zoom, ktItem& item, const s_point& at)
{
    if (!dc || !dc->GetDC())
        return;
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();
    dc->recorder.SetCurrentTarget(ktPointTarget::Disc);
    const int radius = GetPointMarkRadius(item, zoom);
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    dc->SetPen(properties.CreatePointPen(DisplayKind::Point));
    dc->SetBrush(properties.CreatePointBrush(DisplayKind::Point));
    dc->DrawCircleAt(at, KRReal(static_cast<double>(radius)));
    dc->SetBrush(wxNullBrush);
    dc->SetPen(wxNullPen);
    dc->SetPen(savedPen);
    dc->SetBrush(savedBrush);
}

void ktPointImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    const std::shared_ptr<ktPoint> point = std::dynamic_pointer_cast<ktPoint>(item.lock());
    if (!point)
        return;
    DrawPointMark(dc, zoom, *point, zoom->WorldToScreen(point->GetPosition()));
}

bool ktPointImage::DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                               const ktItem::ItemLookup* /*lookup*/, const SymScalar& variable,
                               const KRReal& value)
{
    if (!dc || !zoom)
        return false;
    const std::shared_ptr<ktPoint> point = std::dynamic_pointer_cast<ktPoint>(item.lock());
    if (!point)
        return false;
    const gpoint* engine = ToGPoint(point->GetEngineObject());
    s_point position;
    if (!engine || !engine->EvaluateAt(variable, value, position))
        return false;
    DrawPointMark(dc, zoom, *point, zoom->WorldToScreen(position));
    return true;
}
