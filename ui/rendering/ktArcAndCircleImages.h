#pragma once

// The pictures of circles and of arcs, both filed under target id 1.
//
// A circle is drawn from its centre and its rim point as the ellipse of its screen box, filled
// with the item's brush, through the clipped ellipse primitive: a circle far larger than the
// view at high zoom draws only its visible part and never hands the toolkit a coordinate
// beyond its range. While a variable is dragged the circle evaluates its defining points at
// the trial value and only its outline is drawn. The view's arc tool previews part of a circle
// between two angles (DrawCircleArc) as a recorded elliptic arc, sampled instead when its box
// leaves the toolkit's range.
//
// An arc whose base item is a circle is drawn as a true circular arc about the centre; an arc
// on any other curve is drawn from its sampled cache as the curve pictures draw theirs.
// Equal parameters draw the arc between its end points, different ones the circle between
// those angles (the trace of a curve). Arcs are drawn with the transparent brush, so no
// export draws them as pies.
//
// One instance of each per view; nothing is kept per item. Main thread only.

#include "ui/rendering/ktLineCacheImages.h"

class wxBrush;

// The id every shape of these pictures is recorded under.
namespace ktCircleTarget
{
inline constexpr int Curve = 1;
} // namespace ktCircleTarget

class ktCircleImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    // The circle at its centre and rim point, with the item's brush.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The outline where the circle's defining points stand with the variable at the value;
    // false, with nothing drawn, when the circle has no symbolic twin or they cannot be
    // evaluated there.
    bool DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                     const ktItem::ItemLookup* lookup, const SymScalar& variable,
                     const KRReal& value) override;

    // The circle about the world point centre through rim in the item's pen, with the brush, or
    // the item's own brush when none is given.
    static void DrawCircle(vnDC& dc, const ktZoom& zoom, ktItem& item, const s_point& centre, const s_point& rim,
                           const wxBrush* brush);
    // The circle item's arc from the start to the end angle (degrees, counter-clockwise on the
    // screen), as the view's arc tool previews it: an elliptic arc in the circle's pixel box,
    // whose corner is rounded to whole pixels and whose side is the truncated diameter. The
    // caller passes an end beyond the start for an arc through 0 degrees.
    void DrawCircleArc(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, double startAngle,
                       double endAngle);
};

class ktArcImage : public ktFunctionImage
{
public:
    using ktFunctionImage::ktFunctionImage;

    // A plain target: an arc is edited as any item, not through the function dialog.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override
    {
        return ktItemImage::GetTarget(item, targetRect, targetId);
    }
    // The item is an arc whose base item's engine object is a circle.
    static bool IsOnCircle(const std::weak_ptr<ktItem>& item);

    // On a circle: equal parameters draw from the arc's start point to its end point,
    // different ones the circle's arc between those angles (radians). Otherwise the cached
    // curve.
    void DrawCurve(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, const KRReal& tmin,
                   const KRReal& tmax) override;
    // On a circle: the arc between the angles of its end points on the circle as the circle
    // would be with the variable at the value; false, with nothing drawn, when the circle
    // cannot be evaluated there. Otherwise the sampled curve at that value.
    bool DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                     const ktItem::ItemLookup* lookup, const SymScalar& variable,
                     const KRReal& value) override;
};
