// The members of vnDC that draw real-valued pixel geometry cut to the visible region.

#include "ui/drawing/vnDC.h"

#include "engine/geometry/CircleIntersections.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericRegion.h"
#include "ui/drawing/vnClipping.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kTwoPiInvnDCClipped = 6.283185307179586;
constexpr double kDegrees = 180 / 3.141592653589793;
// A circle's 2-degree chords stay within half a pixel of it up to this radius; larger discs
// are filled from their visible part, sampled finely.
constexpr double kCoarseSamplingRadius = 3000;

std::vector<wxPoint> ToPixels(const vnPolyline& points)
{
    std::vector<wxPoint> pixels;
    pixels.reserve(points.size());
    for (const s_point& p : points)
        pixels.push_back(ToPixel(p));
    return pixels;
}

// Whether the axis-parallel box fits the toolkit's range.
bool BoxInRange(double x, double y, double width, double height)
{
    for (double v : {x, y, x + width, y + height})
        if (!std::isfinite(v) || std::fabs(v) > kPixelLimit)
            return false;
    return true;
}

double ScreenAngle(const s_point& p, const s_point& centre)
{
    return std::atan2(-(p.y.value - centre.y.value), p.x.value - centre.x.value);
}
} // namespace

void vnDC::DrawSegment(const s_point& p, const s_point& q)
{
    if (!IsFinitePoint(p) || !IsFinitePoint(q))
        return;
    s_region region;
    GetVisibleRegion(region);
    if (region.contains(p) && region.contains(q))
    {
        DrawLine(ToPixel(p), ToPixel(q));
        return;
    }
    if (!region.intersects_segment(p, q))
        return;
    const vnPolylineList pieces = ClipPolylineToRegion({p, q}, region);
    if (!pieces.empty())
        DrawLine(ToPixel(pieces.front().front()), ToPixel(pieces.front().back()));
}

void vnDC::DrawPolyline(const std::vector<s_point>& points)
{
    s_region region;
    GetVisibleRegion(region);
    vnPolyline flat;
    std::vector<std::size_t> counts;
    ClipPolylineToRegion(points, region, flat, counts);
    if (counts.empty() || !HasDC())
        return;
    const std::vector<wxPoint> pixels = ToPixels(flat);
    // Each piece is drawn as DrawLines draws it; the pieces are recorded as one shape, which
    // answers picks as the separate polylines would.
    if (drawing)
    {
        std::size_t at = 0;
        for (std::size_t count : counts)
        {
            if (count >= 2)
                dc->DrawLines(static_cast<int>(count), pixels.data() + at, 0, 0);
            at += count;
        }
    }
    recorder.AddPolyLinePieces(pixels.data(), counts.data(), counts.size(), PenWidth());
}

void vnDC::DrawFilledPolygon(int n, const s_point points[], int dx, int dy, bool solid, int fillRule)
{
    if (n <= 0 || !points)
        return;
    s_region region;
    GetVisibleRegion(region);
    vnPolyline polygon(points, points + n);
    bool allInside = true;
    for (const s_point& p : polygon)
    {
        if (!IsFinitePoint(p))
            return;
        allInside = allInside && region.contains(p);
    }
    if (!allInside)
    {
        s_line lines[4];
        RegionBoundaryLines(region, lines);
        for (const s_line& line : lines)
            polygon = ClipPolygonToHalfPlane(polygon, line);
        for (s_point& p : polygon)
        {
            if (!IsFinitePoint(p))
                return;
            p = s_point(std::clamp(p.x.value, region.left.value, region.right.value),
                        std::clamp(p.y.value, region.bottom.value, region.top.value));
        }
    }
    if (polygon.size() <= 2)
        return;
    const std::vector<wxPoint> pixels = ToPixels(polygon);
    DrawPolygon(static_cast<int>(pixels.size()), pixels.data(), dx, dy, solid,
                fillRule == wxWINDING_RULE ? wxWINDING_RULE : wxODDEVEN_RULE);
}

void vnDC::DrawFilledBezier(const std::vector<s_point>& controlPoints, int steps)
{
    std::vector<s_point> samples;
    if (SampleBezier(controlPoints, steps, samples))
        DrawFilledPolygon(static_cast<int>(samples.size()), samples.data(), 0, 0, true, wxODDEVEN_RULE);
}

void vnDC::DrawCircleAt(const s_point& centre, KRReal radius)
{
    if (!IsFinitePoint(centre) || !radius.IsFinite())
        return;
    s_region region;
    GetVisibleRegion(region);
    if (!region.intersects_circle(s_circle(centre, radius)))
        return;
    const double r = std::fabs(radius.value);
    if (BoxInRange(centre.x.value - r, centre.y.value - r, 2 * r, 2 * r))
    {
        DrawCircle(ToPixel(centre), static_cast<int>(radius.value));
        return;
    }
    // Beyond the toolkit's range: the visible part of the disc and of its outline.
    if (!HasDC())
        return;
    const wxBrush brush = dc->GetBrush();
    DrawEllipseClipped(s_point(centre.x.value - r, centre.y.value - r), s_vector(2 * r, 2 * r));
    SetBrush(brush);
}

void vnDC::DrawArcPoints(const s_point& start, const s_point& end, const s_point& centre)
{
    if (!IsFinitePoint(start) || !IsFinitePoint(end) || !IsFinitePoint(centre))
        return;
    const double r = std::hypot(start.x.value - centre.x.value, start.y.value - centre.y.value);
    const double far = std::max({std::fabs(start.x.value), std::fabs(start.y.value), std::fabs(end.x.value),
                                 std::fabs(end.y.value)});
    if (far <= kPixelLimit && BoxInRange(centre.x.value - r, centre.y.value - r, 2 * r, 2 * r))
    {
        const wxPoint a = ToPixel(start), b = ToPixel(end), c = ToPixel(centre);
        DrawArc(a.x, a.y, b.x, b.y, c.x, c.y);
        return;
    }
    const double from = ScreenAngle(start, centre);
    double to = ScreenAngle(end, centre);
    if (to <= from)
        to += kTwoPiInvnDCClipped;
    DrawSampledArc(*this, centre, r, r, from, to);
}

void vnDC::DrawEllipticArcBetween(int x, int y, int width, int height, s_point start, s_point end, s_point centre,
                                  bool record)
{
    DrawEllipticArcInBox(x, y, width, height, start, end, centre, record);
}

void vnDC::DrawEllipticArcInBox(double x, double y, double width, double height, const s_point& start,
                                const s_point& end, const s_point& centre, bool record)
{
    if (!IsFinitePoint(start) || !IsFinitePoint(end) || !IsFinitePoint(centre))
        return;
    const double sa = 360 - vector_angle(start - centre).value * kDegrees;
    double eb = 360 - vector_angle(end - centre).value * kDegrees;
    if (std::fabs(eb - sa) < 0.05)
    {
        DrawSegment(start, end);
        return;
    }
    if (eb < sa)
        eb += 360;
    if (BoxInRange(x, y, width, height))
    {
        DrawEllipticArc(wxPoint(static_cast<int>(x), static_cast<int>(y)),
                        wxSize(static_cast<int>(width), static_cast<int>(height)), sa, eb, record);
        return;
    }
    DrawSampledArc(*this, s_point(x + width * 0.5, y + height * 0.5), width * 0.5, height * 0.5, sa / kDegrees,
                   eb / kDegrees, record);
}

void vnDC::DrawTextAt(const wxString& text, const s_point& topLeft)
{
    if (!IsFinitePoint(topLeft) || !HasDC())
        return;
    std::shared_ptr<const vnGlyphShape> shape;
    const wxSize extent = MeasureText(text, shape);
    const int width = extent.x, height = extent.y;
    const wxPoint at = ToPixel(topLeft);
    const s_region box(s_point(at.x, at.y), s_point(static_cast<double>(at.x) + width, static_cast<double>(at.y) + height));
    s_region region;
    GetVisibleRegion(region);
    if (!box.intersects(region))
        return;
    // As DrawText, with the extent just measured: measuring costs a text layout.
    if (drawing)
        PaintText(text, at.x, at.y, shape.get());
    recorder.AddRect(wxRect(at.x, at.y, width, height));
}

void vnDC::DrawEllipseClipped(const s_point& boxTopLeft, s_vector boxSize)
{
    if (!IsFinitePoint(boxTopLeft) || !IsFinitePoint(boxSize) || !HasDC())
        return;
    const double w = boxSize.x.value, h = boxSize.y.value;
    const s_point c(boxTopLeft.x.value + w * 0.5, boxTopLeft.y.value + h * 0.5);
    // The pixel box, rounded as ToPixel rounds but not saturated: out of range it is sampled.
    const double bx = std::round(boxTopLeft.x.value), by = std::round(boxTopLeft.y.value);
    const double bw = std::round(w), bh = std::round(h);
    s_region region;
    GetVisibleRegion(region);
    const s_point corners[] = {boxTopLeft, boxTopLeft + s_vector(w, 0.0), boxTopLeft + s_vector(0.0, h),
                               boxTopLeft + s_vector(w, h)};
    if (std::all_of(std::begin(corners), std::end(corners), [&](const s_point& p) { return region.contains(p); }))
    {
        const wxRect box(static_cast<int>(bx), static_cast<int>(by), static_cast<int>(bw), static_cast<int>(bh));
        DrawEllipse(box.GetTopLeft(), box.GetSize());
        RecordEllipse(box);
        return;
    }

    // Where the circle of radius w / 2 crosses the four edges: T top, B bottom, L left, R right.
    const KRReal r(w * 0.5);
    auto meet = [&](const s_line& line, int branch) {
        int flag = 0;
        return intersect_circle_line(c, r, line, branch, flag);
    };
    const s_line top(s_vector(0.0, 1.0), -region.bottom), bottom(s_vector(0.0, 1.0), -region.top);
    const s_line left(s_vector(1.0, 0.0), -region.left), right(s_vector(1.0, 0.0), -region.right);
    enum Edge { Top, Left, Bottom, Right };
    // minus[e] and plus[e]: the points for the branches -1 and +1.
    const s_point minus[4] = {meet(top, -1), meet(left, -1), meet(bottom, -1), meet(right, -1)};
    const s_point plus[4] = {meet(top, 1), meet(left, 1), meet(bottom, 1), meet(right, 1)};
    bool crossed[4];
    for (int e = 0; e < 4; ++e)
        crossed[e] = (e == Top || e == Bottom) ? minus[e].x.value != plus[e].x.value
                                               : minus[e].y.value != plus[e].y.value;
    if (!std::any_of(std::begin(crossed), std::end(crossed), [](bool b) { return b; }))
        return;
    // The edges' lines are infinite: a circle enclosing the region crosses them outside it.
    // Then no crossing point can be seen, and only a filled disc has anything to show.
    auto qualifies = [&](const s_point& p) { return region.contains(RoundPoint(p)); };
    bool seen = false;
    for (int e = 0; e < 4; ++e)
        seen = seen || (crossed[e] && (qualifies(minus[e]) || qualifies(plus[e])));
    const wxBrush brush = dc->GetBrush();
    if (!seen && brush.GetStyle() == wxBRUSHSTYLE_TRANSPARENT)
        return;

    // The interior, cut to the region.
    if (std::fabs(w * 0.5) <= kCoarseSamplingRadius)
        DrawSampledEllipse(*this, nullptr,
                           s_ellipse(c, c + s_vector(w * 0.5, 0.0), c + s_vector(0.0, h * 0.5), kind_ellipse),
                           KRReal(0.0), KRReal(0.0), *wxTRANSPARENT_PEN, brush);
    else
    {
        const vnPolyline disc = DiscInRegionPolygon(c, std::fabs(w * 0.5), region);
        const wxPen pen = dc->GetPen();
        SetPen(*wxTRANSPARENT_PEN);
        DrawFilledPolygon(static_cast<int>(disc.size()), disc.data(), 0, 0,
                          brush.GetStyle() != wxBRUSHSTYLE_TRANSPARENT, wxODDEVEN_RULE);
        SetPen(pen);
    }

    // The outline: arcs between crossing points, counter-clockwise on the screen from each
    // start through the visible part to the first crossing that ends it.
    SetBrush(*wxTRANSPARENT_BRUSH);
    struct Candidate
    {
        Edge edge;
        bool plusBranch;
    };
    struct Start
    {
        Edge edge;
        bool plusBranch;
        Candidate ends[4];
    };
    static const Start starts[] = {
        {Top, true, {{Left, false}, {Bottom, true}, {Right, true}, {Top, false}}},
        {Left, true, {{Bottom, true}, {Right, true}, {Top, false}, {Left, false}}},
        {Bottom, false, {{Right, true}, {Top, false}, {Left, false}, {Bottom, true}}},
        {Right, false, {{Top, false}, {Left, false}, {Bottom, true}, {Right, true}}},
    };
    for (const Start& start : starts)
    {
        const s_point& a = start.plusBranch ? plus[start.edge] : minus[start.edge];
        if (!crossed[start.edge] || !qualifies(a))
            continue;
        for (const Candidate& end : start.ends)
        {
            const s_point& b = end.plusBranch ? plus[end.edge] : minus[end.edge];
            if ((end.edge != start.edge && !crossed[end.edge]) || !qualifies(b))
                continue;
            DrawEllipticArcInBox(bx, by, bw, bh, a, b, c, false);
            break;
        }
    }
}
