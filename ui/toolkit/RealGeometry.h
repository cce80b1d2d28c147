#pragma once

// Geometry in pixel space for hit shapes, item images, the view and its modes: a polygon
// and a rectangle in double coordinates, and free functions on the toolkit's integer
// rectangles that grow, scale and intersect them with segments, circles, discs and arcs.
// Pixel rectangles follow the toolkit's convention: the last pixel is at x + width - 1,
// y + height - 1. Screen y points down; angles grow counter-clockwise on the screen.
//
// Coordinates come from document geometry through the renderers, and high zoom makes them
// huge: every conversion to int saturates to the int range, a NaN gives the empty rectangle
// or no hit, and a non-finite coordinate answers false from every predicate.

#include <wx/gdicmn.h>

#include <vector>

class s_region;

class wxRealRect
{
public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    wxRealRect() = default;
    wxRealRect(double left, double top, double w, double h) : x(left), y(top), width(w), height(h) {}
    // The smaller coordinates and the absolute differences.
    wxRealRect(const wxRealPoint& corner, const wxRealPoint& other);

    // Whether x / cell, y / cell, width / cell and height / cell, each truncated, agree.
    bool EqualsOnGrid(const wxRealRect& other, double cell) const;
    // The smallest rectangle holding both: a new one, or this one changed.
    wxRealRect Union(const wxRealRect& other) const;
    wxRealRect& Union(const wxRealRect& other);
    // The right and bottom edges are outside.
    bool Contains(double px, double py) const;
    // Grows the rectangle to reach the point.
    void Include(double px, double py);
    // The centre, each coordinate truncated toward zero to a whole value.
    wxRealPoint GetCentre() const;
    // Scales width and height about the centre.
    void ScaleAboutCentre(double factor);
};

bool operator==(const wxRealRect& a, const wxRealRect& b);

class wxRealPolygon
{
public:
    wxRealPolygon() = default;
    virtual ~wxRealPolygon() = default;

    void AddPoint(const wxRealPoint& point) { points_.push_back(point); }
    std::size_t GetCount() const { return points_.size(); }
    const wxRealPoint& GetPoint(std::size_t index) const { return points_[index]; }

    // More than two points and the last exactly equal to the first.
    bool IsClosed() const;
    // Appends the first point when not closed and there are at least two points.
    void Close();
    // All zero for fewer than two points.
    wxRealRect GetBoundingBox() const;
    // Even-odd crossing test on a closed polygon (callers close it first). A point on the
    // right edge counts as inside and one on the left edge outside (a nudge of 1e-10).
    // False for fewer than two points, a non-finite point or a non-finite vertex.
    bool Contains(const wxRealPoint& point) const;

private:
    std::vector<wxRealPoint> points_;
};

// A coordinate truncated toward zero into the int range; NaN gives 0.
int TruncatedPixel(double value);
// Whether the two rectangles share a pixel (wxRect::Intersects without overflowing at the
// ends of the int range); an empty rectangle shares none.
bool RectsOverlap(const wxRect& a, const wxRect& b);
// The rectangle grown by the amount on every side, as wxRect::Inflate grows it: a negative
// amount shrinks it, never below zero width or height; saturated to the int range.
wxRect RectInflated(const wxRect& rect, int amount);

// The rectangle through both pixels, every side moved outward by margin; a negative margin
// shrinks it by at most half of its smaller side.
wxRect RectFromPointsWithMargin(int x1, int y1, int x2, int y2, int margin);
wxRect CircleBoundsWithMargin(int cx, int cy, int r, int margin);
// An empty rectangle becomes the pixel's 1 x 1 rectangle; otherwise grows to reach it.
void RectIncludePoint(wxRect& rect, int x, int y);
void RectIncludeRect(wxRect& rect, const wxRect& other);
bool RectContainsRect(const wxRect& rect, const wxRect& other);
void RectScale(wxRect& rect, double sx, double sy);
void RectScaleAboutCentre(wxRect& rect, double sx, double sy);
int RectDiagonal(const wxRect& rect);
wxPoint RectCentre(const wxRect& rect);
// The numeric region from the first to the last pixel.
s_region RectToRegion(const wxRect& rect);
bool InXRange(const wxRect& rect, int x);
bool InYRange(const wxRect& rect, int y);

double PointDistance(int x1, int y1, int x2, int y2);
// False at the centre; else the counter-clockwise screen angle from the centre.
bool PointAngle(int x, int y, int cx, int cy, double& angle);
// Whether the angle lies on the arc running counter-clockwise from start to end.
bool AngleOnArc(double angle, double start, double end);
bool PointOnArc(int x, int y, int cx, int cy, double start, double end);
// Where the circle meets the row y: x1 = cx + m, x2 = cx - m with m = sqrt(r^2 - d^2)
// rounded; false when the row misses the circle.
bool CircleMeetsHorizontalLine(int cx, int cy, double r, int y, int& x1, int& x2);
bool CircleMeetsVerticalLine(int cx, int cy, double r, int x, int& y1, int& y2);

bool SegmentIntersectsRect(const wxRect& rect, int x1, int y1, int x2, int y2);
bool DiscIntersectsRect(const wxRect& rect, int cx, int cy, int r);
// Whether the outline passes through the rectangle.
bool CircleIntersectsRect(const wxRect& rect, int cx, int cy, int r);
// Arcs run counter-clockwise on the screen from start to end about the centre.
bool ArcIntersectsRect(const wxRect& rect, const wxPoint& start, const wxPoint& end, const wxPoint& centre);
wxRect ArcBounds(const wxPoint& start, const wxPoint& end, const wxPoint& centre);
// The same for an arc of the axis-parallel ellipse with this bounding rectangle: vertical
// distances from the ellipse's centre are stretched by width / height, which makes it a
// circle; the bounds of an ellipse of zero height are the empty rectangle.
bool EllipticArcIntersectsRect(const wxRect& rect, const wxPoint& start, const wxPoint& end, const wxRect& ellipse);
wxRect EllipticArcBounds(const wxPoint& start, const wxPoint& end, const wxRect& ellipse);
