#pragma once

// Real-valued pixel geometry before it reaches the toolkit: rounding to pixels, Bezier
// sampling, cutting point sequences at the lines that bound the visible region, and the
// sampling of ellipses into polygons and polylines. The item images compute positions far
// outside the window at high zoom; everything is cut in KRReal arithmetic and rounded only
// at the end, so no coordinate handed to the toolkit can overflow.
//
// Every coordinate that reaches the toolkit is first saturated to +-kPixelLimit: the
// toolkit's backends draw in fixed point (24.8 bits for the anti-aliased one), so larger
// values draw garbage long before int overflows. Arcs and circles whose points or radius
// leave that range are drawn as sampled polylines cut to the visible region instead.

#include "engine/geometry/NumericLine.h"

#include <wx/gdicmn.h>

#include <vector>

class s_ellipse;
class s_region;
class transform;
class vnDC;
class wxBrush;
class wxPen;

using vnPolyline = std::vector<s_point>;
using vnPolylineList = std::vector<vnPolyline>;

constexpr double kPixelLimit = 4194304.0; // 2^22

// Neither coordinate infinite or indeterminate, as kind or as double.
bool IsFinitePoint(const s_point& p);
// Each coordinate's double rounded half away from zero, saturated to +-kPixelLimit; NaN
// gives 0. The kind is not looked at: callers skip non-finite points first.
wxPoint ToPixel(const s_point& p);
// The same rounding, as an s_point with integer-valued coordinates.
s_point RoundPoint(const s_point& p);

// De Casteljau's construction on a copy of the control points; the origin for none.
s_point EvaluateBezier(const std::vector<s_point>& controlPoints, double t);
// The first control point, then the curve at t = i / steps for i = 1 .. steps. False, with
// nothing appended, for steps <= 0 or fewer than 3 control points.
bool SampleBezier(const std::vector<s_point>& controlPoints, int steps, std::vector<s_point>& out);

// Where the line through a and b meets the line.
void IntersectSegmentWithLine(const s_point& a, const s_point& b, const s_line& line, s_point& out);
// The four lines bounding the region, normals pointing in: y <= ymax, y >= ymin, x >= xmin,
// x <= xmax, in the order in which pieces are cut.
void RegionBoundaryLines(const s_region& region, s_line out[4]);
// The pieces of the open polyline on the line's inner side (n.(v - b) >= 0), appended to
// out; a polyline that leaves and comes back becomes several pieces, one wholly outside one
// empty piece. Answers whether anything was cut.
bool ClipPolylineToHalfPlane(const vnPolyline& polyline, const s_line& line, vnPolylineList& out);
// The same for every polyline of the list, in order.
void ClipPolylinesToHalfPlane(const vnPolylineList& in, const s_line& line, vnPolylineList& out);
// The visible pieces of the polyline: broken at infinite or indeterminate points, cut at the
// four boundary lines, each point then held inside the region (a cut far away is computed
// with little precision; it must still land on the region's edge). Pieces of fewer than two
// points are dropped.
vnPolylineList ClipPolylineToRegion(const vnPolyline& polyline, const s_region& region);
// The same pieces one after another in flat, with their sizes in counts (appended).
void ClipPolylineToRegion(const vnPolyline& polyline, const s_region& region, vnPolyline& flat,
                          std::vector<std::size_t>& counts);
// One Sutherland-Hodgman step on a closed polygon.
vnPolyline ClipPolygonToHalfPlane(const vnPolyline& polygon, const s_line& line);

// The samples that DrawSampledEllipse draws: for the whole ellipse (start == end) its 180
// vertices in `whole`; for an arc its runs in `runs`, in drawing order. Answers whether the
// whole ellipse was sampled.
bool SampleEllipse(const transform* worldToScreen, const s_ellipse& ellipse, KRReal start, KRReal end,
                   vnPolyline& whole, vnPolylineList& runs);
// Draws an ellipse value sampled at 2-degree steps of its parameter: the whole ellipse
// (start == end) as one filled polygon of 180 vertices, recorded solid unless the brush is
// transparent; otherwise the arc from start to end (radians; an end beyond 2 pi passes
// through 0) as up to two polylines. With a transform the samples are mapped through it
// (world to screen), without one they are pixels already. The pen and brush are set for the
// drawing, and the DC's previous ones restored after it.
void DrawSampledEllipse(vnDC& dc, const transform* worldToScreen, const s_ellipse& ellipse, KRReal start, KRReal end,
                        const wxPen& pen, const wxBrush& brush);

// The arc of the axis-parallel ellipse with centre c and semi-axes a (along x) and b (along
// y) from the counter-clockwise screen angle start to end (radians, end >= start), sampled
// finely enough to stay within a quarter pixel of the curve and only where it can be seen,
// drawn as polylines cut to the visible region; recorded as polylines when record is set.
void DrawSampledArc(vnDC& dc, const s_point& c, double a, double b, double start, double end, bool record = true);
// The disc's part inside the region as one convex polygon whose curved side is sampled as
// finely as DrawSampledArc samples; empty when the disc misses the region.
vnPolyline DiscInRegionPolygon(const s_point& c, double r, const s_region& region);
