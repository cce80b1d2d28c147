#pragma once

// The picture of an incidence (a point lying on a curve): a bow-tie of four strokes centred
// on the point and lying along the curve's tangent there, filed under target id 0. With c the
// item's character width and s = trunc(3c) pixels, the tie reaches s along the tangent on
// either side of the point and s / 2 across it: two end strokes across the tangent, then the
// two diagonals, which cross at the point. Its size follows the text font and stays the same
// on the screen at any zoom.
//
// Positions come from the engine: an incidence without a point or a tangent draws nothing,
// and the drawing layer's clipped segments never hand a coordinate that is not finite to the
// toolkit. One instance per view; nothing is kept per item.

#include "engine/geometry/NumericVector.h"
#include "ui/rendering/ktItemImage.h"

// The id the bow-tie is recorded under.
namespace ktIncidenceTarget
{
inline constexpr int Symbol = 0;
} // namespace ktIncidenceTarget

class ktIncidenceImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    // The bow-tie in world and device points, built on the stack for one drawing.
    class DeviceSymbol
    {
    public:
        // One stroke of the tie, as two device points.
        class LineVisitor
        {
        public:
            virtual ~LineVisitor() = default;
            virtual void VisitLine(const s_point& from, const s_point& to) = 0;
        };

        // The tie of the incidence item at the zoom, reaching size pixels along the tangent;
        // not valid (every point at the origin) for an item that is gone or no incidence,
        // without a point or tangent, or when size pixels have no positive world length.
        DeviceSymbol(const std::weak_ptr<ktItem>& item, const ktZoom& zoom, int size);

        // The four strokes in drawing order: the end at the tangent's direction, the end
        // against it, then the two diagonals. Nothing for a symbol that is not valid.
        void VisitStrokes(LineVisitor& visitor) const;

        // P0 the point; P1, P2 along the direction +-across; P3, P4 against it.
        s_point world[5];
        bool valid = false;
        s_point device[5];
    };

    // Draws each stroke as a clipped segment; a null context draws nothing.
    class DrawSymbolVisitor : public DeviceSymbol::LineVisitor
    {
    public:
        explicit DrawSymbolVisitor(vnDC* dc) : dc_(dc) {}
        void VisitLine(const s_point& from, const s_point& to) override;

    private:
        vnDC* dc_;
    };

    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;

    // trunc(3 x the item's character width): how far the tie reaches along the tangent.
    static int GetSymbolSize(vnDC* dc, const ktZoom* zoom, ktItem& item);
};
