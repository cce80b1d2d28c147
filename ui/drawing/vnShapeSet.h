#pragma once

// Hit shapes: the pixel-space trace of what the drawing context drew, kept so that picking,
// highlighting, extents and panning work without drawing the figure again. Every pixel
// primitive drawn through vnDC while it records becomes one shape; the shape set is the
// ordered list of them for one target.
//
// A pick is a small pixel rectangle. Most shapes first grow it by their pen width, so a pick
// near a thick line hits it; the elliptic arc and the polygons test it as given. A filled
// shape is hit anywhere inside unless only its outline is asked for.
//
// Shapes are shared: copying a set (or a recorder, which holds sets) shares its shape
// objects, so Offset on any copy moves the shapes of every copy made from the same list.
// Coordinates come from document geometry through the renderers; negative sizes, empty
// lists and polygons of fewer than two points give empty bounds and no hit.

#include "ui/toolkit/RealGeometry.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <memory>
#include <vector>

class vnDC;

class vnShapeSet
{
public:
    class Shape
    {
    public:
        virtual ~Shape() = default;
        virtual wxRect GetBounds() const = 0;
        // Whether the pick touches the shape; with outlineOnly the interior of a filled
        // shape does not count.
        virtual bool HitTest(const wxRect& pick, bool outlineOnly) const = 0;
        // Draws the shape in the colour with a pen 2 * widen wider than its own; nothing
        // without a drawing context.
        virtual void Draw(vnDC* dc, const wxColour& colour, int widen) const = 0;
        virtual void Offset(int dx, int dy) = 0;
    };

    class SolidRect : public Shape
    {
    public:
        explicit SolidRect(const wxRect& r) : rect(r) {}
        wxRect GetBounds() const override { return rect; }
        bool HitTest(const wxRect& pick, bool outlineOnly) const override;
        // With widen above 0 a rounded rectangle widen larger on every side, straight on the
        // toolkit DC (a highlight, not recorded).
        void Draw(vnDC* dc, const wxColour& colour, int widen) const override;
        void Offset(int dx, int dy) override;

        wxRect rect;
    };

    class Segment : public Shape
    {
    public:
        Segment(int x1, int y1, int x2, int y2, int w) : start(x1, y1), end(x2, y2), width(w) {}
        wxRect GetBounds() const override;
        bool HitTest(const wxRect& pick, bool outlineOnly) const override;
        void Draw(vnDC* dc, const wxColour& colour, int widen) const override;
        void Offset(int dx, int dy) override;

        wxPoint start;
        wxPoint end;
        int width;
    };

    class Circle : public Shape
    {
    public:
        Circle(int cx, int cy, int r, int w) : x(cx), y(cy), radius(r), width(w) {}
        wxRect GetBounds() const override;
        bool HitTest(const wxRect& pick, bool outlineOnly) const override;
        void Draw(vnDC* dc, const wxColour& colour, int widen) const override;
        void Offset(int dx, int dy) override;

        int x;
        int y;
        int radius;
        int width;
    };

    class SolidCircle : public Circle
    {
    public:
        using Circle::Circle;
        bool HitTest(const wxRect& pick, bool outlineOnly) const override;
        void Draw(vnDC* dc, const wxColour& colour, int widen) const override;
    };

    // A circular arc running counter-clockwise on the screen from its start to its end point;
    // a start equal to its end is the full circle.
    class Arc : public Shape
    {
    public:
        Arc(int startX, int startY, int endX, int endY, int centreX, int centreY, int w)
            : x1(startX), y1(startY), x2(endX), y2(endY), xc(centreX), yc(centreY), width(w)
        {
        }
        wxRect GetBounds() const override;
        bool HitTest(const wxRect& pick, bool outlineOnly) const override;
        void Draw(vnDC* dc, const wxColour& colour, int widen) const override;
        void Offset(int dx, int dy) override;

        int x1, y1;
        int x2, y2;
        int xc, yc;
        int width;
    };

    // An arc of the axis-parallel ellipse in `ellipse`, angles in degrees as the toolkit's
    // DrawEllipticArc takes them. Its pick is not grown by the pen width.
    class EllipticalArc : public Shape
    {
    public:
        EllipticalArc(const wxRect& box, const wxPoint& start, const wxPoint& end, double startDegrees,
                      double endDegrees, int w)
            : x1(start.x), y1(start.y), x2(end.x), y2(end.y), ellipse(box), width(w), startAngle(startDegrees),
              endAngle(endDegrees)
        {
        }
        wxRect GetBounds() const override;
        bool HitTest(const wxRect& pick, bool outlineOnly) const override;
        void Draw(vnDC* dc, const wxColour& colour, int widen) const override;
        void Offset(int dx, int dy) override;

        int x1, y1;
        int x2, y2;
        wxRect ellipse;
        int width;
        double startAngle;
        double endAngle;
    };

    // A closed outline through the given points, moved by the offset. The vertex list is
    // closed once (a list whose last vertex already equals its first stays as it is); the
    // pixel bounds are cached so a pick far away costs one rectangle test. The pen width
    // does not enter the bounds and the pick is not grown.
    class Polygon : public Shape
    {
    public:
        Polygon(int n, const wxPoint points[], int dx, int dy, int w);
        wxRect GetBounds() const override { return bounds; }
        bool HitTest(const wxRect& pick, bool outlineOnly) const override;
        void Draw(vnDC* dc, const wxColour& colour, int widen) const override;
        void Offset(int dx, int dy) override;
        // How many stored vertices the outline walks: all of them (the closing one
        // included) for a polygon.
        virtual int GetOutlineCount() const;

        wxRealPolygon vertices;
        wxRect bounds;
        int width;
        int givenCount;

    protected:
        bool OutlineHit(const wxRect& pick) const;
        // The stored vertices truncated to pixels, the first count of them.
        std::vector<wxPoint> Pixels(int count) const;
    };

    // An open outline: it stops at the last given point.
    class PolyLine : public Polygon
    {
    public:
        using Polygon::Polygon;
        int GetOutlineCount() const override { return givenCount; }
    };

    // A filled polygon (even-odd rule): a pick with a corner inside it, or one that holds it
    // whole, hits it unless only the outline is asked for.
    class SolidPolygon : public Polygon
    {
    public:
        using Polygon::Polygon;
        bool HitTest(const wxRect& pick, bool outlineOnly) const override;
        void Draw(vnDC* dc, const wxColour& colour, int widen) const override;
    };

    // The visible pieces of one clipped polyline, each an open outline that answers, bounds,
    // draws and moves as a PolyLine of its points would: a graph cut into 100,000 pieces at
    // high zoom costs one shape and one vertex array instead of 100,000 of each. The pixels
    // are kept as given, with the offsets summed apart from them (exact in 64 bits), and the
    // union of the pieces' bounds is cached until the next Offset. Bounds and hits equal
    // those of separate PolyLines wherever the offset pixels stay inside the int range (a
    // PolyLine saturates its cached bounds at every Offset; these are computed from the sums).
    class PolyLinePieces : public Shape
    {
    public:
        // counts[i] points of `points` after the earlier pieces' points; pieces of fewer than
        // two points are left out, as DrawLines leaves them out.
        PolyLinePieces(const wxPoint points[], const std::size_t counts[], std::size_t pieces, int w);
        wxRect GetBounds() const override;
        bool HitTest(const wxRect& pick, bool outlineOnly) const override;
        // One pen for all pieces, then each piece as one DrawLines.
        void Draw(vnDC* dc, const wxColour& colour, int widen) const override;
        void Offset(int dx, int dy) override;

        std::size_t GetPieceCount() const { return starts.size() - 1; }
        // The piece's points with the offsets, truncated to pixels as a PolyLine truncates them.
        std::vector<wxPoint> GetPiece(std::size_t piece) const;

        int width;

    private:
        wxRect PieceBounds(std::size_t piece) const;

        std::vector<wxPoint> pixels;
        // Piece i is pixels[starts[i]] up to pixels[starts[i + 1]].
        std::vector<std::size_t> starts{0};
        long long offsetX = 0;
        long long offsetY = 0;
        // The largest magnitude of a stored coordinate.
        long long reach = 0;
        mutable bool boundsKnown = false;
        mutable wxRect bounds;
    };

    void Add(std::shared_ptr<Shape> shape) { shapes_.push_back(std::move(shape)); }
    void AddSolidRect(const wxRect& rect);
    void AddSegment(int x1, int y1, int x2, int y2, int width);
    void AddCircle(int x, int y, int radius, int width);
    void AddSolidCircle(int x, int y, int radius, int width);
    void AddArc(int x1, int y1, int x2, int y2, int xc, int yc, int width);
    void AddEllipticalArc(int x, int y, int w, int h, int x1, int y1, int x2, int y2, double startAngle,
                          double endAngle, int width);
    void AddPolygon(int n, const wxPoint points[], int dx, int dy, int width);
    void AddPolygon(const wxPointList* points, int dx, int dy, int width);
    void AddPolyLine(int n, const wxPoint points[], int dx, int dy, int width);
    void AddPolyLine(const wxPointList* points, int dx, int dy, int width);
    // One PolyLinePieces of the pieces; a single piece is a PolyLine.
    void AddPolyLinePieces(const wxPoint points[], const std::size_t counts[], std::size_t pieces, int width);
    void AddSolidPolygon(int n, const wxPoint points[], int dx, int dy, int width);
    void AddSolidPolygon(const wxPointList* points, int dx, int dy, int width);

    // The smallest rectangle covering every shape with positive width and height; (0, 0, 0, 0)
    // when there is none.
    wxRect GetBounds() const;
    // True at the first shape, in list order, that the pick touches.
    bool HitTest(const wxRect& pick, bool outlineOnly) const;
    void Draw(vnDC* dc, const wxColour& colour, int widen) const;
    void Offset(int dx, int dy);

    bool empty() const { return shapes_.empty(); }
    std::size_t size() const { return shapes_.size(); }
    void clear() { shapes_.clear(); }
    const std::shared_ptr<Shape>& operator[](std::size_t index) const { return shapes_[index]; }
    auto begin() const { return shapes_.begin(); }
    auto end() const { return shapes_.end(); }

private:
    std::vector<std::shared_ptr<Shape>> shapes_;
};

// The points of a toolkit point list, in order; null gives none.
std::vector<wxPoint> PointsOf(const wxPointList* points);
