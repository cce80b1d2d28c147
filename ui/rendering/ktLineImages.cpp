#include "ui/rendering/ktLineImages.h"
#include "ui/rendering/PenAndBrushKeeper.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktLine.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/GraphObject.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktAxisTickPainter.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <cmath>

namespace
{
// Head length and half-width per character width.
constexpr double kHeadLengthPerChar = 1.3;
constexpr double kHeadHalfWidthPerChar = 0.52;
// How far beyond half the pick's width a pick still counts as the midpoint, in pixels.
constexpr int kMidpointSlack = 3;

// The symbolic segment or vector under the handle's segment view.
bool EvaluateSegmentAt(const KRGObject& object, const SymScalar& variable, const KRReal& value, s_point& first,
                       s_point& second)
{
    gobject* segment = object.as_segment();
    if (const auto* symbolic = dynamic_cast<const SymGSegment*>(segment))
        return symbolic->EvaluateAt(variable, value, first, second);
    if (const auto* symbolic = dynamic_cast<const SymGVector*>(segment))
        return symbolic->EvaluateAt(variable, value, first, second);
    return false;
}
} // namespace

// --- infinite lines ---

s_region ktLineInfiniteImage::GetVisibleWorldRegion(const vnDC& dc, const ktZoom& zoom)
{
    return zoom.PixelRectToWorldRegion(dc.clipToVisible ? dc.GetClipRect() : zoom.GetClientRect());
}

bool ktLineInfiniteImage::DrawClippedLine(vnDC& dc, const ktZoom& zoom, ktLine& item, const s_line& line,
                                          const s_region& region, int targetId)
{
    dc.recorder.SetCurrentTarget(targetId);
    bool hit = false;
    const s_point_pair ends = region.clip_line(line, hit);
    if (!hit)
        return false;
    PenAndBrushKeeper keeper(dc);
    const s_point s0 = zoom.WorldToScreen(ends.first);
    const s_point s1 = zoom.WorldToScreen(ends.second);
    dc.SetPen(CreateZoomedPen(item.GetDisplayProperties(), item.GetDisplayKind(), &zoom));
    dc.DrawSegment(s0, s1);
    return true;
}

void ktLineInfiniteImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktLineInfinite> line = std::dynamic_pointer_cast<ktLineInfinite>(item.lock());
    if (!line)
        return;
    DrawClippedLine(*dc, *zoom, *line, line->GetLineValue(), GetVisibleWorldRegion(*dc, *zoom), ktLineTarget::Line);
}

bool ktLineInfiniteImage::DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                      const ktItem::ItemLookup* /*lookup*/, const SymScalar& variable,
                                      const KRReal& value)
{
    if (!dc || !zoom || !dc->GetDC())
        return false;
    const std::shared_ptr<ktLineInfinite> line = std::dynamic_pointer_cast<ktLineInfinite>(item.lock());
    if (!line)
        return false;
    const auto* symbolic = dynamic_cast<const SymGLine*>(line->GetEngineObject().as_line());
    s_line at;
    if (!symbolic || !symbolic->EvaluateAt(variable, value, at))
        return false;
    return DrawClippedLine(*dc, *zoom, *line, at, GetVisibleWorldRegion(*dc, *zoom), ktLineTarget::Line);
}

// --- axes ---

void ktLineAxisImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktLineAxis> axis = std::dynamic_pointer_cast<ktLineAxis>(item.lock());
    if (!axis)
        return;
    // Always the window: the ticks run over the window whatever the context clips to.
    const s_region region = zoom->PixelRectToWorldRegion(zoom->GetClientRect());
    dc->recorder.SetCurrentTarget(ktLineTarget::Axis);
    bool hit = false;
    const s_point_pair ends = region.clip_line(axis->GetLineValue(), hit);
    if (!hit)
        return;
    PenAndBrushKeeper keeper(*dc);
    const s_point s0 = zoom->WorldToScreen(ends.first);
    const s_point s1 = zoom->WorldToScreen(ends.second);
    dc->SetPen(CreateZoomedPen(axis->GetDisplayProperties(), axis->GetDisplayKind(), zoom));
    dc->DrawSegment(s0, s1);
    if (!painter_)
        return;
    const ktDisplayProperties properties = axis->GetDisplayProperties();
    int axisIndex = -1;
    int directions = 0;
    // Exact comparisons: only an axis that runs straight along the screen gets ticks.
    if (s0.y.value == s1.y.value)
    {
        axisIndex = 0;
        directions = ktAxisDirection::Horizontal;
    }
    else if (s0.x.value == s1.x.value)
    {
        axisIndex = 1;
        directions = ktAxisDirection::Vertical;
    }
    else
        return;
    dc->SetFont(GetZoomedTextFont(*axis, zoom));
    painter_->DrawAxisTicks(dc->GetDC(), properties, axisIndex, painter_->printingPage, directions);
}

// --- segments ---

void ktLineSegmentImage::DrawSegmentBetween(vnDC& dc, const ktZoom& zoom, ktLine& item, const s_point& a,
                                            const s_point& b)
{
    PenAndBrushKeeper keeper(dc);
    const s_point s0 = zoom.WorldToScreen(a);
    const s_point s1 = zoom.WorldToScreen(b);
    ktDisplayProperties& properties = item.GetDisplayProperties();
    const ktDisplayKind kind = item.GetDisplayKind();
    dc.SetPen(CreateZoomedPen(properties, kind, &zoom));
    dc.DrawSegment(s0, s1);

    const int placement = properties.GetArrowPlacement(kind);
    if (placement < ktArrowPlacement::First || placement > ktArrowPlacement::Both)
        return;
    const int w = GetItemCharWidth(&dc, &zoom, item);
    dc.SetBrush(wxBrush(properties.GetLineColour(kind), wxBRUSHSTYLE_SOLID));
    const double length = kHeadLengthPerChar * w;
    const int headLength = static_cast<int>(length);
    const int halfWidth = static_cast<int>(kHeadHalfWidthPerChar * w);
    // Towards the first point; (1, 0) for ends that coincide.
    const s_vector d = (s0 - s1).normalized();
    const s_vector along = KRReal(length) * d;
    if (placement == ktArrowPlacement::First || placement == ktArrowPlacement::Both)
        dc.DrawArrow(s0 - along, s0, kSolidArrowHead, halfWidth, headLength);
    if (placement == ktArrowPlacement::Second || placement == ktArrowPlacement::Both)
        dc.DrawArrow(s1 + along, s1, kSolidArrowHead, halfWidth, headLength);
    if (placement == ktArrowPlacement::Middle)
    {
        const s_point middle = Midpoint(s0, s1);
        const s_vector half = KRReal(0.5) * along;
        dc.DrawArrow(middle + half, middle - half, kSolidArrowHead, halfWidth, headLength);
    }
}

void ktLineSegmentImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktLineSegment> segment = std::dynamic_pointer_cast<ktLineSegment>(item.lock());
    if (!segment)
        return;
    s_point a, b;
    if (!segment->GetFirstPointLocation(a) || !segment->GetSecondPointLocation(b))
        return;
    dc->recorder.SetCurrentTarget(ktLineTarget::Line);
    DrawSegmentBetween(*dc, *zoom, *segment, a, b);
}

bool ktLineSegmentImage::DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                     const ktItem::ItemLookup* /*lookup*/, const SymScalar& variable,
                                     const KRReal& value)
{
    if (!dc || !zoom || !dc->GetDC())
        return false;
    const std::shared_ptr<ktLineSegment> segment = std::dynamic_pointer_cast<ktLineSegment>(item.lock());
    if (!segment)
        return false;
    s_point a, b;
    if (!EvaluateSegmentAt(segment->GetEngineObject(), variable, value, a, b))
        return false;
    DrawSegmentBetween(*dc, *zoom, *segment, a, b);
    return true;
}

int ktLineSegmentImage::GetPickPriority(const ktItem& item, const ktZoom* zoom, const wxRect& pickRect)
{
    const int category = item.GetCategory();
    const auto* segment = dynamic_cast<const ktLineSegment*>(&item);
    s_point first, second;
    if (!zoom || !segment || !segment->GetFirstPointLocation(first) || !segment->GetSecondPointLocation(second))
        return category;
    const wxPoint a = zoom->WorldToScreenPixel(first);
    const wxPoint b = zoom->WorldToScreenPixel(second);
    // In 64 bits: pixels near the ends of the int range must not overflow when added.
    const long long mx = (static_cast<long long>(a.x) + b.x) / 2;
    const long long my = (static_cast<long long>(a.y) + b.y) / 2;
    const long long cx = (2LL * pickRect.x + pickRect.width - 1) / 2;
    const long long cy = (2LL * pickRect.y + pickRect.height - 1) / 2;
    const double distance = std::hypot(static_cast<double>(cx - mx), static_cast<double>(cy - my));
    if (distance <= pickRect.width / 2 + kMidpointSlack)
        return ktItemCategory::SegmentMidpoint;
    return category;
}
