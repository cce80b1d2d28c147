#include "ui/toolkit/RealGeometry.h"

#include "engine/core/KRReal.h"
#include "engine/geometry/NumericRegion.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr double kPi = 3.141592653589793;
constexpr double kNudge = 1e-10;

bool Finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// Truncation toward zero into the int range; NaN has no int and callers check it first.
int SaturatedIntInRealGeometry(double value)
{
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

int SaturatedIntInRealGeometry(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The last pixel of a rectangle, without overflowing.
long long Right(const wxRect& rect)
{
    return static_cast<long long>(rect.x) + rect.width - 1;
}
long long Bottom(const wxRect& rect)
{
    return static_cast<long long>(rect.y) + rect.height - 1;
}

wxRect Inclusive(long long left, long long top, long long right, long long bottom)
{
    return wxRect(SaturatedIntInRealGeometry(left), SaturatedIntInRealGeometry(top), SaturatedIntInRealGeometry(right - left + 1),
                  SaturatedIntInRealGeometry(bottom - top + 1));
}

// The rectangle through both pixels, both included.
wxRect Through(int x1, int y1, int x2, int y2)
{
    return Inclusive(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

// Whether the box through both pixels overlaps the rectangle, in 64 bits: the box of two
// pixels far apart has no int width.
bool BoxOverlaps(const wxRect& rect, int x1, int y1, int x2, int y2)
{
    // One branch for the whole test: most picks miss, in no order a predictor could learn.
    // The tests are joined as integers, so that no compiler takes the "&" for a mistaken "&&".
    const int overlaps = int(rect.width > 0) & int(rect.height > 0) & int(std::min(x1, x2) <= Right(rect)) &
                         int(std::max(x1, x2) >= rect.x) & int(std::min(y1, y2) <= Bottom(rect)) &
                         int(std::max(y1, y2) >= rect.y);
    return overlaps != 0;
}

bool Contains(const wxRect& rect, long long x, long long y)
{
    return x >= rect.x && x <= Right(rect) && y >= rect.y && y <= Bottom(rect);
}

bool Overlap(const wxRect& a, const wxRect& b)
{
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x <= Right(b) && b.x <= Right(a) &&
           a.y <= Bottom(b) && b.y <= Bottom(a);
}

int RoundedInt(double value)
{
    return SaturatedIntInRealGeometry(std::floor(value + 0.5));
}
} // namespace

int TruncatedPixel(double value)
{
    return std::isnan(value) ? 0 : SaturatedIntInRealGeometry(value);
}

bool RectsOverlap(const wxRect& a, const wxRect& b)
{
    return Overlap(a, b);
}

wxRect RectInflated(const wxRect& rect, int amount)
{
    // Each axis as the toolkit does it: shrinking past the middle leaves an empty rectangle
    // at the centre.
    auto inflate = [amount](long long& origin, long long& size) {
        if (-2LL * amount > size)
        {
            origin += size / 2;
            size = 0;
        }
        else
        {
            origin -= amount;
            size += 2LL * amount;
        }
    };
    long long x = rect.x, y = rect.y, width = rect.width, height = rect.height;
    inflate(x, width);
    inflate(y, height);
    return wxRect(SaturatedIntInRealGeometry(x), SaturatedIntInRealGeometry(y), SaturatedIntInRealGeometry(width), SaturatedIntInRealGeometry(height));
}

// ---- wxRealRect ----

wxRealRect::wxRealRect(const wxRealPoint& corner, const wxRealPoint& other)
    : x(std::min(corner.x, other.x)), y(std::min(corner.y, other.y)), width(std::fabs(other.x - corner.x)),
      height(std::fabs(other.y - corner.y))
{
}

bool wxRealRect::EqualsOnGrid(const wxRealRect& other, double cell) const
{
    // Truncated as doubles: a value beyond the int range has no int to compare.
    auto cellOf = [cell](double v) { return std::trunc(v / cell); };
    return cellOf(x) == cellOf(other.x) && cellOf(y) == cellOf(other.y) && cellOf(width) == cellOf(other.width) &&
           cellOf(height) == cellOf(other.height);
}

wxRealRect wxRealRect::Union(const wxRealRect& other) const
{
    wxRealRect united = *this;
    return united.Union(other);
}

wxRealRect& wxRealRect::Union(const wxRealRect& other)
{
    const double right = std::max(x + width, other.x + other.width);
    const double bottom = std::max(y + height, other.y + other.height);
    x = std::min(x, other.x);
    y = std::min(y, other.y);
    width = right - x;
    height = bottom - y;
    return *this;
}

bool wxRealRect::Contains(double px, double py) const
{
    return Finite(px, py) && px >= x && py >= y && py - y < height && px - x < width;
}

void wxRealRect::Include(double px, double py)
{
    if (!Finite(px, py))
        return;
    if (px < x)
    {
        width += x - px;
        x = px;
    }
    else if (px > x + width)
    {
        width = px - x;
    }
    if (py < y)
    {
        height += y - py;
        y = py;
    }
    else if (py > y + height)
    {
        height = py - y;
    }
}

wxRealPoint wxRealRect::GetCentre() const
{
    return wxRealPoint(std::trunc((2 * x + width) / 2), std::trunc((2 * y + height) / 2));
}

void wxRealRect::ScaleAboutCentre(double factor)
{
    const double newWidth = width * factor;
    const double newHeight = height * factor;
    x -= (newWidth - width) / 2;
    y -= (newHeight - height) / 2;
    width = newWidth;
    height = newHeight;
}

bool operator==(const wxRealRect& a, const wxRealRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// ---- wxRealPolygon ----

bool wxRealPolygon::IsClosed() const
{
    return points_.size() > 2 && points_.back() == points_.front();
}

void wxRealPolygon::Close()
{
    if (points_.size() >= 2 && !IsClosed())
        points_.push_back(points_.front());
}

wxRealRect wxRealPolygon::GetBoundingBox() const
{
    if (points_.size() < 2)
        return wxRealRect();
    double left = points_[0].x, right = left, top = points_[0].y, bottom = top;
    for (const wxRealPoint& p : points_)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return wxRealRect(left, top, right - left, bottom - top);
}

bool wxRealPolygon::Contains(const wxRealPoint& point) const
{
    const std::size_t n = points_.size();
    if (n < 2 || !Finite(point.x, point.y))
        return false;
    const double ny = point.y - kNudge;
    const double nx = point.x - kNudge;
    bool inside = false;
    // Edges from p[n-2] to p[0], then p[0] to p[1], ..., p[n-3] to p[n-2].
    const wxRealPoint* earlier = &points_[n - 2];
    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        const wxRealPoint& later = points_[i];
        if (!Finite(later.x, later.y))
            return false;
        if ((later.y >= ny) != (earlier->y >= ny))
        {
            bool crosses;
            if (later.x >= nx && earlier->x >= nx)
                crosses = true;
            else if (later.x < nx && earlier->x < nx)
                crosses = false;
            else
                crosses = nx <= later.x + (earlier->x - later.x) * (point.y - later.y) / (earlier->y - later.y);
            if (crosses)
                inside = !inside;
        }
        earlier = &later;
    }
    return inside;
}

// ---- pixel rectangles ----

wxRect RectFromPointsWithMargin(int x1, int y1, int x2, int y2, int margin)
{
    const long long left = std::min(x1, x2), top = std::min(y1, y2), right = std::max(x1, x2),
                    bottom = std::max(y1, y2);
    long long change = margin;
    if (margin < 0)
        change = -(std::min<long long>({-2LL * margin, right - left + 1, bottom - top + 1}) / 2);
    return Inclusive(left - change, top - change, right + change, bottom + change);
}

wxRect CircleBoundsWithMargin(int cx, int cy, int r, int margin)
{
    const long long m = std::max<long long>(margin, -static_cast<long long>(r));
    const long long side = 2LL * r + 2 * m;
    return wxRect(SaturatedIntInRealGeometry(cx - r - m), SaturatedIntInRealGeometry(cy - r - m), SaturatedIntInRealGeometry(side), SaturatedIntInRealGeometry(side));
}

void RectIncludePoint(wxRect& rect, int x, int y)
{
    if (rect.width == 0 && rect.height == 0)
    {
        rect = wxRect(x, y, 1, 1);
        return;
    }
    if (x < rect.x)
    {
        rect.width = SaturatedIntInRealGeometry(static_cast<long long>(rect.width) + rect.x - x);
        rect.x = x;
    }
    else if (x > Right(rect))
    {
        rect.width = SaturatedIntInRealGeometry(static_cast<long long>(x) - rect.x + 1);
    }
    if (y < rect.y)
    {
        rect.height = SaturatedIntInRealGeometry(static_cast<long long>(rect.height) + rect.y - y);
        rect.y = y;
    }
    else if (y > Bottom(rect))
    {
        rect.height = SaturatedIntInRealGeometry(static_cast<long long>(y) - rect.y + 1);
    }
}

void RectIncludeRect(wxRect& rect, const wxRect& other)
{
    if (other.width == 0 || other.height == 0)
        return;
    RectIncludePoint(rect, other.x, other.y);
    RectIncludePoint(rect, SaturatedIntInRealGeometry(Right(other)), SaturatedIntInRealGeometry(Bottom(other)));
}

bool RectContainsRect(const wxRect& rect, const wxRect& other)
{
    return Contains(rect, other.x, other.y) && Contains(rect, Right(other), Bottom(other));
}

void RectScale(wxRect& rect, double sx, double sy)
{
    const double values[] = {rect.x * sx, rect.width * sx, rect.y * sy, rect.height * sy};
    for (double v : values)
        if (std::isnan(v))
        {
            rect = wxRect();
            return;
        }
    rect = wxRect(SaturatedIntInRealGeometry(values[0]), SaturatedIntInRealGeometry(values[2]), SaturatedIntInRealGeometry(values[1]), SaturatedIntInRealGeometry(values[3]));
}

void RectScaleAboutCentre(wxRect& rect, double sx, double sy)
{
    const double width = rect.width * sx;
    const double height = rect.height * sy;
    const double x = rect.x - std::trunc((width - rect.width) / 2);
    const double y = rect.y - std::trunc((height - rect.height) / 2);
    if (std::isnan(width) || std::isnan(height) || std::isnan(x) || std::isnan(y))
    {
        rect = wxRect();
        return;
    }
    rect = wxRect(SaturatedIntInRealGeometry(x), SaturatedIntInRealGeometry(y), SaturatedIntInRealGeometry(width), SaturatedIntInRealGeometry(height));
}

int RectDiagonal(const wxRect& rect)
{
    return SaturatedIntInRealGeometry(std::hypot(static_cast<double>(rect.width), static_cast<double>(rect.height)));
}

wxPoint RectCentre(const wxRect& rect)
{
    return wxPoint(SaturatedIntInRealGeometry((2LL * rect.x + rect.width - 1) / 2), SaturatedIntInRealGeometry((2LL * rect.y + rect.height - 1) / 2));
}

s_region RectToRegion(const wxRect& rect)
{
    return s_region(KRReal(static_cast<double>(rect.x)), KRReal(static_cast<double>(rect.y)),
                    KRReal(static_cast<double>(Right(rect))), KRReal(static_cast<double>(Bottom(rect))));
}

bool InXRange(const wxRect& rect, int x)
{
    return x >= rect.x && x <= Right(rect);
}

bool InYRange(const wxRect& rect, int y)
{
    return y >= rect.y && y <= Bottom(rect);
}

// ---- pixels, angles and arcs ----

double PointDistance(int x1, int y1, int x2, int y2)
{
    return std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
}

bool PointAngle(int x, int y, int cx, int cy, double& angle)
{
    if (x == cx && y == cy)
        return false;
    angle = std::atan2(-(static_cast<double>(y) - cy), static_cast<double>(x) - cx);
    return true;
}

bool AngleOnArc(double angle, double start, double end)
{
    return NormalizeAnglePositive(KRReal(end - start)).value >= NormalizeAnglePositive(KRReal(angle - start)).value;
}

bool PointOnArc(int x, int y, int cx, int cy, double start, double end)
{
    double angle = 0;
    return PointAngle(x, y, cx, cy, angle) && AngleOnArc(angle, start, end);
}

namespace
{
// m = sqrt(r^2 - d^2) rounded, or false when the line at distance d misses the circle.
bool Chord(double r, double d, int& m)
{
    if (!std::isfinite(r) || r < d)
        return false;
    m = SaturatedIntInRealGeometry(std::sqrt(r * r - d * d) + 0.5);
    return true;
}
} // namespace

bool CircleMeetsHorizontalLine(int cx, int cy, double r, int y, int& x1, int& x2)
{
    int m = 0;
    if (!Chord(r, std::fabs(static_cast<double>(cy) - y), m))
        return false;
    x1 = SaturatedIntInRealGeometry(static_cast<long long>(cx) + m);
    x2 = SaturatedIntInRealGeometry(static_cast<long long>(cx) - m);
    return true;
}

bool CircleMeetsVerticalLine(int cx, int cy, double r, int x, int& y1, int& y2)
{
    int m = 0;
    if (!Chord(r, std::fabs(static_cast<double>(cx) - x), m))
        return false;
    y1 = SaturatedIntInRealGeometry(static_cast<long long>(cy) + m);
    y2 = SaturatedIntInRealGeometry(static_cast<long long>(cy) - m);
    return true;
}

namespace
{
enum class Meeting
{
    Misses,
    Meets,
    Undecided
};

// Once the boxes overlap, the segment meets the rectangle exactly when its line separates
// the rectangle's corners (the segment's normal is the one axis left to separate them).
// The sides of the corners are exact in 64-bit integers while every difference stays
// within 2^30; a corner on the line, or larger differences, are left to the kernel. This is
// what makes a pick cheap: the kernel's extended reals cost ten times as much.
Meeting SegmentMeetsRectExactly(const wxRect& rect, int x1, int y1, int x2, int y2)
{
    constexpr long long kLimit = 1LL << 30;
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    const long long left = static_cast<long long>(rect.x) - x1;
    const long long right = Right(rect) - x1;
    const long long top = static_cast<long long>(rect.y) - y1;
    const long long bottom = Bottom(rect) - y1;
    for (long long v : {dx, dy, left, right, top, bottom})
        if (v > kLimit || v < -kLimit)
            return Meeting::Undecided;
    bool above = false, below = false;
    for (long long cx : {left, right})
        for (long long cy : {top, bottom})
        {
            const long long side = dx * cy - dy * cx;
            if (side == 0)
                return Meeting::Undecided;
            (side > 0 ? above : below) = true;
        }
    return above && below ? Meeting::Meets : Meeting::Misses;
}
} // namespace

bool SegmentIntersectsRect(const wxRect& rect, int x1, int y1, int x2, int y2)
{
    if (!BoxOverlaps(rect, x1, y1, x2, y2))
        return false;
    if (Contains(rect, x1, y1) || Contains(rect, x2, y2))
        return true;
    const Meeting meeting = SegmentMeetsRectExactly(rect, x1, y1, x2, y2);
    if (meeting != Meeting::Undecided)
        return meeting == Meeting::Meets;
    return RectToRegion(rect).intersects_segment(s_point(KRReal(static_cast<double>(x1)), KRReal(static_cast<double>(y1))),
                                                 s_point(KRReal(static_cast<double>(x2)), KRReal(static_cast<double>(y2))));
}

bool DiscIntersectsRect(const wxRect& rect, int cx, int cy, int r)
{
    const wxRect square(SaturatedIntInRealGeometry(static_cast<long long>(cx) - r), SaturatedIntInRealGeometry(static_cast<long long>(cy) - r),
                        SaturatedIntInRealGeometry(2LL * r), SaturatedIntInRealGeometry(2LL * r));
    if (RectContainsRect(rect, square))
        return true;
    if (!Overlap(square, rect))
        return false;
    if (InXRange(rect, cx) || InYRange(rect, cy))
        return true;
    const long long nearestX = cx < rect.x ? rect.x : Right(rect);
    const long long nearestY = cy < rect.y ? rect.y : Bottom(rect);
    return std::hypot(static_cast<double>(nearestX - cx), static_cast<double>(nearestY - cy)) <= r;
}

bool CircleIntersectsRect(const wxRect& rect, int cx, int cy, int r)
{
    return RectToRegion(rect).intersects_circle(
        s_circle(KRReal(static_cast<double>(cx)), KRReal(static_cast<double>(cy)), KRReal(static_cast<double>(r))));
}

bool ArcIntersectsRect(const wxRect& rect, const wxPoint& start, const wxPoint& end, const wxPoint& centre)
{
    if (Contains(rect, start.x, start.y) || Contains(rect, end.x, end.y))
        return true;
    if (start == centre || end == centre)
        return false;
    const double r = PointDistance(centre.x, centre.y, start.x, start.y);
    double from = 0, to = 0;
    PointAngle(start.x, start.y, centre.x, centre.y, from);
    PointAngle(end.x, end.y, centre.x, centre.y, to);
    const int rows[] = {rect.y, SaturatedIntInRealGeometry(Bottom(rect))};
    for (int row : rows)
    {
        int x1 = 0, x2 = 0;
        if (CircleMeetsHorizontalLine(centre.x, centre.y, r, row, x1, x2))
            for (int x : {x1, x2})
                if (InXRange(rect, x) && PointOnArc(x, row, centre.x, centre.y, from, to))
                    return true;
    }
    const int columns[] = {rect.x, SaturatedIntInRealGeometry(Right(rect))};
    for (int column : columns)
    {
        int y1 = 0, y2 = 0;
        if (CircleMeetsVerticalLine(centre.x, centre.y, r, column, y1, y2))
            for (int y : {y1, y2})
                if (InYRange(rect, y) && PointOnArc(column, y, centre.x, centre.y, from, to))
                    return true;
    }
    return false;
}

wxRect ArcBounds(const wxPoint& start, const wxPoint& end, const wxPoint& centre)
{
    wxRect bounds = Through(start.x, start.y, end.x, end.y);
    const int r = SaturatedIntInRealGeometry(PointDistance(centre.x, centre.y, start.x, start.y));
    double from = 0, to = 0;
    if (!PointAngle(start.x, start.y, centre.x, centre.y, from) || !PointAngle(end.x, end.y, centre.x, centre.y, to))
        return bounds;
    const struct
    {
        double angle;
        long long x, y;
    } extremes[] = {{0, centre.x + static_cast<long long>(r), centre.y},
                    {kPi / 2, centre.x, centre.y - static_cast<long long>(r)},
                    {kPi, centre.x - static_cast<long long>(r), centre.y},
                    {-kPi / 2, centre.x, centre.y + static_cast<long long>(r)}};
    for (const auto& extreme : extremes)
        if (AngleOnArc(extreme.angle, from, to))
            RectIncludePoint(bounds, SaturatedIntInRealGeometry(extreme.x), SaturatedIntInRealGeometry(extreme.y));
    return bounds;
}

namespace
{
// Vertical distances from the ellipse's centre row stretched by width / height, which turns
// the ellipse into a circle of its width; rounded to pixels.
class EllipseStretch
{
public:
    explicit EllipseStretch(const wxRect& ellipse)
        : centreX_(ellipse.x + ellipse.width / 2.0), centreY_(ellipse.y + ellipse.height / 2.0),
          factor_(static_cast<double>(ellipse.width) / ellipse.height)
    {
    }
    bool Usable() const { return std::isfinite(factor_) && factor_ > 0; }
    int Stretch(int y) const { return RoundedInt(centreY_ + (y - centreY_) * factor_); }
    int Unstretch(long long y) const { return RoundedInt(centreY_ + (static_cast<double>(y) - centreY_) / factor_); }
    wxPoint Stretch(const wxPoint& p) const { return wxPoint(p.x, Stretch(p.y)); }
    wxPoint Centre() const { return wxPoint(RoundedInt(centreX_), RoundedInt(centreY_)); }

private:
    double centreX_;
    double centreY_;
    double factor_;
};
} // namespace

bool EllipticArcIntersectsRect(const wxRect& rect, const wxPoint& start, const wxPoint& end, const wxRect& ellipse)
{
    if (ellipse.height == 0)
        return Contains(rect, start.x, start.y) || Contains(rect, end.x, end.y);
    const EllipseStretch stretch(ellipse);
    if (!stretch.Usable())
        return false;
    const int top = stretch.Stretch(rect.y);
    const int bottom = stretch.Stretch(SaturatedIntInRealGeometry(Bottom(rect)));
    const wxRect stretched = Inclusive(rect.x, std::min(top, bottom), Right(rect), std::max(top, bottom));
    return ArcIntersectsRect(stretched, stretch.Stretch(start), stretch.Stretch(end), stretch.Centre());
}

wxRect EllipticArcBounds(const wxPoint& start, const wxPoint& end, const wxRect& ellipse)
{
    if (ellipse.height == 0)
        return wxRect(0, 0, 0, 0);
    const EllipseStretch stretch(ellipse);
    if (!stretch.Usable())
        return wxRect(0, 0, 0, 0);
    const wxRect circular = ArcBounds(stretch.Stretch(start), stretch.Stretch(end), stretch.Centre());
    const int top = stretch.Unstretch(circular.y);
    const int bottom = stretch.Unstretch(Bottom(circular));
    return Inclusive(circular.x, std::min(top, bottom), Right(circular), std::max(top, bottom));
}
