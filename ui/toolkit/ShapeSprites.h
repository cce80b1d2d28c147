#pragma once

// Small shapes a figure draws by the thousand at the same size, pen and brush (arrow heads,
// point discs, short strokes), each rasterised once into a picture of its own and from then on
// copied wherever it is drawn again. An anti-aliased fill or stroke costs the graphics library
// several microseconds of path and coverage work however small the shape; a copy of its
// picture costs a tenth of that.
//
// The pictures give the toolkit's own pixels: each is drawn by the toolkit's DC code on a
// transparent scratch surface, one operation per picture (the fill alone, the stroke alone),
// and composited over the target as the toolkit composites a fill or a stroke. A shape is
// drawn from a picture only where that holds exactly: on an image surface, with a whole-pixel
// translation for transform, over-compositing, default anti-aliasing, a solid or transparent
// pen and brush, and a shape no larger than kLargestShape pixels. Everything else answers
// false and the caller draws as before. A shape the surface's edge cuts is pictured as far
// from its scratch's edge as from the surface's: the graphics library rasterises a shape
// that leaves the surface otherwise than one that does not, well inside too, and cuts it
// alike at the same distance; a clip must still hold the part on the surface whole.
//
// Long polylines (a function graph at a point per pixel, a conic's branch across the window)
// are kept too, but only from the second time the same polyline is stroked with the same pen,
// so that a curve that changes at every frame costs nothing more: an ordinary repaint strokes
// the same curves again, and each anti-aliased stroke of a thousand points costs a
// millisecond or more. Their pictures keep only each row's inked run, a few pixels for a
// slanted branch, and may be cut by the surface's edges and by a clip of one rectangle, where
// the stroke's own pixels are cut alike; a translucent pen strokes directly.
//
// Owned by one DC, or shared by the DCs of one thread; one thread only. The pictures are kept by shape, pen and brush, the least
// recently used let go beyond a byte budget.

#include <wx/gdicmn.h>

#include <cstddef>
#include <memory>

class wxBrush;
class wxGraphicsContext;
class wxPen;

class ShapeSprites
{
public:
    enum class Shape
    {
        Line,     // two points, as wxDC::DrawLine
        Polyline, // as wxDC::DrawLines
        Polygon,  // as wxDC::DrawPolygon with the fill rule
        Ellipse,  // the box of points[0] and the size in points[1], as wxDC::DrawEllipse
    };

    // The largest width or height of a shape's points drawn from pictures.
    static constexpr int kLargestShape = 160;
    // The same for a long polyline, and its most points.
    static constexpr int kLargestStroke = 4096;
    static constexpr int kMostStrokePoints = 1 << 16;

    explicit ShapeSprites(std::size_t byteBudget = 8u << 20);
    ~ShapeSprites();
    ShapeSprites(const ShapeSprites&) = delete;
    ShapeSprites& operator=(const ShapeSprites&) = delete;

    // Draws the shape on the target with the pen and brush from pictures and answers true, or
    // answers false having drawn nothing. The points are the DC's logical coordinates with the
    // offsets already added.
    bool Draw(wxGraphicsContext& target, Shape shape, int n, const wxPoint points[], int fillRule, const wxPen& pen,
              const wxBrush& brush);

    // Lets every picture go.
    void Clear();
    // The pictures kept and their bytes.
    std::size_t Count() const;
    std::size_t Bytes() const;

private:
    struct Impl;
    struct Target;
    std::unique_ptr<Impl> impl_;
};
