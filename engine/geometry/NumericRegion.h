#pragma once

// The kernel's axis-parallel rectangle: the view's visible world, the bounding regions of
// graphs and items, and the culling and clipping of points, segments, lines and circles
// before drawing. World y points up, so the top is the larger y. The closed rectangle is
// left <= x <= right, bottom <= y <= top; the corner constructor and extend keep the bounds
// ordered, the range and four-bound constructors store what they are given (left greater
// than right then contains nothing). An unset region answers the tests as the rectangle of
// size 0 at the origin; only extend reads the set flag.

#include "engine/core/KRRealRange.h"
#include "engine/geometry/NumericLine.h"

class s_ellipse;

// outcode bits: where a point lies outside a region.
namespace region_outcode {
enum : int { Top = 1, Bottom = 2, Right = 4, Left = 8 };
} // namespace region_outcode

// segment_intersection's answers.
namespace segment_meeting {
enum : int {
    None = 0,
    // The segments meet, but at no end point of the second one.
    Crossing = 1,
    // An end point of the second segment lies on the first.
    EndOfSecond = 2,
};
} // namespace segment_meeting

class s_region : public s_geometry
{
public:
    KRReal left;
    KRReal right;
    KRReal top;
    KRReal bottom;
    // 1 once the region holds bounds, 0 for an unset region.
    int set = 0;

    s_region() = default;
    // Ordered from two corners: p.x goes left when p.x <= q.x (kind-aware), p.y goes top
    // when p.y >= q.y (by value).
    s_region(const s_point& p, const s_point& q);
    s_region(const KRRealRange& xRange, const KRRealRange& yRange);
    s_region(KRReal leftBound, KRReal bottomBound, KRReal rightBound, KRReal topBound);

    s_point GetTopLeft() const { return s_point(left, top); }
    s_point GetTopRight() const { return s_point(right, top); }
    s_point GetBottomRight() const { return s_point(right, bottom); }
    s_point GetBottomLeft() const { return s_point(left, bottom); }
    KRRealRange x_range() const { return KRRealRange(left, right); }
    KRRealRange y_range() const { return KRRealRange(bottom, top); }

    // Grows the region to contain p; an unset region becomes the region of p alone.
    void extend(const s_point& p);
    // A width or height below 1e-8 becomes 0.1 (right or top moves), so that a constant
    // graph still gets a region of positive height.
    void ensure_extent();

    // The closed rectangle, exact comparisons: a point 1e-13 outside is not contained.
    bool contains(const s_point& p) const;
    // Overlap or touching within 1e-12.
    bool intersects(const s_region& other) const;
    // Whether the closed segment pq reaches the region.
    bool intersects_segment(const s_point& p, const s_point& q) const;
    // Whether the infinite line reaches the region; a corner within 1e-12 counts.
    bool intersects_line(const s_line& line) const;
    // Whether the circle's outline reaches the region: a disc covering the whole rectangle
    // does not.
    bool intersects_circle(const s_circle& circle) const;
    // The part of the infinite line inside the region and whether there is one; a line with
    // a zero normal gives non-finite ends and the flag false.
    s_point_pair clip_line(const s_line& line, bool& flag) const;
    // Whether the conic's curve passes through the rectangle (defined with the conic
    // queries, NumericConicQueries.cpp).
    bool meets_conic(const s_ellipse& conic) const;
};

// The region_outcode bits of (x, y), with tolerance 1e-12: 0 inside or within 1e-12.
int outcode(KRReal x, KRReal y, const s_region& region);
// How the segments ab and cd meet (segment_meeting); parallel segments meet when an end of
// one lies within 1e-12 of the other.
int segment_intersection(const s_point& a, const s_point& b, const s_point& c, const s_point& d);
// The part of the segment inside the region, by Cohen-Sutherland in one pass over the
// sides left, right, bottom, top; the flag tells whether there is one. The segment comes
// back unchanged with the flag false when an end is not finite, and as far as it was moved
// when it is rejected.
s_point_pair clip_segment(const s_point_pair& segment, const s_region& region, bool& flag);
