#include "engine/geometry/NumericRegion.h"

#include "engine/geometry/NumericTolerances.h"

#include <cmath>

namespace {

const KRReal kZeroBandInNumericRegion(geometry_tolerance::Zero);

} // namespace

s_region::s_region(const s_point& p, const s_point& q) : set(1)
{
    if (p.x <= q.x) {
        left = p.x;
        right = q.x;
    } else {
        left = q.x;
        right = p.x;
    }
    if (p.y >= q.y) {
        top = p.y;
        bottom = q.y;
    } else {
        top = q.y;
        bottom = p.y;
    }
}

s_region::s_region(const KRRealRange& xRange, const KRRealRange& yRange)
    : left(xRange.lower), right(xRange.upper), top(yRange.upper), bottom(yRange.lower), set(1)
{
}

s_region::s_region(KRReal leftBound, KRReal bottomBound, KRReal rightBound, KRReal topBound)
    : left(leftBound), right(rightBound), top(topBound), bottom(bottomBound), set(1)
{
}

void s_region::extend(const s_point& p)
{
    if (!set) {
        left = right = p.x;
        top = bottom = p.y;
        set = 1;
        return;
    }
    if (p.x < left)
        left = p.x;
    if (p.x > right)
        right = p.x;
    if (p.y > top)
        top = p.y;
    if (p.y < bottom)
        bottom = p.y;
}

void s_region::ensure_extent()
{
    const KRReal band(geometry_tolerance::Degenerate);
    const KRReal minimum(0.1);
    if (fabs(right - left) < band)
        right = left + minimum;
    if (fabs(top - bottom) < band)
        top = bottom + minimum;
}

bool s_region::contains(const s_point& p) const
{
    if (p.x < left || p.x > right || p.y > top)
        return false;
    return !(p.y < bottom);
}

bool s_region::intersects(const s_region& other) const
{
    if (left > other.right + kZeroBandInNumericRegion)
        return false;
    if (right < other.left - kZeroBandInNumericRegion)
        return false;
    if (top < other.bottom - kZeroBandInNumericRegion)
        return false;
    return !(bottom > other.top + kZeroBandInNumericRegion);
}

bool s_region::intersects_segment(const s_point& p, const s_point& q) const
{
    if (contains(p) || contains(q))
        return true;
    const s_point corners[4] = {GetTopLeft(), GetTopRight(), GetBottomRight(), GetBottomLeft()};
    for (int side = 0; side < 4; ++side) {
        if (segment_intersection(p, q, corners[side], corners[(side + 1) % 4]) != segment_meeting::None)
            return true;
    }
    return false;
}

bool s_region::intersects_line(const s_line& line) const
{
    const s_point corners[4] = {GetTopLeft(), GetBottomRight(), GetTopRight(), GetBottomLeft()};
    const int first = tolerant_sign(signed_distance(corners[0], line));
    if (first == 0)
        return true;
    for (int i = 1; i < 4; ++i) {
        if (tolerant_sign(signed_distance(corners[i], line)) != first)
            return true;
    }
    return false;
}

bool s_region::intersects_circle(const s_circle& circle) const
{
    const s_point corners[4] = {GetTopLeft(), GetTopRight(), GetBottomRight(), GetBottomLeft()};
    const s_point& m = circle.center;
    const KRReal& r = circle.radius;
    int outside = 0;
    for (const s_point& corner : corners) {
        if (distance(m, corner) >= r)
            ++outside;
    }
    if (contains(m))
        return outside > 0;
    if (outside > 0 && outside < 4)
        return true;
    if (outside == 0)
        return false;
    KRReal nearest = segment_distance(m, corners[0], corners[1]);
    for (int side = 1; side < 4; ++side) {
        const KRReal d = segment_distance(m, corners[side], corners[(side + 1) % 4]);
        if (d < nearest)
            nearest = d;
    }
    return nearest <= r;
}

s_point_pair s_region::clip_line(const s_line& line, bool& flag) const
{
    const KRReal& a = line.normal.x;
    const KRReal& b = line.normal.y;
    const KRReal& c = line.c;
    // Between the two opposite sides the line crosses more steeply, so the clipped part is
    // the whole part of the line inside the region.
    if (fabs(a) > fabs(b)) {
        const KRReal inverse = a.Reciprocal();
        const s_point_pair ends(s_point(-(b * top + c) * inverse, top), s_point(-(b * bottom + c) * inverse, bottom));
        return clip_segment(ends, *this, flag);
    }
    const KRReal inverse = b.Reciprocal();
    const s_point_pair ends(s_point(left, -(a * left + c) * inverse), s_point(right, -(a * right + c) * inverse));
    return clip_segment(ends, *this, flag);
}

int outcode(KRReal x, KRReal y, const s_region& region)
{
    int code = 0;
    if (x < region.left - kZeroBandInNumericRegion)
        code |= region_outcode::Left;
    if (x > region.right + kZeroBandInNumericRegion)
        code |= region_outcode::Right;
    if (y < region.bottom - kZeroBandInNumericRegion)
        code |= region_outcode::Bottom;
    if (y > region.top + kZeroBandInNumericRegion)
        code |= region_outcode::Top;
    return code;
}

int segment_intersection(const s_point& a, const s_point& b, const s_point& c, const s_point& d)
{
    const s_vector e = b - a;
    const s_vector f = d - c;
    const KRReal den = cross_product(f, e);
    if (fabs(den) < kZeroBandInNumericRegion) {
        if (segment_distance(c, a, b) < kZeroBandInNumericRegion || segment_distance(d, a, b) < kZeroBandInNumericRegion)
            return segment_meeting::EndOfSecond;
        if (segment_distance(a, c, d) < kZeroBandInNumericRegion || segment_distance(b, c, d) < kZeroBandInNumericRegion)
            return segment_meeting::Crossing;
        return segment_meeting::None;
    }
    const s_vector ca = c - a;
    const KRReal inverse = den.Reciprocal();
    const KRReal t = cross_product(f, ca) * inverse;
    const KRReal s = cross_product(e, ca) * inverse;
    const KRReal zero(0.0);
    const KRReal one(1.0);
    if (t < zero || t > one || s < zero || s > one)
        return segment_meeting::None;
    const s_point x = a + t * e;
    if (distance(x, c) < kZeroBandInNumericRegion || distance(x, d) < kZeroBandInNumericRegion)
        return segment_meeting::EndOfSecond;
    return segment_meeting::Crossing;
}

namespace {

// Moves the end (x, y) along the segment towards (xo, yo) onto the side `along` = `at`,
// where `along` is x for a vertical side and y for a horizontal one. The other coordinate
// follows only when the segment is not (nearly) parallel to the side.
void MoveOnto(KRReal& along, KRReal& across, const KRReal& alongOther, const KRReal& acrossOther, const KRReal& at)
{
    const KRReal span = fabs(along - alongOther);
    if (span.IsFinite() && span > kZeroBandInNumericRegion)
        across = across + (acrossOther - across) * (at - along) * (alongOther - along).Reciprocal();
    along = at;
}

} // namespace

s_point_pair clip_segment(const s_point_pair& segment, const s_region& region, bool& flag)
{
    KRReal x0 = segment.first.x;
    KRReal y0 = segment.first.y;
    KRReal x1 = segment.second.x;
    KRReal y1 = segment.second.y;
    if (!x0.IsFinite() || !y0.IsFinite() || !x1.IsFinite() || !y1.IsFinite()) {
        flag = false;
        return segment;
    }
    int c0 = outcode(x0, y0, region);
    int c1 = outcode(x1, y1, region);
    bool accepted = false;
    // One pass over the sides; each moves at most one end, and the fifth round only tests.
    const int sides[4] = {region_outcode::Left, region_outcode::Right, region_outcode::Bottom, region_outcode::Top};
    for (int step = 0; step <= 4; ++step) {
        if (c0 & c1)
            break;
        if (c0 == 0 && c1 == 0) {
            accepted = true;
            break;
        }
        if (step == 4)
            break;
        const int bit = sides[step];
        const bool vertical = bit == region_outcode::Left || bit == region_outcode::Right;
        const KRReal& at = bit == region_outcode::Left     ? region.left
                           : bit == region_outcode::Right  ? region.right
                           : bit == region_outcode::Bottom ? region.bottom
                                                           : region.top;
        if (c0 & bit) {
            if (vertical)
                MoveOnto(x0, y0, x1, y1, at);
            else
                MoveOnto(y0, x0, y1, x1, at);
            c0 = outcode(x0, y0, region);
        } else if (c1 & bit) {
            if (vertical)
                MoveOnto(x1, y1, x0, y0, at);
            else
                MoveOnto(y1, x1, y0, x0, at);
            c1 = outcode(x1, y1, region);
        }
    }
    flag = accepted;
    return s_point_pair(s_point(x0, y0), s_point(x1, y1));
}
