#include "ui/rendering/ktArcAndCircleImages.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktCircle.h"
#include "document/items/ktLineCacheItem.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericLine.h"
#include "engine/solver/GraphObject.h"
#include "engine/symgeom/SymCircles.h"
#include "ui/drawing/vnClipping.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/PenAndBrushKeeper.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>
#include <numbers>

namespace file_ktArcAndCircleImages
{
// The half-extents of the circle's screen box: the world vector (r, r) on the screen.
s_vector ScreenRadii(const ktZoom& zoom, const s_point& centre, const s_point& rim)
{
    const double r = std::hypot(rim.x.value - centre.x.value, rim.y.value - centre.y.value);
    const s_vector v = zoom.WorldVectorToScreen(s_vector(r, r));
    return s_vector(std::fabs(v.x.value), std::fabs(v.y.value));
}

// Every corner of the box within the toolkit's range.
bool IsPixelBox(double x, double y, double width, double height)
{
    for (const double v : {x, y, x + width, y + height})
        if (!std::isfinite(v) || std::fabs(v) > kPixelLimit)
            return false;
    return true;
}

// The circle's arc from start to end about centre, all world points, in the item's pen.
void DrawWorldArc(vnDC& dc, const ktZoom& zoom, ktItem& item, const s_point& start, const s_point& end,
                  const s_point& centre)
{
    const PenAndBrushKeeper keeper(dc);
    dc.recorder.SetCurrentTarget(ktCircleTarget::Curve);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(CreateZoomedPen(item.GetDisplayProperties(), item.GetDisplayKind(), &zoom));
    dc.DrawArcPoints(zoom.WorldToScreen(start), zoom.WorldToScreen(end), zoom.WorldToScreen(centre));
}

// The engine circle of the arc's base item; null when the arc, its base or the circle is gone.
gobject* BaseCircleOf(const ktArc& arc)
{
    const std::shared_ptr<ktItem> base = arc.GetFirstPoint().lock();
    return base ? base->GetEngineObject().as_circle() : nullptr;
}
} // namespace file_ktArcAndCircleImages

// ---------------------------------------------------------------------------------------
// Circles

void ktCircleImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktCircle> circle = std::dynamic_pointer_cast<ktCircle>(item.lock());
    if (!circle)
        return;
    DrawCircle(*dc, *zoom, *circle, circle->GetCenterLocation(), circle->GetRadiusPointLocation(), nullptr);
}

bool ktCircleImage::DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                const ktItem::ItemLookup* /*lookup*/, const SymScalar& variable,
                                const KRReal& value)
{
    if (!dc || !zoom || !dc->GetDC())
        return false;
    const std::shared_ptr<ktCircle> circle = std::dynamic_pointer_cast<ktCircle>(item.lock());
    if (!circle)
        return false;
    const auto* symbolic = dynamic_cast<const SymGCircle*>(circle->GetEngineObject().Get());
    s_point centre, rim;
    if (!symbolic || !symbolic->DefiningPointsAt(variable, value, centre, rim))
        return false;
    DrawCircle(*dc, *zoom, *circle, centre, rim, wxTRANSPARENT_BRUSH);
    return true;
}

void ktCircleImage::DrawCircle(vnDC& dc, const ktZoom& zoom, ktItem& item, const s_point& centre,
                               const s_point& rim, const wxBrush* brush)
{
    if (!dc.GetDC())
        return;
    dc.recorder.SetCurrentTarget(ktCircleTarget::Curve);
    const s_point s = zoom.WorldToScreen(centre);
    const s_vector radii = file_ktArcAndCircleImages::ScreenRadii(zoom, centre, rim);
    const PenAndBrushKeeper keeper(dc);
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    dc.SetBrush(brush ? *brush : properties.CreateBrush(item.GetDisplayKind()));
    dc.SetPen(CreateZoomedPen(properties, item.GetDisplayKind(), &zoom));
    dc.DrawEllipseClipped(s_point(s.x.value - radii.x.value, s.y.value - radii.y.value),
                          s_vector(2 * radii.x.value, 2 * radii.y.value));
}

void ktCircleImage::DrawCircleArc(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, double startAngle,
                                  double endAngle)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktCircle> circle = std::dynamic_pointer_cast<ktCircle>(item.lock());
    if (!circle || !std::isfinite(startAngle) || !std::isfinite(endAngle))
        return;
    const s_point centre = circle->GetCenterLocation();
    const s_point s = zoom->WorldToScreen(centre);
    const double rx = file_ktArcAndCircleImages::ScreenRadii(*zoom, centre, circle->GetRadiusPointLocation()).x.value;
    const double left = s.x.value - rx, top = s.y.value - rx;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(rx))
        return;

    const PenAndBrushKeeper keeper(*dc);
    dc->recorder.SetCurrentTarget(ktCircleTarget::Curve);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetPen(CreateZoomedPen(circle->GetDisplayProperties(), circle->GetDisplayKind(), zoom));
    // A square box: the circle's own, whatever the screen's aspect.
    const double side = std::trunc(2 * rx);
    const double x = RoundToInt(KRReal(left)), y = RoundToInt(KRReal(top));
    if (file_ktArcAndCircleImages::IsPixelBox(left, top, side, side))
    {
        const int w = static_cast<int>(side);
        dc->DrawEllipticArc(wxPoint(static_cast<int>(x), static_cast<int>(y)), wxSize(w, w), startAngle, endAngle,
                            true);
        return;
    }
    // Beyond the toolkit's range at high zoom: the visible part, sampled. At most one turn.
    double end = endAngle;
    if (end < startAngle)
        end += 360.0;
    end = std::min(end, startAngle + 360.0);
    constexpr double toRadians = std::numbers::pi / 180.0;
    DrawSampledArc(*dc, s, rx, rx, startAngle * toRadians, end * toRadians, true);
}

// ---------------------------------------------------------------------------------------
// Arcs

bool ktArcImage::IsOnCircle(const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktArc> arc = std::dynamic_pointer_cast<ktArc>(item.lock());
    return arc && file_ktArcAndCircleImages::BaseCircleOf(*arc);
}

void ktArcImage::DrawCurve(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, const KRReal& tmin,
                           const KRReal& tmax)
{
    if (!IsOnCircle(item))
    {
        ktFunctionImage::DrawCurve(dc, zoom, item, tmin, tmax);
        return;
    }
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktArc> arc = std::dynamic_pointer_cast<ktArc>(item.lock());
    const gobject* circle = file_ktArcAndCircleImages::BaseCircleOf(*arc);
    const s_point centre = circle->circle().center;
    s_point start, end;
    if (tmin == tmax)
    {
        if (!arc->GetSecondPointLocation(start) || !arc->GetThirdPointLocation(end))
            return;
    }
    else
    {
        start = circle->point_at_parameter(tmin);
        end = circle->point_at_parameter(tmax);
    }
    file_ktArcAndCircleImages::DrawWorldArc(*dc, *zoom, *arc, start, end, centre);
}

bool ktArcImage::DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                             const ktItem::ItemLookup* lookup, const SymScalar& variable, const KRReal& value)
{
    if (!IsOnCircle(item))
        return ktFunctionImage::DrawDragged(dc, zoom, item, lookup, variable, value);
    if (!dc || !zoom || !dc->GetDC())
        return false;
    const std::shared_ptr<ktArc> arc = std::dynamic_pointer_cast<ktArc>(item.lock());
    const gobject* circle = file_ktArcAndCircleImages::BaseCircleOf(*arc);
    s_point p0, p1;
    if (!arc->GetSecondPointLocation(p0) || !arc->GetThirdPointLocation(p1))
        return false;
    // The end points keep their angles on the circle while it moves.
    KRReal a0(0.0), a1(0.0);
    int status = 0;
    circle->project_point(p0, a0, status);
    circle->project_point(p1, a1, status);
    const auto* symbolic = dynamic_cast<const SymGCircle*>(circle);
    s_point centre, rim;
    if (!symbolic || !symbolic->DefiningPointsAt(variable, value, centre, rim))
        return false;
    const KRReal radius(std::hypot(rim.x.value - centre.x.value, rim.y.value - centre.y.value));
    const s_ellipse trial = conic_from_circle(s_circle(centre, radius));
    s_point start, end;
    trial.point_at_parameter(start, a0, status);
    trial.point_at_parameter(end, a1, status);
    file_ktArcAndCircleImages::DrawWorldArc(*dc, *zoom, *arc, start, end, centre);
    return true;
}
