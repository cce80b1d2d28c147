#include "ui/rendering/ktLineCacheImages.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktFunction.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericLine.h"
#include "engine/numeric/Graph.h"
#include "engine/solver/GraphObject.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktEnvelopeImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>
#include <vector>

namespace file_ktLineCacheImages
{
bool DrawableCoordinate(const KRReal& coordinate)
{
    return std::isfinite(coordinate.value) && coordinate.IsWithinRange();
}

bool HasIndeterminateCoordinate(const s_point& point)
{
    return point.x.IsIndeterminate() || point.y.IsIndeterminate() || std::isnan(point.x.value) ||
           std::isnan(point.y.value);
}

// Gathers the screen points of consecutive pieces into polylines: a piece that does not start
// where the last one ended (compared exactly) ends the polyline so far and starts a new one.
class PolylineJoiner
{
public:
    PolylineJoiner(vnDC& dc, const ktZoom& zoom) : dc_(dc), zoom_(zoom) {}

    void Add(const s_point& from, const s_point& to)
    {
        // A piece mostly starts where the last one ended: its start's screen point is known.
        const bool joined = hasLast_ && from.x.value == lastWorld_.x.value && from.y.value == lastWorld_.y.value;
        const s_point start = joined ? lastScreen_ : zoom_.WorldToScreen(from);
        if (points_.empty())
            points_.push_back(start);
        else if (points_.back().x.value != start.x.value || points_.back().y.value != start.y.value)
        {
            Flush();
            points_.push_back(start);
        }
        // Screen points are whole pixels: a piece within one pixel adds nothing to the picture
        // but a zero-length stroke, and a cache denser than the pixels would double the
        // toolkit's work.
        const s_point end = zoom_.WorldToScreen(to);
        hasLast_ = true;
        lastWorld_ = to;
        lastScreen_ = end;
        if (points_.size() >= 2 && points_.back().x.value == end.x.value && points_.back().y.value == end.y.value)
            return;
        points_.push_back(end);
    }
    void Flush()
    {
        if (!points_.empty())
            dc_.DrawPolyline(points_);
        points_.clear();
    }

private:
    vnDC& dc_;
    const ktZoom& zoom_;
    std::vector<s_point> points_;
    bool hasLast_ = false;
    s_point lastWorld_;
    s_point lastScreen_;
};

// Sets the item's zoomed pen and the curve's target id for the life of the object, and puts
// back the pen and brush the context had.
class CurvePen
{
public:
    CurvePen(vnDC& dc, const ktZoom* zoom, ktItem& item) : dc_(dc)
    {
        wxDC* target = dc.GetDC();
        if (target)
        {
            savedPen_ = target->GetPen();
            savedBrush_ = target->GetBrush();
        }
        dc.recorder.SetCurrentTarget(ktCurveTarget::Curve);
        dc.SetPen(CreateZoomedPen(item.GetDisplayProperties(), item.GetDisplayKind(), zoom));
    }
    ~CurvePen()
    {
        dc_.SetPen(wxNullPen);
        dc_.SetPen(savedPen_);
        dc_.SetBrush(savedBrush_);
    }
    CurvePen(const CurvePen&) = delete;
    CurvePen& operator=(const CurvePen&) = delete;

private:
    vnDC& dc_;
    wxPen savedPen_;
    wxBrush savedBrush_;
};

// The distance from p to the piece from a to b: to the nearer end beyond either end, else to
// the piece's line.
double DistanceToPiece(const s_point& p, const s_point& a, const s_point& b)
{
    const double dx = b.x.value - a.x.value;
    const double dy = b.y.value - a.y.value;
    const double ax = p.x.value - a.x.value;
    const double ay = p.y.value - a.y.value;
    if (!(dx * ax + dy * ay > 0.0))
        return std::hypot(ax, ay);
    const double bx = p.x.value - b.x.value;
    const double by = p.y.value - b.y.value;
    if (dx * bx + dy * by > 0.0)
        return std::hypot(bx, by);
    return std::fabs(dx * ay - dy * ax) / std::hypot(dx, dy);
}
} // namespace file_ktLineCacheImages

// ---------------------------------------------------------------------------------------
// ktLineCacheGraphDrawTarget

ktLineCacheGraphDrawTarget::ktLineCacheGraphDrawTarget(vnDC* dc, const ktZoom* zoom, int draw)
    : dc(dc), zoom(zoom), draw(draw)
{
    if (zoom)
        region = zoom->GetVisibleRegion();
}

bool ktLineCacheGraphDrawTarget::IsDrawable(const s_point& point)
{
    return file_ktLineCacheImages::DrawableCoordinate(point.x) && file_ktLineCacheImages::DrawableCoordinate(point.y);
}

void ktLineCacheGraphDrawTarget::DrawSegment(const s_point& start, const s_point& end, const KRReal& startParameter,
                                             const KRReal& endParameter)
{
    if (!IsDrawable(start) || !IsDrawable(end))
        return;
    samples.push_back(ktCurveSample{start, end, startParameter, endParameter});
    if (draw && dc && zoom)
        dc->DrawSegment(zoom->WorldToScreen(start), zoom->WorldToScreen(end));
}

KRReal ktLineCacheGraphDrawTarget::GetPixelSize()
{
    return zoom ? zoom->GetPixelExtent().x : KRReal(0.0);
}

// ---------------------------------------------------------------------------------------
// ktLineCacheItemImage

void ktLineCacheItemImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    DrawCurve(dc, zoom, item, KRReal(0.0), KRReal(0.0));
}

bool ktLineCacheItemImage::DrawCurveAtVariableValue(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                                    const ktItem::ItemLookup* /*lookup*/, const SymScalar& variable,
                                                    const KRReal& value, const KRReal& tmin, const KRReal& tmax)
{
    if (!dc || !zoom)
        return false;
    const std::shared_ptr<ktLineCacheItem> curve = std::dynamic_pointer_cast<ktLineCacheItem>(item.lock());
    if (!curve)
        return false;
    const std::unique_ptr<Graph> graph = curve->CreateGraphForValue(variable, value);
    if (!graph)
        return false;
    if (tmin.value != tmax.value)
        graph->SetParameterRange(tmin, tmax);
    const file_ktLineCacheImages::CurvePen pen(*dc, zoom, *curve);
    ktLineCacheGraphDrawTarget target(dc, zoom, 0);
    graph->Draw(target);
    file_ktLineCacheImages::PolylineJoiner joiner(*dc, *zoom);
    for (const ktCurveSample& sample : target.samples)
        joiner.Add(sample.from, sample.to);
    joiner.Flush();
    return true;
}

// ---------------------------------------------------------------------------------------
// ktFunctionImage

std::shared_ptr<ktItemTarget> ktFunctionImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                         const wxRect& /*targetRect*/, int /*targetId*/)
{
    if (!std::dynamic_pointer_cast<ktFunction>(item.lock()))
        return nullptr;
    return std::make_shared<ktFunctionItemTarget>(item);
}

bool ktFunctionImage::DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                  const ktItem::ItemLookup* lookup, const SymScalar& variable,
                                  const KRReal& value)
{
    return DrawCurveAtVariableValue(dc, zoom, item, lookup, variable, value, KRReal(0.0), KRReal(0.0));
}

void ktFunctionImage::DrawCurve(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, const KRReal& tmin,
                                const KRReal& tmax)
{
    DrawFromCache(dc, zoom, item, tmin, tmax, true);
}

void ktFunctionImage::DrawGraph(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, const KRReal& tmin,
                                const KRReal& tmax)
{
    DrawFromCache(dc, zoom, item, tmin, tmax, false);
}

bool ktFunctionImage::RefreshCache(ktLineCacheItem& item, const ktZoom& zoom)
{
    if (item.IsCacheValid())
        return true;
    const std::unique_ptr<Graph> graph = item.CreateGraph();
    if (!graph)
        return false;
    ktLineCacheGraphDrawTarget target(nullptr, &zoom, 0);
    graph->Draw(target);
    item.SetSamples(target.samples);
    return true;
}

void ktFunctionImage::DrawFromCache(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, const KRReal& tmin,
                                    const KRReal& tmax, bool drawing)
{
    if (!dc || !zoom)
        return;
    const std::shared_ptr<ktLineCacheItem> curve = std::dynamic_pointer_cast<ktLineCacheItem>(item.lock());
    if (!curve)
        return;
    RefreshCache(*curve, *zoom);
    if (!drawing || !curve->IsCacheValid())
        return;

    const file_ktLineCacheImages::CurvePen pen(*dc, zoom, *curve);
    const bool hasDomain = tmin.value != tmax.value;
    const KRGObject engine = curve->GetEngineObject();
    const gobject* engineCurve = hasDomain ? engine.as_curve() : nullptr;
    file_ktLineCacheImages::PolylineJoiner joiner(*dc, *zoom);
    for (const ktCurveSample& sample : curve->GetSamples())
    {
        s_point from = sample.from;
        s_point to = sample.to;
        const double t1 = sample.fromParameter.value;
        const double t2 = sample.toParameter.value;
        if (hasDomain && !(t1 >= tmin.value && t2 <= tmax.value))
        {
            bool replaced = false;
            bool undefined = false;
            if (t1 < tmin.value && tmin.value < t2)
            {
                if (!engineCurve)
                    continue;
                from = engineCurve->point_at_parameter(tmin);
                replaced = true;
                undefined = undefined || file_ktLineCacheImages::HasIndeterminateCoordinate(from);
            }
            if (t1 < tmax.value && tmax.value < t2)
            {
                if (!engineCurve)
                    continue;
                to = engineCurve->point_at_parameter(tmax);
                replaced = true;
                undefined = undefined || file_ktLineCacheImages::HasIndeterminateCoordinate(to);
            }
            // Wholly before or after the domain, or cut where the curve has no point.
            if (!replaced || undefined)
                continue;
        }
        joiner.Add(from, to);
    }
    joiner.Flush();
}

// ---------------------------------------------------------------------------------------
// The nearest point of a cached curve

bool FindNearestPointOnCurve(const std::weak_ptr<ktItem>& item, const s_point& p, s_point* foot, s_line* line)
{
    const std::shared_ptr<ktLineCacheItem> curve = std::dynamic_pointer_cast<ktLineCacheItem>(item.lock());
    if (!curve)
        return false;
    constexpr double kDegenerate = 1e-8;
    const ktCurveSample* nearest = nullptr;
    double nearestDistance = 0.0;
    const std::list<ktCurveSample> samples = curve->GetSamples();
    for (const ktCurveSample& sample : samples)
    {
        if (std::fabs(sample.to.x.value - sample.from.x.value) < kDegenerate &&
            std::fabs(sample.to.y.value - sample.from.y.value) < kDegenerate)
            continue;
        const double d = file_ktLineCacheImages::DistanceToPiece(p, sample.from, sample.to);
        if (!nearest || d < nearestDistance)
        {
            nearest = &sample;
            nearestDistance = d;
        }
    }
    if (!nearest)
        return false;
    const s_line through = line_through_points(nearest->from, nearest->to, s_line());
    if (foot)
        *foot = foot_of_perpendicular(p, through);
    if (line)
        *line = through;
    return true;
}
