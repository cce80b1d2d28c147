// The members of vnDC that draw arrows and arrow heads.

#include "ui/drawing/vnDC.h"

#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/NumericTransform.h"
#include "ui/drawing/vnClipping.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPiInvnDCArrows = 3.141592653589793;

// The barb offsets length * Rot(+-a)(-direction).
void BarbOffsets(const s_vector& direction, double halfAngle, int length, s_vector& first, s_vector& second)
{
    const double a = halfAngle * 2 * kPiInvnDCArrows / 360;
    first = rotation_transform(KRReal(a)).apply_to_vector(-direction);
    first *= KRReal(static_cast<double>(length));
    second = rotation_transform(KRReal(-a)).apply_to_vector(-direction);
    second *= KRReal(static_cast<double>(length));
}

} // namespace

void vnDC::DrawHead(const s_point& tip, const s_point& b1, const s_point& b2, int style)
{
    if (style == 0)
    {
        DrawSegment(tip, b1);
        DrawSegment(tip, b2);
    }
    else if (style == 1)
    {
        const s_point head[] = {tip, b1, b2};
        DrawFilledPolygon(3, head, 0, 0, true, wxODDEVEN_RULE);
    }
}

bool vnDC::DrawArrow(const s_point& from, const s_point& to, int style, int halfWidth, int length)
{
    if (!IsFinitePoint(from) || !IsFinitePoint(to))
        return false;
    const s_vector v = from - to;
    if (std::ceil(v.length().value) < length)
        return false;
    DrawSegment(from, to);
    s_vector u = v;
    u.normalize();
    const s_vector n = s_vector(-u.y, u.x).normalized();
    const s_point c1 = to + KRReal(static_cast<double>(length)) * u + KRReal(static_cast<double>(halfWidth)) * n;
    const s_point c2 = to + KRReal(static_cast<double>(length)) * u - KRReal(static_cast<double>(halfWidth)) * n;
    if (!IsFinitePoint(c1) || !IsFinitePoint(c2))
        return false;
    s_region visible;
    GetVisibleRegion(visible);
    // The head's pixels, rounded but not yet held to the toolkit's range.
    auto rounded = [](const s_point& p) { return s_point(std::round(p.x.value), std::round(p.y.value)); };
    s_region head(rounded(to), rounded(c1));
    head.extend(rounded(c2));
    if (!head.intersects(visible))
        return false;
    DrawHead(to, c1, c2, style);
    return true;
}

bool vnDC::DrawFontSizedArrow(const s_point& from, const s_point& to, int style)
{
    const int width = GetCharWidth();
    return DrawArrow(from, to, style, width, (3 * width) / 2);
}

void vnDC::DrawArrowHead(const s_point& tip, s_vector direction, double halfAngle, int length, int style)
{
    if (!IsFinitePoint(tip) || !IsFinitePoint(direction) || !std::isfinite(halfAngle))
        return;
    s_vector o1, o2;
    BarbOffsets(direction, halfAngle, length, o1, o2);
    const s_point b1 = tip + o1, b2 = tip + o2;
    if (style == 0)
        DrawHead(tip, b1, b2, style);
    else if (style == 1)
    {
        if (!IsFinitePoint(b1) || !IsFinitePoint(b2))
            return;
        // Drawn when the triangle's bounding box meets the visible region: a head is a few
        // pixels wide, so the part beyond the region stays within the toolkit's range.
        s_region visible;
        GetVisibleRegion(visible);
        s_region bounds(tip, b1);
        bounds.extend(b2);
        if (!bounds.intersects(visible))
            return;
        DrawHead(tip, b1, b2, style);
    }
}

void vnDC::DrawPixelArrowHead(const wxPoint& tip, s_vector direction, double halfAngle, int length, int style)
{
    if (!IsFinitePoint(direction) || !std::isfinite(halfAngle))
        return;
    s_vector o1, o2;
    BarbOffsets(direction, halfAngle, length, o1, o2);
    if (!IsFinitePoint(o1) || !IsFinitePoint(o2))
        return;
    const s_point t(tip.x, tip.y);
    const s_point e1(t.x.value + std::trunc(o1.x.value), t.y.value + std::trunc(o1.y.value));
    const s_point e2(t.x.value + std::trunc(o2.x.value), t.y.value + std::trunc(o2.y.value));
    DrawHead(t, e1, e2, style);
}
