#include "ui/rendering/ktConicImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktConic.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericConicConstructions.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymConics.h"
#include "ui/drawing/vnClipping.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/PenAndBrushKeeper.h"
#include "ui/rendering/ktLineImages.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>
#include <numbers>
#include <utility>

namespace file_ktConicImage
{
// Below this an interval of the branch parameter is empty.
constexpr double kEmptyInterval = 1e-12;
// Steps of one hyperbola quarter-branch and of one parabola sampling.
constexpr int kHyperbolaSteps = 16;
constexpr int kParabolaSteps = 32;
// Where a parabola half-branch is split: its bend and its long arm are sampled apart when its
// visible interval spans both.
constexpr double kParabolaBend = 3.0;
constexpr double kParabolaArm = 5.0;
// A placement whose linear part has a determinant this small against its entries flattens
// the conic to a line or a point.
constexpr double kFlatPlacement = 1e-12;

// The engine conic of the item; null unless its object is a central conic (type 27).
gcentral_conic* EngineConicOf(const ktConic& item)
{
    const KRGObject object = item.GetEngineObject();
    if (!object || object->type_code() != graph_type::gcentral_conic)
        return nullptr;
    return dynamic_cast<gcentral_conic*>(object.Get());
}

bool IsValidPoint(const s_point& p)
{
    return !p.x.IsIndeterminate() && !p.y.IsIndeterminate() && !std::isnan(p.x.value) && !std::isnan(p.y.value);
}

bool IsFiniteLine(const s_line& line)
{
    return line.normal.x.IsFinite() && line.normal.y.IsFinite() && line.c.IsFinite() &&
           (line.normal.x.value != 0.0 || line.normal.y.value != 0.0);
}

// The engine conic's parameter of a point of it.
KRReal ParameterOf(const gellipse& conic, const s_point& p)
{
    KRReal parameter(0.0);
    int status = 0;
    conic.project_point(p, parameter, status);
    return parameter;
}

// Samples a branch t -> placement(curve(t)) over [a, b] in n steps into screen points, the
// pieces outside the range left out.
template <class Curve>
void SampleBranch(const ktZoom& zoom, const gellipse* conic, double a, double b, int n, const transform& placement,
                  const KRReal& start, const KRReal& end, Curve curve, std::vector<s_point>& points)
{
    const bool whole = start == end;
    // A range is cut through the engine conic's parameters; without a conic nothing of it can
    // be told apart.
    if (!whole && !conic)
        return;
    const double h = (b - a) / n;
    double t = a;
    s_point q0 = placement.apply_to_point(curve(t));
    KRReal u0 = whole ? KRReal(0.0) : ParameterOf(*conic, q0);
    for (int k = 0; k < n; ++k)
    {
        t += h;
        const s_point sample = placement.apply_to_point(curve(t));
        s_point q1 = sample;
        bool taken = whole;
        if (!whole)
        {
            const KRReal u1 = ParameterOf(*conic, sample);
            KRReal from = u0;
            // A piece across the hyperbola's parameter seam (from just below pi to just above
            // -pi) is measured from below the seam.
            if (from > KRReal(0.0) && u1 < KRReal(0.0))
                from = from - KRReal(2.0 * std::numbers::pi);
            taken = ktConicImage::ClipToParameterRange(*conic, start, end, from, u1, q0, q1);
            u0 = u1;
        }
        if (taken)
        {
            if (points.empty())
                points.push_back(zoom.WorldToScreen(q0));
            points.push_back(zoom.WorldToScreen(q1));
        }
        q0 = q1;
    }
}

s_point HyperbolaPoint(double t)
{
    return s_point(std::cosh(t), std::sinh(t));
}

s_point ParabolaPoint(double t)
{
    return s_point(t, t * t);
}

// An interval of the branch parameter that is worth sampling.
bool IsSamplingInterval(const KRReal& first, const KRReal& last)
{
    return first.IsFinite() && last.IsFinite() && last.value - first.value > kEmptyInterval;
}
} // namespace file_ktConicImage

void ktConicImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    DrawRange(dc, zoom, item, KRReal(0.0), KRReal(0.0));
}

void ktConicImage::DrawRange(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, const KRReal& start,
                             const KRReal& end)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktConic> conic = std::dynamic_pointer_cast<ktConic>(item.lock());
    if (!conic)
        return;
    const gcentral_conic* engine = file_ktConicImage::EngineConicOf(*conic);
    if (!engine)
        return;
    DrawConic(*dc, *zoom, *conic, engine->conic(), engine, start, end, false);
}

bool ktConicImage::DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                               const ktItem::ItemLookup* /*lookup*/, const SymScalar& variable,
                               const KRReal& value)
{
    if (!dc || !zoom || !dc->GetDC())
        return false;
    const std::shared_ptr<ktConic> conic = std::dynamic_pointer_cast<ktConic>(item.lock());
    if (!conic)
        return false;
    gcentral_conic* engine = file_ktConicImage::EngineConicOf(*conic);
    const auto* symbolic = dynamic_cast<const SymGCentralConic*>(engine);
    if (!symbolic)
        return false;
    s_point p0, p1, p2;
    if (!symbolic->DefiningPointsAt(variable, value, p0, p1, p2))
        return false;
    // The trial conic is drawn as it is: storing it in the engine conic for the drawing would
    // leave the figure changed if the drawing failed before putting it back.
    s_ellipse trial = engine->conic();
    switch (trial.kind)
    {
    case kind_ellipse: trial = conic_from_foci_and_point(p0, p1, p2, kind_ellipse); break;
    case kind_hyperbola: trial = conic_from_foci_and_point(p0, p1, p2, kind_hyperbola); break;
    case kind_parabola: trial = make_s_ellipse(p1, p0); break;
    default: break;
    }
    DrawConic(*dc, *zoom, *conic, trial, nullptr, KRReal(0.0), KRReal(0.0), true);
    return true;
}

bool ktConicImage::IsDrawableValue(const s_ellipse& value)
{
    if (value.kind == kind_line_pair)
        return file_ktConicImage::IsFiniteLine(value.line1) || file_ktConicImage::IsFiniteLine(value.line2);
    if (value.kind != kind_ellipse && value.kind != kind_hyperbola && value.kind != kind_parabola)
        return false;
    const transform placement = value.placement_transform();
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            if (!placement.forward[row][col].IsFinite())
                return false;
    const double f00 = placement.forward[0][0].value, f01 = placement.forward[0][1].value;
    const double f10 = placement.forward[1][0].value, f11 = placement.forward[1][1].value;
    const double size = (std::fabs(f00) + std::fabs(f01)) * (std::fabs(f10) + std::fabs(f11));
    const double determinant = f00 * f11 - f01 * f10;
    return std::isfinite(determinant) && std::fabs(determinant) > file_ktConicImage::kFlatPlacement * size;
}

void ktConicImage::DrawConic(vnDC& dc, const ktZoom& zoom, ktConic& item, const s_ellipse& value,
                             const gellipse* engine, const KRReal& start, const KRReal& end, bool dragging)
{
    const PenAndBrushKeeper keeper(dc);
    dc.recorder.SetCurrentTarget(ktConicTarget::Curve);
    dc.SetPen(CreateZoomedPen(item.GetDisplayProperties(), item.GetDisplayKind(), &zoom));
    if (!IsDrawableValue(value))
        return;
    switch (value.kind)
    {
    case kind_ellipse: DrawEllipse(dc, zoom, item, value, start, end, dragging); break;
    case kind_hyperbola: DrawHyperbola(dc, zoom, value, engine, start, end); break;
    case kind_parabola: DrawParabola(dc, zoom, value, engine, start, end); break;
    case kind_line_pair: DrawLinePair(dc, zoom, item, value); break;
    default: break;
    }
}

void ktConicImage::DrawEllipse(vnDC& dc, const ktZoom& zoom, ktConic& item, const s_ellipse& value,
                               const KRReal& start, const KRReal& end, bool dragging)
{
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    const wxPen pen = CreateZoomedPen(properties, item.GetDisplayKind(), &zoom);
    const wxBrush brush = dragging ? *wxTRANSPARENT_BRUSH : properties.CreateBrush(item.GetDisplayKind());
    DrawEllipseValue(dc, &zoom, value, start, end, pen, brush);
}

void ktConicImage::DrawEllipseValue(vnDC& dc, const ktZoom* zoom, const s_ellipse& value, const KRReal& start,
                                    const KRReal& end, const wxPen& pen, const wxBrush& brush)
{
    DrawSampledEllipse(dc, zoom ? &zoom->GetWorldToScreen() : nullptr, value, start, end, pen, brush);
}

void ktConicImage::DrawHyperbola(vnDC& dc, const ktZoom& zoom, const s_ellipse& value, const gellipse* engine,
                                 const KRReal& start, const KRReal& end)
{
    const transform placement = value.placement_transform();
    const s_region& region = zoom.GetVisibleRegion();
    const transform y = mirror_y_transform();
    const transform x = mirror_x_transform();
    // The standard quarter-branch in the first quadrant, then mirrored into the fourth, third
    // and second: both branches.
    const transform quarters[] = {placement, placement * y, placement * y * x, placement * y * x * y};
    for (const transform& quarter : quarters)
        DrawHyperbolaQuarter(dc, zoom, engine, quarter, region, start, end);
}

void ktConicImage::DrawHyperbolaQuarter(vnDC& dc, const ktZoom& zoom, const gellipse* conic,
                                        const transform& placement, const s_region& region, const KRReal& start,
                                        const KRReal& end)
{
    std::vector<s_point> points;
    SampleHyperbolaQuarter(zoom, conic, placement, region, start, end, points);
    if (!points.empty())
        dc.DrawPolyline(points);
}

void ktConicImage::SampleHyperbolaQuarter(const ktZoom& zoom, const gellipse* conic, const transform& placement,
                                          const s_region& region, const KRReal& start, const KRReal& end,
                                          std::vector<s_point>& points)
{
    KRReal first(0.0), last(0.0);
    if (!hyperbola_visible_range(region, placement, first, last) ||
        !file_ktConicImage::IsSamplingInterval(first, last))
        return;
    file_ktConicImage::SampleBranch(zoom, conic, first.value, last.value, file_ktConicImage::kHyperbolaSteps,
                                    placement, start, end, file_ktConicImage::HyperbolaPoint, points);
}

void ktConicImage::DrawParabola(vnDC& dc, const ktZoom& zoom, const s_ellipse& value, const gellipse* engine,
                                const KRReal& start, const KRReal& end)
{
    const transform placement = value.placement_transform();
    const s_region& region = zoom.GetVisibleRegion();
    // The half with positive x, then its mirror image.
    const transform halves[] = {placement, placement * mirror_x_transform()};
    for (const transform& half : halves)
        DrawParabolaHalf(dc, zoom, engine, half, region, start, end);
}

void ktConicImage::DrawParabolaHalf(vnDC& dc, const ktZoom& zoom, const gellipse* conic, const transform& placement,
                                    const s_region& region, const KRReal& start, const KRReal& end)
{
    std::vector<s_point> points;
    SampleParabolaHalf(zoom, conic, placement, region, start, end, points);
    if (!points.empty())
        dc.DrawPolyline(points);
}

void ktConicImage::SampleParabolaHalf(const ktZoom& zoom, const gellipse* conic, const transform& placement,
                                      const s_region& region, const KRReal& start, const KRReal& end,
                                      std::vector<s_point>& points)
{
    KRReal first(0.0), last(0.0);
    if (!parabola_visible_range(region, placement, first, last) || !first.IsFinite() || !last.IsFinite())
        return;
    const double t0 = first.value, t1 = last.value;
    constexpr int n = file_ktConicImage::kParabolaSteps;
    if (t0 < file_ktConicImage::kParabolaBend && t1 > file_ktConicImage::kParabolaArm)
    {
        SampleParabola(zoom, conic, t0, file_ktConicImage::kParabolaBend, n, placement, start, end, points);
        SampleParabola(zoom, conic, file_ktConicImage::kParabolaBend, t1, n, placement, start, end, points);
    }
    else
        SampleParabola(zoom, conic, t0, t1, n, placement, start, end, points);
}

void ktConicImage::SampleParabola(const ktZoom& zoom, const gellipse* conic, double a, double b, int n,
                                  const transform& placement, const KRReal& start, const KRReal& end,
                                  std::vector<s_point>& points)
{
    if (!(b - a > file_ktConicImage::kEmptyInterval) || n <= 0)
        return;
    file_ktConicImage::SampleBranch(zoom, conic, a, b, n, placement, start, end, file_ktConicImage::ParabolaPoint,
                                    points);
}

bool ktConicImage::ClipToParameterRange(const gellipse& conic, const KRReal& start, const KRReal& end, KRReal u0,
                                        KRReal u1, s_point& q0, s_point& q1)
{
    if (start == end)
        return false;
    bool reversed = false;
    if (u0 > u1)
    {
        std::swap(u0, u1);
        reversed = true;
    }
    const KRReal& lo = u0;
    const KRReal& hi = u1;
    if (start <= lo && hi <= end)
        return true;
    const KRReal zero(0.0);
    const s_point* last = nullptr;
    if (lo < start && start < hi)
    {
        const s_point at = conic.point_at_parameter(start);
        if (start > zero || !reversed)
        {
            q0 = at;
            last = &q0;
        }
        if (start <= zero || reversed)
        {
            q1 = at;
            last = &q1;
        }
    }
    if (lo < end && end < hi)
    {
        const s_point at = conic.point_at_parameter(end);
        if (end > zero || !reversed)
        {
            q1 = at;
            last = &q1;
        }
        if (end <= zero || reversed)
        {
            q0 = at;
            last = &q0;
        }
    }
    return last && file_ktConicImage::IsValidPoint(*last);
}

void ktConicImage::DrawLinePair(vnDC& dc, const ktZoom& zoom, ktConic& item, const s_ellipse& value)
{
    DrawClippedLine(dc, zoom, item, value.line1);
    DrawClippedLine(dc, zoom, item, value.line2);
}

void ktConicImage::DrawClippedLine(vnDC& dc, const ktZoom& zoom, ktConic& item, const s_line& line)
{
    // Lines that are not real come with indeterminate coefficients.
    if (!file_ktConicImage::IsFiniteLine(line))
        return;
    const s_region region = ktLineInfiniteImage::GetVisibleWorldRegion(dc, zoom);
    bool hit = false;
    const s_point_pair ends = region.clip_line(line, hit);
    if (!hit)
        return;
    const PenAndBrushKeeper keeper(dc);
    const s_point s0 = zoom.WorldToScreen(ends.first);
    const s_point s1 = zoom.WorldToScreen(ends.second);
    dc.SetPen(CreateZoomedPen(item.GetDisplayProperties(), item.GetDisplayKind(), &zoom));
    dc.DrawSegment(s0, s1);
}
