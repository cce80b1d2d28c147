#include "ui/drawing/vnClipping.h"

#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericTransform.h"
#include "ui/drawing/vnDC.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kTwoPiInvnClipping = 6.283185307179586;

// Half away from zero, then saturated. Past the limit the answer is the limit; inside it the
// integer conversion truncates as std::trunc would, without the library call that trunc is
// on the baseline instruction set (every vertex of a drawn graph passes here).
double RoundedCoordinate(double c)
{
    if (std::isnan(c))
        return 0;
    if (c >= kPixelLimit)
        return kPixelLimit;
    if (c <= -kPixelLimit)
        return -kPixelLimit;
    return static_cast<double>(c > 0 ? static_cast<long long>(c + 0.5) : static_cast<long long>(c - 0.5));
}

bool Inside(const s_point& v, const s_line& line)
{
    return !(dot_product(line.normal, v) + line.c < KRReal(0.0));
}
} // namespace

bool IsFinitePoint(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

wxPoint ToPixel(const s_point& p)
{
    return wxPoint(static_cast<int>(RoundedCoordinate(p.x.value)), static_cast<int>(RoundedCoordinate(p.y.value)));
}

s_point RoundPoint(const s_point& p)
{
    return s_point(KRReal(RoundedCoordinate(p.x.value)), KRReal(RoundedCoordinate(p.y.value)));
}

s_point EvaluateBezier(const std::vector<s_point>& controlPoints, double t)
{
    if (controlPoints.empty())
        return s_point();
    std::vector<s_point> p = controlPoints;
    const KRReal u(1.0 - t), v(t);
    for (std::size_t k = p.size() - 1; k >= 1; --k)
        for (std::size_t j = 0; j < k; ++j)
            p[j] = s_point(u * p[j].x + v * p[j + 1].x, u * p[j].y + v * p[j + 1].y);
    return p[0];
}

bool SampleBezier(const std::vector<s_point>& controlPoints, int steps, std::vector<s_point>& out)
{
    if (steps <= 0 || controlPoints.size() < 3)
        return false;
    out.reserve(out.size() + static_cast<std::size_t>(steps) + 1);
    out.push_back(controlPoints.front());
    for (int i = 1; i <= steps; ++i)
        out.push_back(EvaluateBezier(controlPoints, static_cast<double>(i) / steps));
    return true;
}

void IntersectSegmentWithLine(const s_point& a, const s_point& b, const s_line& line, s_point& out)
{
    int flag = 0;
    out = intersect_lines(line_through_points(a, b, line), line, flag, a);
}

void RegionBoundaryLines(const s_region& region, s_line out[4])
{
    // RectToRegion keeps the pixel ymin in `bottom` and ymax in `top`.
    const s_point lowLeft(region.left, region.top);
    out[0] = s_line(s_vector(0.0, -1.0), lowLeft);
    out[1] = s_line(s_vector(0.0, 1.0), s_point(region.left, region.bottom));
    out[2] = s_line(s_vector(1.0, 0.0), lowLeft);
    out[3] = s_line(s_vector(-1.0, 0.0), s_point(region.right, region.top));
}

bool ClipPolylineToHalfPlane(const vnPolyline& polyline, const s_line& line, vnPolylineList& out)
{
    out.emplace_back();
    bool clipped = false;
    bool prevIn = false;
    for (std::size_t i = 0; i < polyline.size(); ++i)
    {
        const s_point& cur = polyline[i];
        const bool curIn = Inside(cur, line);
        if (i == 0)
        {
            if (curIn)
                out.back().push_back(cur);
        }
        else if (prevIn && curIn)
            out.back().push_back(cur);
        else if (prevIn != curIn)
        {
            s_point x;
            IntersectSegmentWithLine(polyline[i - 1], cur, line, x);
            if (curIn && !out.back().empty())
                out.emplace_back();
            out.back().push_back(x);
            if (curIn)
                out.back().push_back(cur);
            clipped = true;
        }
        prevIn = curIn;
    }
    return clipped;
}

void ClipPolylinesToHalfPlane(const vnPolylineList& in, const s_line& line, vnPolylineList& out)
{
    for (const vnPolyline& polyline : in)
        ClipPolylineToHalfPlane(polyline, line, out);
}

namespace
{
// Below this magnitude a segment's cut in doubles is exact to far below a pixel.
constexpr double kFastCutLimit = 1e15;

// The visible pieces of a polyline of finite points, cut segment by segment (Liang and
// Barsky): the same pieces as the four half-plane passes, without their lists.
void CutFinitePolyline(const s_point* points, std::size_t n, const s_region& region, vnPolyline& flat,
                       std::vector<std::size_t>& counts)
{
    const double xmin = region.left.value, xmax = region.right.value;
    const double ymin = region.bottom.value, ymax = region.top.value;
    bool open = false; // the last piece ends at the unclipped end of the previous segment
    flat.reserve(flat.size() + n);
    auto emit = [&](double x, double y) { flat.emplace_back(std::clamp(x, xmin, xmax), std::clamp(y, ymin, ymax)); };
    if (n == 1)
        return;
    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        const double px = points[i].x.value, py = points[i].y.value;
        const double qx = points[i + 1].x.value, qy = points[i + 1].y.value;
        const double dx = qx - px, dy = qy - py;
        double t0 = 0, t1 = 1;
        bool visible = true;
        const double ps[4] = {-dx, dx, -dy, dy};
        const double qs[4] = {px - xmin, xmax - px, py - ymin, ymax - py};
        for (int k = 0; k < 4 && visible; ++k)
        {
            if (ps[k] == 0)
                visible = qs[k] >= 0;
            // The start (for ps < 0) or the end (ps > 0) lies on the inner side of this line:
            // the quotient could not move t0 above 0 or t1 below 1, so it is not computed.
            else if (ps[k] < 0 ? qs[k] >= 0 : qs[k] >= ps[k])
                continue;
            else
            {
                const double r = qs[k] / ps[k];
                if (ps[k] < 0)
                    t0 = std::max(t0, r);
                else
                    t1 = std::min(t1, r);
                visible = t0 <= t1;
            }
        }
        if (!visible)
        {
            open = false;
            continue;
        }
        if (!(open && t0 == 0))
        {
            counts.push_back(0);
            t0 == 0 ? emit(px, py) : emit(px + t0 * dx, py + t0 * dy);
            ++counts.back();
        }
        t1 == 1 ? emit(qx, qy) : emit(px + t1 * dx, py + t1 * dy);
        ++counts.back();
        open = t1 == 1;
    }
}

// The pieces of a run of finite points, by the fast cut when the numbers allow it.
void CutPolyline(const s_point* points, std::size_t n, const s_region& region, vnPolyline& flat,
                 std::vector<std::size_t>& counts)
{
    const bool moderate = std::all_of(points, points + n, [](const s_point& p) {
        return p.x.value < kFastCutLimit && p.x.value > -kFastCutLimit && p.y.value < kFastCutLimit &&
               p.y.value > -kFastCutLimit;
    });
    if (moderate)
    {
        CutFinitePolyline(points, n, region, flat, counts);
        return;
    }
    s_line lines[4];
    RegionBoundaryLines(region, lines);
    vnPolylineList pieces{vnPolyline(points, points + n)};
    for (const s_line& line : lines)
    {
        vnPolylineList next;
        ClipPolylinesToHalfPlane(pieces, line, next);
        pieces.swap(next);
    }
    const double xmin = region.left.value, xmax = region.right.value;
    const double ymin = region.bottom.value, ymax = region.top.value;
    for (const vnPolyline& piece : pieces)
    {
        // A cut of numbers near the double range may come out non-finite: drop the piece.
        if (piece.size() < 2 || !std::all_of(piece.begin(), piece.end(), IsFinitePoint))
            continue;
        counts.push_back(piece.size());
        for (const s_point& p : piece)
            flat.emplace_back(std::clamp(p.x.value, xmin, xmax), std::clamp(p.y.value, ymin, ymax));
    }
}
} // namespace

void ClipPolylineToRegion(const vnPolyline& polyline, const s_region& region, vnPolyline& flat,
                          std::vector<std::size_t>& counts)
{
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= polyline.size(); ++i)
    {
        if (i < polyline.size() && IsFinitePoint(polyline[i]))
            continue;
        if (i > begin + 1)
            CutPolyline(polyline.data() + begin, i - begin, region, flat, counts);
        begin = i + 1;
    }
}

vnPolylineList ClipPolylineToRegion(const vnPolyline& polyline, const s_region& region)
{
    vnPolyline flat;
    std::vector<std::size_t> counts;
    ClipPolylineToRegion(polyline, region, flat, counts);
    vnPolylineList out;
    std::size_t at = 0;
    for (std::size_t count : counts)
    {
        out.emplace_back(flat.begin() + static_cast<std::ptrdiff_t>(at),
                         flat.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
    }
    return out;
}

vnPolyline ClipPolygonToHalfPlane(const vnPolyline& polygon, const s_line& line)
{
    vnPolyline out;
    if (polygon.empty())
        return out;
    out.reserve(polygon.size() + 2);
    const s_point* prev = &polygon.back();
    bool prevIn = Inside(*prev, line);
    for (const s_point& cur : polygon)
    {
        const bool curIn = Inside(cur, line);
        if (prevIn != curIn)
        {
            s_point x;
            IntersectSegmentWithLine(*prev, cur, line, x);
            out.push_back(x);
        }
        if (curIn)
            out.push_back(cur);
        prev = &cur;
        prevIn = curIn;
    }
    return out;
}

bool SampleEllipse(const transform* worldToScreen, const s_ellipse& ellipse, KRReal start, KRReal end,
                   vnPolyline& whole, vnPolylineList& runs)
{
    // 181 samples at 2-degree steps by repeated rotation of one unit vector.
    const transform placement = ellipse.placement_transform();
    const double step = kTwoPiInvnClipping / 180;
    const double cosStep = std::cos(step), sinStep = std::sin(step);
    // A finite placement maps in doubles: the same numbers without the kind bookkeeping.
    bool finite = true;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            finite = finite && placement.forward[row][col].IsFinite();
    const double f00 = placement.forward[0][0].value, f01 = placement.forward[0][1].value;
    const double f02 = placement.forward[0][2].value, f10 = placement.forward[1][0].value;
    const double f11 = placement.forward[1][1].value, f12 = placement.forward[1][2].value;
    auto place = [&](double x, double y) {
        return finite ? s_point(f00 * x + f01 * y + f02, f10 * x + f11 * y + f12)
                      : placement.apply_to_point(s_point(x, y));
    };
    s_point table[181];
    double ux = 1, uy = 0;
    table[0] = place(1.0, 0.0);
    for (int k = 1; k <= 180; ++k)
    {
        const double nx = cosStep * ux - sinStep * uy;
        uy = sinStep * ux + cosStep * uy;
        ux = nx;
        table[k] = place(ux, uy);
    }
    auto toScreen = [&](const s_point& p) { return worldToScreen ? worldToScreen->apply_to_point(p) : p; };
    auto atParameter = [&](const KRReal& t) {
        s_point p;
        int status = 0;
        ellipse.point_at_parameter(p, t, status);
        return p;
    };

    const bool isWhole = start == end;
    vnPolyline current, second;
    bool prevTaken = false;
    s_point lastEnd;
    const KRReal twoPi(kTwoPiInvnClipping);
    for (int i = 0; i < 180; ++i)
    {
        if (isWhole)
        {
            whole.push_back(toScreen(table[i]));
            continue;
        }
        const KRReal a0(i * step), a1((i + 1) * step);
        KRReal s = start, e = end;
        if (e > twoPi && e - twoPi < s && a0 < e - twoPi)
        {
            s = KRReal(0.0);
            e = e - twoPi;
        }
        s_point p = table[i], q = table[i + 1];
        bool taken = s <= a0 && a1 <= e;
        if (!taken)
        {
            if (a0 < s && s < a1)
            {
                p = atParameter(s);
                taken = true;
            }
            if (a0 < e && e < a1)
            {
                q = atParameter(e);
                taken = true;
            }
        }
        if (taken)
        {
            if (!prevTaken && !current.empty())
            {
                second.insert(second.begin(), current.begin(), current.end());
                current.clear();
            }
            current.push_back(toScreen(p));
            lastEnd = q;
        }
        else if (prevTaken)
            current.push_back(toScreen(lastEnd));
        prevTaken = taken;
    }
    if (prevTaken)
        current.push_back(toScreen(lastEnd));

    if (isWhole)
        return true;
    if (!second.empty())
        runs.push_back(std::move(second));
    if (!current.empty())
        runs.push_back(std::move(current));
    return false;
}

void DrawSampledEllipse(vnDC& dc, const transform* worldToScreen, const s_ellipse& ellipse, KRReal start, KRReal end,
                        const wxPen& pen, const wxBrush& brush)
{
    wxDC* target = dc.GetDC();
    if (!target)
        return;
    const wxPen oldPen = target->GetPen();
    const wxBrush oldBrush = target->GetBrush();

    vnPolyline whole;
    vnPolylineList runs;
    const bool isWhole = SampleEllipse(worldToScreen, ellipse, start, end, whole, runs);
    dc.SetPen(pen);
    dc.SetBrush(brush);
    if (isWhole)
        dc.DrawFilledPolygon(180, whole.data(), 0, 0, brush.GetStyle() != wxBRUSHSTYLE_TRANSPARENT, wxODDEVEN_RULE);
    for (const vnPolyline& run : runs)
        dc.DrawPolyline(run);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

namespace
{
// The parameters in (start, end) at which the ellipse (c, a, b) crosses a line bounding the
// region, with start and end, sorted: between two of them it is wholly inside or outside.
std::vector<double> RegionCrossings(double cx, double cy, double a, double b, double start, double end,
                                    const s_region& region)
{
    std::vector<double> cuts{start, end};
    auto addCut = [&](double t) {
        if (!std::isfinite(t))
            return;
        t = start + std::fmod(std::fmod(t - start, kTwoPiInvnClipping) + kTwoPiInvnClipping, kTwoPiInvnClipping);
        if (t > start && t < end)
            cuts.push_back(t);
    };
    for (double x : {region.left.value, region.right.value})
    {
        const double u = (x - cx) / a;
        if (u >= -1 && u <= 1)
        {
            addCut(std::acos(u));
            addCut(-std::acos(u));
        }
    }
    for (double y : {region.bottom.value, region.top.value})
    {
        const double v = (cy - y) / b;
        if (v >= -1 && v <= 1)
        {
            addCut(std::asin(v));
            addCut(kTwoPiInvnClipping / 2 - std::asin(v));
        }
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

bool InRegion(double x, double y, const s_region& region, double slack)
{
    return x >= region.left.value - slack && x <= region.right.value + slack && y >= region.bottom.value - slack &&
           y <= region.top.value + slack;
}

// A chord of angle h on radius r stays within r h^2 / 8 of the arc: a quarter pixel.
double SampleStep(double radius)
{
    return std::min(kTwoPiInvnClipping / 180, std::sqrt(2.0 / radius));
}

// Calls visit(t0, t1, n) for each visible parameter interval, to be sampled in n steps.
template <class Visit>
void ForVisibleIntervals(double cx, double cy, double a, double b, double start, double end, const s_region& region,
                         Visit visit)
{
    const std::vector<double> cuts = RegionCrossings(cx, cy, a, b, start, end, region);
    const double step = SampleStep(std::max(a, b));
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
    {
        const double t0 = cuts[i], t1 = cuts[i + 1];
        const double mid = 0.5 * (t0 + t1);
        if (!(t1 > t0) || !InRegion(cx + a * std::cos(mid), cy - b * std::sin(mid), region, 1))
            continue;
        visit(t0, t1, static_cast<int>(std::clamp(std::ceil((t1 - t0) / step), 1.0, 20000.0)));
    }
}
} // namespace

vnPolyline DiscInRegionPolygon(const s_point& c, double r, const s_region& region)
{
    vnPolyline points;
    const double cx = c.x.value, cy = c.y.value;
    if (!IsFinitePoint(c) || !std::isfinite(r) || !(r > 0))
        return points;
    ForVisibleIntervals(cx, cy, r, r, 0, kTwoPiInvnClipping, region, [&](double t0, double t1, int n) {
        for (int k = 0; k <= n; ++k)
        {
            const double t = t0 + (t1 - t0) * k / n;
            points.emplace_back(cx + r * std::cos(t), cy - r * std::sin(t));
        }
    });
    for (const s_point& corner : {region.GetTopLeft(), region.GetTopRight(), region.GetBottomRight(),
                                  region.GetBottomLeft()})
        if (std::hypot(corner.x.value - cx, corner.y.value - cy) < r)
            points.push_back(corner);
    if (points.size() < 3)
        return {};
    // The disc's part in the rectangle is convex: its boundary points in angular order about
    // their mean, which lies inside it.
    double mx = 0, my = 0;
    for (const s_point& p : points)
    {
        mx += p.x.value;
        my += p.y.value;
    }
    mx /= static_cast<double>(points.size());
    my /= static_cast<double>(points.size());
    std::sort(points.begin(), points.end(), [&](const s_point& p, const s_point& q) {
        return std::atan2(p.y.value - my, p.x.value - mx) < std::atan2(q.y.value - my, q.x.value - mx);
    });
    return points;
}

void DrawSampledArc(vnDC& dc, const s_point& c, double a, double b, double start, double end, bool record)
{
    const double cx = c.x.value, cy = c.y.value;
    if (!IsFinitePoint(c) || !std::isfinite(a) || !std::isfinite(b) || !(a > 0) || !(b > 0) ||
        !std::isfinite(start) || !std::isfinite(end) || !(end > start))
        return;
    end = std::min(end, start + kTwoPiInvnClipping);
    s_region region;
    dc.GetVisibleRegion(region);
    ForVisibleIntervals(cx, cy, a, b, start, end, region, [&](double t0, double t1, int n) {
        vnPolyline points;
        points.reserve(static_cast<std::size_t>(n) + 1);
        for (int k = 0; k <= n; ++k)
        {
            const double t = k == n ? t1 : t0 + (t1 - t0) * k / n;
            points.emplace_back(cx + a * std::cos(t), cy - b * std::sin(t));
        }
        if (record)
        {
            dc.DrawPolyline(points);
            return;
        }
        wxDC* target = dc.GetDC();
        if (!dc.drawing || !target)
            return;
        for (const vnPolyline& piece : ClipPolylineToRegion(points, region))
        {
            std::vector<wxPoint> pixels;
            pixels.reserve(piece.size());
            for (const s_point& p : piece)
                pixels.push_back(ToPixel(p));
            target->DrawLines(static_cast<int>(pixels.size()), pixels.data());
        }
    });
}
